/*
 * Exercises TournamentManager from stored state: collecting rewards, choosing the final's
 * unlockable, allowing the skip timer, updating last seen values and announcing a new round. A
 * test builds rounds around the local user's matchup, saves them and then initializes the manager,
 * which takes its rounds from that save, so the order matters. Collected rewards are read from the
 * fixture's recorder, and time is moved by the fixture. The popup tests add a real UI root, click
 * its buttons and watch a page route that counts its openings.
 */
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"
#include "game/tournament/TournamentPageRoute.h"
#include "game/tournament/TournamentState.h"
#include "game/tournament/TournamentStateValidator.h"
#include "tests/game/tournament/TournamentTestFixture.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <gmock/gmock.h>

#include <memory>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;
using Common::Reward;
using Common::TimeSpan;
using Engine::LogLevel;
using Type = TournamentRoundType;

class TournamentRewardsTest : public TournamentTestFixture {
protected:
    // The single planned game is worth 0 points, so it leaves the total at the scores passed in.
    static TournamentUser Bot(std::vector<int> scores) {
        TournamentUser bot;
        bot.id = "bot";
        bot.displayName = "Lena";
        bot.scores = std::move(scores);
        bot.botPlayTimes = {{Base(), 0}};
        return bot;
    }
    static TournamentUser Local(std::vector<int> scores) {
        TournamentUser local = TournamentUser::FromUser(User{"me", "Ada", "avatar_fox", {}}, true);
        local.scores = std::move(scores);
        return local;
    }
    // A round of the type from start, lasting six hours, whose first matchup is the local one.
    static TournamentUser PaddingBot(DateTime start) {
        // The plan holds one game of 100 points at the round's start, and no score has been
        // recorded yet.
        TournamentUser bot;
        bot.id = "pad";
        bot.botPlayTimes = std::vector<BotPlayTime>{{start, 100}};
        return bot;
    }
    // The six-hour length sets the state of a round: one started seven hours ago ended an hour
    // ago, and one started an hour ago still has five hours to run. The type must have built-in
    // settings, because the lookup is dereferenced unchecked.
    static TournamentRound Round(Type type, DateTime start, TournamentMatchup local) {
        TournamentRound round;
        round.type = type;
        round.startDateTime = start;
        round.endDateTime = start + TimeSpan(6, 0, 0);
        round.roundSettings = *TournamentSettings().TryGetRoundSettings(type);
        // The local matchup goes in before the padding, so tests can find it at matchups[0].
        // Padding then continues up to the count the state validator expects for the type.
        round.matchups.push_back(std::move(local));
        // the other matchups of the bracket: bots far from the player's matchup
        while (static_cast<int>(round.matchups.size()) < TournamentStateValidator::ExpectedMatchupCount(type))
            round.matchups.emplace_back(PaddingBot(start), PaddingBot(start));
        return round;
    }
    // Saves the rounds and the tournament id before Initialize, which reads them. The strategy is
    // forced to Wait whatever the caller passes, so a test of another strategy has to do these
    // steps itself. The default id of 2 stands for a player past the first tournament; the popup
    // test passes 1 for that case.
    static void Start(std::vector<TournamentRound> rounds, TournamentSettings settings = {}, int id = 2) {
        Common::SaveManager::SetObject(TournamentManager::SAVE_KEY,
                                       TournamentState{Base(), std::move(rounds)});
        Common::SaveManager::SetInt(TournamentManager::TOURNAMENT_ID_KEY, id);
        settings.BetweenRoundStrategy = TournamentBetweenRoundStrategy::Wait;
        TournamentManager::Initialize(settings);
    }
    bool Collect(Type type) {
        std::optional<Engine::Task<void>> animation;
        const bool collected = TournamentManager::TryCollectReward(type, animation);
        // The out parameter must be filled exactly when the collection succeeds; a refusal leaves
        // it empty.
        EXPECT_EQ(collected, animation.has_value());
        if (animation)
            RunToCompletion(*animation);
        return collected;
    }
};

// The quarter-final ended an hour ago with the local user ahead, 900 to 400, and the semi-final is
// still running. The second attempt is refused by the flag that the first one stored on the round.
TEST_F(TournamentRewardsTest, TheQuarterFinalIsCollectedOnceWhileTheSemiFinalRuns) {
    Start({Round(Type::Quarter, Now().AddHours(-7), {Local({900}), Bot({400})}),
           Round(Type::Semi, Now().AddHours(-1), {Local({}), Bot({})})});
    EXPECT_TRUE(Collect(Type::Quarter));
    // The recorder's text joins the reward and the source it was granted under.
    EXPECT_THAT(rewards->granted, testing::ElementsAre("500_COIN Tournament_Quarter"));
    EXPECT_FALSE(Collect(Type::Quarter));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Reward for Quarter is already collected"));
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Quarter, quarter));
    EXPECT_TRUE(quarter.rewardsHasBeenCollected);
}

