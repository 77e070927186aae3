#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIState.h"

#include <deque>
#include <functional>

namespace Quorvanel::Common {

// Base of every screen, popup and transient message: a UI component whose showing and hiding is
// played by its animator, and which learns its phase only when the animator's states report it
// (the "SetCurrentState" message). All elements share one UI input lock: the input dispatcher is
// disabled when an element is asked to close and while it closes, enabled again when any element
// reports Opened or Closed.
class AnimatedUIElement : public Engine::Component {
public:
    static constexpr const char* SET_CURRENT_STATE_METHOD_NAME = "SetCurrentState";
    static int TargetedStateHash();
    static Engine::EventSystem* CurrentInputDispatcher() { return currentInputDispatcher_.Get(); }

    void Open();
    void Close();
    void Open(std::function<void()> callback);
    void Close(std::function<void()> callback);
    // Closed at once: the animator jumps to its "Closed" state (no closing animation).
    void DirectClose();

    UITargetedState TargetedState();
    void SetTargetedState(UITargetedState state);
    // The report, sent by the animator's states.
    void SetCurrentState(UIState state);
    UIState CurrentState() const { return currentState_; }
    Engine::Animator* Animator();

    void Awake() override;
    bool OnMessage(const std::string& name, const std::any& argument) override;

protected:
    virtual void OnTargetedStateUpdated();
    virtual void OnCurrentStateUpdated();
    virtual void OnOpening() {}
    virtual void OnOpened();
    virtual void OnClosing();
    virtual void OnClosed();

private:
    void RunQueue(std::deque<std::function<void()>>& queue);
    static void SetDispatcherEnabled(bool enabled);

    Engine::WeakRef<Engine::Animator> animator_;
    bool animatorLooked_ = false;
    UIState currentState_ = UIState::Closed;
    std::deque<std::function<void()>> allCallbacksOnClosed_;
    std::deque<std::function<void()>> allCallbacksOnOpened_;
    static inline Engine::WeakRef<Engine::EventSystem> currentInputDispatcher_;
};

} // namespace Quorvanel::Common
