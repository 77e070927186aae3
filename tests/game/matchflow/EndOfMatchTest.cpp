/*
 * Drives matches through their end, from the last filled box to the page or game that follows, and
 * checks popups, rewards, scores and the order of the steps. A typical test stores a finished
 * match, lets a GameController resume it, which ends it at once, and then presses through the end
 * popup with Continue and a button of the bottom bar. The fixture replaces the way home with a
 * recorder and keeps the performed steps as numbers for later comparison. Other tests play
 * randomly drawn saved matches to their end or combine the answers of several features.
 */
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/missions/MissionsUnlockPopupTemplate.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/FlashOfferPopups.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/bots/BotSO.h"
#include "game/events/EventPopups.h"
#include "game/events/EventsManager.h"
#include "game/home/XpBonusPopup.h"
#include "game/leagues/DoubleCrownsPeriodExpiredPopup.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/match/IPlayerController.h"
#include "game/matchengine/ChestReward.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/ScoreIndicatorAnimation.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchflow/EndGameLeagueViews.h"
#include "game/matchflow/EndGamePopup.h"
#include "game/matchflow/EndGameScoreRating.h"
#include "game/matchflow/EndOfMatchSequence.h"
#include "game/matchflow/LeaderboardReward.h"
#include "game/matchflow/MatchFlow.h"
#include "game/rewards/CongratsLevelPopup.h"
#include "game/rewards/LevelUpPopup.h"
#include "game/rewards/RewardPopupTemplate.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentRound.h"
#include "platform/http/NetworkSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/game/app/FakeHomeScreenRoute.h"
#include "tests/game/matchengine/MatchFixture.h"
#include "tests/support/auth/FakeAuthService.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/server/GameServerDouble.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <exception>
#include <numeric>
#include <set>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::RemoteConfigManager;
using Quorvanel::Common::SaveManager;
using Box = DiceCombinationType;
using Driver = Engine::Testing::UITestDriver;

// Remembers the flash-offer moments and sends one probe event at each, so a test reads the
// analytics context the moment carries.
class RecordingFlashOffers : public FlashOfferPopups {
public:
    Engine::Task<void> TryToOpenFlashOfferPopups(GameFlowLocation location) override {
        moments.push_back(location);
        Quorvanel::Common::AnalyticsManager::TrackDesignEvent("probe_offer");
        co_return;
    }
    std::vector<GameFlowLocation> moments;
};

// A match controller over two sides on the app's UI at the phone's size, with the score rating, the
// rewards, the unlockables and the built-in level table; the way home is counted, not taken.
class EndOfMatchTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        // The configuration comes first because the managers initialised further down, such as the
        // score rating, read their rules from it. A test that changes those rules afterwards has
        // to initialise the manager again.
        RunToCompletion(RemoteConfigManager::Initialize());
        // The popups are created from these templates by key, so they are registered before
        // anything can ask the UI manager to open one.
        Engine::Testing::TestTemplates::Register(
            {&Quorvanel::Common::UITemplates::RegisterDefaults, &GameScreen::RegisterTemplates,
             &Quorvanel::Common::MissionsUnlockPopupTemplate::Register, &RewardPopupTemplate::Register,
             &XpBonusPopup::RegisterTemplate});
        Quorvanel::Common::UIManager::Initialize();
        MatchFlow::Install();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Quorvanel::Common::UnlockablesManager::Initialize();
        Quorvanel::Common::RewardsManager::Instance().Initialize(
            std::make_shared<ZoltoRewardsManagerHandler>());
        RunToCompletion(Quorvanel::Common::PlayerProgressionManager::Instance().Initialize(
            "playerProgressionConfigForThemes"));
        ScoreRatingManager::Initialize();
        // No level-up on the way unless a test asks for one.
        Quorvanel::Common::PlayerProgressionManager::Instance().SetLastLevelRewarded(30);
        Quorvanel::Common::Slot<FlashOfferPopups>::Fill(flashOffers);
        // The page is noted and the task completes at once, so the end of the match believes it
        // has gone home while the fixture's scene stays as it was.
        FakeHomeScreenRoute::Install([this](HomeScreenTargetParams target, bool) -> Engine::Task<void> {
            homes.push_back(target.page);
            co_return;
        });
        // Steps are kept as plain numbers in the order they are reached, which lets a test compare
        // them with a table and lets a failure print them.
        stepsRecording = EndOfMatchSequence::StepReached().Subscribe(
            [this](EndOfMatchStep step) { steps.push_back(static_cast<int>(step)); });
    }
    // Builds a full set of values from the built-in defaults and lays the changes over it. A key
    // changed by an earlier call and not named again goes back to its default, so values that are
    // needed together belong in one call.
    void UseRemoteValues(std::map<std::string, std::string> changes) {
        std::map<std::string, std::string> values;
        // Defaults that are text are taken as they are, since dump would put quotes around them;
        // numbers, flags and objects become their JSON text.
        for (const auto& [key, value] : RemoteConfigManager::DefaultValues())
            values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        for (auto& [key, value] : changes)
            values[key] = value;
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(values));
    }

    // A saved Normal match with every box filled; resuming it ends it. Opponent -1: none (tutorial).
    GameController& EndSavedMatch(int playerBoxScore, int opponentBoxScore, GameMode mode = GameMode::Normal,
                                  const std::string& xpMultiplier = "x1") {
        GameSave save;
        save.id = "match-1";
        save.difficulty = 3;
        save.startTime = std::chrono::system_clock::now();
        save.xpMultiplier = xpMultiplier;
        save.playerState = PlayerState::Default(User{});
        if (opponentBoxScore >= 0)
            save.opponentState = PlayerState::Default(
                User{std::string("bot"), std::string("Bot"), std::nullopt, std::nullopt, false});
        // Every box gets the same score, so a side's total is 13 times that score: 13 in each box
        // gives 169. The bonus score is left at its default, so the upper boxes bring no extra
        // points even when their sum passes 63.
        for (int box = 1; box <= 13; ++box) {
            save.playerState.savedCombinations.push_back(
                {static_cast<Box>(box), CombinaisonScore{playerBoxScore, false, {}, {}}});
            if (save.opponentState)
                save.opponentState->savedCombinations.push_back(
                    {static_cast<Box>(box), CombinaisonScore{opponentBoxScore, false, {}, {}}});
        }
        // Stored under the key of the mode before the match is initialised, because
        // InitializeAsync looks the saved match up by its mode.
        UserDatas::SetGameSave(mode, save);
        GameController& match = MakeMatch(opponentBoxScore >= 0);
        // The match is already over when this returns, and its end event has been raised. A test
        // that listens to that event therefore has to build the match itself and subscribe before
        // initialising.
        RunToCompletion(match.InitializeAsync(mode));
        return match;
    }

    // The object stays inactive until its sides are assigned, so the controller wakes with them in
    // place. The player's side is made first, which gives its roller index 0 and the opponent's
    // index 1.
    GameController& MakeMatch(bool withOpponent) {
        Engine::SceneObject* object = Engine::SceneObject::Create("GameController");
        object->SetActive(false);
        auto* controller = object->AddComponent<GameController>();
        // The tests' XP sums rest on this number: 13 boxes won or tied at 2 each make 26, and the
        // perfect bonus of 20 brings that to 46.
        controller->xpPerCategoryWonOrEquals = 2;
        controller->player = MakeSide(true);
        if (withOpponent)
            controller->opponent = MakeSide(false);
        object->SetActive(true);
        return *controller;
    }

    // The outcome decides which of the three templates is opened, so the path is looked up at each
    // use instead of being stored. The result is empty while no end popup exists.
    static std::string PopupPath() {
        for (const Quorvanel::Common::TemplateKey* key :
             {&EndGamePopup::WIN_TEMPLATE, &EndGamePopup::LOSE_TEMPLATE, &EndGamePopup::SOLO_TEMPLATE})
            if (const std::string path = "UIManager/" + std::string(*key); Driver::Exists(path))
                return path;
        return {};
    }
    // Null while no end popup exists, which callers use as the test for its presence.
    EndGamePopup* Popup() {
        const std::string path = PopupPath();
        return path.empty() ? nullptr : Driver::Get(path).GetComponent<EndGamePopup>();
    }
    // Existing is not enough: the popup must also have reached its opened state, since it is
    // created before its opening has finished. Returns false when that does not happen within 30
    // seconds.
    bool WaitForPopup() {
        return App().RunUntil(
            [&] {
                return Popup() != nullptr && Popup()->CurrentState() == Quorvanel::Common::UIState::Opened;
            },
            30);
    }
    // One press of "Touch to continue", then time for the step to show.
    void Continue() {
        // A failed assertion leaves this helper but not the test that called it; the test goes on
        // and is reported as failed.
        ASSERT_TRUE(Driver::Click(PopupPath() + "/Continue"));
        AdvanceSeconds(0.5);
    }

    // The events are copied, so the result stays valid while further events are recorded.
    std::vector<Platform::RecordingAnalyticsService::Event> Events(const std::string& name) const {
        std::vector<Platform::RecordingAnalyticsService::Event> found;
        for (const auto& event : analytics->events)
            if (event.name == name)
                found.push_back(event);
        return found;
    }
    // A parameter the event does not carry gives nullopt, which differs from any value, so a
    // comparison with an expected value fails instead of reading something stale.
    static std::optional<Platform::AnalyticsParameterValue> Parameter(
        const Platform::RecordingAnalyticsService::Event& event, const std::string& name) {
        for (const auto& [key, value] : event.parameters)
            if (key == name)
                return value;
        return std::nullopt;
    }

    std::shared_ptr<RecordingFlashOffers> flashOffers = std::make_shared<RecordingFlashOffers>();
    std::vector<HomeScreenPage> homes;
    // The end's steps as they were performed, by number.
    std::vector<int> steps;
    Engine::Subscription stepsRecording;
    void PlayLeagueMatchToTheExpiredPeriodPopup();
    void AnswerTheExpiredPeriodPopup(const std::string& button, HomeScreenPage page);
};

// The counts up to 60 that fetch lie 1 or 2 above a square: 5, 10 and 17 follow 4, 9 and 16 by
// one, while 27, 38 and 51 follow 25, 36 and 49 by two. The distance between them grows, so the
// configuration is fetched less often the more matches have been played.
TEST(EndOfMatchSequenceTest, TheRemoteConfigurationIsFetchedAtTheCountsPastEachSquare) {
    std::vector<int> fetching;
    for (int n = 0; n <= 60; ++n)
        if (EndOfMatchSequence::ShouldFetchRemoteConfig(n))
            fetching.push_back(n);
    EXPECT_EQ(fetching, (std::vector<int>{5, 10, 17, 27, 38, 51}));
}