TEST_F(TournamentRewardsTest, ATiedFinalWithAllGamesPlayedIsCollectable) {
    const std::vector<int> games(7, 300);
    // The stored end is still five hours away. Both players have seven games and 2100 points, so
    // the local user wins the tie and the round counts as over early.
    Start({Round(Type::Final, Now().AddHours(-1), {Local(games), Bot(games)})});
    EXPECT_TRUE(Collect(Type::Final));
    EXPECT_THAT(rewards->granted,
                testing::ElementsAre("2_EXTRA_ROLL Tournament_Final", "1000_COIN Tournament_Final"));
}

TEST_F(TournamentRewardsTest, RefusalsWarnAndChangeNothing) {
    // The two rounds fail for different reasons: the quarter-final has ended but was lost 100 to
    // 400, while in the semi-final the local user leads but time remains.
    Start({Round(Type::Quarter, Now().AddHours(-7), {Local({100}), Bot({400})}),
           Round(Type::Semi, Now().AddHours(-1), {Local({500}), Bot({})})});
    EXPECT_FALSE(Collect(Type::Final)); // no such round: no message
    EXPECT_FALSE(Collect(Type::Semi));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Cannot collect reward until the round \"Semi\" is ended"));
    EXPECT_FALSE(Collect(Type::Quarter));
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "LocalUser is not a winner on Quarter round, cannot collect reward"));
    EXPECT_TRUE(rewards->granted.empty());
    // Asking for the rewards of None yields an empty list and a warning.
    EXPECT_TRUE(TournamentManager::GetRewards(Type::None).empty());
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "Trying to get rewards for a roundType without reward (roundType: None)"));
}

TEST_F(TournamentRewardsTest, TheFinalAddsTheFirstUnlockableNotOwned) {
    TournamentSettings settings;
    // The last part of the text names the kind and the rest is the id: "avatar_owl_AVATAR" is the
    // AVATAR "avatar_owl". The middle entry has no such form, which is why it is skipped with a
    // warning.
    settings.UnlockableRewards =
        std::vector<std::string>{"avatar_owl_AVATAR", "broken", "diceSkin_jade_DICE_SKIN"};
    Start({}, settings);
    Common::UnlockablesManager::Initialize();
    // Owning the first entry moves the choice on to the jade dice skin.
    Common::UnlockablesManager::Unlock("avatar_owl", "test");
    const std::vector<Reward> counted{Reward("EXTRA_ROLL", 2), Reward("COIN", 1000)};
    std::vector<Reward> expected = counted;
    expected.emplace_back("DICE_SKIN", "diceSkin_jade");
    EXPECT_EQ(TournamentManager::GetFinalRewards(), expected);
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"broken\" cannot be read and is skipped"));
    // With both readable entries owned there is nothing left to offer, so the final gives its
    // counted rewards alone.
    Common::UnlockablesManager::Unlock("diceSkin_jade", "test");
    EXPECT_EQ(TournamentManager::GetFinalRewards(), counted);
    Reward next;
    EXPECT_FALSE(TournamentManager::TryGetNextFinalUnlockableReward(next));
}

// Uses a round of 40 games so that sixteen can be registered without finishing it. Start() is
// avoided because it would replace the skip strategy with Wait.
TEST_F(TournamentRewardsTest, SkipTimerIsRefusedWhileTheRecentGamesFillTheInterval) {
    TournamentSettings settings;
    settings.BetweenRoundStrategy = TournamentBetweenRoundStrategy::WaitWithSkipTimer;
    settings.RoundTypesToSettings->at(Type::Qualification).GameAmount = 40;
    TournamentRound qualification = Round(Type::Qualification, Now(), {Local({}), Bot({})});
    // The saved round carries its own copy of the settings, so the larger amount is set there as
    // well as in the manager's settings.
    qualification.roundSettings.GameAmount = 40;
    Common::SaveManager::SetObject(TournamentManager::SAVE_KEY, TournamentState{Base(), {qualification}});
    Common::SaveManager::SetInt(TournamentManager::TOURNAMENT_ID_KEY, 2);
    TournamentManager::Initialize(settings);
    // Fifteen games two minutes apart span half an hour, well inside the six-hour interval, and
    // stay one short of the limit of 16.
    for (int i = 0; i < 15; ++i) {
        TournamentManager::TryRegisterGame(FinishedGame(10));
        Jump(TimeSpan(0, 2, 0));
    }
    EXPECT_TRUE(TournamentManager::CanDisplaySkipTimer(Type::Quarter)); // only 15 remembered
    // The sixteenth game reaches the limit, which blocks the timer for a given round type and for
    // None alike.
    TournamentManager::TryRegisterGame(FinishedGame(10));
    EXPECT_FALSE(TournamentManager::CanDisplaySkipTimer(Type::Quarter));
    EXPECT_FALSE(TournamentManager::CanDisplaySkipTimer(Type::None));
    // Exactly six hours after the oldest remembered game, that game stops counting and the timer
    // is allowed again.
    JumpTo(TournamentManager::LastGameDateTimes().front() + TimeSpan(6, 0, 0));
    EXPECT_TRUE(TournamentManager::CanDisplaySkipTimer(Type::Quarter));
}

