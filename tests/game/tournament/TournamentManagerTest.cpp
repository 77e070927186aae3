/*
 * Drives the static tournament manager through qualification, knock-out rounds and the change to
 * the next tournament, and checks scores, dates, saved data, analytics events and log lines. Most
 * tests write a hand-made state to the save store, call Initialize, move the clock and then ask
 * the manager what it sees. Asking is not passive: a query can open or close a round and play the
 * bot games that have fallen due, so the order of queries inside a test matters. The manager
 * outlives a single case, so tests that loop over cases call ResetForTests before the next
 * Initialize.
 */
#include "engine/ui/Button.h"
#include "framework/qa/QA.h"
#include "game/app/UserDatas.h"
#include "game/tournament/Force5SRemainingForTournamentButtonHandler.h"
#include "game/tournament/TournamentState.h"
#include "tests/game/tournament/TournamentTestFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;
using Common::Range;
using Common::TimeSpan;
using Engine::LogLevel;

// Builders for players, rounds and saved states. A test puts a tournament together with them,
// stores it with SaveState and only then initializes the manager, which picks the state up from
// the save store.
class TournamentManagerTest : public TournamentTestFixture {
protected:
    // Built-in settings with a qualification target of exactly 600 and a chosen strategy.
    static TournamentSettings SettingsWith(TournamentBetweenRoundStrategy strategy,
                                           bool botAlwaysAhead = true) {
        TournamentSettings settings;
        settings.BetweenRoundStrategy = strategy;
        // On by default here, which lets a bot play planned games before their time. Tests about
        // the timetable itself pass false so that the bot's games wait for the clock.
        settings.BotAlwaysAheadPlayer = botAlwaysAhead;
        return settings;
    }
    // The scores are games the bot has already played and the plan is its whole timetable, so
    // played scores repeat the first plan entries: scores {700} with a plan starting at 700 leaves
    // the second entry as the next game.
    static TournamentUser Bot(std::vector<int> scores, std::vector<BotPlayTime> plan) {
        TournamentUser bot;
        bot.id = "bot";
        bot.displayName = "Lena";
        bot.scores = std::move(scores);
        bot.botPlayTimes = std::move(plan);
        return bot;
    }
    static TournamentUser Local(std::vector<int> scores) {
        // The true marks this player as the local user, which is how LocalMatchup and
        // ContainsLocalUser find him later.
        TournamentUser local = TournamentUser::FromUser(User{"me", "Ada", "avatar_fox", {}}, true);
        local.scores = std::move(scores);
        return local;
    }
    // A knock-out round of the type whose first matchup holds the local user; the others are bots far ahead.
    TournamentRound Round(TournamentRoundType type, DateTime start, TournamentMatchup localMatchup) const {
        TournamentRound round;
        round.type = type;
        round.startDateTime = start;
        round.endDateTime = start + TimeSpan(6, 0, 0);
        // The round carries its own copy of the built-in settings for its type. The result is
        // dereferenced unchecked, so the type must be one that the built-in settings cover.
        round.roundSettings = *TournamentSettings().TryGetRoundSettings(type);
        round.matchups.push_back(std::move(localMatchup));
        // The enum's number doubles as the matchup count. The local matchup is already in place,
        // hence the start at 1: a quarter-final, whose value is 4, gets three more.
        for (int i = 1; i < static_cast<int>(type); ++i) {
            // These bots have played their only planned game, so they add nothing later, and 1500
            // against 1000 gives each of these matchups a clear winner.
            round.matchups.emplace_back(Bot({1500}, {{start, 1500}}), Bot({1000}, {{start, 1000}}));
        }
        return round;
    }
    static void SaveState(TournamentState state) {
        // Must run before Initialize. The id is stored as 1 beside the state, so a test that
        // reaches the next tournament expects 2.
        Common::SaveManager::SetObject(TournamentManager::SAVE_KEY, state);
        Common::SaveManager::SetInt(TournamentManager::TOURNAMENT_ID_KEY, 1);
    }
    TournamentRound Last() {
        TournamentRound round;
        // GetCurrentRoundType runs first, as an argument, and brings the tournament up to date, so
        // the copy fetched here is the round as it stands now. If no round is open, the
        // expectation fails and a default round is returned.
        EXPECT_TRUE(TournamentManager::TryGetRound(TournamentManager::GetCurrentRoundType(), round));
        return round;
    }
    // Counting goes on from the present value, because CountStateUpdates does not set it back. A
    // test that subscribes again in a loop has to zero it itself.
    int stateUpdates = 0;
    Engine::Subscription stateUpdatesSubscription;
    void CountStateUpdates() {
        stateUpdatesSubscription = TournamentManager::StateUpdated().Subscribe([this] { ++stateUpdates; });
    }
};