TEST_F(EndOfMatchTest, ATieMakesBothWinnersOpensTheWinPopupAndHomeLeadsToTheMainPage) {
    // 13 boxes of 13 and 14 of 13 boxes of 14 would differ; equal boxes give 169 each, a tie.
    GameController& match = EndSavedMatch(13, 13);
    EXPECT_TRUE(match.Player()->IsWinner());
    EXPECT_TRUE(match.opponent->IsWinner());
    // The event is sent while the saved match is being resumed, before any popup, so it can be
    // read without letting time pass.
    const auto ended = Events("level_end");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(Parameter(ended[0], "success"), Platform::AnalyticsParameterValue(true));
    EXPECT_EQ(Parameter(ended[0], "opponent_score"), Platform::AnalyticsParameterValue(std::int64_t{169}));
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(PopupPath(), "UIManager/" + std::string(EndGamePopup::WIN_TEMPLATE));
    // By the time the popup is open the stored match must be gone, otherwise the next start would
    // resume a match that has already been counted.
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Normal));
    // The first press leads from the rating to the crowns, the second to the end step, where the
    // buttons of the bottom bar come up.
    Continue();
    Continue();
    ASSERT_TRUE(Driver::IsActive(PopupPath() + "/BottomBar/Home"));
    ASSERT_TRUE(Driver::Click(PopupPath() + "/BottomBar/Home"));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    EXPECT_EQ(homes, std::vector<HomeScreenPage>{HomeScreenPage::Main});
    EXPECT_FALSE(Driver::Exists(InputBlockerForCurrentUI::OBJECT_NAME)) << "the touch block is released";
}

// The end can be asked for again before the first request has played out. The second call has to
// leave no trace: one event for listeners and one for analytics.
TEST_F(EndOfMatchTest, EndingTwiceInOneFrameRunsTheEndOnce) {
    GameController& match = MakeMatch(true);
    int ended = 0;
    const auto counted = match.GameEnded().Subscribe([&](GameController&) { ++ended; });
    match.OnGameEnd();
    match.OnGameEnd();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(match.GameIsEnded());
    EXPECT_EQ(Events("level_end").size(), 1u);
}

// The match is ended directly, without a saved card, so no box is filled. The XP is left alone and
// a warning is logged, but the sequence must not stop there, or the player would be left on the
// finished match.
TEST_F(EndOfMatchTest, AMatchEndedWithoutBoxesEarnsNoXpAndStillReachesItsPopup) {
    auto& progression = Quorvanel::Common::PlayerProgressionManager::Instance();
    const int before = progression.Xp();
    GameController& match = MakeMatch(true);
    match.OnGameEnd();
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(progression.Xp(), before);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "No XP for an incomplete card"));
}

TEST_F(EndOfMatchTest, TwoLevelsAtOnceShowTwoLevelUpPopupsEachInItsOwnLevelContext) {
    // 13 boxes won at 2 with the perfect bonus of 20: 46 XP, past level 2 (10) and level 3 (30).
    Quorvanel::Common::PlayerProgressionManager::Instance().SetLastLevelRewarded(1);
    EndSavedMatch(20, 5);
    EXPECT_EQ(Quorvanel::Common::PlayerProgressionManager::Instance().Xp(), 46);
    std::vector<int> shown;
    // Both levels use the same popup path, and the first popup may still be closing when the
    // second is due. A popup therefore counts only when it is open and its level differs from the
    // one shown last.
    auto openLevelPopup = [&]() -> LevelUpPopup* {
        auto* object = Driver::Find("UIManager/LevelUpPopup");
        auto* popup = object != nullptr ? object->GetComponent<LevelUpPopup>() : nullptr;
        const bool fresh = popup != nullptr && popup->CurrentState() == Quorvanel::Common::UIState::Opened &&
                           (shown.empty() || popup->Level() != shown.back());
        return fresh ? popup : nullptr;
    };
    // Each level's rewards show in the reward popup after its level-up popup, collected by a tap.
    const auto collectingRewards = [](auto until) {
        return [until] {
            if (Driver::Exists("UIManager/RewardPopup/CollectButton"))
                Driver::Click("UIManager/RewardPopup/CollectButton");
            return until();
        };
    };
    for (int popup = 0; popup < 2; ++popup) {
        ASSERT_TRUE(App().RunUntil(collectingRewards([&] { return openLevelPopup() != nullptr; }), 30));
        shown.push_back(openLevelPopup()->Level());
        EXPECT_EQ(Driver::TextOf("UIManager/LevelUpPopup/Panel/Badge/Inner/Rank"),
                  std::to_string(shown.back()));
        // Level 2 gives coins alone, while level 3 also brings an extra roll and an avatar, so the
        // text shows that each popup lists the rewards of its own level.
        EXPECT_EQ(Driver::TextOf("UIManager/LevelUpPopup/Panel/Rewards"),
                  shown.back() == 3 ? "+150 Coins\n+1 Extra roll\nNew avatar: Fox" : "+100 Coins");
        ASSERT_TRUE(Driver::Click("UIManager/LevelUpPopup/Continue"));
        AdvanceFrames(2);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    ASSERT_TRUE(App().RunUntil(collectingRewards([&] { return Popup() != nullptr; }), 30));
    ASSERT_TRUE(WaitForPopup());
    const auto probes = Events("probe_offer");
    ASSERT_EQ(probes.size(), 2u);
    // All the XP is granted before the first popup, so the player already stands at level 3. The
    // first probe still has to carry level 2, the level that its popup is about.
    EXPECT_EQ(Parameter(probes[0], "xp_level"), Platform::AnalyticsParameterValue(std::int64_t{2}));
    EXPECT_EQ(Parameter(probes[1], "xp_level"), Platform::AnalyticsParameterValue(std::int64_t{3}));
    EXPECT_EQ(Quorvanel::Common::PlayerProgressionManager::Instance().LastLevelRewarded(), 3);
    // The desktop shows no interstitial: no design event and no offers after it.
    EXPECT_TRUE(Events("back_from_interstitial_game_end").empty());
    EXPECT_EQ(flashOffers->moments, (std::vector<GameFlowLocation>{GameFlowLocation::AfterEndGameRewards,
                                                                   GameFlowLocation::AfterEndGameRewards}));
}

// The match controller is destroyed while the sequence waits at the popup. The sequence must end
// there, release the touch block and not lead home, since the screen it would act on is gone.
TEST_F(EndOfMatchTest, DestroyingTheScreenMidSequenceStopsItWithoutGoingAnywhere) {
    GameController& match = EndSavedMatch(13, 5);
    ASSERT_TRUE(WaitForPopup());
    Engine::SceneObject::Destroy(&match.Owner());
    // Gives a sequence that had kept running the time to show itself.
    AdvanceSeconds(2);
    EXPECT_TRUE(homes.empty());
    EXPECT_FALSE(Driver::Exists(InputBlockerForCurrentUI::OBJECT_NAME));
    // The popup that outlived it answers Home and leads nowhere either.
    if (auto* popup = Popup())
        Engine::SceneObject::Destroy(&popup->Owner());
    AdvanceSeconds(1);
    EXPECT_TRUE(homes.empty());
}

TEST_F(EndOfMatchTest, SevenStarsHeldAndThreeEarnedCompleteTheChestWhichTheThirdTapOpens) {
    Wallet::SetAmount(Consumable::ScoreRatingStar, 7);
    Wallet::SetAmount(Consumable::Coin, 0);
    ScoreRatingManager::SetRandomSource([] { return 0.0f; }); // the first reward: 100 coins
    // 13 x 16 = 208: steps 100, 150 and 200 reached, three stars.
    EndSavedMatch(16, 5);
    ASSERT_TRUE(WaitForPopup());
    EndGamePopup& popup = *Popup();
    EXPECT_EQ(popup.StarsHeldBeforeMatch(), 7);
    // The wallet already holds all ten stars while the popup still starts from seven: the popup
    // keeps the earlier number for its animation, and the grant does not wait for that animation.
    EXPECT_EQ(Wallet::GetAmount(Consumable::ScoreRatingStar), 10) << "granted when the popup is set up";
    ASSERT_TRUE(
        App().RunUntil([&] { return popup.CurrentStep() == EndGamePopup::Step::ChestCompleted; }, 20));
    ChestReward& chest = *popup.chest.Get();
    EXPECT_EQ(chest.CounterText(), "10/10");
    const std::string open = PopupPath() + "/Panel/Rating/Chest/OpenChest";
    // The first two taps are only counted. The chest opens on the third, so one accidental touch
    // does not open it.
    ASSERT_TRUE(Driver::Click(open));
    ASSERT_TRUE(Driver::Click(open));
    EXPECT_FALSE(chest.ChestAlreadyOpened());
    EXPECT_EQ(chest.CurrentNTap(), 2);
    ASSERT_TRUE(Driver::Click(open));
    EXPECT_TRUE(chest.ChestAlreadyOpened());
    // The chest's reward shows in the reward popup, collected by a tap.
    const std::string collect = "UIManager/RewardPopup/CollectButton";
    ASSERT_TRUE(App().RunUntil([&] { return Driver::Exists(collect); }, 10));
    ASSERT_TRUE(App().RunUntil(
        [&] {
            // The result of the click is not checked, because the button goes away once the reward
            // is collected. The click is repeated at each poll until the popup has moved on.
            Driver::Click(collect);
            return popup.CurrentStep() == EndGamePopup::Step::Leaderboard;
        },
        20));
    // Opening costs the whole set of ten stars, and the 100 coins are the reward that the fixed
    // random value picked.
    EXPECT_EQ(Wallet::GetAmount(Consumable::ScoreRatingStar), 0);
    EXPECT_EQ(chest.OpenedRewardId(), "100_COIN");
    EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), 100);
}

TEST_F(EndOfMatchTest, AChestWhoseRewardsCannotBeReadKeepsItsStars) {
    // An empty list parses well but offers nothing to win. The manager reads its rules when it is
    // initialised, so it is reset and initialised again after the change.
    UseRemoteValues({{ScoreRatingManager::SCORE_RATING_REWARDS_REMOTE_CONFIG_KEY, "[]"}});
    ScoreRatingManager::ResetForTests();
    ScoreRatingManager::Initialize();
    Wallet::SetAmount(Consumable::ScoreRatingStar, 9);
    EndSavedMatch(8, 5); // 104: one star
    ASSERT_TRUE(WaitForPopup());
    EndGamePopup& popup = *Popup();
    ASSERT_TRUE(
        App().RunUntil([&] { return popup.CurrentStep() == EndGamePopup::Step::ChestCompleted; }, 20));
    // The same three taps that open a chest elsewhere. Here no reward can be chosen, so the stars
    // must not be spent and the popup has to go on by itself.
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(Driver::Click(PopupPath() + "/Panel/Rating/Chest/OpenChest"));
    ASSERT_TRUE(App().RunUntil([&] { return popup.CurrentStep() == EndGamePopup::Step::Leaderboard; }, 10));
    // Nine held and one earned make ten, and all ten are still there: the stars are taken together
    // with a reward or not at all.
    EXPECT_EQ(Wallet::GetAmount(Consumable::ScoreRatingStar), 10);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "the stars are kept"));
}

