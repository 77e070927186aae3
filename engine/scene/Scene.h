#pragma once

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// The one scene: owns the root objects, runs the components' hooks for the frame loop and
// carries out deferred destruction at the end of the frame. Registers itself with the
// Application on first use. Main thread only.
class Scene final : public SceneDriver {
public:
    static Scene& Instance();

    std::vector<SceneObject*> RootObjects() const;
    // An object by its hierarchy path from a root ("Root/Child"); nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // The scene change: destroys (at once) every root object not kept across scenes.
    void DestroyNonPersistentObjects();

    // Calls a hook; a failure is logged and does not stop the caller.
    template <class Hook>
    static void InvokeHook(Component& component, const Hook& hook) {
        try {
            hook(component);
        } catch (...) {
            Console::LogException(DescribeException(std::current_exception()));
        }
    }

    void StartAndUpdate() override;
    void LateUpdate() override;
    void EndOfFrame() override;
    void ApplicationPause(bool paused) override;
    void ApplicationFocus(bool focused) override;
    void ApplicationQuit() override;
    void DestroyAll() override;

private:
    friend class SceneObject;
    friend class Component;

    Scene();
    // While held, destroyed objects stay in memory (callers up the stack may still hold raw
    // pointers); the last release outside a frame frees them.
    class FreeHold {
    public:
        FreeHold() { ++Instance().holdFrees_; }
        ~FreeHold();
        FreeHold(const FreeHold&) = delete;
        FreeHold& operator=(const FreeHold&) = delete;
    };
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(const SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void DeferDestroy(SceneObject* object);
    void DeferDestroy(Component* component);
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void RunDestructionHooks(SceneObject& object);
    void Bury(std::unique_ptr<Object> object);
    void FreeGraveyard();
    void DestroyPending();
    void DestroyEveryRoot();
    std::vector<Component*> ActiveComponents() const;
    template <class Hook>
    void ForEachActiveAndEnabled(const Hook& hook);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<WeakRef<SceneObject>> pendingObjects_;
    std::vector<WeakRef<Component>> pendingComponents_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    int holdFrees_ = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
        for (T* component : root->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(component);
        }
    }
    return found;
}

} // namespace Engine
