/*
 * Offers application notifications through static events. A subscription first ensures that a
 * relay component exists, since its engine callbacks raise the events. The events belong to the
 * class, not to the relay, so handlers stay subscribed if the relay is destroyed and are served
 * again once a later subscription creates a new one.
 */
#include "framework/ui/ApplicationUtils.h"

#include "engine/core/ServiceResets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Common {
namespace {

Engine::WeakRef<ApplicationUtils>& Relay() {
    static Engine::WeakRef<ApplicationUtils> relay;
    // The static initializer registers the reset once, on the first call to Relay.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&ApplicationUtils::ResetForTests);
    return relay;
}

} // namespace

bool ApplicationUtils::HasRelay() { return static_cast<bool>(Relay()); }

void ApplicationUtils::EnsureRelay() {
    if (Relay())
        return;
    auto* object = Engine::SceneObject::Create("ApplicationUtils");
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    object->DontDestroyOnLoad();
    Relay() = object->AddComponent<ApplicationUtils>();
}

Engine::Subscription ApplicationUtils::SubscribePauseUpdated(std::function<void(bool)> handler) {
    EnsureRelay();
    return pauseUpdated_.Subscribe(std::move(handler));
}

Engine::Subscription ApplicationUtils::SubscribeFocusUpdated(std::function<void(bool)> handler) {
    EnsureRelay();
    return focusUpdated_.Subscribe(std::move(handler));
}

Engine::Subscription ApplicationUtils::SubscribeQuit(std::function<void()> handler) {
    EnsureRelay();
    return quit_.Subscribe(std::move(handler));
}

// Drops the handlers but keeps the relay, so HasRelay gives the same answer afterwards.
void ApplicationUtils::ResetForTests() {
    pauseUpdated_.Clear();
    focusUpdated_.Clear();
    quit_.Clear();
}

} // namespace Quorvanel::Common