TEST_F(EndOfMatchTest, StarsFillUpToTheScoreAndAScoreBelowTheFirstStepEarnsNone) {
    struct Case {
        int boxScore;
        int stars;
        float lastFill; // of the star after the earned ones, or of the last when all are earned
    };
    // 13 x 7 = 91: below 100; 13 x 10 = 130: one step and a part; 13 x 25 = 325: all five.
    for (const Case& c : {Case{7, 0, 0.65f}, Case{10, 1, 0.6f}, Case{25, 5, 1.0f}}) {
        Wallet::SetAmount(Consumable::ScoreRatingStar, 0);
        GameController& match = EndSavedMatch(c.boxScore, 30);
        ASSERT_TRUE(WaitForPopup());
        EndGamePopup& popup = *Popup();
        EndGameScoreRating& rating = *popup.endGameScoreRating.Get();
        ASSERT_TRUE(App().RunUntil([&] { return popup.CurrentStep() != EndGamePopup::Step::Rating; }, 20));
        EXPECT_EQ(Wallet::GetAmount(Consumable::ScoreRatingStar), c.stars) << c.boxScore;
        for (int star = 0; star < c.stars; ++star)
            EXPECT_FLOAT_EQ(rating.FillOfStar(star), 1.0f) << c.boxScore << " star " << star;
        // The star after the earned ones has the same index as their number. With all five earned
        // there is none after them, so the index is held at 4, the last star.
        const int partial = std::min(c.stars, 4);
        EXPECT_NEAR(rating.FillOfStar(partial), c.lastFill, 0.01f) << c.boxScore;
        // a star partly reached shows as its whole disc partly filled, never as a smaller gold disc
        const Engine::Image& shown = *rating.scoreRatingStars[static_cast<std::size_t>(partial)].fill.Get();
        const Engine::Image& first = *rating.scoreRatingStars[0].fill.Get();
        EXPECT_EQ(shown.type, Engine::ImageType::Filled) << c.boxScore;
        EXPECT_NEAR(shown.FillAmount(), c.lastFill, 0.01f) << c.boxScore;
        EXPECT_EQ(shown.Owner().GetComponent<Engine::RectTransform>()->Size(),
                  first.Owner().GetComponent<Engine::RectTransform>()->Size())
            << c.boxScore;
        EXPECT_EQ(Driver::TextOf(PopupPath() + "/Panel/LocalPlayer/Score"), std::to_string(13 * c.boxScore));
        // The popup is looked up by its path, so the one of this case has to be gone before the
        // next match opens its own. Two frames let the destruction take effect.
        Engine::SceneObject::Destroy(&popup.Owner());
        Engine::SceneObject::Destroy(&match.Owner());
        AdvanceFrames(2);
    }
}

TEST_F(EndOfMatchTest, TheRatingCountsBothScoresUpAndEndsOnTheWinnersLook) {
    using Clip = ScoreIndicatorAnimation::Clip;
    struct Case {
        int playerBox, opponentBox;
        Clip playerEnd, opponentEnd;
    };
    // 13 x 12 = 156 against 13 x 15 = 195: the opponent wins; a tie is the player's best score
    for (const Case& c : {Case{12, 15, Clip::Lose, Clip::Win}, Case{12, 12, Clip::Win, Clip::Idle}}) {
        GameController& match = EndSavedMatch(c.playerBox, c.opponentBox);
        ASSERT_TRUE(WaitForPopup());
        EndGamePopup& popup = *Popup();
        EndGameScoreRating& rating = *popup.endGameScoreRating.Get();
        ScoreIndicatorAnimation& player = *rating.playerScoreIndicatorAnimation.Get();
        ScoreIndicatorAnimation& opponent = *rating.opponentScoreIndicatorAnimation.Get();
        EXPECT_TRUE(Driver::IsActive(PopupPath() + "/SkipAnimationButton")) << "the rating can be sped up";
        AdvanceSeconds(1.2);
        if (c.opponentBox != c.playerBox)
            DrawPhoneFrame("end_popup_rating_counting"); // kept for a look with ZOLTO_SCREENSHOT_DIR
        // Collects the different numbers seen while the rating plays. A score that jumped straight
        // to its total would leave very few of them; more than three show that it counted up.
        std::set<int> opponentShown, playerShown;
        App().RunUntil(
            [&] {
                opponentShown.insert(opponent.TotalScore());
                playerShown.insert(player.TotalScore());
                return !rating.IsPlaying();
            },
            20);
        // The result of the wait above is not read; this assertion is what catches a rating that
        // did not finish in 20 seconds.
        ASSERT_FALSE(rating.IsPlaying()) << c.opponentBox;
        // Waits the length of one count-up, so both totals have settled before they are compared.
        AdvanceSeconds(rating.opponentScoreIncrementationDuration);
        EXPECT_GT(opponentShown.size(), 3u) << "the opponent's score counts up";
        EXPECT_GT(playerShown.size(), 3u) << "and so does the player's";
        EXPECT_EQ(opponent.TotalScore(), 13 * c.opponentBox);
        EXPECT_EQ(player.TotalScore(), 13 * c.playerBox);
        // In the first case each side ends on its own result. In the tie the player gets the
        // winner's look and the opponent stays idle, so only one side is celebrated.
        EXPECT_EQ(player.CurrentClip(), c.playerEnd) << c.opponentBox;
        EXPECT_EQ(opponent.CurrentClip(), c.opponentEnd) << c.opponentBox;
        if (c.opponentBox == c.playerBox)
            DrawPhoneFrame("end_popup_rating_won"); // kept for a look with ZOLTO_SCREENSHOT_DIR
        AdvanceSeconds(1);
        EXPECT_FALSE(Driver::Exists(PopupPath() + "/SkipAnimationButton")) << "gone with the rating";
        Engine::SceneObject::Destroy(&popup.Owner());
        Engine::SceneObject::Destroy(&match.Owner());
        AdvanceFrames(2);
    }
}

// The speed-up works through the application's time scale, which affects everything that runs on
// the clock. The test checks both ends of it: the scale rises after the touch and is back at 1
// once the rating is over.
TEST_F(EndOfMatchTest, ATouchDuringTheRatingSpeedsItUp) {
    EndSavedMatch(25, 5); // all five stars
    ASSERT_TRUE(WaitForPopup());
    EndGameScoreRating& rating = *Popup()->endGameScoreRating.Get();
    AdvanceSeconds(0.1);
    ASSERT_TRUE(Driver::Click(PopupPath() + "/SkipAnimationButton"));
    float fastest = 1.0f;
    ASSERT_TRUE(App().RunUntil(
        [&] {
            // Keeps the highest scale seen, because the scale may already be back to normal when
            // the condition is checked for the last time.
            fastest = std::max(fastest, Engine::Application::Instance().TimeScale());
            return !rating.IsPlaying();
        },
        20));
    EXPECT_GT(fastest, 4.0f) << "the rating ran faster";
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(Engine::Application::Instance().TimeScale(), 1.0f) << "back to normal once it has ended";
    for (int star = 0; star < 5; ++star)
        EXPECT_FLOAT_EQ(rating.FillOfStar(star), 1.0f) << star;
}

TEST_F(EndOfMatchTest, ScoreStepsGiveStarsPositionsAndRanges) {
    EXPECT_EQ(ScoreRatingManager::ScoreSteps(), (std::vector<int>{100, 150, 200, 250, 300}));
    struct Case {
        int score, previous, next, rangeFrom, rangeTo;
    };
    // The indexes count the steps from 0, and a step counts as reached at its exact score. At 99
    // nothing is reached, hence -1 and the range from 0 to 100; at 100 the first step is done and
    // the range moves on to 150. Past the last step both indexes stay at 4, and the range shrinks
    // to 300 and 300.
    for (const Case& c : {Case{99, -1, 0, 0, 100}, Case{100, 0, 1, 100, 150}, Case{150, 1, 2, 150, 200},
                          Case{320, 4, 4, 300, 300}}) {
        EXPECT_EQ(ScoreRatingManager::GetPreviousScoreCompletedIndex(c.score), c.previous) << c.score;
        EXPECT_EQ(ScoreRatingManager::GetNextScoreToCompleteIndex(c.score), c.next) << c.score;
        const ScoreRange range = ScoreRatingManager::GetCurrentPlayerScoreRange(c.score);
        EXPECT_EQ(range.previousScoreCompleted, c.rangeFrom) << c.score;
        EXPECT_EQ(range.nextScoreToComplete, c.rangeTo) << c.score;
    }
    // Past the last step the range has no width, so a plain division would divide by zero; the
    // fill is set to full instead.
    EXPECT_FLOAT_EQ(ScoreRatingManager::FillOf(320, {300, 300}), 1.0f) << "an empty range is full";
}

TEST_F(EndOfMatchTest, RulesThatFailToParseSwitchTheRatingOff) {
    // The list is cut off in the middle, so it is not valid JSON. The rating then stays
    // uninitialised, and the match has to end without it.
    UseRemoteValues({{ScoreRatingManager::SCORE_RATING_SCORESTEPS_REMOTE_CONFIG_KEY, "[100,"}});
    ScoreRatingManager::ResetForTests();
    ScoreRatingManager::Initialize();
    EXPECT_EQ(ScoreRatingManager::GetInitializationState(), Quorvanel::Common::InitializationState::None);
    EXPECT_FALSE(ScoreRatingManager::IsEnabled());
    EndSavedMatch(20, 5);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_FALSE(Driver::IsActive(PopupPath() + "/Panel/Rating"));
    EXPECT_EQ(Wallet::GetAmount(Consumable::ScoreRatingStar), 0);
    // With no rating to wait for, one press reaches the crowns.
    Continue();
    EXPECT_EQ(Popup()->CurrentStep(), EndGamePopup::Step::Leaderboard) << "straight to the crowns";
}