TEST_F(TournamentManagerTest, BotAlwaysAheadPlaysAtOnceUntilStrictlyAhead) {
    // Registering 300 takes the player from 600 to 900, past the bot's 700. The bot then plays its
    // 250 hours early and reaches 950, which is enough, so the planned 300 and 200 stay unplayed.
    TournamentMatchup matchup(
        Local({300, 300}),
        Bot({700},
            {{Now(), 700}, {Now().AddHours(3), 250}, {Now().AddHours(4), 300}, {Now().AddHours(5), 200}}));
    SaveState({Now(), {Round(TournamentRoundType::Quarter, Now(), matchup)}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(300)));
    const TournamentRound round = Last();
    EXPECT_EQ(round.matchups[0].player2.scores, (std::vector<int>{700, 250}));
    EXPECT_EQ(round.matchups[0].player2.TotalScore(), 950);
    EXPECT_FALSE(round.IsLocalUserAheadHisOpponent());
}

TEST_F(TournamentManagerTest, ImmediateEndsAPassedQualificationAndOpensTheQuarterFinalNow) {
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Immediate));
    EXPECT_EQ(TournamentManager::TournamentID(), 1);
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    // Ten minutes separate the two rounds' starts, so the check on the quarter-final's start can
    // tell the present moment from the start of the qualification.
    Jump(TimeSpan(0, 10, 0));
    // One game is enough: 620 passes the target of 600, and the Immediate strategy does not wait
    // for the other two games or for the end of the window.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(620)));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Quarter);

    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Quarter, quarter));
    EXPECT_EQ(quarter.startDateTime, Now());
    EXPECT_EQ(quarter.endDateTime, Now() + TimeSpan(6, 0, 0));
    EXPECT_TRUE(quarter.ContainsLocalUser());
    int bots = 0;
    // Each negated flag adds 1 for a player who is not local. Four matchups seat eight players, so
    // with the local user in one seat the sum is 7.
    for (const auto& matchup : quarter.matchups)
        bots += !matchup.player1.isLocalUser + !matchup.player2.isLocalUser;
    EXPECT_EQ(bots, 7);
    ASSERT_EQ(Events("RoundStart").size(), 2u);
    EXPECT_EQ(Parameter(Events("RoundStart")[1], "round_type"),
              Platform::AnalyticsParameterValue(std::string("Quarter")));
    ASSERT_EQ(Events("RoundEnded").size(), 1u);
    EXPECT_EQ(Parameter(Events("RoundEnded")[0], "success"),
              Platform::AnalyticsParameterValue(std::int64_t{1}));
    // The qualification has no real rival; its target of 600 is reported as the opponent's score.
    EXPECT_EQ(Parameter(Events("RoundEnded")[0], "matchup_opponent_score"),
              Platform::AnalyticsParameterValue(std::int64_t{600}));
}

TEST_F(TournamentManagerTest, AFailedQualificationGivesEightBotsAndKeepsTheLocalUserOut) {
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Immediate));
    // No query came before this call, so it finds no open round. It opens the qualification as a
    // side effect and the game of 100 is lost, which is why three more games still fit below.
    EXPECT_FALSE(TournamentManager::TryRegisterGame(FinishedGame(100)))
        << "the query that opens the qualification does not register";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(100)));
    // Three games of 100 make 300, short of 600, and use up the round's games. A fourth is refused
    // with a logged exception instead of a throw.
    EXPECT_FALSE(TournamentManager::TryRegisterGame(FinishedGame(100)));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Trying to Register game on a match but user has already completed its game amount."));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification)
        << "open until first game + duration";

    // One second past the six hours that run from the first game, since the failed qualification
    // stays open until its window ends.
    Jump(TimeSpan(6, 0, 1));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Quarter);
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Quarter, quarter));
    EXPECT_FALSE(quarter.ContainsLocalUser());
    EXPECT_EQ(Events("RoundStart").size(), 1u) << "only the qualification's";
    EXPECT_EQ(Events("RoundEnded").size(), 1u);
    TournamentRound first;
    // The lost qualification still counts as a round whose reward is uncollected, so it is the one
    // returned although a later round is open.
    ASSERT_TRUE(TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(first));
    EXPECT_EQ(first.type, TournamentRoundType::Qualification);
}

