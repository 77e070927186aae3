/*
 * Builds copies of registered templates and caches one prototype per path. Prototype looks up the
 * path's entry, reuses its object while that is alive and current, and otherwise builds a new one
 * under the inactive holder. Both Instantiate overloads bypass the cache and build a fresh copy
 * each time.
 */
#include "framework/tools/ObjectTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/WeakRef.h"

#include <cstdint>
#include <map>

namespace Quorvanel::Common {
namespace {

Engine::SceneObject& PrototypesHolder() {
    static Engine::WeakRef<Engine::SceneObject> holder;
    if (auto* live = holder.Get(); live != nullptr && !live->IsDestroying()) {
        return *live;
    }
    auto* created = Engine::SceneObject::Create(ObjectTemplate::PrototypesHolderName);
    // Deactivated before any prototype is built under it, so prototypes are inactive from the
    // start.
    created->SetActive(false);
    created->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    created->DontDestroyOnLoad();
    holder = created;
    return *created;
}

struct PrototypeEntry {
    Engine::WeakRef<Engine::SceneObject> object;
    // The template revision the object was built from. An object built at 3 is replaced once the
    // path reports 4, but kept if it reports 0.
    std::uint64_t revision = 0;
};

std::map<std::string, PrototypeEntry, std::less<>>& Prototypes() {
    static std::map<std::string, PrototypeEntry, std::less<>> prototypes;
    return prototypes;
}

} // namespace

bool ObjectTemplate::Exists(std::string_view path) { return Engine::Resources::HasTemplate(path); }

Engine::SceneObject& ObjectTemplate::Prototype() const {
    const std::uint64_t revision = Engine::Resources::TemplateRevision(path_);
    // map nodes stay put, so a builder that reads another template's prototype keeps this entry valid
    PrototypeEntry& entry = Prototypes().try_emplace(path_).first->second;
    if (auto* live = entry.object.Get(); live != nullptr && !live->IsDestroying()) {
        // an unregistered path keeps serving what its template carried
        if (entry.revision == revision || revision == 0) {
            return *live;
        }
        Engine::SceneObject::Destroy(live);
    }
    auto* built = Engine::Resources::Instantiate(path_, &PrototypesHolder());
    // Stored only after the build returns, so a builder that throws leaves the entry without a new
    // object and the next call tries again.
    entry = {Engine::WeakRef<Engine::SceneObject>(built), revision};
    return *built;
}

Engine::SceneObject* ObjectTemplate::Instantiate(Engine::SceneObject* parent) const {
    return Engine::Resources::Instantiate(path_, parent);
}

Engine::SceneObject* ObjectTemplate::Instantiate(Engine::SceneObject* parent, bool worldPositionStays) const {
    // Built without a parent first, so the copy has a world placement of its own for SetParent to
    // keep.
    auto* copy = Engine::Resources::Instantiate(path_, nullptr);
    if (parent != nullptr) {
        copy->SetParent(parent, worldPositionStays);
    }
    return copy;
}

} // namespace Quorvanel::Common