TEST_F(EndOfMatchTest, CrownsReadWithTheirSignAndAreOfferedDoublingFromTheMinimumLevelOnly) {
    EXPECT_EQ(LeaderboardReward::FormatAmount(0), "+0");
    EXPECT_EQ(LeaderboardReward::FormatAmount(12), "+12");
    EXPECT_EQ(LeaderboardReward::FormatAmount(-3), "-3");
    EndSavedMatch(13, 5);
    ASSERT_TRUE(WaitForPopup());
    LeaderboardReward& row = *Popup()->rewardsContainer.Get();
    // The crowns row has to be on screen first; on a hidden panel the check that the double button
    // is inactive would pass for the wrong reason.
    Continue();
    EXPECT_EQ(Driver::TextOf(PopupPath() + "/Panel/Crowns/Amount"),
              LeaderboardReward::FormatAmount(row.Amount()));
    // Level 3 after this match, below "doubleRewardMinLevel" 3? The player is at level 2 or 3: ask the row.
    UseRemoteValues({{LeaderboardReward::DOUBLE_REWARD_MIN_LEVEL_KEY, "99"}});
    // The row is set up again by hand to reach each case: a minimum level of 99 refuses 10 crowns,
    // a minimum of 0 refuses 0 crowns, and the same minimum allows 10.
    row.Initialize("match-1", 10, std::nullopt);
    EXPECT_EQ(row.CurrentLook(), LeaderboardReward::Look::NoDouble);
    EXPECT_FALSE(Driver::IsActive(PopupPath() + "/Panel/Crowns/Double"));
    UseRemoteValues({{LeaderboardReward::DOUBLE_REWARD_MIN_LEVEL_KEY, "0"}});
    row.Initialize("match-1", 0, std::nullopt);
    EXPECT_EQ(row.CurrentLook(), LeaderboardReward::Look::NoDouble) << "0 crowns are never doubled";
    row.Initialize("match-1", 10, std::nullopt);
    EXPECT_EQ(row.CurrentLook(), LeaderboardReward::Look::AllowDouble);
    EXPECT_TRUE(Driver::IsActive(PopupPath() + "/Panel/Crowns/Double"));
}

TEST_F(EndOfMatchTest, OnceTheGameIsReleasedItsCrownsAreNoLongerOfferedDoublingAndCountAsShown) {
    // The built-in leagues configuration is taken whole and only switched on, so the rest of its
    // rules are the ones the game ships with. Both changes go in one call, since a second call
    // would put the first key back to its default.
    auto leagues =
        nlohmann::json::parse(RemoteConfigManager::DefaultValues().at("leaguesConfig").get<std::string>());
    leagues["enabled"] = true;
    UseRemoteValues(
        {{"leaguesConfig", leagues.dump()}, {LeaderboardReward::DOUBLE_REWARD_MIN_LEVEL_KEY, "0"}});
    EndSavedMatch(13, 5);
    ASSERT_TRUE(WaitForPopup());
    Continue();
    LeaderboardReward& row = *Popup()->rewardsContainer.Get();
    // The offer is checked before the release as well, so that its absence afterwards is known to
    // be a change.
    ASSERT_EQ(row.CurrentLook(), LeaderboardReward::Look::AllowDouble);
    ASSERT_TRUE(Driver::IsActive(PopupPath() + "/Panel/Crowns/Double"));
    const std::string shown = Driver::TextOf(PopupPath() + "/Panel/Crowns/Amount");
    Continue(); // the end step releases the game to the server
    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
    // The mark lets the server count the game. Once it is set the score can already be on its way,
    // so a doubling accepted later would no longer match what was sent.
    ASSERT_TRUE(ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard);
    EXPECT_EQ(row.CurrentLook(), LeaderboardReward::Look::NoDouble);
    EXPECT_FALSE(Driver::IsActive(PopupPath() + "/Panel/Crowns/Double")) << "the x2 is gone with the release";
    ZoltoTest::DrawPhoneFrame("end_popup_crowns_released");
    // The amount is the same before and after the release and equals the global score, so the
    // player sees exactly what was counted, once and not doubled.
    EXPECT_EQ(Driver::TextOf(PopupPath() + "/Panel/Crowns/Amount"), shown);
    EXPECT_EQ(LeaderboardReward::FormatAmount(LeaderboardsManager::GlobalScore()), shown);
    EXPECT_FALSE(ZoltoServer::PendingGamesList()[0].player1.doubleLeaderboardScore);
}

// The popup hides the finished match behind it and its column fills the panel at every step: the stars and
// the chest spread over what the sides leave, the chest makes room when the crowns come up under it, and
// nothing of the column overlaps another part.
TEST_F(EndOfMatchTest, ThePopupCoversTheMatchAndItsColumnFillsThePanelAtEveryStep) {
    // a bright stand-in for the game screen under the popup
    auto* behind =
        Engine::UIFactory::CreateStretched("BrightScreen", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::AddImage(behind, Engine::Color::White());
    // The first sibling is drawn first, so the white screen lies under the popup and would shine
    // through any gap.
    behind->SetAsFirstSibling();
    EndSavedMatch(13, 5);
    ASSERT_TRUE(WaitForPopup());
    AdvanceSeconds(0.5);
    const auto rectOf = [](const std::string& path) {
        return Driver::Get(path).GetComponent<Engine::RectTransform>()->WorldRect();
    };
    const std::string panel = PopupPath() + "/Panel";
    // The y axis points up, so a part is below another when its top edge does not pass the other's
    // bottom edge. One unit is allowed for rounding.
    const auto below = [](const Engine::UIRect& lower, const Engine::UIRect& upper) {
        return lower.yMax() <= upper.yMin() + 1.0f;
    };
    const Engine::UIRect body = rectOf(panel);
    const Engine::UIRect side = rectOf(panel + "/LocalPlayer");
    const Engine::UIRect star = rectOf(panel + "/Rating/Star3");
    Engine::UIRect chest = rectOf(panel + "/Rating/Chest");
    EXPECT_TRUE(below(star, side));
    EXPECT_TRUE(below(chest, star));
    // The space under the chest is compared with the gap between the side and the stars, not with
    // a fixed number, so the check holds for other panel sizes.
    const float underTheChest = chest.yMin() - body.yMin();
    EXPECT_LT(underTheChest, (side.yMin() - star.yMax()) * 1.5f) << "no large empty area under the chest";
    {
        auto frame = ZoltoTest::DrawPhoneFrame("end_popup_rating");
        // Points near two opposite corners and near one edge of the 540 by 960 frame. White sums
        // to 3 over its three channels, so a sum under 0.4 means the bright screen is covered
        // there.
        for (const glm::ivec2 corner : {glm::ivec2{4, 4}, glm::ivec2{536, 956}, glm::ivec2{270, 950}}) {
            const Engine::Color drawn = frame->PixelAt(corner.x, corner.y);
            EXPECT_LT(drawn.r + drawn.g + drawn.b, 0.4f)
                << "the match shows through at " << corner.x << "," << corner.y;
        }
    }
    Continue();
    ASSERT_TRUE(Driver::IsActive(panel + "/Crowns"));
    // Read again because the chest has moved. The star's rectangle from before is still used, as
    // the chest must stay under it in its new place too.
    chest = rectOf(panel + "/Rating/Chest");
    const Engine::UIRect crowns = rectOf(panel + "/Crowns");
    EXPECT_TRUE(below(chest, star));
    EXPECT_TRUE(below(crowns, chest)) << "the chest made room for the crowns";
    EXPECT_GE(crowns.yMin(), body.yMin());
    Continue();
    ASSERT_TRUE(Driver::IsActive(panel + "/LeagueBoard"));
    const Engine::UIRect board = rectOf(panel + "/LeagueBoard");
    EXPECT_TRUE(below(board, side));
    EXPECT_TRUE(below(crowns, board));
}

// Plays a league match that a period covered, which ended during the match, to its expired-period popup.
void EndOfMatchTest::PlayLeagueMatchToTheExpiredPeriodPopup() {
    std::map<std::string, std::string> values;
    auto leagues =
        nlohmann::json::parse(RemoteConfigManager::DefaultValues().at("leaguesConfig").get<std::string>());
    leagues["enabled"] = true;
    UseRemoteValues({{"leaguesConfig", leagues.dump()}});
    // A period that covered the match's start and ended a minute ago.
    const auto matchStart = std::chrono::system_clock::now() - std::chrono::minutes(10);
    // The match started 10 minutes ago and the period 30 minutes ago. With a length of 29 minutes
    // the period covers the start of the match and ended 1 minute ago, which is what makes the
    // crowns double and the expiry worth announcing.
    const auto periodStart = DoubleCrownsPeriodManager::ToDateTime(matchStart - std::chrono::minutes(20));
    SaveManager::SetObject(
        DoubleCrownsPeriodManager::LAST_DOUBLE_CROWNS_PERIOD_KEY,
        DoubleCrownsPeriod{periodStart, periodStart + Quorvanel::Common::TimeSpan::FromMinutes(29)});
    GameSave save;
    save.id = "league-match";
    save.difficulty = 3;
    save.startTime = matchStart;
    save.xpMultiplier = "x1";
    save.playerState = PlayerState::Default(User{});
    save.opponentState =
        PlayerState::Default(User{std::string("bot"), std::string("Bot"), std::nullopt, std::nullopt, false});
    for (int box = 1; box <= 13; ++box) {
        // Box 12 holds the 50 of a five of a kind and every other box 10. The total is 170 against
        // the opponent's 65, a win with one five of a kind.
        save.playerState.savedCombinations.push_back(
            {static_cast<Box>(box), CombinaisonScore{box == 12 ? 50 : 10, false, {}, {}}});
        save.opponentState->savedCombinations.push_back(
            {static_cast<Box>(box), CombinaisonScore{5, false, {}, {}}});
    }
    UserDatas::SetGameSave(GameMode::Normal, save);
    GameController& match = MakeMatch(true);
    RunToCompletion(match.InitializeAsync(GameMode::Normal));
    ASSERT_TRUE(WaitForPopup());
    // The game is queued as soon as the match ends but not yet marked for sending, because the
    // popup can still double its crowns.
    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
    EXPECT_FALSE(ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard) << "held until the popup's end";
    Continue();
    // Win 10 + one five of a kind 5 in the bottom league, doubled by the period at once.
    EXPECT_EQ(Driver::TextOf(PopupPath() + "/Panel/Crowns/Amount"), "+30");
    EXPECT_TRUE(ZoltoServer::PendingGamesList()[0].player1.doubleLeaderboardScore);
    Continue();
    EXPECT_TRUE(ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard);
    EXPECT_EQ(LeaderboardsManager::GlobalScore(), 30);
    // Home does not lead home directly here: the notice about the expired period comes in between,
    // and the callers decide how it is answered.
    ASSERT_TRUE(Driver::Click(PopupPath() + "/BottomBar/Home"));
    ASSERT_TRUE(
        App().RunUntil([] { return Driver::Exists("DoubleCrownsPeriodExpiredPopup/Panel/Continue"); }, 5));
    // The button can exist before the popup has opened, so the helper also waits for the opened
    // state. Callers may tap at once.
    ASSERT_TRUE(App().RunUntil(
        [] {
            return Driver::Get("UIManager/DoubleCrownsPeriodExpiredPopup")
                       .GetComponent<DoubleCrownsPeriodExpiredPopup>()
                       ->CurrentState() == Quorvanel::Common::UIState::Opened;
        },
        5));
}

TEST_F(EndOfMatchTest, ALeagueMatchIsDoubledByThePeriodReleasedAtTheEndStepAndAnnouncesTheExpiredPeriod) {
    PlayLeagueMatchToTheExpiredPeriodPopup();
    // A failed assertion inside the helper ends only the helper. Without this check the test would
    // go on and reach for a popup that may not exist.
    if (HasFatalFailure())
        return;
    // Closed without an answer it answers Continue: the match still goes home.
    Engine::SceneObject::Destroy(&Driver::Get("UIManager/DoubleCrownsPeriodExpiredPopup"));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    EXPECT_EQ(homes, std::vector<HomeScreenPage>{HomeScreenPage::Main});
}

// The expired-period popup answered by a tap on `button` leads to `page`.
void EndOfMatchTest::AnswerTheExpiredPeriodPopup(const std::string& button, HomeScreenPage page) {
    PlayLeagueMatchToTheExpiredPeriodPopup();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Driver::Click("UIManager/DoubleCrownsPeriodExpiredPopup/Panel/" + button));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    EXPECT_EQ(homes, std::vector<HomeScreenPage>{page});
}