TEST_F(TournamentManagerTest, ForceNextStepStartsAPendingTournamentAtTheLatestStartTimeBeforeNow) {
    struct Case {
        int hourNow;
        DateTime expected;
    };
    // The daily start is at 7:00. At 10:00 today's start has passed and is taken; at 6:00 it is
    // still ahead, so the start falls back to 7:00 the day before.
    for (const auto& c :
         {Case{10, DateTime(2025, 3, 12, 7, 0, 0)}, Case{6, DateTime(2025, 3, 11, 7, 0, 0)}}) {
        TournamentManager::ResetForTests();
        JumpTo(DateTime(2025, 3, 12, c.hourNow, 0, 0));
        // A start on the 13th with no rounds is a pending tournament in both cases, so
        // ForceNextStep has to bring the start back rather than close a round.
        SaveState({DateTime(2025, 3, 13, 7, 0, 0), {}});
        TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
        TournamentManager::ForceNextStep();
        EXPECT_EQ(TournamentManager::GetStartDateTime(), c.expected) << c.hourNow;
        EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    }
}

TEST_F(TournamentManagerTest, ForceNextStepClosesTheRoundNowAndOpensTheNextOneNow) {
    // The bot's first game is two hours away and always-ahead is off below, so half an hour later
    // it still has no score and 500 wins the matchup.
    TournamentMatchup matchup(Local({500}), Bot({}, {{Now().AddHours(2), 900}}));
    SaveState({Now(), {Round(TournamentRoundType::Quarter, Now(), matchup)}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait, false));
    Jump(TimeSpan(0, 30, 0));
    CountStateUpdates();
    TournamentManager::ForceNextStep();
    // Closing one round and opening the next is announced as a single update, not two.
    EXPECT_EQ(stateUpdates, 1);
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Quarter, quarter));
    // The stored end is moved from six hours after the start to the present, and the semi-final
    // then begins at that same moment.
    EXPECT_EQ(quarter.endDateTime, Now());
    const TournamentRound semi = Last();
    EXPECT_EQ(semi.type, TournamentRoundType::Semi);
    EXPECT_EQ(semi.startDateTime, Now());
    EXPECT_EQ(semi.endDateTime, Now() + TimeSpan(6, 0, 0));
    EXPECT_TRUE(semi.ContainsLocalUser()) << "500 against a bot that had not played yet";
}

TEST_F(TournamentManagerTest, TheSeventeenthGameKeepsTheSixteenMostRecentTimes) {
    // The built-in three games would refuse the fourth call, so the limit is raised to 20.
    // Seventeen games of 10 make 170, well below the target of 600.
    TournamentSettings settings = SettingsWith(TournamentBetweenRoundStrategy::Wait);
    (*settings.RoundTypesToSettings)[TournamentRoundType::Qualification].GameAmount = 20;
    TournamentManager::Initialize(settings);
    (void)TournamentManager::GetCurrentRoundType();
    std::vector<DateTime> times;
    for (int i = 0; i < 17; ++i) {
        // A minute between games makes every time distinct, so the comparison shows which one was
        // dropped: the first.
        Jump(TimeSpan(0, 1, 0));
        times.push_back(Now());
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(10)));
    }
    EXPECT_EQ(TournamentManager::LastGameDateTimes(), std::vector<DateTime>(times.begin() + 1, times.end()));
    std::vector<DateTime> saved;
    // The trimmed list must also reach the save store; checking memory alone would miss a list
    // that is cut but not written.
    ASSERT_TRUE(Common::SaveManager::TryGetArray(TournamentManager::GAME_DATE_TIMES_KEY, saved));
    EXPECT_EQ(saved, TournamentManager::LastGameDateTimes());
}

