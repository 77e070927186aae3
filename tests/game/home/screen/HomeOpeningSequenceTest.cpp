/*
 * Runs the opening of the home screen against scripted services and compares the recorded order of
 * its steps with the expected one. SetUp puts a ScriptedOpening into the HomeOpeningServices slot,
 * Open() goes to the home screen and lets a second pass, and the tests then read the call list,
 * the selected page and the log. The script has to be set before Open(), because by its return the
 * opening has run or is waiting on the profile popup. The last test turns to the unlockables and
 * progression managers, to see which level rewards the start of the screen catches up.
 */
#include "game/home/screen/HomeOpeningSequence.h"

#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/IRewardsManagerHandler.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/IUnlockablesAnalytics.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/home/screen/HomeOpeningServices.h"
#include "game/home/screen/HomeScreen.h"
#include "game/home/screen/LevelRewardsCatchUp.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {
namespace {

using Engine::LogLevel;
using Page = BaseHomeScreen::Page;
using Calls = std::vector<std::string>;

// Every step of the opening recorded by name, with scriptable answers; `failAt` names a step that
// throws, and a set `profileAnswer` keeps the profile popup open until the test completes it.
class ScriptedOpening final : public HomeOpeningServices {
public:
    // Names are added when a step is entered, before it can fail or wait, so a failing or pending
    // step is in the list too.
    Calls calls;
    // These defaults describe a first launch with the tournament still locked, which leads to the
    // tournamentUpdates step; a test changes just the answers that steer it elsewhere.
    bool progressionEnabled = true;
    int launchCount = 1;
    bool profileShown = false;
    std::string displayName = "Dana";
    bool defaultNameSet = false;
    bool tournamentUnlocked = false;
    bool unlockPopupShown = false;
    bool endedEvent = false;
    bool tournamentUpdates = false;
    ProfilePopup::Result profileResult = ProfilePopup::Result::Continue;
    // While this is empty the popup answers at once with profileResult. Emplace it before Open()
    // to hold the opening at the profile step.
    std::optional<Engine::TaskCompletionSource<ProfilePopup::Result>> profileAnswer;
    std::string failAt;

