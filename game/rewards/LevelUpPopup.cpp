/*
 * Builds the level-up popup and runs it from opening to answer. The registered template makes the
 * widgets and stores weak references to them; opening fills them for one level, unlocks missed
 * items of lower levels, grants the level's own rewards and lists both. The caller waits on the
 * task of result_, which is completed by the continue button or by destruction, whichever comes
 * first. rewards_ gathers what was given, so it has to be filled before the text is written and
 * before the player can continue.
 */
#include "game/rewards/LevelUpPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/SoundsList.h"
#include "game/rewards/CelebrationStyle.h"
#include "game/rewards/RewardTexts.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void LevelUpPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<LevelUpPopup>(TEMPLATE_PATH, parent,
                                                                      Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        CelebrationStyle::AddBackdrop(root);
        auto* rewardBackground = Engine::UIFactory::CreateObject("RewardContextBackground", root);
        Engine::UIFactory::AddImage(rewardBackground, Engine::Color(0.02f, 0.05f, 0.12f, 0.5f));
        // Starts hidden; opening turns it on for the Reward context and off otherwise.
        rewardBackground->SetActive(false);
        popup->rewardContextBackgroundGO = Engine::WeakRef<Engine::SceneObject>(rewardBackground);
        Engine::SceneObject* panel = CelebrationStyle::AddPanel(root, "Panel", {0, 80}, {900, 1060});
        Common::LocalizedText::Localize(
            CelebrationStyle::AddLabel(panel, "Title", "LEVEL UP!", 104, CelebrationStyle::Gold(), {0, 400},
                                       {840, 150}, true),
            "LevelUp/Title");
        auto* badge = Engine::UIFactory::CreateObject("Badge", panel);
        Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(badge, CelebrationStyle::Gold(), 170),
                                         {0, 110}, {340, 340});
        auto* inner = Engine::UIFactory::CreateObject("Inner", badge);
        Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(inner, CelebrationStyle::Inset(), 150),
                                         {0, 0}, {300, 300});
        // The badge number has to be the first entry of rankTexts: opening writes the bare level
        // into index 0 and the localized sentence into the entries after it.
        popup->rankTexts.emplace_back(CelebrationStyle::AddLabel(
            inner, "Rank", "", 150, Engine::Color::White(), {0, 0}, {300, 220}, true));
        popup->rankTexts.emplace_back(CelebrationStyle::AddLabel(
            panel, "Subtitle", "", 52, CelebrationStyle::Soft(), {0, -140}, {840, 80}));
        popup->rewardsText = Engine::WeakRef<Engine::Text>(CelebrationStyle::AddLabel(
            panel, "Rewards", "", 58, Engine::Color::White(), {0, -290}, {840, 200}, true));
        Engine::Button* next = CelebrationStyle::AddContinueStrip(root, {0, -720}, {1080, 240});
        popup->continueButton =
            Engine::WeakRef<Common::ContinueButton>(next->Owner().GetComponent<Common::ContinueButton>());
        return Common::UITemplates::Finish(popup);
    });
}

Engine::Task<std::vector<Common::Reward>> LevelUpPopup::Show(int level, LevelUpOpeningContext context) {
    auto* popup = Common::UIManager::AddPopup<LevelUpPopup>(TEMPLATE_PATH);
    return popup->OpenAndWaitClose(level, context);
}

void LevelUpPopup::Start() {
    BasePopup::Start();
    // The handler captures a raw this, so the subscription is kept in a member and dropped in
    // OnDestroy.
    if (auto* button = continueButton.Get())
        continueSubscription_ =
            button->OnContinue().Subscribe([this](Common::ContinueButton&) { Continue().Forget(); });
}

Engine::Task<bool> LevelUpPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException(
        "LevelUpPopup needs a level. Action: call OpenAndWaitClose(level, "
        "openingContext)");
}