TEST_F(TournamentManagerTest, TheTimerWaitsForTheStartUnlessItIsMoreThanAboutTwentyFiveDaysAway) {
    for (const int days : {20, 40}) {
        TournamentManager::ResetForTests();
        SaveState({Now().AddDays(days), {}});
        TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
        // The fixture's counter still holds the first case's update when the 40-day case begins.
        stateUpdates = 0;
        CountStateUpdates();
        EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::None);
        // The extra minute takes the clock past the start in both cases. With 20 days the timer
        // was armed and fires once; with 40 days none was set, so nothing is announced even though
        // the start has passed.
        App().AdvanceSeconds(days * 86400.0 + 60, 3600);
        EXPECT_EQ(stateUpdates, days == 20 ? 1 : 0) << days;
    }
}

TEST_F(TournamentManagerTest, TheTimerFiresAtTheOpponentsNextPlannedGame) {
    TournamentMatchup matchup(Local({}), Bot({}, {{Now().AddMinutes(30), 100}, {Now().AddHours(2), 100}}));
    SaveState({Now(), {Round(TournamentRoundType::Quarter, Now(), matchup)}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait, false));
    CountStateUpdates();
    (void)TournamentManager::GetCurrentRoundType();
    // The clock stops one minute short of the bot's game at 30 minutes, then the next 61 seconds
    // pass it. The game planned at two hours is still ahead, so one score of 100 is expected.
    App().AdvanceSeconds(29 * 60, 1);
    EXPECT_EQ(stateUpdates, 0);
    App().AdvanceSeconds(61, 1);
    EXPECT_EQ(stateUpdates, 1);
    EXPECT_EQ(Last().matchups[0].player2.scores, (std::vector<int>{100}));
}

TEST_F(TournamentManagerTest, AnOldSemiFinalBuildsTheFinalWhoseBotsPlayAtTheNextQuery) {
    const DateTime start = Now().AddDays(-3);
    // The player has played all five games for 2000 against the bot's 300, so he wins the
    // semi-final and takes his seat in the final.
    TournamentMatchup matchup(Local({400, 400, 400, 400, 400}), Bot({}, {{start.AddHours(1), 300}}));
    SaveState({start, {Round(TournamentRoundType::Semi, start, matchup)}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait, false));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Final);
    TournamentState saved;
    // Read straight from the save store, because asking the manager again would already play the
    // bots' games and hide the empty list checked here.
    ASSERT_TRUE(Common::SaveManager::TryGetObject(TournamentManager::SAVE_KEY, saved));
    const TournamentRound& built = saved.rounds.back();
    // Under Wait the final starts where the semi-final ended, three days ago less six hours, not
    // at the moment it is built.
    EXPECT_EQ(built.startDateTime, start + TimeSpan(6, 0, 0));
    EXPECT_TRUE(built.matchups[0].player2.scores.empty());
    TournamentRound final;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Final, final));
    EXPECT_EQ(final.matchups[0].player2.scores.size(), 7u) << "every planned game lies in the past";
}

TEST_F(TournamentManagerTest, ACollectedFinalSetsUpTheNextTournamentAfterTheDelay) {
    // With an empty plan the bot can never play. That is logged as an exception, checked at the
    // end, but does not keep the next tournament from being set up.
    TournamentMatchup matchup(Local({}), Bot({}, {}));
    TournamentRound final = Round(TournamentRoundType::Final, Now().AddDays(-1), matchup);
    // The round ended 18 hours ago. With its reward collected and its end event marked as sent,
    // nothing is left to settle, so the first query moves on to the next tournament.
    final.rewardsHasBeenCollected = true;
    final.endEventHasBeenSent = true;
    SaveState({Now().AddDays(-2), {final}});
    GameSave running;
    UserDatas::SetGameSave(GameMode::Tournament, running);
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::None);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Tournament has been started but there is no rounds"));
    // The six-hour delay runs from the query that noticed the finished tournament, not from the
    // end of the old final.
    EXPECT_EQ(TournamentManager::GetStartDateTime(), Now() + TimeSpan(6, 0, 0));
    EXPECT_EQ(TournamentManager::TournamentID(), 2);
    // The match in progress belonged to the old tournament and is removed with it.
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Tournament));
    EXPECT_TRUE(Logged(LogLevel::Exception, "Empty botPlayTimes. Should not happen"));
}