TEST_F(EndOfMatchTest, TheExpiredPeriodPopupsContinueLeadsHome) {
    AnswerTheExpiredPeriodPopup("Continue", HomeScreenPage::Main);
}

TEST_F(EndOfMatchTest, TheExpiredPeriodPopupsTournamentButtonLeadsToTheTournamentPage) {
    AnswerTheExpiredPeriodPopup("Tournament", HomeScreenPage::Tournament);
}

TEST_F(EndOfMatchTest, TheForcedFinishIsForTestersOnly) {
    GameController& match = MakeMatch(true);
    RunToCompletion(match.InitializeAsync(GameMode::Normal));
    // Without a bot the opponent does not play by itself, so any box filled in these frames would
    // be the work of ForceEnd.
    match.opponent->SetBot(nullptr);
    match.ForceEnd(true);
    AdvanceFrames(5);
    // The refusal shows in two ways: the card stays empty and the log says why.
    EXPECT_EQ(match.Player()->GetSavedCombinationsCount(), 0);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "ForceEnd is a tester tool"));
}

// The end popup's league board reduced to its load: the group the server answers when it asks.
class LoadingBoardViews final : public IEndGameLeagueViews {
public:
    void AddBoard(Engine::SceneObject&) override {
        // The request is started at the moment the board is added and its task is kept, so the
        // test can see when the popup asked and read the answer later.
        loads.push_back(LeaguesManager::GetMyLeagueInformation());
    }
    std::vector<Engine::Task<std::optional<MyLeagueInformation>>> loads;
};

TEST_F(EndOfMatchTest, TheEndBoardOfALeagueMatchLoadsOnceTheMatchIsReleasedSoTheServerCountsIt) {
    GameServerDouble gateway;
    // The network check asks this address, so it has to answer before the checker is initialised;
    // the reachability override makes the device count as connected.
    gateway.Http().ServeText("/probe", 200, "ok");
    auto auth = std::make_shared<FakeAuthService>();
    Platform::AuthService::SetCurrent(auth);
    Platform::NetworkReachability::SetOverrideForTests(true);
    Quorvanel::Common::NetworkChecker::SetUrl(gateway.Http().Url("/probe"));
    RunToCompletion(Quorvanel::Common::NetworkChecker::Initialize());
    auto leagues =
        nlohmann::json::parse(RemoteConfigManager::DefaultValues().at("leaguesConfig").get<std::string>());
    leagues["enabled"] = true;
    UseRemoteValues({{"leaguesConfig", leagues.dump()}, {"apiUrl", gateway.ApiUrl()}});
    // The server double works out the crowns of a stored game itself. It gets the same number as
    // the client's configuration, otherwise its score would differ from the one in the popup.
    gateway.SetCrownsOnWin(leagues["crownsOnWin"].get<int>());
    gateway.SetProfile(nlohmann::json{{"id", "player-1"}, {"displayName", "Ada"}});
    auth->SignInAs("player-1");
    ZoltoServer::SetSavedLocalUser(
        User{std::string("player-1"), std::string("Ada"), std::nullopt, std::nullopt});
    auto start = ZoltoServer::Initialize();
    // The start exchanges real requests with the server double, so the HTTP pump has to run while
    // it waits.
    ASSERT_TRUE(PumpHttpUntil([&] { return start.IsCompleted(); }));
    nlohmann::json rows = {{{"id", "u1"}, {"rank", 1}, {"score", 60}},
                           {{"id", "player-1"}, {"rank", 2}, {"score", 50}}};
    // Before the match the player is second with 50 against 60. The board can show a changed order
    // only if the server has counted the new game first.
    gateway.SetLeague(nlohmann::json{{"league", nlohmann::json(LeaguesManager::DefaultLeague())},
                                     {"leagueGroupID", "g1"},
                                     {"leaderboard", rows}});
    auto views = std::make_shared<LoadingBoardViews>();
    Quorvanel::Common::Slot<IEndGameLeagueViews>::Fill(views);

    EndSavedMatch(20, 5);
    ASSERT_TRUE(WaitForPopup());
    Continue();
    const int crowns = Popup()->rewardsContainer->Amount();
    EXPECT_TRUE(views->loads.empty()) << "no board before the match is released";
    Continue();
    // One load, started by the second press. A load at the crowns step would have come too early
    // and shown the old score.
    ASSERT_EQ(views->loads.size(), 1u);
    auto& load = views->loads[0];
    ASSERT_TRUE(PumpHttpUntil([&] { return load.IsCompleted(); }));
    const auto group = load.Result();
    ASSERT_TRUE(group.has_value());
    // The game had reached the server by the time the group was answered, which is the order this
    // test is about.
    ASSERT_EQ(gateway.StoredGames().size(), 1u);
    const auto& player = group->leaderboard.at(0);
    EXPECT_EQ(player->id, "player-1");
    EXPECT_EQ(player->score, 50 + crowns);
    EXPECT_EQ(player->rank, 1);

    // The slot, the login and the reachability are shared by all tests, so they are put back.
    // Pending requests are pumped out first, while the server double is still alive to answer
    // them.
    Quorvanel::Common::Slot<IEndGameLeagueViews>::Fill(nullptr);
    PumpHttpUntilIdle();
    Platform::AuthService::SetCurrent(nullptr);
    Platform::NetworkReachability::ClearOverrideForTests();
}

// The end popup's global board reduced to where it is built.
class GlobalBoardViews final : public IEndGameLeagueViews {
public:
    void AddBoard(Engine::SceneObject&) override { ++leagueBoards; }
    void AddGlobalBoard(Engine::SceneObject& host) override {
        globalBoards.push_back(&host);
        // Evaluated while the board is being built, not afterwards: by the end of the test the
        // game is released in either order, so a later look could not tell which came first.
        releasedWhenBuilt = ZoltoServer::PendingGamesList().size() == 1 &&
                            ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard;
    }
    int leagueBoards = 0;
    std::vector<Engine::SceneObject*> globalBoards;
    bool releasedWhenBuilt = false;
};

TEST_F(EndOfMatchTest, AVersusMatchIsReleasedAtTheEndStepWithItsDoubledShare) {
    LeaderboardsManager::Instance().Initialize();
    auto views = std::make_shared<GlobalBoardViews>();
    Quorvanel::Common::Slot<IEndGameLeagueViews>::Fill(views);
    EndSavedMatch(20, 5);
    ASSERT_TRUE(WaitForPopup());
    Continue();
    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
    const int crowns = Popup()->rewardsContainer->Amount();
    ASSERT_GT(crowns, 0);
    // The game is marked as doubled while it is still held back, which is possible only before its
    // release.
    ASSERT_TRUE(ZoltoServer::TryMarkGameAsDoubled(ZoltoServer::PendingGamesList()[0].id));
    // Read after the doubling, so the difference measured below is what the release alone adds to
    // the global score.
    const int before = LeaderboardsManager::GlobalScore();
    EXPECT_TRUE(views->globalBoards.empty()) << "no board before the end step";
    Continue();
    EXPECT_TRUE(ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard);
    EXPECT_EQ(LeaderboardsManager::GlobalScore(), before + crowns);
    // the end step shows the global board, built once the match is released
    ASSERT_EQ(views->globalBoards.size(), 1u);
    EXPECT_TRUE(views->releasedWhenBuilt);
    // No league is switched on here, so the end step must choose the global board and leave the
    // league board out.
    EXPECT_EQ(views->leagueBoards, 0);
    EXPECT_TRUE(views->globalBoards[0]->ActiveInHierarchy());
    EXPECT_FALSE(Driver::IsActive(PopupPath() + "/Panel/Rating")) << "the board takes the rating's place";
    Quorvanel::Common::Slot<IEndGameLeagueViews>::Fill(nullptr);
}

// A number within its range, or (for a hostile record) now and then one beyond it.
rc::Gen<int> Within(bool hostile, int low, int high, int hostileLow, int hostileHigh) {
    // The upper bound of inRange is excluded, so one is added to keep the highest value possible.
    if (!hostile)
        return rc::gen::inRange(low, high + 1);
    // Six draws in seven stay in range even for a hostile record, so one record mixes good and bad
    // values. The wide range includes the normal one: for a face it is -1 to 9 around 1 to 6.
    return rc::gen::weightedOneOf<int>(
        {{6, rc::gen::inRange(low, high + 1)}, {1, rc::gen::inRange(hostileLow, hostileHigh + 1)}});
}