TEST_F(TournamentRewardsTest, SkipTimerOfARoundNeedsTheSkipStrategy) {
    Start({});
    EXPECT_FALSE(TournamentManager::CanDisplaySkipTimer(Type::Quarter));
    // None asks without naming a round, so the strategy is not consulted; under Wait the answer is
    // true while Quarter gets false.
    EXPECT_TRUE(TournamentManager::CanDisplaySkipTimer(Type::None));
}

TEST_F(TournamentRewardsTest, LastSeenValuesTakeTheCurrentTotalsAndAnnounceIt) {
    Start({Round(Type::Quarter, Now().AddHours(-1), {Local({200, 300}), Bot({450})})});
    int updates = 0;
    auto counting = TournamentManager::StateUpdated().Subscribe([&] { ++updates; });
    // A round that isn't in the state gives a warning and no update event, so listeners aren't
    // woken for nothing.
    TournamentManager::UpdateLastSeenValues(Type::Semi);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Round Semi not found. Cannot update last seen values"));
    EXPECT_EQ(updates, 0);
    TournamentManager::UpdateLastSeenValues(Type::Quarter);
    EXPECT_EQ(updates, 1);
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Quarter, quarter));
    // Both sides of the matchup are updated: 200 + 300 = 500 over two games for the local user,
    // and 450 for the bot.
    EXPECT_EQ(quarter.matchups[0].player1.previousSeenScore, 500);
    EXPECT_EQ(quarter.matchups[0].player1.previousSeenPlayedGameAmount, 2);
    EXPECT_EQ(quarter.matchups[0].player2.previousSeenScore, 450);
}

// The tournament page's route as the home screen would answer it, counting its openings.
class CountedPageRoute final : public TournamentPageRoute {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the route.
    explicit CountedPageRoute(int& openings) : openings_(openings) {}
    // Returns an already completed task, so code that awaits the page opening continues at once.
    Engine::Task<void> Open() override {
        ++openings_;
        return Engine::Task<void>::CompletedTask();
    }

private:
    int& openings_;
};

// The new-round popup over a real UI root, with the player at level 10.
class NewRoundPopupTest : public TournamentRewardsTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // The base fixture is set up first, then the templates and event system, and then the UI root
    // that the popup will be placed under. The level table is parsed before the experience is set,
    // since 100 points mean level 10 only through that table.
    void SetUp() override {
        TournamentRewardsTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Testing::TestTemplates::Register(
            {&Common::UITemplates::RegisterDefaults, &TournamentNewRoundUnlockedPopup::RegisterTemplate});
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        RunToCompletion(Common::PlayerProgressionManager::Instance().Initialize("levelsConfig"));
        Common::PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json", R"([{"Rank":1,"Xp":0},{"Rank":10,"Xp":100}])"});
        Common::PlayerProgressionManager::Instance().SetXp(100);
        Common::CurrentUserLifeCycleManager::Initialize();
        // The page route is looked up through its slot, so filling it here lets the View button
        // open the counting route.
        Common::Slot<TournamentPageRoute>::Fill(std::make_shared<CountedPageRoute>(pageOpenings));
    }
    // Runs TryDisplayUpdatesPopup, pressing the button when the popup shows; whether it showed.
    bool Display(const std::string& press, std::string* shownText = nullptr) {
        // The popup's task stays pending until a button is pressed. After one second, a completed
        // task means that no popup was shown, and a pending one means that it is open and can be
        // clicked.
        const auto task = TournamentManager::TryDisplayUpdatesPopup();
        AdvanceSeconds(1.0);
        if (!task.IsCompleted()) {
            const std::string panel = PopupPath() + "/Panel/";
            if (shownText)
                *shownText = Driver::Get(panel + "RoundName/Text").GetComponent<Engine::Text>()->GetText();
            EXPECT_TRUE(Driver::Click(panel + press));
        }
        const bool shown = RunToCompletion(task);
        // The probe event is sent whether or not a popup appeared, so a round parameter left
        // registered would be caught in both cases.
        Common::AnalyticsManager::TrackDesignEvent("probe");
        EXPECT_FALSE(Parameter(Events("probe").back(), "round_type").has_value()); // unregistered after
        return shown;
    }
    // The open popup under the UI root (the template's prototype carries the same names).
    static std::string PopupPath() {
        // Searches the root's children by component and returns the path of the match, which
        // Display extends to reach the panel's text and buttons.
        for (auto* child : Common::UIManager::Root()->Owner().Children()) {
            if (child->GetComponent<TournamentNewRoundUnlockedPopup>() != nullptr)
                return child->HierarchyPath();
        }
        return "missing popup";
    }
    // Whether an event sent while the popup was open carried the round's parameters.
    bool SomeEventCarriedRoundType(const std::string& roundType) const {
        for (const auto& event : analytics->events) {
            const auto value = Parameter(event, "round_type");
            if (value && *value == Platform::AnalyticsParameterValue(roundType))
                return true;
        }
        return false;
    }
    // Collects the won quarter-final first, so the running semi-final is the round left to
    // announce. Without scores the semi-final is unstarted. A failed ASSERT here leaves this
    // helper but not the test that called it.
    void StartSemi(std::vector<int> localScores = {}) {
        Start({Round(Type::Quarter, Now().AddHours(-7), {Local({900}), Bot({400})}),
               Round(Type::Semi, Now().AddHours(-1), {Local(std::move(localScores)), Bot({})})});
        ASSERT_TRUE(Collect(Type::Quarter));
        ASSERT_TRUE(TournamentManager::IsUnlocked());
    }

    int pageOpenings = 0;
};