TEST_F(TournamentManagerTest, AGameWithoutRoundIsRefusedAndEveryOperationNeedsInitialization) {
    // Before Initialize these calls throw. After it, a game with no round to go to gets false and
    // a logged exception instead.
    EXPECT_THROW(TournamentManager::TryRegisterGame(FinishedGame(10)), Engine::InvalidOperationException);
    EXPECT_THROW((void)TournamentManager::GetCurrentRoundType(), Engine::InvalidOperationException);
    // A start one hour ahead gives an initialized manager without an open round.
    SaveState({Now().AddHours(1), {}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    EXPECT_FALSE(TournamentManager::TryRegisterGame(FinishedGame(10)));
    EXPECT_TRUE(Logged(LogLevel::Exception, "No tournament has been started, cannot register game to it"));
    TournamentManager::Initialize();
    EXPECT_TRUE(Logged(LogLevel::Warning, "Trying to initialize twice."));
    // Wiping the saves also takes the manager back to its uninitialized state.
    Common::SaveManager::DeleteAll();
    EXPECT_EQ(TournamentManager::GetInitializationState(), Common::InitializationState::None);
}

TEST_F(TournamentManagerTest, ContextualParametersFollowTheRegisteredGames) {
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    (void)TournamentManager::GetCurrentRoundType();
    TournamentManager::ApplyContextualParameters();
    // The game is registered after the parameters were applied, so the probe event shows that
    // registering refreshes them: score 250 and one game played.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(250)));
    Common::AnalyticsManager::TrackDesignEvent("probe");
    const auto probe = Events("probe").at(0);
    EXPECT_EQ(Parameter(probe, "round_type"),
              Platform::AnalyticsParameterValue(std::string("Qualification")));
    EXPECT_EQ(Parameter(probe, "matchup_player_score"), Platform::AnalyticsParameterValue(std::int64_t{250}));
    EXPECT_EQ(Parameter(probe, "player_game_amount"), Platform::AnalyticsParameterValue(std::int64_t{1}));
    EXPECT_EQ(Parameter(probe, "opponent_game_amount"), Platform::AnalyticsParameterValue(std::int64_t{3}));
    TournamentManager::ClearContextualParameters();
    Common::AnalyticsManager::TrackDesignEvent("after");
    EXPECT_FALSE(Parameter(Events("after").at(0), "round_type").has_value());
}

// The player pauses during his third qualification game (built-in settings: Immediate, target 600): the
// notifications scheduled on the way to the background query the tournament while the saved game stands
// at 160, and the game then ends at 180.
TEST_F(TournamentManagerTest, AGameUnderWayCountsInTheRoundItWasStartedIn) {
    TournamentManager::Initialize(TournamentSettings());
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(250)));
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(200)));
    GameSave running;
    // 250 and 200 make 450, so the running 160 brings the live total to 610, past the target of
    // 600. Under Immediate, a query that ended the round on this total would push the third game
    // into the quarter-final.
    running.playerState.bonusScore = 160;
    UserDatas::SetGameSave(GameMode::Tournament, running);

    TournamentRound first;
    ASSERT_TRUE(TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(first));
    EXPECT_EQ(first.type, TournamentRoundType::Qualification);
    EXPECT_EQ(first.matchups[0].player1.TotalScore(), 610) << "the standings still move during the game";
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);

    // the match's end clears its save, then registers the game
    UserDatas::ClearGameSave(GameMode::Tournament);
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(180)));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Quarter);
    TournamentRound qualification;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Qualification, qualification));
    EXPECT_EQ(qualification.matchups[0].player1.scores, (std::vector<int>{250, 200, 180}));
    EXPECT_TRUE(qualification.IsLocalUserAheadHisOpponent());
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Quarter, quarter));
    const TournamentMatchup* local = quarter.LocalMatchup();
    ASSERT_NE(local, nullptr);
    // The third game must not count twice: it is in the qualification's scores, and the
    // quarter-final starts with no games played.
    EXPECT_EQ(local->LocalUser()->PlayedGameAmount(), 0);
    ASSERT_EQ(Events("RoundEnded").size(), 1u);
    // 250 + 200 + 180 gives 630. The event reports the finished game, not the 610 seen during the
    // pause, and was sent once.
    EXPECT_EQ(Parameter(Events("RoundEnded")[0], "matchup_player_score"),
              Platform::AnalyticsParameterValue(std::int64_t{630}));
}

