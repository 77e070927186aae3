/*
 * Owns the root objects, runs component hooks over the tree and destroys objects in stages. A
 * deferred request waits in a pending list until EndOfFrame; then, as with an immediate one, the
 * hooks run, the object is marked destroyed, detached from its owner's list and moved to the
 * graveyard. Memory is freed at the end of the frame, or outside a frame once no FreeHold is left.
 * Hook passes walk snapshots of raw pointers, so they need a FreeHold and must check IsDestroyed
 * before each use.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <utility>

namespace Engine {

Scene& Scene::Instance() {
    // Never destroyed, like the Application it registers with.
    static auto* scene = new Scene();
    return *scene;
}

Scene::Scene() { Application::Instance().SetSceneDriver(this); }

Scene::FreeHold::~FreeHold() {
    auto& scene = Instance();
    // Holds nest, so only the outermost release may free; inside a frame the graveyard waits for
    // EndOfFrame.
    if (--scene.holdFrees_ == 0 && !Application::Instance().IsInFrame()) {
        scene.FreeGraveyard();
    }
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // Root names may repeat: if the first "Root" has no "Child", "Root/Child" is still looked
        // for under the next "Root".
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

void Scene::DestroyNonPersistentObjects() {
    // Collected first, as weak handles, because destruction hooks may change roots_ or destroy
    // another object on the list.
    std::vector<WeakRef<SceneObject>> doomed;
    for (const auto& root : roots_) {
        if (!root->IsKeptAcrossScenes()) {
            doomed.emplace_back(root.get());
        }
    }
    for (auto& object : doomed) {
        if (object) {
            DestroyObjectNow(object.Get());
        }
    }
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(const SceneObject& object) {
    // The list is chosen by parent_ alone, so parent_ and the list that holds the object must
    // change together.
    return object.parent_ != nullptr ? object.parent_->children_ : roots_;
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& siblings = SiblingsOf(object);
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    if (found == siblings.end()) {
        return nullptr;
    }
    auto owned = std::move(*found);
    siblings.erase(found);
    return owned;
}

void Scene::DeferDestroy(SceneObject* object) {
    if (!object->pendingDestroy_) {
        object->pendingDestroy_ = true;
        pendingObjects_.emplace_back(object);
    }
}

void Scene::DeferDestroy(Component* component) {
    if (!component->pendingDestroy_) {
        // From here on Start, Update and LateUpdate skip the component, while its OnDisable and
        // OnDestroy wait for DestroyPending.
        component->pendingDestroy_ = true;
        pendingComponents_.emplace_back(component);
    }
}

// Runs the object's own components first, then its children depth first, and marks the object
// destroyed last, so the hooks in its subtree still find it alive. Only the hooks run here; the
// children stay attached and are freed together with the object.
void Scene::RunDestructionHooks(SceneObject& object) {
    if (std::exchange(object.inDestruction_, true)) {
        return; // a hook of this destruction asked for it again
    }
    for (Component* component : object.Components()) {
        if (!component->IsDestroyed()) {
            component->RunDestruction();
        }
    }
    for (SceneObject* child : object.Children()) {
        if (!child->IsDestroyed()) {
            RunDestructionHooks(*child);
        }
    }
    object.MarkDestroyed();
    if (object.alive_) {
        try {
            object.alive_->Cancel();
        } catch (...) {
            Console::LogException(DescribeException(std::current_exception()));
        }
    }
}

void Scene::DestroyObjectNow(SceneObject* object) {
    const FreeHold hold; // hooks may hold raw pointers into this subtree until they return
    RunDestructionHooks(*object);
    // A hook may have destroyed this same object immediately; that inner call already detached it,
    // so Detach returns null here and the object is buried only once.
    if (auto owned = Detach(*object)) {
        Bury(std::move(owned));
    }
}

void Scene::DestroyComponentNow(Component* component) {
    const FreeHold hold;
    component->RunDestruction();
    if (auto owned = component->owner_->DetachComponent(component)) {
        Bury(std::move(owned));
    }
}

void Scene::Bury(std::unique_ptr<Object> object) {
    graveyard_.push_back(std::move(object));
    if (holdFrees_ == 0 && !Application::Instance().IsInFrame()) {
        FreeGraveyard();
    }
}

void Scene::FreeGraveyard() {
    while (!graveyard_.empty()) {
        // The batch is moved out before it is cleared, so anything a destructor buries lands in a
        // fresh list and not in the one being emptied.
        auto batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();
    }
}

void Scene::DestroyPending() {
    // Hooks may queue further destruction, so both lists are drained until they stay empty. Each
    // list is moved out first, since appending to it during the loop would invalidate the
    // iteration.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& object : objects) {
            if (object) {
                DestroyObjectNow(object.Get());
            }
        }
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& component : components) {
            if (component) {
                DestroyComponentNow(component.Get());
            }
        }
    }
}

std::vector<Component*> Scene::ActiveComponents() const {
    std::vector<Component*> components;
    for (const auto& root : roots_) {
        root->VisitDepthFirst(false, [&](const SceneObject& object) {
            for (const auto& component : object.components_) {
                components.push_back(component.get());
            }
            return false;
        });
    }
    return components;
}

template <class Hook>
void Scene::ForEachActiveAndEnabled(const Hook& hook) {
    const FreeHold hold;
    for (Component* component : ActiveComponents()) {
        // Checked again for each component, because an earlier hook in this pass may have disabled
        // or destroyed it.
        if (!component->IsDestroyed() && component->enabledCalled_) {
            InvokeHook(*component, hook);
        }
    }
}

void Scene::StartAndUpdate() {
    const FreeHold hold;
    // Both loops share this snapshot: every Start comes before the first Update, and a component
    // added by one of these hooks waits for the next frame.
    const auto components = ActiveComponents();
    for (Component* component : components) {
        if (!component->IsDestroyed()) {
            component->RunStart();
        }
    }
    for (Component* component : components) {
        // A component enabled only during these loops may have missed its Start; started_ holds
        // its Update back until Start has run.
        if (!component->IsDestroyed() && component->started_ && component->enabledCalled_ &&
            !component->pendingDestroy_) {
            InvokeHook(*component, [](Component& c) { c.Update(); });
        }
    }
}

void Scene::LateUpdate() {
    ForEachActiveAndEnabled([](Component& c) {
        // The snapshot for this pass is new and may include components first enabled during
        // Update, which have not started yet.
        if (c.started_ && !c.pendingDestroy_) {
            c.LateUpdate();
        }
    });
}

void Scene::EndOfFrame() {
    // Destruction comes first, so that what dies here is freed in the same frame. FreeGraveyard
    // does not look at holdFrees_, so no caller may still be using raw pointers at this point.
    DestroyPending();
    FreeGraveyard();
}

void Scene::ApplicationPause(bool paused) {
    ForEachActiveAndEnabled([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::ApplicationFocus(bool focused) {
    ForEachActiveAndEnabled([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::ApplicationQuit() {
    ForEachActiveAndEnabled([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::DestroyAll() {
    DestroyEveryRoot();
    pendingObjects_.clear();
    pendingComponents_.clear();
    FreeGraveyard();
    // Roots still left after the last round are freed here without their hooks.
    roots_.clear();
}

void Scene::DestroyEveryRoot() {
    const FreeHold hold;
    // Hooks run while destroying may create objects; a few rounds catch those too.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        std::vector<WeakRef<SceneObject>> roots;
        for (const auto& root : roots_) {
            roots.emplace_back(root.get());
        }
        for (auto& root : roots) {
            if (root) {
                DestroyObjectNow(root.Get());
            }
        }
    }
}

} // namespace Engine
