/*
 * Builds the mission row and runs the sign-in flow when its button is clicked. RegisterTemplate
 * creates the objects and fills the references, Awake connects the button and sets the reward
 * text, and OnClick locks the button for as long as the flow runs. The view may disappear during
 * that wait, so OnClick reaches it through a weak reference.
 */
#include "game/cloud/SignInMissionView.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/cloud/CloudTemplateTools.h"

namespace Quorvanel::Zolto {

namespace {

using namespace CloudTemplateTools;

std::string RewardText(const Common::Reward& reward) {
    return "+" + std::to_string(reward.amount) + " extra rolls";
}

} // namespace

void SignInMissionView::Awake() {
    if (auto* button = signInButton.Get())
        clickSubscription_ = button->OnClick().Subscribe(
            [this] { OnClick(Engine::WeakRef<SignInMissionView>(this)).Forget(); });
    if (auto* reward = rewardView.Get()) {
        const bool rewarded = CloudSaveManager::CanBeRewardedForSignIn();
        // The whole reward object is switched, so the text is written only when it will be seen.
        reward->Owner().SetActive(rewarded);
        if (rewarded)
            reward->SetText(RewardText(CloudSaveManager::SignInReward()));
    }
}

// Static on purpose: the coroutine does not rest on a "this" that may be gone when the flow ends.
Engine::Task<void> SignInMissionView::OnClick(Engine::WeakRef<SignInMissionView> view) {
    Common::AnalyticsManager::TrackUIInteraction("sign_in_mission_view_button_clicked");
    // The button is locked before the flow starts, so a second click cannot start another one
    // meanwhile.
    if (auto* self = view.Get())
        if (auto* button = self->signInButton.Get())
            button->SetInteractable(false);
    try {
        co_await CloudSaveManager::StartSignInFlow();
    } catch (...) {
        // Catching here lets the code below unlock the button after a failure too.
        Common::Log::Exception(std::current_exception());
    }
    // The view and the button are looked up again, since pointers taken before the await may no
    // longer be valid.
    if (auto* alive = view.Get())
        if (auto* button = alive->signInButton.Get())
            button->SetInteractable(true);
}

void SignInMissionView::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* row = Engine::UIFactory::CreateObject(TEMPLATE_PATH, parent);
        // The row stays inactive until both references used by Awake are set; activating it
        // earlier could let Awake find them empty and skip the subscription.
        row->SetActive(false);
        Engine::UIFactory::PlaceCentered(row, {0, 0}, {900, 170});
        Engine::UIFactory::AddImage(row, PANEL, 24);
        auto* view = row->AddComponent<SignInMissionView>();
        AddLabel(row, "Description", "Sign in to save your progress", 40, {-150, 30}, {560, 60});
        view->rewardView =
            Engine::WeakRef<Engine::Text>(AddLabel(row, "Reward", "", 36, {-150, -35}, {560, 50}, ACCENT));
        view->signInButton = Engine::WeakRef<Engine::Button>(AddButton(
            row, "SignInButton", "Sign in", CONFIRM, Engine::Color::White(), {300, 0}, {240, 100}, 44));
        row->SetActive(true);
        return row;
    });
}

} // namespace Quorvanel::Zolto