TEST_F(TournamentManagerTest, ARoundWhoseEndPassesDuringAGameWaitsForItThenCloses) {
    TournamentMatchup matchup(Local({300}), Bot({1500}, {{Now(), 1500}}));
    SaveState({Now(), {Round(TournamentRoundType::Quarter, Now(), matchup)}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    UserDatas::SetGameSave(GameMode::Tournament, GameSave{});
    // An hour past the round's six, so only the saved match holds the quarter-final open.
    Jump(TimeSpan(7, 0, 0));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Quarter);

    // The save is cleared and the game registered with no query in between, as at the end of a
    // real match. The 400 still lands in the quarter-final, and the following query closes it.
    UserDatas::ClearGameSave(GameMode::Tournament);
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(400)));
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Semi);
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Quarter, quarter));
    EXPECT_EQ(quarter.matchups[0].player1.scores, (std::vector<int>{300, 400}));
}

// What a damaged or hand-edited save can hold; each makes the next tournament start, the text kept aside.
TEST_F(TournamentManagerTest, AnUnusableSavedTournamentIsKeptAsideAndTheNextOneStarts) {
    auto qualification = [this] {
        TournamentRound round =
            Round(TournamentRoundType::Qualification, Now(), TournamentMatchup(Local({700}), Bot({600}, {})));
        // A qualification has a single matchup, so whatever opponents the builder added for its
        // type are cut away.
        round.matchups.resize(1);
        return round;
    };
    auto quarterWithThreeMatchups = [&] {
        TournamentMatchup local(Local({}), Bot({}, {{Now(), 100}}));
        TournamentRound quarter = Round(TournamentRoundType::Quarter, Now(), local);
        quarter.matchups.pop_back();
        return TournamentState{Now(), {qualification(), quarter}};
    };
    auto twoLocalUsers = [&] {
        TournamentMatchup local(Local({}), Bot({}, {{Now(), 100}}));
        TournamentRound quarter = Round(TournamentRoundType::Quarter, Now(), local);
        // Turns one of the filler bots into a second local user beside the one in the first
        // matchup.
        quarter.matchups[1].player1.isLocalUser = true;
        return TournamentState{Now(), {qualification(), quarter}};
    };
    auto semiAfterQualification = [&] {
        TournamentMatchup local(Local({}), Bot({}, {{Now(), 100}}));
        // The tests above load a lone semi-final without trouble; here the qualification before it
        // makes the quarter-final the expected next round.
        return TournamentState{Now(), {qualification(), Round(TournamentRoundType::Semi, Now(), local)}};
    };
    // one change to a playable quarter-final after the qualification
    auto quarterWith = [&](const std::function<void(TournamentRound&)>& change) {
        // Playable as it stands: the bot's 300 matches its first planned game and the second lies
        // two hours ahead. Only the change passed in can make the state unusable.
        TournamentMatchup local(Local({200}), Bot({300}, {{Now(), 300}, {Now().AddHours(2), 200}}));
        TournamentRound quarter = Round(TournamentRoundType::Quarter, Now(), local);
        change(quarter);
        return TournamentState{Now(), {qualification(), quarter}};
    };
    struct Case {
        const char* name;
        std::function<std::string()> text;
        const char* problem;
    };
    // Yields the text itself instead of saving the object, so the copy kept aside can later be
    // compared with it character for character.
    const auto serialized = [](TournamentState state) {
        return Common::SaveManager::SerializerSettingsOfRecords().Serialize(state);
    };
    for (const Case& c :
         {Case{"three quarter-final matchups", [&] { return serialized(quarterWithThreeMatchups()); },
               "the round Quarter holds 3 matchups instead of 4"},
          Case{"the local user twice", [&] { return serialized(twoLocalUsers()); },
               "the round Quarter holds the local user 2 times"},
          Case{"a semi-final after the qualification", [&] { return serialized(semiAfterQualification()); },
               "the round Semi stands where the round Quarter was expected"},
          Case{"a negative local score",
               [&] { return serialized(quarterWith([](auto& q) { q.matchups[0].player1.scores = {-5}; })); },
               "a player of the round Quarter has a negative score or game count"},
          Case{"a negative planned score",
               [&] {
                   // The times stay in order here; a negative planned score is reported with the
                   // same message as a wrong order.
                   return serialized(quarterWith(
                       [](auto& q) { (*q.matchups[0].player2.botPlayTimes)[1].ScoreToAdd = -1; }));
               },
               "a bot of the round Quarter has a plan out of order"},
          Case{"a plan out of order",
               [&] {
                   // After the swap the game in two hours comes before the one due now.
                   return serialized(quarterWith([](auto& q) {
                       auto& plan = *q.matchups[0].player2.botPlayTimes;
                       std::swap(plan[0], plan[1]);
                   }));
               },
               "a bot of the round Quarter has a plan out of order"},
          Case{"no game to play",
               [&] { return serialized(quarterWith([](auto& q) { q.roundSettings.GameAmount = 0; })); },
               "the round Quarter asks for 0 games"},
          Case{"a million games",
               [&] {
                   return serialized(quarterWith([](auto& q) { q.roundSettings.GameAmount = 1'000'000; }));
               },
               "the round Quarter asks for 1000000 games"},
          Case{"an end no round can follow",
               [&] { return serialized(quarterWith([](auto& q) { q.endDateTime = DateTime::MaxValue(); })); },
               "the round Quarter starts or ends at a date no round can follow"},
          Case{"no JSON", [] { return std::string("{\"Rounds\":[{"); }, "it cannot be read"}}) {
        SCOPED_TRACE(c.name);
        TournamentManager::ResetForTests();
        // Clears the copy kept aside by the previous case, which could otherwise satisfy the check
        // for this one.
        Common::SaveManager::DeleteAll();
        const std::string text = c.text();
        Common::SaveManager::SetString(TournamentManager::SAVE_KEY, text);
        // An id of 3 shows that the count goes on: the replacement tournament is number 4 rather
        // than starting again at 1.
        Common::SaveManager::SetInt(TournamentManager::TOURNAMENT_ID_KEY, 3);
        TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
        EXPECT_TRUE(Logged(LogLevel::Warning, c.problem));
        EXPECT_EQ(Common::SaveManager::GetString(TournamentManager::DAMAGED_SAVE_KEY), text);
        EXPECT_EQ(TournamentManager::TournamentID(), 4);
        // Unlike the tournament after a collected final, this one opens its qualification at once
        // and takes a game.
        EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
        EXPECT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(100)));
    }
}

