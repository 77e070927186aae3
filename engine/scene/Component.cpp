/*
 * Carries a component through its life: it takes its owner on construction, wakes once its object
 * is active, then alternates between OnEnable and OnDisable, starts once and is finally destroyed.
 * SceneObject and Scene call the private steps. Each step sets its flag before it runs the hook,
 * so a hook that re-enters sees the new state and is not called twice.
 */
#include "engine/scene/Component.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Engine {

// Taking the owner also clears it, so a component built directly inside another's constructor
// finds none and throws.
Component::Component() : owner_(SceneObject::TakeConstructingOwner()) {
    if (owner_ == nullptr) {
        throw InvalidOperationException(
            "A component can only be created by AddComponent. Action: call SceneObject::AddComponent<T>()");
    }
}

Component::~Component() = default;

Engine::Transform& Component::Transform() const { return owner_->Transform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) {
        return;
    }
    enabled_ = enabled;
    RefreshActiveState();
}

CancellationToken Component::AliveToken() {
    if (!alive_) {
        alive_.emplace();
        if (IsDestroyed()) {
            alive_->Cancel();
        }
    }
    return alive_->Token();
}

void Component::Destroy(Component* component) {
    if (component != nullptr && !component->IsDestroyed()) {
        Scene::Instance().DeferDestroy(component);
    }
}

void Component::DestroyImmediate(Component* component) {
    if (component != nullptr && !component->IsDestroyed()) {
        Scene::Instance().DestroyComponentNow(component);
    }
}

void Component::AwakeIfActive() {
    if (awoken_ || IsDestroyed() || !owner_->ActiveInHierarchy()) {
        return;
    }
    awoken_ = true;
    Scene::InvokeHook(*this, [](Component& c) { c.Awake(); });
    // Awake may have switched enabled_ off; OnEnable then does not run.
    RefreshActiveState();
}

void Component::RefreshActiveState() {
    const bool shouldBeEnabled = awoken_ && enabled_ && !IsDestroyed() && owner_->ActiveInHierarchy();
    if (shouldBeEnabled == enabledCalled_) {
        return;
    }
    enabledCalled_ = shouldBeEnabled;
    if (shouldBeEnabled) {
        Scene::InvokeHook(*this, [](Component& c) { c.OnEnable(); });
    } else {
        Scene::InvokeHook(*this, [](Component& c) { c.OnDisable(); });
    }
}

void Component::RunStart() {
    // started_ stays false while the component is not enabled, so Start can still come in a later
    // frame.
    if (started_ || !enabledCalled_ || pendingDestroy_) {
        return;
    }
    started_ = true;
    Scene::InvokeHook(*this, [](Component& c) { c.Start(); });
}

void Component::RunDestruction() {
    if (std::exchange(inDestruction_, true)) {
        return; // a hook of its own destruction asked for it again
    }
    if (enabledCalled_) {
        enabledCalled_ = false;
        Scene::InvokeHook(*this, [](Component& c) { c.OnDisable(); });
    }
    if (awoken_) {
        Scene::InvokeHook(*this, [](Component& c) { c.OnDestroy(); });
    }
    // Marked only after OnDisable and OnDestroy, which still see a live component; the token is
    // cancelled last.
    MarkDestroyed();
    if (alive_) {
        Scene::InvokeHook(*this, [](Component& c) { c.alive_->Cancel(); });
    }
}

} // namespace Engine