Engine::Task<std::vector<Common::Reward>> LevelUpPopup::OpenAndWaitClose(int level,
                                                                         LevelUpOpeningContext context) {
    // Stored before anything else because CatchUpUnlockables uses it as its upper bound.
    level_ = level;
    if (auto* background = rewardContextBackgroundGO.Get())
        background->SetActive(context == LevelUpOpeningContext::Reward);
    for (std::size_t i = 0; i < rankTexts.size(); ++i) {
        auto* text = rankTexts[i].Get();
        if (text == nullptr)
            continue;
        if (i == 0)
            text->SetText(std::to_string(level));
        else
            Common::LocalizedText::Bind(text, "LevelUp/Reached", "You reached level {level}",
                                        {{"level", std::to_string(level)}});
    }
    // The sound has its own try block, so a failure here is logged and the grants below still run.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDLevelUp())
            sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    try {
        // Catching up first puts missed items ahead of the level's own rewards in the list. If
        // granting then throws, the items already unlocked stay in rewards_ and are still shown
        // and answered.
        CatchUpUnlockables();
        auto given = Common::PlayerProgressionManager::Instance().GiveRewardsForLevel(level);
        rewards_.insert(rewards_.end(), given.begin(), given.end());
    } catch (...) {
        // The level is still celebrated; what could not be granted is in the log.
        Common::Log::Exception(std::current_exception());
    }
    ShowRewards();
    // The base task is not awaited: it carries no rewards, so the caller gets the task of result_
    // instead.
    BasePopup::OpenAndWaitClose().Forget();
    return result_.Task();
}

// Walks the levels below level_, since the level itself is granted by GiveRewardsForLevel. At
// level 4 it checks 1, 2 and 3; at level 1 the loop does not run.
void LevelUpPopup::CatchUpUnlockables() {
    auto& progression = Common::PlayerProgressionManager::Instance();
    auto& rewards = Common::RewardsManager::Instance();
    for (int earlier = 1; earlier < level_; ++earlier) {
        const auto row = progression.GetPlayerProgressionAtLevel(earlier);
        if (row.Rewards.empty())
            continue;
        for (const Common::Reward& reward : rewards.ParseRewards(row.Rewards)) {
            // The unlocked state tells whether a named item was missed. There is no such test for
            // a reward with an amount, so those are left alone and not paid twice.
            if (reward.HasAmount() || Common::UnlockablesManager::IsUnlocked(reward.name))
                continue;
            Common::Log::Info(
                fmt::format("[LevelUpPopup] Unlocking {0} for passing level {1} as it was supposed to be "
                            "unlocked at level {2}",
                            reward.name, level_, earlier));
            Common::UnlockablesManager::Unlock(reward.name, "level_up_catchup");
            rewards_.push_back(reward);
        }
    }
}

void LevelUpPopup::ShowRewards() {
    auto* text = rewardsText.Get();
    if (text == nullptr)
        return;
    std::string shown;
    // The line break goes in front of a reward once there is text before it, so two rewards give
    // two lines with no blank one at either end. Without rewards the label is cleared.
    for (const Common::Reward& reward : rewards_)
        shown += (shown.empty() ? "" : "\n") + RewardTexts::Describe(reward);
    text->SetText(shown);
}

Engine::Task<void> LevelUpPopup::Continue() {
    if (CurrentState() != Common::UIState::Opened || !continueSubscription_.Connected())
        co_return;
    // Dropping the subscription makes a second press fail the Connected test above, so the rewards
    // are displayed and answered once.
    continueSubscription_.Reset();
    Engine::WeakRef<LevelUpPopup> self(this);
    // Copied into the coroutine because the popup, and rewards_ with it, may be destroyed while
    // the display is awaited. The weak reference is tested afterwards for the same reason.
    const std::vector<Common::Reward> given = rewards_;
    try {
        // Already granted: this only shows them.
        co_await Common::RewardsManager::Instance().Display(given, "level_up", "level_up", false, nullptr,
                                                            false);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (auto* popup = self.Get()) {
        // The answer is set before closing; otherwise the empty answer from OnDestroy could get in
        // first.
        popup->result_.TrySetResult(given);
        popup->Close();
    }
}

void LevelUpPopup::OnDestroy() {
    continueSubscription_.Reset();
    // Changes nothing when Continue has already answered. Otherwise it releases the caller with an
    // empty list, even if rewards were granted on opening.
    result_.TrySetResult(std::vector<Common::Reward>{});
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