TEST_F(TournamentManagerTest, AHugeMatchDurationFallsBackToTheDefaultAndTheFirstGameRegisters) {
    // The inner quotes belong to the value, which is a string in JSON. It asks for 3,650,000 days,
    // far above the upper limit of 30 days named in the log.
    UseRemoteValues({{TournamentSettings::MATCH_DURATION_KEY, R"("3650000.00:00:00")"}});
    TournamentSettings settings = TournamentSettings::FromRemoteConfig();
    settings.Validate();
    EXPECT_EQ(settings.MatchDuration, TournamentSettings::DEFAULT_MATCH_DURATION);
    EXPECT_TRUE(Logged(LogLevel::Error, "\"tournamentMatchDuration\" 3650000.00:00:00 is outside"));
    EXPECT_TRUE(Logged(LogLevel::Error, "30.00:00:00]: using 1.00:00:00 instead"));
    settings.BetweenRoundStrategy = TournamentBetweenRoundStrategy::Wait;
    TournamentManager::Initialize(settings);
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(100)));
    TournamentRound qualification;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Qualification, qualification));
    // The window runs 24 hours from the first game, the fallback's one day, so the replaced value
    // is what the manager really uses.
    EXPECT_EQ(qualification.endDateTime, Now() + TimeSpan(24, 0, 0));
}

TEST_F(TournamentManagerTest, FiveSecondsLeftRefusesAQualificationWhoseWindowHasNotOpened) {
    // The tester flag and the version check are set before QA is initialized, so the button's
    // handler runs for a tester.
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    auto* button = Engine::SceneObject::Create("Force5S")->AddComponent<Engine::Button>();
    button->Owner().AddComponent<Force5SRemainingForTournamentButtonHandler>();
    AdvanceFrames(1);
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    // The round is open but no game has been played, and the end of a qualification is counted
    // from its first game, so there is no end yet to be five seconds away from.
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);

    const DateTime before = Common::DateTimeNowProvider::GetNow()();
    button->Press();
    EXPECT_TRUE(Logged(LogLevel::Warning, "The qualification has not started yet"));
    // Six seconds would be enough to end a round that had been brought to five seconds before its
    // end.
    AdvanceSeconds(6);
    // About six seconds should have gone by. The limit of ten leaves some slack and still catches
    // a clock moved by minutes or hours.
    EXPECT_LT(Common::DateTimeNowProvider::GetNow()() - before, TimeSpan(0, 0, 10)) << "the clock stays";
    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
}

