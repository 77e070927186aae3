#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/scene/Object.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;

// A behaviour attached to a scene object. The frame loop calls the hooks in the engine's order:
// Awake (when added to, or first activation of, an active object), OnEnable (each time it becomes
// active and enabled), Start (once, before its first Update), Update, LateUpdate, OnDisable,
// OnDestroy (when destroyed after an Awake), and the application's pause, focus and quit calls.
// A hook that throws is logged and the loop goes on. The owner is already set in the constructor.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Engine::Transform& Transform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return enabledCalled_; }
    bool IsDestroying() const { return pendingDestroy_; }

    // Cancelled when the component is destroyed; pass it to every delay and wait of its routines.
    CancellationToken AliveToken();

    // Deferred to the end of the frame.
    static void Destroy(Component* component);
    static void DestroyImmediate(Component* component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Hooks; override the ones needed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // A message sent to the owner (SceneObject::SendMessage); return whether it was handled.
    virtual bool OnMessage(const std::string& /*name*/, const std::any& /*argument*/) { return false; }

private:
    friend class SceneObject;
    friend class Scene;

    void AwakeIfActive();
    void RefreshActiveState();
    void RunStart();
    void RunDestruction();

    SceneObject* owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool pendingDestroy_ = false;
    bool inDestruction_ = false; // its OnDisable/OnDestroy are running
    std::optional<CancellationTokenSource> alive_;
};

} // namespace Engine

#include "engine/scene/SceneObject.h"
