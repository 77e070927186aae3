#include "framework/tools/ObjectTemplate.h"

#include "engine/resources/Resources.h"

namespace Quorvanel::Common {
namespace {

Engine::SceneObject& PrototypesHolder() {
    static Engine::WeakRef<Engine::SceneObject> holder;
    if (auto* live = holder.Get(); live != nullptr && !live->IsDestroying()) {
        return *live;
    }
    auto* created = Engine::SceneObject::Create(ObjectTemplate::PrototypesHolderName);
    created->SetActive(false);
    created->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    created->DontDestroyOnLoad();
    holder = created;
    return *created;
}

} // namespace

bool ObjectTemplate::Exists(std::string_view path) { return Engine::Resources::HasTemplate(path); }

Engine::SceneObject& ObjectTemplate::Prototype() const {
    if (auto* live = prototype_.Get(); live != nullptr && !live->IsDestroying()) {
        return *live;
    }
    auto* built = Engine::Resources::Instantiate(path_, &PrototypesHolder());
    prototype_ = built;
    return *built;
}

Engine::SceneObject* ObjectTemplate::Instantiate(Engine::SceneObject* parent) const {
    return Engine::Resources::Instantiate(path_, parent);
}

Engine::SceneObject* ObjectTemplate::Instantiate(Engine::SceneObject* parent, bool worldPositionStays) const {
    auto* copy = Engine::Resources::Instantiate(path_, nullptr);
    if (parent != nullptr) {
        copy->SetParent(parent, worldPositionStays);
    }
    return copy;
}

} // namespace Quorvanel::Common
