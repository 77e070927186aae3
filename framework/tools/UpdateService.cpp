/*
 * Keeps one live service at a time and passes its per-frame call on to registered objects. Add
 * creates the service through Instance, while Exists and Remove only look at the reference held by
 * Live. Each registration is stored twice, in a set for quick membership tests and in a vector for
 * order, and both must change together.
 */
#include "framework/tools/UpdateService.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

#include <algorithm>

namespace Quorvanel::Common {
namespace {

Engine::WeakRef<UpdateService>& Live() {
    static Engine::WeakRef<UpdateService> instance;
    return instance;
}

// A service already being destroyed counts as absent, so Instance replaces it and Remove leaves it
// alone.
bool IsLive(UpdateService* service) { return service != nullptr && !service->IsDestroying(); }

} // namespace

bool UpdateService::Exists() { return IsLive(Live().Get()); }

UpdateService& UpdateService::Instance() {
    if (auto* live = Live().Get(); IsLive(live)) {
        return *live;
    }
    auto* holder = Engine::SceneObject::Create(ObjectName);
    holder->SetHideFlags(Engine::HideFlags::HideAndDontSave | Engine::HideFlags::DontUnloadUnusedAsset);
    holder->DontDestroyOnLoad();
    auto* service = holder->AddComponent<UpdateService>();
    Live() = service;
    return *service;
}

bool UpdateService::Add(IUpdatable* updatable) {
    auto& service = Instance();
    // Instance has already run, so adding null still creates the service; null and duplicates
    // leave both containers untouched.
    if (updatable == nullptr || !service.allUpdatables_.insert(updatable).second) {
        return false;
    }
    service.ordered_.push_back(updatable);
    return true;
}

bool UpdateService::Remove(IUpdatable* updatable) {
    auto* service = Live().Get();
    if (!IsLive(service) || service->allUpdatables_.erase(updatable) == 0) {
        return false;
    }
    service->ordered_.erase(std::find(service->ordered_.begin(), service->ordered_.end(), updatable));
    return true;
}

void UpdateService::Update() {
    // Walk a snapshot: an updatable added during the walk is called from the next frame, and one
    // removed during it is skipped, since it may already be gone.
    const auto snapshot = ordered_;
    // With A, B and C registered, if A removes B, this walk calls A and C.
    for (auto* updatable : snapshot) {
        if (allUpdatables_.contains(updatable)) {
            updatable->Update();
        }
    }
}

} // namespace Quorvanel::Common