// One side of a running match as a damaged store or cloud copy can hold it: `boxes` filled boxes, its
// turn flag, rolls, dice, locks and counters within their ranges or, for a hostile side, beyond them.
rc::Gen<PlayerState> ArbitrarySide(int boxes, bool hostile) {
    return rc::gen::exec([boxes, hostile] {
        auto number = [hostile](int low, int high, int hostileLow, int hostileHigh) {
            return *Within(hostile, low, high, hostileLow, hostileHigh);
        };
        PlayerState side = PlayerState::Default(User{});
        // The three counters of bonus rolls, where -1 is still within the normal range and a
        // hostile side can reach from -3 to 9.
        side.Reset(number(-1, 3, -3, 9), number(-1, 3, -3, 9), number(-1, 3, -3, 9));
        std::vector<int> order(13);
        std::iota(order.begin(), order.end(), 1);
        // Shuffles the 13 boxes, and the first ones of the result are then filled. This keeps the
        // filled boxes distinct while their choice varies. The random picks come from RapidCheck,
        // so a failing record can be reproduced and reduced.
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[*rc::gen::inRange<std::size_t>(0, i)]);
        auto roll = [&] {
            std::vector<int> faces;
            for (int die = 0; die < 5; ++die)
                faces.push_back(number(1, 6, -1, 9));
            return faces;
        };
        for (int i = 0; i < boxes; ++i) {
            // The box itself is valid even for a hostile side; its score and the faces of its one
            // recorded roll may be out of range. The roll has an empty list of locks beside it, so
            // both lists have the same length.
            side.savedCombinations.push_back(
                {static_cast<DiceCombinationType>(order[static_cast<std::size_t>(i)]),
                 CombinaisonScore{number(0, 50, -5, 99), false, {roll()}, {{}}}});
        }
        side.bonusScore = number(0, 235, -10, 1300);
        side.isMyTurn = *rc::gen::arbitrary<bool>();
        // From 0 to 5 rolls of the current turn. Each gets a list of up to three locked positions,
        // in which a position may appear twice.
        const int thrown = *rc::gen::inRange(0, 6);
        for (int i = 0; i < thrown; ++i) {
            side.rollsToDiceValues.push_back(roll());
            std::vector<int> locks;
            for (int lock = *rc::gen::inRange(0, 4); lock > 0; --lock)
                locks.push_back(number(0, 4, -1, 6));
            side.lockedDiceIndexes.push_back(std::move(locks));
        }
        // Drawn relative to the rolls on record. A hostile side may point one before or up to two
        // past what was thrown, a mismatch that a resume has to cope with.
        side.currentRoll = number(0, thrown, -1, thrown + 2);
        side.usedFreeRolls = number(0, 3, -1, 9);
        return side;
    });
}

struct SavedRunningMatch {
    GameMode mode = GameMode::Normal;
    GameSave save;
};

// How RapidCheck shows a counterexample: the mode and the record as the store holds it.
void showValue(const SavedRunningMatch& match, std::ostream& os) {
    os << ToString(match.mode) << " " << nlohmann::ordered_json(match.save).dump();
}

// A running match of any mode: sides in step (each at the turn or one box past it) or, now and then,
// any box counts; either side hostile now and then; the difficulty and the multiplier within and
// beyond their ranges. Late turns are drawn more often, so a played record ends soon.
rc::Gen<SavedRunningMatch> ArbitraryRunningMatch() {
    return rc::gen::exec([] {
        SavedRunningMatch match;
        // Normal is listed twice, so half of the records are matches against an opponent.
        match.mode =
            *rc::gen::element(GameMode::Normal, GameMode::Normal, GameMode::Solo, GameMode::Tournament);
        // Three draws in four start at turn 9 to 12 and the rest anywhere from 0 to 12.
        const int turn =
            *rc::gen::weightedOneOf<int>({{1, rc::gen::inRange(0, 13)}, {3, rc::gen::inRange(9, 13)}});
        const bool anyCount = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});
        // In step, a side has as many boxes as the turn or one more, so turn 12 gives 12 or 13. In
        // one record out of six each side gets any number from 0 to 13, and the two may be far
        // apart.
        auto boxes = [&] { return anyCount ? *rc::gen::inRange(0, 14) : turn + *rc::gen::inRange(0, 2); };
        auto hostile = [] { return *rc::gen::weightedElement<bool>({{3, false}, {1, true}}); };
        match.save.id = GameSave::NewGameID();
        match.save.difficulty = *rc::gen::inRange(-2, 8);
        match.save.startTime = std::chrono::system_clock::now();
        match.save.ElapsedSeconds = static_cast<float>(*rc::gen::inRange(-1, 100000));
        // Besides usable multipliers the list holds an overlarge one, an empty text, a lone letter
        // and no value at all, each of which the store could hand back.
        match.save.xpMultiplier = *rc::gen::element<std::optional<std::string>>(
            "x1", "x2", "x3", "+50", "x99999999", "", "x", std::nullopt);
        match.save.playerState = *ArbitrarySide(boxes(), hostile());
        // One Normal record in ten has no opponent, although the match it is loaded into has one.
        // The other modes are drawn without an opponent.
        if (match.mode == GameMode::Normal && *rc::gen::weightedElement<bool>({{9, true}, {1, false}}))
            match.save.opponentState = *ArbitrarySide(boxes(), hostile());
        return match;
    });
}

// The player's taps: rolls while a roll needs no ad or booster, then fills the first open box.
class TapsOfAPlayer final : public BotSO {
public:
    Engine::Task<void> RollsCompletedAsync(IPlayerController& side) override {
        RollType rollType = RollType::Regular;
        // Rolls that need an ad or an extra roll from the wallet are passed over, since this
        // fixture starts no ads and the play must not wait for one.
        if (side.CanRoll(rollType) && (rollType == RollType::Regular || rollType == RollType::Free)) {
            co_await StartRollsWithDelay(side);
            co_return;
        }
        // The boxes are numbered from 1, as 0 stands for no selection. Each call does one thing,
        // either a further roll or one saved box, and a box must be both unsaved and selectable,
        // so a joker's restrictions are respected.
        for (int value = 1; value <= DICE_COMBINATION_TYPE_COUNT; ++value) {
            const auto box = static_cast<DiceCombinationType>(value);
            if (!side.HasAlreadySaved(box) && side.CanSelect(box)) {
                co_await SelectAndSaveCombinationWithDelay(side, box);
                co_return;
            }
        }
    }
};

// For any saved running match, a resume refuses it (kept aside, a new match starts) or two bots play
// it to its end (the end popup, or the tournament's way home) in bounded virtual time.
RC_GTEST_FIXTURE_PROP(EndOfMatchTest, AnySavedRunningMatchIsRefusedOrPlayedToItsEnd, ()) {
    // A failed case leaves the fixture without its TearDown: it runs here then, before the next case.
    struct TearDownOnFailure {
        std::function<void()> tearDown;
        ~TearDownOnFailure() {
            // A failed RC_ASSERT leaves the case by an exception, and this destructor runs while
            // that exception is in flight. A case that passes has none, so its normal TearDown is
            // not run twice.
            if (std::uncaught_exceptions() > 0)
                tearDown();
        }
    } tearDownOnFailure{[this] { TearDown(); }};
    const SavedRunningMatch record = *ArbitraryRunningMatch();
    // The end may reach the tournament's questions in every mode (a level gained unlocks it).
    TournamentManager::Initialize(TournamentSettings{});
    UserDatas::SetGameSave(record.mode, record.save);
    // Read back from the store as text, so a refused record can be compared with exactly what was
    // stored.
    const std::string text = SaveManager::GetString(UserDatas::GameSaveKey(record.mode));
    // Decided by the mode and not by the record, because a Normal match has two sides on its
    // screen even when the record lost its opponent.
    const bool withOpponent = record.mode == GameMode::Normal;
    Engine::SceneObject* object = Engine::SceneObject::Create("GameController");
    object->SetActive(false);
    auto* match = object->AddComponent<GameController>();
    // The player's side is played by a bot as well, so a resumed match runs to its end without a
    // test step for each turn.
    match->player = MakeSide(true);
    match->player->SetBot(std::make_shared<TapsOfAPlayer>());
    if (withOpponent) {
        match->opponent = MakeSide(false);
        // A bot of its own: a loaded bot asset is shared, with the state of its turn, by every side that
        // plays it, and a case's end may cut its pause short.
        constexpr const char* BOT = "Bots/SmartPlayingBot_Normal";
        match->opponent->SetBot(BotSO::FromJson(*Engine::Resources::LoadJson(BOT), BOT));
    }
    object->SetActive(true);
    // Empty until the match has started; then it tells whether the record was resumed. Three
    // states are needed, since a plain flag could not tell a refusal from a start that has not
    // happened.
    std::optional<bool> resumed;
    const auto started = match->GameStarted().Subscribe([&](bool value) { resumed = value; });
    // The test does not wait for this task. It watches the start event instead, for up to 60
    // seconds of virtual time in steps of a tenth.
    match->InitializeAsync(record.mode).Forget();
    RC_ASSERT(App().RunUntil([&] { return resumed.has_value(); }, 60, 0.1));
    if (!*resumed) {
        RC_TAG("refused");
        // A refused record must be kept letter for letter under its own key, so nothing of the
        // player's match is lost.
        RC_ASSERT(SaveManager::GetString(UserDatas::RejectedGameSaveKey(record.mode)) == text);
        return;
    }
    RC_TAG("played");
    // As a player would: taps through the level-up and reward popups on the way. The score indicator
    // that ends the last box's count-up is a view of the game screen, which this fixture has not: the
    // test ends the count-up in its place.
    const auto playerAtTheEnd = [&] {
        Engine::TaskCompletionSource<bool> flight;
        if (match->GameIsEnded() && GameScreenUtils::TryGetAnimationTaskCompletionSource(flight))
            flight.TrySetResult(true);
        for (const char* button : {"UIManager/LevelUpPopup/Continue", "UIManager/RewardPopup/CollectButton"})
            if (Driver::IsActive(button))
                Driver::Click(button);
        // A tournament match ends without the end popup, so a call of the way home counts as the
        // end too.
        return Popup() != nullptr || !homes.empty();
    };
    // One minute of virtual time for each of the 13 boxes. A match that hangs fails here instead
    // of running on for ever.
    const bool ended = App().RunUntil(playerAtTheEnd, 60.0 * 13, 0.1);
    // Reached only when the match did not end: lists what is on screen and the steps performed,
    // because the place where the end stopped is hard to see from the record alone.
    if (!ended) {
        for (auto* child : Quorvanel::Common::UIManager::Root()->Owner().Children())
            RC_LOG() << "on screen: " << child->Name() << "\n";
        RC_LOG() << "ended " << match->GameIsEnded() << " steps";
        for (int step : steps)
            RC_LOG() << " " << step;
        RC_LOG() << "\n";
    }
    RC_ASSERT(ended);
    RC_ASSERT(match->GameIsEnded());
}

} // namespace
} // namespace ZoltoTest

