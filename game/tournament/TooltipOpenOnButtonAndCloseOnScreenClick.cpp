/*
 * Toggles a tooltip from its button's click and closes it from Update on a press anywhere. Both
 * paths go through the virtual InverseOpenState, so an override sees openings and closings alike.
 */
#include "game/tournament/TooltipOpenOnButtonAndCloseOnScreenClick.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Quorvanel::Zolto {

using Common::TooltipAnimations;

Engine::Button* TooltipOpenOnButtonAndCloseOnScreenClick::GetButton() {
    if (!button_)
        button_ = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    return button_.Get();
}

void TooltipOpenOnButtonAndCloseOnScreenClick::Start() {
    if (auto* button = GetButton())
        clickSubscription_ = button->OnClick().Subscribe([this] { InverseOpenState(); });
}

void TooltipOpenOnButtonAndCloseOnScreenClick::OnDestroy() { clickSubscription_.Reset(); }

void TooltipOpenOnButtonAndCloseOnScreenClick::InverseOpenState() {
    TooltipAnimations* tooltip = animations.Get();
    if (tooltip == nullptr)
        return;
    if (tooltip->TargetedState() != TooltipAnimations::State::Closed) {
        tooltip->Close();
        return;
    }
    tooltip->Open();
    // Lets Update tell the opening input from a later press: opened on frame 120, the tooltip
    // ignores a press seen in frame 120 and closes on one in frame 300.
    openedOnFrame_ = Engine::EventSystem::InputFrame();
    Common::AnalyticsManager::TrackUIInteraction(AnalyticsID());
}

void TooltipOpenOnButtonAndCloseOnScreenClick::Update() {
    Engine::Button* button = GetButton();
    const TooltipAnimations* tooltip = animations.Get();
    if (Engine::EventSystem::PrimaryPointerPressedThisFrame() && tooltip != nullptr &&
        tooltip->TargetedState() == TooltipAnimations::State::Opened &&
        openedOnFrame_ != Engine::Application::Instance().FrameCount()) {
        // Disabled until the pointer is released, so that the closing press cannot also click the
        // button and open the tooltip again.
        if (button != nullptr)
            button->SetEnabled(false);
        InverseOpenState();
    }
    // Placed after the closing step, so a press and release within one frame still leaves the
    // button enabled.
    if (button != nullptr && !button->Enabled() && Engine::EventSystem::PrimaryPointerReleasedThisFrame())
        button->SetEnabled(true);
}

} // namespace Quorvanel::Zolto
