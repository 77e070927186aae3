/*
 * Toggles the rewards panel of a chest through the animator's "Open" value, which is also where
 * IsOpen reads the state. The button's click and a press noticed by Update both go through
 * InverseOpenState; the frame number and the disabled button keep one press from acting twice. The
 * button and the animator are looked up when first needed and again if their weak references are
 * empty.
 */
#include "game/tournament/TournamentChestButtonHandler.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

Engine::Button* TournamentChestButtonHandler::GetButton() {
    if (!button_)
        button_ = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    return button_.Get();
}

Engine::Animator* TournamentChestButtonHandler::GetAnimator() const {
    if (!animator_)
        animator_ = Engine::WeakRef<Engine::Animator>(Owner().GetComponent<Engine::Animator>());
    return animator_.Get();
}

bool TournamentChestButtonHandler::IsOpen() const {
    const Engine::Animator* animator = GetAnimator();
    return animator != nullptr && animator->GetBool(OPEN_PARAMETER);
}

void TournamentChestButtonHandler::Start() {
    if (auto* button = GetButton())
        clickSubscription_ = button->OnClick().Subscribe([this] { InverseOpenState(); });
}

void TournamentChestButtonHandler::OnDestroy() { clickSubscription_.Reset(); }

void TournamentChestButtonHandler::InverseOpenState() {
    const bool initialized =
        TournamentManager::GetInitializationState() == Common::InitializationState::Initialized;
    // Applied before the tracking call so that the event is sent with the round's parameters in
    // place; applying throws on a manager that is not initialized, hence the test.
    if (initialized)
        TournamentManager::ApplyContextualParameters();
    const bool newState = !IsOpen();
    Common::AnalyticsManager::TrackUIInteraction(AnalyticsID,
                                                 Common::AnalyticsParameters{{"value", newState}});
    if (auto* animator = GetAnimator())
        animator->SetBool(OPEN_PARAMETER, newState);
    if (newState)
        openedOnFrame_ = Engine::EventSystem::InputFrame();
    TournamentManager::ClearContextualParameters();
}

void TournamentChestButtonHandler::Update() {
    Engine::Button* button = GetButton();
    if (Engine::EventSystem::PrimaryPointerPressedThisFrame() && IsOpen() &&
        openedOnFrame_ != Engine::Application::Instance().FrameCount()) {
        // Disabled until the pointer is released, so the press that closes the panel does not also
        // become a click that opens it.
        if (button != nullptr)
            button->SetEnabled(false);
        InverseOpenState();
    }
    if (button != nullptr && !button->Enabled() && Engine::EventSystem::PrimaryPointerReleasedThisFrame())
        button->SetEnabled(true);
}

} // namespace Quorvanel::Zolto