TEST_F(NewRoundPopupTest, ASemiFinalWithoutTranslationIsAnnouncedAsSemiFinalAndOpensThePage) {
    StartSemi();
    std::string text;
    EXPECT_TRUE(Display("View", &text));
    // The missing translation is logged as an error and a readable text is shown in its place.
    EXPECT_EQ(text, "SEMI-FINAL");
    EXPECT_TRUE(Logged(LogLevel::Error, "\"RoundTypeSemi\" has no translation"));
    EXPECT_TRUE(TournamentNewRoundUnlockedPopup::HasBeenDisplayed(Type::Semi));
    EXPECT_EQ(pageOpenings, 1);
    EXPECT_TRUE(SomeEventCarriedRoundType("Semi"));
    EXPECT_EQ(TournamentManager::NewRoundDisplaymentAmount(), 1);
    // The user's life cycle at the moment of display is stored as well; a later reminder has
    // something to compare against.
    Common::UserLifeCycle stored;
    EXPECT_TRUE(TournamentManager::TryGetUserLifeCycleStateOnNewRoundPopupDisplayement(stored));
}

TEST_F(NewRoundPopupTest, TheRoundIsAnnouncedAgainAfterTheNextAppLaunchOnly) {
    StartSemi();
    EXPECT_TRUE(Display("Later"));
    EXPECT_EQ(pageOpenings, 0);
    // Nothing has changed since the first display, so the same round isn't announced twice within
    // one launch.
    EXPECT_FALSE(Display("Later"));
    Common::UserLifeCycle launched = Common::CurrentUserLifeCycleManager::GetCurrent();
    // Raising the launch count by one and forcing that state imitates a restart without tearing
    // down the manager.
    ++launched.appLaunchCount;
    Common::CurrentUserLifeCycleManager::ForceState(launched);
    EXPECT_TRUE(Display("Later"));
    EXPECT_EQ(TournamentManager::NewRoundDisplaymentAmount(), 2);
}

TEST_F(NewRoundPopupTest, AStartedRoundOrTheFirstQualificationIsNeverAnnounced) {
    // A score of 250 means the semi-final has been started, so there is nothing new to announce.
    StartSemi({250});
    EXPECT_FALSE(Display("View"));
    // The manager still holds the semi-final state, so it is reset before Start() stores the first
    // tournament, id 1, and initializes again.
    TournamentManager::ResetForTests();
    Start({Round(Type::Qualification, Now(), {Local({}), Bot({})})}, {}, 1);
    EXPECT_FALSE(Display("View"));
    EXPECT_FALSE(TournamentNewRoundUnlockedPopup::HasBeenDisplayed(Type::Qualification));
}

TEST_F(NewRoundPopupTest, ClearingTheFlagsForgetsEveryRoundType) {
    for (const auto type : TOURNAMENT_ROUND_TYPES)
        Common::UnlockPopup::SetHasBeenDisplayed(
            TournamentNewRoundUnlockedPopup::GetHasBeenDisplayedKey(type), true);
    // Pins the key text, because flags already stored on a device are found again by this exact
    // name.
    EXPECT_EQ(TournamentNewRoundUnlockedPopup::GetHasBeenDisplayedKey(Type::Quarter),
              "UnlockQuarterHasBeenDisplayed");
    TournamentNewRoundUnlockedPopup::ClearAllHaveBeenDisplayed();
    for (const auto type : TOURNAMENT_ROUND_TYPES)
        EXPECT_FALSE(TournamentNewRoundUnlockedPopup::HasBeenDisplayed(type));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
