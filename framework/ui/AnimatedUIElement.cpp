/*
 * Turns requests to open or close an element into an animator parameter and reacts when the
 * animator reports a phase back. Open and Close write the target; a later message, received by
 * OnMessage, leads to SetCurrentState, which updates the canvas, runs the callbacks waiting for
 * that phase and then calls the phase hook. The target and the current state can therefore differ
 * while an animation plays.
 */
#include "framework/ui/AnimatedUIElement.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/tools/Log.h"
#include "framework/ui/RuntimeTypeName.h"

namespace Quorvanel::Common {

int AnimatedUIElement::TargetedStateHash() {
    static const int hash = Engine::Animator::StringToHash("TargetedState");
    return hash;
}

Engine::Animator* AnimatedUIElement::Animator() {
    // Looks again when the animator is missing or has gone, so one added later is still found.
    if (!animatorLooked_ || !animator_) {
        animator_ = Owner().GetComponent<Engine::Animator>();
        animatorLooked_ = true;
    }
    return animator_.Get();
}

void AnimatedUIElement::SetDispatcherEnabled(bool enabled) {
    if (auto* dispatcher = currentInputDispatcher_.Get())
        dispatcher->SetEnabled(enabled);
}

void AnimatedUIElement::Awake() {
    // The first element to wake picks the dispatcher and turns it off; later ones leave it as it
    // is while the reference holds.
    if (currentInputDispatcher_)
        return;
    currentInputDispatcher_ = Engine::EventSystem::Current();
    if (auto* dispatcher = currentInputDispatcher_.Get(); dispatcher && dispatcher->IsActiveAndEnabled())
        dispatcher->SetEnabled(false);
}

void AnimatedUIElement::Open() { SetTargetedState(UITargetedState::Opened); }
void AnimatedUIElement::Close() { SetTargetedState(UITargetedState::Closed); }

void AnimatedUIElement::Open(std::function<void()> callback) {
    SetTargetedState(UITargetedState::Opened);
    if (!callback)
        return;
    // The test uses the reported state, not the target: an element still Opening queues the
    // callback until Opened is reported.
    if (currentState_ == UIState::Opened)
        callback();
    else
        allCallbacksOnOpened_.push_back(std::move(callback));
}

void AnimatedUIElement::Close(std::function<void()> callback) {
    SetTargetedState(UITargetedState::Closed);
    if (!callback)
        return;
    if (currentState_ == UIState::Closed)
        callback();
    else
        allCallbacksOnClosed_.push_back(std::move(callback));
}

void AnimatedUIElement::DirectClose() {
    // The parameter is set as well as the jump made, so the animator's target agrees with the
    // state it lands in.
    SetTargetedState(UITargetedState::Closed);
    if (auto* animator = Animator())
        animator->Play("Closed", 0, 0.0f);
}

UITargetedState AnimatedUIElement::TargetedState() {
    auto* animator = Animator();
    return static_cast<UITargetedState>(animator ? animator->GetInteger(TargetedStateHash()) : 0);
}

void AnimatedUIElement::SetTargetedState(UITargetedState state) {
    if (auto* animator = Animator())
        animator->SetInteger(TargetedStateHash(), static_cast<int>(state));
    OnTargetedStateUpdated();
}

void AnimatedUIElement::OnTargetedStateUpdated() {
    auto* animator = Animator();
    const int targeted = animator ? animator->GetInteger(TargetedStateHash()) : 0;
    // Only a request to close acts here, before any report from the animator, so input stops with
    // the request itself.
    if (targeted != static_cast<int>(UITargetedState::Closed))
        return;
    SetDispatcherEnabled(false);
    if (auto* raycaster = Owner().GetComponent<Engine::GraphicRaycaster>())
        raycaster->SetEnabled(false);
}

void AnimatedUIElement::RunQueue(std::deque<std::function<void()>>& queue) {
    // A failing callback is logged and the rest still run: one bad callback must not leave the
    // shared input lock on and the whole UI deaf.
    while (!queue.empty()) {
        // Taken out of the queue before it runs, so a callback may add to the same queue; the
        // added one runs in this same loop.
        auto callback = std::move(queue.front());
        queue.pop_front();
        try {
            if (callback)
                callback();
        } catch (const std::exception& e) {
            Log::Exception(RuntimeTypeNameOf(*this) + ": a callback waiting for a state failed: " + e.what());
        } catch (...) {
            Log::Exception(RuntimeTypeNameOf(*this) + ": a callback waiting for a state failed");
        }
    }
}

// Callbacks run before the hook, so a caller waiting for Closed is served before a derived class
// such as BasePopup destroys its object in OnCurrentStateUpdated.
void AnimatedUIElement::SetCurrentState(UIState state) {
    currentState_ = state;
    // The canvas stays on during Closing, so the closing animation can be seen.
    if (auto* canvas = Owner().GetComponent<Engine::Canvas>())
        canvas->SetEnabled(state != UIState::Closed);
    if (state == UIState::Closed) {
        RunQueue(allCallbacksOnClosed_);
    } else {
        if (auto* raycaster = Owner().GetComponent<Engine::GraphicRaycaster>())
            raycaster->SetEnabled(true);
        if (state == UIState::Opened)
            RunQueue(allCallbacksOnOpened_);
    }
    OnCurrentStateUpdated();
}

void AnimatedUIElement::OnCurrentStateUpdated() {
    switch (currentState_) {
        case UIState::Closed:
            OnClosed();
            break;
        case UIState::Opened:
            OnOpened();
            break;
        case UIState::Closing:
            OnClosing();
            break;
        case UIState::Opening:
            OnOpening();
            break;
    }
}

void AnimatedUIElement::OnOpened() { SetDispatcherEnabled(true); }
void AnimatedUIElement::OnClosing() { SetDispatcherEnabled(false); }
// Input comes back after a close because the dispatcher is shared, and the other elements would
// otherwise stay deaf.
void AnimatedUIElement::OnClosed() { SetDispatcherEnabled(true); }

bool AnimatedUIElement::OnMessage(const std::string& name, const std::any& argument) {
    if (name != SET_CURRENT_STATE_METHOD_NAME)
        return false;
    // The cast needs the exact type: a plain int, even with a matching value, is left unhandled.
    if (const auto* state = std::any_cast<UIState>(&argument)) {
        SetCurrentState(*state);
        return true;
    }
    return false;
}

} // namespace Quorvanel::Common