// A round is played to the amount it was made with: a remote change of the quarter-final's amount from 5
// to 4 still takes the fifth game, and one to 7 takes no sixth.
TEST_F(TournamentManagerTest, ARoundKeepsItsOwnGameAmountWhenTheRemoteAmountChanges) {
    struct Case {
        int played;
        int remoteAmount;
        bool registered;
    };
    // In the first case a fifth game is taken although the remote amount is 4; in the second a
    // sixth is refused although it is 7. Both follow the 5 stored in the round.
    for (const Case& c : {Case{4, 4, true}, Case{5, 7, false}}) {
        SCOPED_TRACE(c.remoteAmount);
        TournamentManager::ResetForTests();
        Common::SaveManager::DeleteAll();
        // The parentheses matter: they make a list of that many scores of 100, where braces would
        // make a list of just two numbers.
        TournamentMatchup matchup(Local(std::vector<int>(static_cast<std::size_t>(c.played), 100)),
                                  Bot({5000}, {{Now(), 5000}}));
        SaveState({Now(), {Round(TournamentRoundType::Quarter, Now(), matchup)}});
        TournamentSettings settings = SettingsWith(TournamentBetweenRoundStrategy::Wait);
        (*settings.RoundTypesToSettings)[TournamentRoundType::Quarter].GameAmount = c.remoteAmount;
        TournamentManager::Initialize(settings);
        // A copy taken before the game is registered, so LocalUserHasGamesLeft judges the state
        // that TryRegisterGame is about to meet.
        TournamentRound before = Last();
        ASSERT_EQ(before.GameAmount(), 5);
        EXPECT_EQ(TournamentManager::LocalUserHasGamesLeft(before), c.registered);
        EXPECT_EQ(TournamentManager::TryRegisterGame(FinishedGame(100)), c.registered);
        EXPECT_EQ(Last().LocalMatchup()->LocalUser()->PlayedGameAmount(), c.registered ? 5 : c.played);
    }
}

// Saved local games whose sum passes the int range: summed in 64 bits and held to the range, the player
// stays ahead of the bot (a wrapped sum would read 0 or less).
TEST_F(TournamentManagerTest, ScoresThatSumPastTheIntRangeKeepThePlayerAhead) {
    constexpr int BIG = std::numeric_limits<int>::max();
    // The three games add up to 4294967301, held to 2147483647. Wrapped to 32 bits they would give
    // 5, and the first two alone -2, both below the bot's 100. The bot's only planned game is
    // already played, so always-ahead cannot change the result.
    TournamentMatchup matchup(Local({BIG, BIG, 7}), Bot({100}, {{Now(), 100}}));
    SaveState({Now(), {Round(TournamentRoundType::Quarter, Now(), matchup)}});
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    const TournamentRound round = Last();
    const TournamentUser& local = *round.LocalMatchup()->LocalUser();
    EXPECT_EQ(local.TotalScore(), BIG);
    EXPECT_EQ(local.GetTotalScoreAtPlayedGameAmount(2), BIG);
    EXPECT_TRUE(round.IsLocalUserAheadHisOpponent());
}

// A new tournament drops the running tournament match; one it cannot read is kept aside first.
TEST_F(TournamentManagerTest, ADamagedRunningMatchIsKeptAsideWhenTheNextTournamentStarts) {
    const std::string damaged = "{\"playerState\":{\"savedCombinations\":[{";
    Common::SaveManager::SetString(UserDatas::GameSaveKey(GameMode::Tournament), damaged);
    // The tournament's own save is cut off as well, which makes Initialize start the next
    // tournament and so drop the running match.
    Common::SaveManager::SetString(TournamentManager::SAVE_KEY, "{\"Rounds\":[{");
    TournamentManager::Initialize(SettingsWith(TournamentBetweenRoundStrategy::Wait));
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Tournament));
    // The exact text must survive under the second key, while the normal key no longer reports a
    // match to resume.
    EXPECT_EQ(Common::SaveManager::GetString(UserDatas::RejectedGameSaveKey(GameMode::Tournament)), damaged);
    EXPECT_TRUE(Logged(LogLevel::Error, "The running Tournament match cannot be resumed"));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