    Engine::Task<void> TryDisplayPushableNews() override { return Step("news"); }
    Engine::Task<bool> TryDisplayEndedEvent(Engine::CancellationToken) override {
        co_await Step("endedEvent");
        co_return endedEvent;
    }
    bool IsPlayerProgressionEnabled() override { return progressionEnabled; }
    int AppLaunchCount() override { return launchCount; }
    bool HasProfilePopupBeenShown() override { return profileShown; }
    std::string LocalUserDisplayName() override { return displayName; }
    // A displayName equal to this word counts as a name to repair and brings in the defaultName
    // step.
    std::string LocalizedYou() override { return "You"; }
    bool DefaultUserNameHasBeenSet() override { return defaultNameSet; }
    // Recorded without going through Step, so failAt cannot make this one fail; the same holds for
    // tooltip, consent, sendable and sync.
    void SetDefaultUserName() override { calls.push_back("defaultName"); }
    Engine::Task<ProfilePopup::Result> OpenProfilePopup() override {
        co_await Step("profile");
        if (profileAnswer)
            co_return co_await profileAnswer->Task();
        co_return profileResult;
    }
    bool IsTournamentUnlocked() override { return tournamentUnlocked; }
    bool HasTournamentUnlockPopupBeenDisplayed() override { return unlockPopupShown; }
    Engine::Task<void> OpenTournamentUnlockPopup() override {
        co_await Step("tournamentUnlock");
        co_await Engine::NextFrame(); // a popup closes at the earliest a frame later
    }
    Engine::Task<bool> TryDisplayTournamentUpdatesPopup() override {
        co_await Step("tournamentUpdates");
        co_return tournamentUpdates;
    }
    Engine::Task<void> TryShowMissionsUnlockedPopup() override { return Step("missions"); }
    Engine::Task<void> TryToOpenFlashOfferPopups() override { return Step("flashOffers"); }
    void InitializeTournamentTooltip() override { calls.push_back("tooltip"); }
    void EnableAskForConsent() override { calls.push_back("consent"); }
    void MarkAllPendingGamesAsSendable() override { calls.push_back("sendable"); }
    void SyncToCloud() override { calls.push_back("sync"); }

private:
    // The name is taken by value so that the coroutine owns it: some callers return the task
    // without awaiting it, and a reference to their temporary string would dangle.
    Engine::Task<void> Step(std::string name) {
        calls.push_back(name);
        if (name == failAt)
            throw Engine::InvalidOperationException("the " + name + " step failed");
        co_return;
    }
};

// The closing steps in their required order. The tests of a failed or stopped opening spell out
// their own list, because the tooltip step is left out there.
const Calls FINAL{"tooltip", "consent", "sendable", "sync"};

// Takes its first list as a copy and appends to it, so FINAL stays unchanged: Then({"news"},
// FINAL) gives news, tooltip, consent, sendable, sync.
Calls Then(Calls first, const Calls& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

class HomeOpeningSequenceTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        // This remote value is what the screen is given; ScriptedOpening::progressionEnabled is a
        // separate answer given to the opening, and the case without progression turns off just
        // that one.
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "true"}}));
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        HomeScreen::RegisterTemplate();
        Common::Slot<HomeOpeningServices>::Fill(opening);
    }

    // With the default arguments no particular page is asked for, and the opening runs. The extra
    // second covers steps that last more than a frame, such as the unlock popup, and the page
    // change that may follow.
    HomeScreen* Open(Page page = Page::None, bool redirection = false) {
        RunToCompletion(HomeScreen::GoToHomeScreen(page, redirection));
        AdvanceSeconds(1);
        return Common::UIManager::GetScreen<HomeScreen>();
    }

    // Assigning a new script here does not reach the slot; it has to be filled again, as the loop
    // over the cases does.
    std::shared_ptr<ScriptedOpening> opening = std::make_shared<ScriptedOpening>();
};

TEST_F(HomeOpeningSequenceTest, TheOpeningShowsOneBranchInOrderThenTheFinalSteps) {
    struct Case {
        std::string name;
        std::function<void(ScriptedOpening&)> script;
        Calls expected;
        // The page selected once the opening is over: Tournament after the unlock popup,
        // Collection after the avatar answer, Main in the other cases.
        Page page;
    };
    const std::vector<Case> cases{
        {"first launch, tournament unlocked", [](ScriptedOpening& o) { o.tournamentUnlocked = true; },
         Then({"news", "endedEvent", "tournamentUnlock", "flashOffers"}, FINAL), Page::Tournament},
        {"second launch, the avatar chosen",
         [](ScriptedOpening& o) {
             // Both the second launch and the unlocked tournament could open a popup here; the
             // profile popup wins and tournamentUnlock is not expected.
             o.launchCount = 2;
             o.tournamentUnlocked = true;
             o.profileResult = ProfilePopup::Result::Avatar;
         },
         Then({"news", "endedEvent", "defaultName", "profile", "flashOffers"}, FINAL), Page::Collection},
        {"second launch without progression",
         [](ScriptedOpening& o) {
             // The profile popup has not been shown yet, but without progression the second launch
             // skips it and goes on to the tournament updates.
             o.launchCount = 2;
             o.progressionEnabled = false;
         },
         Then({"news", "endedEvent", "tournamentUpdates", "missions", "flashOffers"}, FINAL), Page::Main},
        {"ended event shown",
         [](ScriptedOpening& o) {
             // The other two answers would each call for a popup of their own. A shown ended event
             // closes the middle part, so even flashOffers is missing from the list.
             o.endedEvent = true;
             o.launchCount = 2;
             o.tournamentUnlocked = true;
         },
         Then({"news", "endedEvent"}, FINAL), Page::Main},
        {"a tournament popup instead of missions",
         [](ScriptedOpening& o) {
             // A shown updates popup takes the place of missions, while flashOffers still follows.
             // The case without progression answers false and gets both missions and flashOffers.
             o.profileShown = true;
             o.tournamentUpdates = true;
         },
         Then({"news", "endedEvent", "tournamentUpdates", "flashOffers"}, FINAL), Page::Main},
        {"the name 'You' repaired",
         [](ScriptedOpening& o) {
             // The third launch and the already shown profile keep the profile popup out, so
             // defaultName can come here from the name alone.
             o.profileShown = true;
             o.launchCount = 3;
             o.displayName = "You";
         },
         Then({"news", "endedEvent", "defaultName", "tournamentUpdates", "missions", "flashOffers"}, FINAL),
         Page::Main},
    };
    for (const Case& test : cases) {
        // A new script for each case, since calls only grow and the answers set by one case would
        // carry over to the next.
        opening = std::make_shared<ScriptedOpening>();
        test.script(*opening);
        Common::Slot<HomeOpeningServices>::Fill(opening);
        HomeScreen* previous = nullptr;
        // The first case has no earlier screen to remove. Later ones destroy theirs, so that the
        // opening starts again on a new screen.
        if (Common::UIManager::TryGetScreen(previous) && previous != nullptr)
            Engine::SceneObject::Destroy(&previous->Owner());
        // Destroy does not take effect at the call, so the old screen gets two frames to go away
        // before the next one opens.
        AdvanceFrames(2);
        HomeScreen* screen = Open();
        EXPECT_EQ(opening->calls, test.expected) << test.name;
        EXPECT_EQ(screen->SelectedPage(), test.page) << test.name;
    }
}