namespace ZoltoTest {
namespace {

namespace Common = Quorvanel::Common;

// Missions, and with them the events, unlocked from level 1.
class UnlockedMissionsHandler final : public Common::IMissionsManagerHandler {
public:
    std::shared_ptr<Common::MissionController> CreateMissionController(
        const Common::MissionConfig&, std::shared_ptr<Common::MissionProgressState>, Common::DateTime,
        Common::DateTime, float, float) override {
        return nullptr;
    }
    int GetMinStepToShowNotification(const Common::MissionConfig&) override { return 1; }
    bool CanBeDone(const Common::MissionConfig&) override { return true; }
    // Level 1 matches the "unlockedAtPlayerLevel" of 1 that the tests configure, so the missions
    // count as unlocked for any player.
    int GetUserLevel() override { return 1; }
    std::optional<Common::EventMissionDetails> GetCurrentEventDetails() override { return std::nullopt; }
};

class JoinAndPlayPopups final : public EventPopups {
public:
    // Answers at once without opening a popup, as if the player had joined and pressed play.
    Engine::Task<EventOnboardingPopupResult> OpenOnboarding() override {
        co_return EventOnboardingPopupResult::JoinAndPlay;
    }
};

TEST_F(EndOfMatchTest, PlayChosenThroughTheEventButtonClosesTheEndPopupWithPlay) {
    // The flags are set before the missions and the events are initialised, so both find
    // themselves enabled.
    UseRemoteValues({{"eventsEnabled", "true"},
                     {"missionsEnabled", "true"},
                     {"missionsSettings", R"({"unlockedAtPlayerLevel":1})"}});
    Common::MissionsManager::Instance().SetHandler(std::make_shared<UnlockedMissionsHandler>());
    // The fixed time lies within the ten days that begin at the event's start day, so the event is
    // running on whatever day the test is run.
    Common::DateTimeNowProvider::SetGetNow(
        [] { return Common::DateTime(2026, 6, 3, 12, 0, 0, 0, Common::DateTimeKind::Utc); });
    EventConfig summer;
    summer.Id = "summer";
    summer.DayToStart = "1-6";
    summer.DurationInDays = 10;
    RunToCompletion(EventsManager::Initialize(std::vector<EventConfig>{summer}));
    Quorvanel::Common::Slot<EventPopups>::Fill(std::make_shared<JoinAndPlayPopups>());
    // The missions are unlocked here, so their unlock popup would otherwise come before the end
    // popup and hold it back.
    Common::UnlockPopup::SetHasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME, true);

    EndSavedMatch(14, 13);
    ASSERT_TRUE(WaitForPopup());
    Continue();
    Continue();
    const std::string button = PopupPath() + "/BottomBar/EventButton";
    ASSERT_TRUE(Driver::IsActive(button));
    AdvanceSeconds(0.5);
    DrawPhoneFrame("end_popup_event_button"); // kept for a look with ZOLTO_SCREENSHOT_DIR
    // The popup may be destroyed while it closes. The weak reference turns empty then, whereas a
    // plain pointer would dangle; the check below accepts both a closed and a destroyed popup.
    Engine::WeakRef<EndGamePopup> popup(Popup());
    ASSERT_TRUE(Driver::Click(button));
    AdvanceSeconds(1);
    EXPECT_TRUE(!popup || popup->CurrentState() != Common::UIState::Opened) << "the popup closed";
    EXPECT_TRUE(homes.empty()) << "Play, not Home";
    // The clock is shared by all tests, so it goes back to the real time.
    Common::DateTimeNowProvider::SetGetNow([] { return Common::DateTime::Now(); });
}

TEST_F(EndOfMatchTest, TheMatchThatOpensTheMissionsShowsTheirUnlockPopupBeforeTheEndPopup) {
    UseRemoteValues({{"missionsEnabled", "true"}, {"missionsSettings", R"({"unlockedAtPlayerLevel":1})"}});
    Common::MissionsManager::Instance().SetHandler(std::make_shared<UnlockedMissionsHandler>());

    EndSavedMatch(14, 13);
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/MissionsUnlockPopup"); }, 30));
    EXPECT_EQ(Popup(), nullptr) << "the end popup waits for the missions' popup";
    ASSERT_FALSE(steps.empty());
    // The sequence stands at the step before the end popup while the missions' popup is open. Only
    // after the answer does the step move on.
    EXPECT_EQ(steps.back(), static_cast<int>(EndOfMatchStep::ByMode)) << "the Normal match's own step";
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/MissionsUnlockPopup/Later"));
    EXPECT_TRUE(WaitForPopup());
    EXPECT_EQ(steps.back(), static_cast<int>(EndOfMatchStep::EndPopup));
    // The popup is remembered as displayed, so a later match does not show it again.
    EXPECT_TRUE(Common::UnlockPopup::HasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME));
}

TEST_F(EndOfMatchTest, TheMatchsXpIsInEverySaveOnceTheRunningMatchIsCleared) {
    auto& progression = Quorvanel::Common::PlayerProgressionManager::Instance();
    const int before = progression.Xp();
    // The experience points the store holds at each write that no longer holds the running match.
    std::vector<int> xpsWritten;
    // Looks into the store just before each write. Writes that still hold the running match are
    // skipped, because a restart from them would end the match again and grant its XP then; once
    // the match is gone from the store, its XP has to be in there.
    const auto writes = SaveManager::OnBeforeSave().Subscribe([&] {
        if (!UserDatas::HasGameSave(GameMode::Normal))
            xpsWritten.push_back(SaveManager::GetInt("experiencePoints", 0));
    });
    // The match is built by hand, since the listener below must be subscribed before the match is
    // initialised and ends.
    GameSave save;
    save.id = "match-1";
    save.difficulty = 3;
    save.startTime = std::chrono::system_clock::now();
    save.playerState = PlayerState::Default(User{});
    save.opponentState = PlayerState::Default(User{});
    for (int box = 1; box <= 13; ++box) {
        save.playerState.savedCombinations.push_back(
            {static_cast<Box>(box), CombinaisonScore{20, false, {}, {}}});
        save.opponentState->savedCombinations.push_back(
            {static_cast<Box>(box), CombinaisonScore{5, false, {}, {}}});
    }
    UserDatas::SetGameSave(GameMode::Normal, save);
    GameController& match = MakeMatch(true);
    // A listener of the match's end that saves at once, as the missions do.
    const auto missions = match.GameEnded().Subscribe([](GameController&) {
        SaveManager::SetInt("missionProgress", 1);
        SaveManager::Save();
    });
    RunToCompletion(match.InitializeAsync(GameMode::Normal));
    ASSERT_TRUE(match.GameIsEnded());
    // Makes sure at least one such write was seen; with an empty list the loop below would pass
    // without checking anything.
    ASSERT_FALSE(xpsWritten.empty());
    EXPECT_GT(progression.Xp(), before);
    for (int xp : xpsWritten)
        EXPECT_EQ(xp, progression.Xp()) << "no write between the cleared match and its XP";
}

TEST_F(EndOfMatchTest, ASavedMatchWithABonusTheMultiplierNeverOfferedEarnsOnlyItsOwnXp) {
    auto& progression = Quorvanel::Common::PlayerProgressionManager::Instance();
    progression.SetXp(71);
    GameController& match = EndSavedMatch(20, 5, GameMode::Normal, "x99999999");
    // The record asks for a multiplier that is not on offer. The match still ends and earns its
    // plain XP, 13 boxes at 2 and the bonus of 20, which brings 71 to 117. Applied as written, the
    // multiplier would have carried the player to the last level at once.
    ASSERT_TRUE(match.GameIsEnded());
    EXPECT_GT(progression.Xp(), 71);
    EXPECT_LT(progression.Xp(), 71 + 100) << "thirteen won boxes and the perfect bonus, no multiplier";
    EXPECT_FALSE(progression.IsLevelMax());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "\"x99999999\" is not one the XP multiplier offers"));
}

TEST_F(EndOfMatchTest, TheLastLevelsCongratulationsLeadHomeAndTheEndGoesOnToItsPopup) {
    auto& progression = Quorvanel::Common::PlayerProgressionManager::Instance();
    CongratsLevelPopup::RegisterTemplate();
    TournamentManager::Initialize(TournamentSettings{});
    // Places the player shortly before the last level with 29 levels rewarded, so the 46 XP of
    // this match reach level 30 and leave exactly one reward open.
    progression.SetXp(5390);
    progression.SetLastLevelRewarded(29);
    // The way home replaces the game screen: the match controller goes with it.
    Engine::WeakRef<GameController> screenMatch;
    // Replaces the fixture's route. The page is still recorded, but the match is destroyed as
    // well, which puts the rest of the sequence to the test without its controller.
    FakeHomeScreenRoute::Install([&](HomeScreenTargetParams target, bool) -> Engine::Task<void> {
        homes.push_back(target.page);
        // The reference is empty on the second way home, when the match is already gone, so
        // nothing is destroyed twice.
        if (auto* match = screenMatch.Get())
            Engine::SceneObject::Destroy(&match->Owner());
        co_return;
    });
    screenMatch = Engine::WeakRef<GameController>(&EndSavedMatch(20, 5));
    // Taps reward and level-up popups away at each check, so the sequence can reach the
    // congratulations behind them.
    const auto collecting = [](auto until) {
        return [until] {
            for (const char* button :
                 {"UIManager/RewardPopup/CollectButton", "UIManager/LevelUpPopup/Continue"})
                if (Driver::Exists(button))
                    Driver::Click(button);
            return until();
        };
    };
    ASSERT_TRUE(
        App().RunUntil(collecting([] { return Driver::Exists("UIManager/CongratsLevelPopup"); }), 30));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/CongratsLevelPopup/Panel/PlayTournamentsButton"));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    EXPECT_EQ(homes, std::vector<HomeScreenPage>{HomeScreenPage::Tournament});
    AdvanceFrames(2);
    EXPECT_FALSE(screenMatch) << "the match screen is gone";
    ASSERT_TRUE(WaitForPopup()) << "the end popup still closes the match";
    // The opponent's name and avatar are still shown, so the popup cannot depend on the match
    // object, which no longer exists at this point.
    EXPECT_EQ(Driver::TextOf(PopupPath() + "/Panel/RemotePlayer/Name"), "Bot");
    EXPECT_FALSE(Driver::IsActive(PopupPath() + "/Panel/RemotePlayer/Avatar/Initial")) << "its avatar shows";
    DrawPhoneFrame("end_popup_after_congratulations"); // kept for a look with ZOLTO_SCREENSHOT_DIR
    Continue();
    Continue();
    ASSERT_TRUE(Driver::Click(PopupPath() + "/BottomBar/Home"));
    // The first way home came from the congratulations and the second from the end popup, which
    // leads to the main page in spite of the earlier choice.
    ASSERT_TRUE(App().RunUntil([&] { return homes.size() == 2; }, 5));
    EXPECT_EQ(homes.back(), HomeScreenPage::Main);
    EXPECT_FALSE(Driver::Exists(InputBlockerForCurrentUI::OBJECT_NAME));
}