// The exception cuts off missions, flashOffers and the tooltip, but consent, sendable and sync
// must still run.
TEST_F(HomeOpeningSequenceTest, AFailingMiddleStepIsLoggedAndTheFinalStepsStillRun) {
    opening->failAt = "tournamentUpdates";
    Open();
    EXPECT_EQ(opening->calls,
              Then({"news", "endedEvent", "tournamentUpdates", "consent"}, {"sendable", "sync"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "the tournamentUpdates step failed"));
}

TEST_F(HomeOpeningSequenceTest, AnOpeningStoppedByTheScreensEndStillRunsTheFinalSteps) {
    // A second launch with progression on and the profile popup not yet shown is what leads to the
    // profile step.
    opening->launchCount = 2;
    opening->profileAnswer.emplace();
    HomeScreen* screen = Open();
    // The rest of the test means something only if the opening is really waiting here, so this is
    // asserted.
    ASSERT_EQ(opening->calls.back(), "profile");
    Engine::SceneObject::Destroy(&screen->Owner());
    AdvanceFrames(2);
    // The answer comes after the screen is gone. It would otherwise lead to the Collection page,
    // but no flashOffers step may follow it now.
    opening->profileAnswer->TrySetResult(ProfilePopup::Result::Avatar);
    AdvanceFrames(2);
    EXPECT_EQ(opening->calls,
              Then({"news", "endedEvent", "defaultName", "profile", "consent"}, {"sendable", "sync"}));
    EXPECT_TRUE(Logged(LogLevel::Info, HomeOpeningSequence::STOPPED_MESSAGE));
}

TEST_F(HomeOpeningSequenceTest, AScreenOpenedForAPageRunsNoneOfTheOpening) {
    // In an ordinary opening this would bring up the unlock popup, so the empty list shows that
    // asking for a page kept the opening out.
    opening->tournamentUnlocked = true;
    HomeScreen* screen = Open(Page::Shop, true);
    EXPECT_TRUE(opening->calls.empty());
    EXPECT_EQ(screen->SelectedPage(), Page::Shop);
}

// Coins are counted rewards, dice skins named ones; a granted reward is recorded.
class LevelRewards final : public Common::IRewardsManagerHandler {
public:
    // The suffixes match the endings of the reward ids in the level list below, such as 50_COIN
    // and gold_DICE_SKIN.
    Common::RewardConfigTable GetConfig() override {
        return {{"COIN", {"_COIN", true, true, "coin"}}, {"DICE_SKIN", {"_DICE_SKIN", false, false, "skin"}}};
    }
    // Hands the reward back unchanged, so a swap for duplicate coins would have to come from the
    // managers and not from this handler.
    Common::Reward GiveReward(const Common::Reward& reward, const std::string&) override {
        granted.push_back(reward.Id());
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Common::Reward, std::string, std::string, bool) override { co_return; }
    bool DoFastRewardAnim(const Common::Reward&, glm::vec3) override { return false; }
    std::vector<std::string> granted;
};

// Notes each unlock as its id and source in one string, such as "gold level_up_catchup".
class RecordedUnlocks final : public Common::IUnlockablesAnalytics {
public:
    void TrackUnlock(const std::string& id, const std::string& source) override {
        unlocks.push_back(id + " " + source);
    }
    std::vector<std::string> unlocks;
};

// Level 6 is reached but its level-up was cut short (the game closed during the end of the match): its
// skin is left to that level-up, which grants and shows it, instead of being unlocked silently and then
// paid again as duplicate coins.
TEST_F(HomeOpeningSequenceTest, APassedLevelsMissingSkinIsUnlockedWhenTheHomeScreenStartsAndAnOwedOneWaits) {
    auto rewards = std::make_shared<LevelRewards>();
    auto unlocks = std::make_shared<RecordedUnlocks>();
    Common::Slot<Common::IUnlockablesAnalytics>::Fill(unlocks);
    Common::RewardsManager::Instance().Initialize(rewards);
    Common::UnlockablesManager::Initialize();
    // Owned before the catch-up, so of the two skins of level 3 just gold is left to unlock.
    Common::UnlockablesManager::Unlock("blue", "shop");
    auto& progression = Common::PlayerProgressionManager::Instance();
    progression.ParseConfigThenRegisterKey({"levels", "https://x.example/levels.json",
                                            R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100,"Rewards":["50_COIN"]},
             {"Rank":3,"Xp":200,"Rewards":["gold_DICE_SKIN","blue_DICE_SKIN"]},{"Rank":4,"Xp":300},
             {"Rank":5,"Xp":400},{"Rank":6,"Xp":500,"Rewards":["ruby_DICE_SKIN"]}])"});
    // 500 XP is exactly the threshold of level 6, while 5 is the last level rewarded: levels up to
    // 5 count as passed and level 6 is still owed.
    progression.SetXp(500);
    progression.SetLastLevelRewarded(5);
    // Drops what the setup recorded, so the list holds just the unlocks made by Open().
    unlocks->unlocks.clear();
    Open();
    EXPECT_EQ(unlocks->unlocks, std::vector<std::string>{"gold level_up_catchup"});
    EXPECT_TRUE(Common::UnlockablesManager::IsUnlocked("gold"));
    EXPECT_FALSE(Common::UnlockablesManager::IsUnlocked("ruby")) << "owed to the level-up of level 6";
    EXPECT_TRUE(rewards->granted.empty()); // the coins of level 2 are not paid again
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Unlocking gold for passing level 5 as it was supposed to be unlocked at level 3"));

    // Does by hand what the interrupted level-up still has to do. Had the catch-up taken ruby
    // already, another reward would come back here.
    const auto given = progression.GiveRewardsForLevel(6);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given.front().Id(), "ruby_DICE_SKIN") << "the owed skin itself, not its duplicate";
    EXPECT_EQ(rewards->granted, std::vector<std::string>{"ruby_DICE_SKIN"});
    // The slot outlives the test, so it is emptied to keep later unlocks out of this recorder.
    Common::Slot<Common::IUnlockablesAnalytics>::Fill(nullptr);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