// The end of a match step by step, one match of each kind, against the table of the end's steps: the
// steps in their order, GameEnded raised once the XP is granted. Each mode leaves out the steps whose
// condition does not hold for it.
std::vector<int> StepsOfTheEndWithout(std::set<int> leftOut) {
    // Listed in the order in which the steps are performed and not by number: 5 comes after 8.
    // Sorting the table would therefore break every comparison made with it.
    static const std::vector<int> TABLE = {1,  2,  3,  4,  6,  7,  8,  5,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    std::vector<int> steps;
    // Filtering keeps the order. Leaving out 10, 17, 24 and 25, for example, gives 23 steps with 9
    // followed directly by 11.
    for (int step : TABLE)
        if (!leftOut.contains(step))
            steps.push_back(step);
    return steps;
}

// The reference for the other modes: a plain win without anything special to show. Only the steps
// for the four conditions named below are missing.
TEST_F(EndOfMatchTest, AWonNormalMatchRunsTheEndsStepsInOrderThroughTheMissionsStepToHome) {
    EndSavedMatch(14, 13);
    ASSERT_TRUE(WaitForPopup());
    Continue();
    Continue();
    ASSERT_TRUE(Driver::Click(PopupPath() + "/BottomBar/Home"));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    // no tournament registration, no level passed, no tutorial offer, no league period
    EXPECT_EQ(steps, StepsOfTheEndWithout({10, 17, 24, 25}));
}

// Compared with the won Normal match, steps 13 and 21 are missing too. Step 22 and those after it
// are still performed, since a solo match has the end popup.
TEST_F(EndOfMatchTest, ASoloMatchRunsTheEndsStepsInOrderWithoutLeaderboardsOrModeStep) {
    EndSavedMatch(14, -1, GameMode::Solo);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(PopupPath(), "UIManager/" + std::string(EndGamePopup::SOLO_TEMPLATE));
    // no crowns to show: the first touch leads to the end's choice
    Continue();
    EXPECT_FALSE(Driver::IsActive(PopupPath() + "/Continue"));
    ASSERT_TRUE(Driver::Click(PopupPath() + "/BottomBar/Home"));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    EXPECT_EQ(steps, StepsOfTheEndWithout({10, 13, 17, 21, 24, 25}));
}

TEST_F(EndOfMatchTest, ATournamentMatchRegistersWithTheTournamentAndEndsAtItsModeStep) {
    TournamentManager::Initialize(TournamentSettings{});
    EndSavedMatch(14, -1, GameMode::Tournament);
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 30));
    EXPECT_EQ(homes, std::vector<HomeScreenPage>{HomeScreenPage::Tournament}) << "no round to show";
    // One more second, so that an end popup opened late would be noticed.
    AdvanceSeconds(1);
    EXPECT_EQ(PopupPath(), "") << "no end popup";
    // Step 10 is performed here and in none of the other tests of the step order. Everything after
    // 21 is left out, because the way back to the tournament ends the sequence there.
    EXPECT_EQ(steps, StepsOfTheEndWithout({13, 17, 22, 23, 24, 25, 26, 27}));
}

TEST_F(EndOfMatchTest, ALeagueMatchRunsTheEndsStepsInOrderThroughTheExpiredPeriod) {
    PlayLeagueMatchToTheExpiredPeriodPopup();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Driver::Click("UIManager/DoubleCrownsPeriodExpiredPopup/Panel/Continue"));
    ASSERT_TRUE(App().RunUntil([&] { return !homes.empty(); }, 5));
    // Step 25 joins the steps of a plain Normal match, which is the notice of the expired period
    // on the way home.
    EXPECT_EQ(steps, StepsOfTheEndWithout({10, 17, 24}));
}

TEST_F(EndOfMatchTest, TheTutorialsMatchRunsTheEndsStepsInOrderThroughItsOffer) {
    UseRemoteValues({{"tutorialCompletedOfferPopupEnabled", "true"}});
    int offers = 0;
    // Stands in for the offer and counts its calls. It completes at once, so the sequence is not
    // held up by a popup that nobody answers.
    MatchFlow::Instance().Answers().TutorialCompletedOffer().Install("TutorialCompletedOffer",
                                                                     [&offers]() -> Engine::Task<void> {
                                                                         ++offers;
                                                                         co_return;
                                                                     });
    EndSavedMatch(14, -1);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(PopupPath(), "UIManager/" + std::string(EndGamePopup::SOLO_TEMPLATE));
    Continue();
    Continue();
    // at its end the tutorial's popup answers Play: the player's first ordinary match follows
    ASSERT_TRUE(App().RunUntil([&] { return !steps.empty() && steps.back() == 27; }, 5));
    EXPECT_TRUE(homes.empty());
    EXPECT_EQ(offers, 1);
    // The offer adds step 24, and as in the solo match step 13 is missing because there is no
    // opponent.
    EXPECT_EQ(steps, StepsOfTheEndWithout({10, 13, 17, 25}));
}

// Play after a solo match opens the screen the solo mode answers with; without that answer (the
// feature left out) the end has no solo screen to open and leads home instead.
TEST_F(EndOfMatchTest, PlayAfterASoloMatchOpensTheSoloModesScreenAndWithoutItsAnswerGoesHome) {
    for (const bool soloModeAnswers : {true, false}) {
        SCOPED_TRACE(soloModeAnswers ? "with the solo mode's answer" : "without it");
        // Both passes share one fixture, so pages and steps of the first pass are dropped. The
        // wait for step 27 further down would otherwise be satisfied by the old list.
        homes.clear();
        steps.clear();
        int soloScreens = 0;
        auto& answers = MatchFlow::Instance().Answers().SoloGameScreen();
        // An answer that declines stands first in both passes. With a second answer behind it the
        // end must go on asking; alone it must count as no answer at all.
        answers.Install("Declines", []() -> Engine::Task<bool> { co_return false; });
        if (soloModeAnswers)
            answers.Install("SoloGameScreen", [&soloScreens]() -> Engine::Task<bool> {
                ++soloScreens;
                co_return true;
            });
        else
            answers.Remove("SoloGameScreen");
        EndSavedMatch(14, -1, GameMode::Solo);
        ASSERT_TRUE(WaitForPopup());
        Continue();
        ASSERT_TRUE(Driver::Click(PopupPath() + "/BottomBar/Play"));
        ASSERT_TRUE(App().RunUntil([&] { return !steps.empty() && steps.back() == 27; }, 5));
        EXPECT_EQ(soloScreens, soloModeAnswers ? 1 : 0);
        EXPECT_EQ(homes, soloModeAnswers ? std::vector<HomeScreenPage>{}
                                         : std::vector<HomeScreenPage>{HomeScreenPage::Main});
        EXPECT_EQ(Logged(Engine::LogLevel::Warning, "No solo game screen to open"), !soloModeAnswers);
        // Lets the closing popup disappear, so the next pass does not find it by its path.
        AdvanceSeconds(1);
    }
}

// How the answers several features give to one question combine: the first that applies, or all in
// order; a question nobody answers answers as its feature being off.
TEST_F(EndOfMatchTest, EachQuestionCombinesTheAnswersFeaturesAddedInTheirOrder) {
    // A fresh set of answers, apart from the one the installed match flow uses, so nothing has
    // been added to it yet.
    MatchFlowAnswers answers;
    EXPECT_FALSE(answers.TournamentUnlockPopupAvailable());
    EXPECT_FALSE(RunToCompletion(answers.OpenTournamentGameScreen()));
    EXPECT_FALSE(RunToCompletion(answers.OpenSoloGameScreen()));
    GameController& match = MakeMatch(false);
    const TournamentRound round;
    // No popup is told by nullopt, which is different from a popup that was answered. The two
    // calls below have nobody to tell and simply complete.
    EXPECT_EQ(RunToCompletion(answers.ShowTournamentEndGamePopup(match, round)), std::nullopt);
    answers.TellNoLongerChainingGames();
    RunToCompletion(answers.ShowTutorialCompletedOffers());

    std::vector<std::string> asked;
    // Makes an answer that writes its name into the list when it is asked and then opens or
    // declines. The list thus shows who was asked and in which order.
    const auto opening = [&asked](std::string name, bool opens) {
        return [&asked, name, opens]() -> Engine::Task<bool> {
            asked.push_back(name);
            co_return opens;
        };
    };
    answers.TournamentGameScreen().Install("Declines", opening("Declines", false));
    answers.TournamentGameScreen().Install("Opens", opening("Opens", true));
    answers.TournamentGameScreen().Install("Later", opening("Later", true));
    EXPECT_TRUE(RunToCompletion(answers.OpenTournamentGameScreen()));
    // The answer named Later would also open, but it is not asked: the search stops at the first
    // that opens, so two screens cannot open for one question.
    EXPECT_EQ(asked, (std::vector<std::string>{"Declines", "Opens"})) << "the first that opens, in order";
    // The same name again replaces the function and keeps the place in the order, so a feature
    // installed twice is not asked twice.
    answers.TournamentGameScreen().Install("Declines", opening("Replaced", true));
    EXPECT_EQ(answers.TournamentGameScreen().Names(),
              (std::vector<std::string>{"Declines", "Opens", "Later"}))
        << "a name added again keeps its turn";

    using EndGameAnswer = Engine::Task<std::optional<TournamentEndGameResult>>;
    // An answer of nullopt passes the question on, so the result comes from the second answer.
    answers.TournamentEndGamePopup().Install(
        "NoPopup", [](GameController&, const TournamentRound&) -> EndGameAnswer { co_return std::nullopt; });
    answers.TournamentEndGamePopup().Install("Popup",
                                             [](GameController&, const TournamentRound&) -> EndGameAnswer {
                                                 co_return TournamentEndGameResult::Play;
                                             });
    EXPECT_EQ(RunToCompletion(answers.ShowTournamentEndGamePopup(match, round)),
              TournamentEndGameResult::Play);

    asked.clear();
    // These answers return nothing, so there is no first one to stop at: each of them is called.
    // The tutorial's offers work the same way and are awaited one after another.
    answers.NoLongerChainingGames().Install("First", [&asked] { asked.push_back("First"); });
    answers.NoLongerChainingGames().Install("Second", [&asked] { asked.push_back("Second"); });
    const auto gift = [&asked](std::string name) {
        return [&asked, name]() -> Engine::Task<void> {
            asked.push_back(name);
            co_return;
        };
    };
    answers.TutorialCompletedOffer().Install("Gift", gift("Gift"));
    answers.TutorialCompletedOffer().Install("OtherGift", gift("OtherGift"));
    answers.TellNoLongerChainingGames();
    RunToCompletion(answers.ShowTutorialCompletedOffers());
    EXPECT_EQ(asked, (std::vector<std::string>{"First", "Second", "Gift", "OtherGift"})) << "all, in order";
    // Removing one by its name leaves the others in place.
    answers.TutorialCompletedOffer().Remove("Gift");
    asked.clear();
    RunToCompletion(answers.ShowTutorialCompletedOffers());
    EXPECT_EQ(asked, std::vector<std::string>{"OtherGift"});

    // A single "No" changes nothing against having no answers; one "Yes" added behind it is enough
    // to make the popup available.
    answers.TournamentUnlockPopup().Install("No", [] { return false; });
    EXPECT_FALSE(answers.TournamentUnlockPopupAvailable());
    answers.TournamentUnlockPopup().Install("Yes", [] { return true; });
    EXPECT_TRUE(answers.TournamentUnlockPopupAvailable()) << "any answer that says so";
}

} // namespace
} // namespace ZoltoTest
