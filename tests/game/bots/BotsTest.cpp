/*
 * Drives the random, scripted and smart bots through turns on a virtual clock and checks what they
 * leave behind in a simulated side. A test either binds a bot to the side's events and lets
 * PlayMatch start thirteen turns, or puts the dice on chosen faces and runs one bot routine
 * directly. The results are read from the side: boxes in fill order, dice values per roll and the
 * dice locked for it. A failure in a routine started by an event reaches the log, while a routine
 * called directly throws through its task.
 */
#include "TestSide.h"
#include "engine/core/Exceptions.h"
#include "game/bots/RandomPlayingBot.h"
#include "game/bots/ScriptedBot.h"
#include "game/bots/ScriptedDiceRoll.h"
#include "game/bots/SmartPlayingBot.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Quorvanel::Zolto {
namespace {

using Testing::TestSide;
using T = DiceCombinationType;

// Counts logged exceptions at teardown, because a routine started by an event logs its failure
// instead of throwing into the test, which could then pass unnoticed.
class BotsTest : public Engine::Testing::EngineTest {
protected:
    // A test that provokes failures must set expectedFailures to their exact number. The log is
    // counted before the base fixture shuts down.
    void TearDown() override {
        EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), expectedFailures) << "a bot routine failed";
        EngineTest::TearDown();
    }

    // The failures a test provokes on purpose and checks itself.
    std::size_t expectedFailures = 0;

    // Relies on the thirteen boxes having the consecutive enumerator values 1 to 13, as the loops
    // in other tests do.
    static std::vector<T> AllBoxesInOrder() {
        std::vector<T> boxes;
        for (int b = 1; b <= 13; ++b)
            boxes.push_back(static_cast<T>(b));
        return boxes;
    }
};

TEST_F(BotsTest, RandomBotRollsThriceAndFillsTheBoxesInOrder) {
    TestSide side;
    RandomPlayingBot bot;
    side.Bind(bot);
    ASSERT_TRUE(side.PlayMatch());
    EXPECT_EQ(side.fillOrder, AllBoxesInOrder());
    // Thirteen turns of three rolls give 39 entries. The locked lists stay empty because this bot
    // rerolls all five dice.
    EXPECT_EQ(side.state.rollsToDiceValues.size(), 39u);
    for (const auto& locked : side.state.lockedDiceIndexes)
        EXPECT_TRUE(locked.empty());
}

TEST_F(BotsTest, TurnStartWhenTheSideCannotRollIsAFailure) {
    TestSide side;
    RandomPlayingBot bot;
    side.isMyTurn = true;
    // Five locked dice make CanRoll false, although it is the side's turn and its regular rolls
    // are unused.
    for (auto& die : side.dice)
        die.locked = true;
    auto task = bot.TurnStartedAsync(side);
    AdvanceSeconds(2);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Engine::InvalidOperationException);
    EXPECT_EQ(side.state.currentRoll, 0);
    EXPECT_FALSE(bot.awaitingDelayForRoll);

    // Raised as an event, the failure is logged once and the bot does nothing for that turn start.
    bot.TurnStarted(side);
    AdvanceSeconds(2);
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Exception,
               "Bot received turn start event but cannot roll. Action: check why CanRoll returns false"));
    EXPECT_EQ(side.state.currentRoll, 0);
    // TearDown compares this with the log. The direct call kept its exception in the task, so the
    // event path accounts for the single entry.
    expectedFailures = 1;
}

TEST_F(BotsTest, TurnStartPacesTheFirstRollAndIgnoresASecondStart) {
    TestSide side;
    RandomPlayingBot bot;
    // Equal bounds fix the pause at one second, so the checks at 0.9 and 1.1 seconds fall on
    // either side of the roll.
    bot._turnStartedDelayRange = Common::Range(1.0f, 1.0f);
    side.isMyTurn = true;
    auto first = bot.TurnStartedAsync(side);
    // The first start is still in its pause here, so the second returns completed instead of
    // queueing another roll.
    auto second = bot.TurnStartedAsync(side);
    EXPECT_TRUE(second.IsCompleted());
    AdvanceSeconds(0.9);
    EXPECT_EQ(side.state.currentRoll, 0);
    AdvanceSeconds(0.2);
    // The count rises when a roll begins, so it reads 1 while the dice still need most of their
    // half second to land.
    EXPECT_EQ(side.state.currentRoll, 1);
    EXPECT_FALSE(bot.awaitingDelayForRoll);
}

TEST_F(BotsTest, LockingADieAlreadyInThatStateTakesNoPause) {
    TestSide side;
    RandomPlayingBot bot;
    // The die starts unlocked, so there is nothing to change and the task is complete before the
    // clock has moved.
    EXPECT_TRUE(bot.SetLockedWithDelay(side.dice[0], false, true, side.AliveToken()).IsCompleted());
    auto lock = bot.SetLockedWithDelay(side.dice[0], true, true, side.AliveToken());
    EXPECT_FALSE(lock.IsCompleted());
    RunToCompletion(lock);
    EXPECT_TRUE(side.dice[0].locked);
}

TEST_F(BotsTest, ARoutineOfADestroyedSideEndsAtItsNextPause) {
    auto side = std::make_unique<TestSide>();
    RandomPlayingBot bot;
    side->ShowDice({1, 2, 3, 4, 5}, 1);
    auto task = bot.RollsCompletedAsync(*side);
    // Destroying the side cancels its alive token, which ends the pause the routine is waiting in
    // with OperationCanceledException. Without that, the routine would resume with a reference to
    // a side that is gone.
    side.reset();
    AdvanceSeconds(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), Engine::OperationCanceledException);
}

// Names thirteen different boxes, so a full match can follow it. The turns take one to four rolls,
// and their faces make the bot keep some dice, keep none or fill at once.
std::shared_ptr<GameScenarioSO> ThirteenTurnScript() {
    std::vector<Turn> turns;
    turns.push_back({{"1,1,1,1,1"}, T::Zolto}); // one roll: filled at once
    turns.push_back({{"1,2,3,3,6", "3,2,3,3,5", "3,4,3,3,6", "3,3,3,3,6"}, T::Threes}); // four rolls
    // Keeping what the next roll repeats would lock all five dice, and CanRoll would then refuse
    // the second roll. The bot locks none and logs a warning, and the scripted dice land on the
    // same faces again.
    turns.push_back({{"1,2,3,4,5", "1,2,3,4,5"}, T::LargeStraight}); // the dice already show the next roll
    turns.push_back({{"6,6,6,2,2"}, T::FullHouse});
    turns.push_back({{"2,2,4,4,5", "2,2,2,4,4"}, T::Twos});
    turns.push_back({{"5,5,5,5,1"}, T::FourOfAKind});
    // Zolto was filled with 50 in the first turn, so these five sixes earn the extra 100 on top of
    // 30 points in Sixes.
    turns.push_back({{"6,6,6,6,1", "6,6,6,6,6"}, T::Sixes});
    turns.push_back({{"1,1,2,3,5"}, T::Ones});
    turns.push_back({{"4,4,4,1,2"}, T::Fours});
    turns.push_back({{"5,5,5,1,2"}, T::Fives});
    turns.push_back({{"2,3,4,5,5"}, T::SmallStraight});
    turns.push_back({{"6,6,6,5,4"}, T::ThreeOfAKind});
    turns.push_back({{"6,6,5,5,4"}, T::Chance});
    return std::make_shared<GameScenarioSO>(std::move(turns));
}

TEST_F(BotsTest, ScriptedBotReplaysAWholeMatch) {
    auto script = ThirteenTurnScript();
    auto dice = std::make_shared<ScriptedDiceRoll>();
    // Dice and bot share one script: the bot takes its locks and box from it, and the dice must
    // land on the faces the bot expects.
    dice->SetScenario(script);
    TestSide side(dice);
    // The Threes turn takes four rolls, one above the side's default of three, so the side has to
    // accept the limit the bot sets.
    side.acceptsRollOverride = true;
    ScriptedBot bot;
    bot.SetScenario(script);
    side.Bind(bot);
    ASSERT_TRUE(side.PlayMatch());
    std::vector<T> scripted;
    for (const auto& turn : script->Turns())
        scripted.push_back(turn.combinationType);
    EXPECT_EQ(side.fillOrder, scripted);
    // 1 + 4 + 2 + 1 + 2 + 1 + 2 + 6 single rolls.
    EXPECT_EQ(side.state.rollsToDiceValues.size(), 19u);
    // Index 0 is the single roll of the first turn and 1 to 4 are the Threes rolls, so this is the
    // fourth of them.
    EXPECT_EQ(side.state.rollsToDiceValues[4], (std::vector<int>{3, 3, 3, 3, 6}));
    // The roll after 1,2,3,3,6 keeps the 3s at positions 2 and 3 and the 2 at position 1.
    EXPECT_EQ(side.state.lockedDiceIndexes[2], (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "will not lock any to avoid stucking the game"));
    // 50 + 12 + 40 + 25 + 6 + 21 + 30 + 2 + 12 + 15 + 30 + 27 + 26, +100 for the five sixes and +35
    // for an upper section of 77.
    EXPECT_EQ(side.state.score(), 296 + 100 + 35);
}

TEST_F(BotsTest, ScriptedBoxAlreadyFilledFallsBackToARandomOpenBox) {
    auto script = ThirteenTurnScript();
    TestSide side;
    side.acceptsRollOverride = true;
    side.Fill(T::Chance, 20);
    ScriptedBot bot;
    // The box filled above counts as one turn, so the current turn index is 1 and an empty first
    // turn pads the script.
    bot.SetScenario(std::make_shared<GameScenarioSO>(std::vector<Turn>{{}, {{"6,6,5,5,4"}, T::Chance}}));
    side.ShowDice({6, 6, 5, 5, 4}, 1);
    RunToCompletion(bot.RollsCompletedAsync(side));
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Warning,
               "Scripted Bot has already saved combination Chance and will fallback to a random pick."));
    // Fill leaves fillOrder alone, so the one entry is the bot's own choice.
    ASSERT_EQ(side.fillOrder.size(), 1u);
    EXPECT_NE(side.fillOrder[0], T::Chance);
}

TEST_F(BotsTest, ScriptedBotPastItsScriptDoesNothing) {
    TestSide side;
    ScriptedBot bot;
    // The second roll is not a list of faces, so after the first one the bot has nothing to play
    // toward and stops with a warning.
    bot.SetScenario(std::make_shared<GameScenarioSO>(std::vector<Turn>{{{"1,2,3,4,5", "bad"}, T::Chance}}));
    side.acceptsRollOverride = true;
    side.ShowDice({1, 2, 3, 4, 5}, 1);
    RunToCompletion(bot.RollsCompletedAsync(side));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Scripted Bot has no more turns, turnIndex=0 vs turns.Length=1 and will do nothing."));
    EXPECT_TRUE(side.fillOrder.empty());
    // The limit was set to the two rolls of the scripted turn although the bot then did nothing.
    EXPECT_EQ(side.maxRegularRolls, 2);

    // One more saved box moves the turn index to 1, beyond the script's single turn, and there the
    // routine throws instead of warning.
    side.Fill(T::Chance, 10);
    auto past = bot.RollsCompletedAsync(side);
    AdvanceFrames(1);
    EXPECT_THROW(past.Result(), Engine::ArgumentOutOfRangeException);
}

// A recorded game cut short after two turns: the script plays them, its finisher (and the finisher's dice)
// the eleven others, three rolls each, so the match still ends.
TEST_F(BotsTest, AScriptThatRunsOutIsFinishedByItsFinisher) {
    auto script = std::make_shared<GameScenarioSO>(
        std::vector<Turn>{{{"1,1,1,1,1"}, T::Zolto}, {{"6,6,6,2,2"}, T::FullHouse}});
    auto dice = std::make_shared<ScriptedDiceRoll>();
    dice->SetScenario(script);
    // Without a finisher the dice would log a warning and roll uniformly once the script is used
    // up. The last check shows that the finisher took over instead.
    dice->SetFinisher(std::make_shared<DiceRollSO>());
    TestSide side(dice);
    side.acceptsRollOverride = true;
    ScriptedBot bot;
    bot.SetScenario(script);
    bot.SetFinisher(std::make_shared<RandomPlayingBot>());
    // Initialize on the scripted bot has to reach its finisher too, since nothing else here
    // initializes it.
    RunToCompletion(bot.Initialize());
    EXPECT_EQ(bot.Finisher()->InitializationState, Common::InitializationState::Initialized);
    side.Bind(bot);
    ASSERT_TRUE(side.PlayMatch());
    ASSERT_EQ(side.fillOrder.size(), 13u);
    EXPECT_EQ(side.fillOrder[0], T::Zolto);
    EXPECT_EQ(side.fillOrder[1], T::FullHouse);
    // Two turns of one roll and eleven of three make 35, so the one-roll limit of the scripted
    // turns must not carry over to the finisher's turns.
    EXPECT_EQ(side.state.rollsToDiceValues.size(), 2u + 11u * 3u);
    EXPECT_FALSE(Logged(Engine::LogLevel::Warning, "Scripted Dice Roll has no more turns"));
}

// Initializes the smart bot at full strength before a test body runs; tests then change the
// strength without loading again. As a fixture member the bot outlives the sides that are local to
// a test.
class SmartBotTest : public BotsTest {
protected:
    void SetUp() override {
        BotsTest::SetUp();
        bot.strength = 10;
        RunToCompletion(bot.Initialize());
        ASSERT_EQ(bot.InitializationState, Common::InitializationState::Initialized);
    }

    SmartPlayingBot bot;
};

TEST_F(SmartBotTest, PlaysAWholeMatchAtEveryStrength) {
    for (int strength : {1, 5, 10}) {
        bot.strength = strength;
        TestSide side;
        side.Bind(bot);
        ASSERT_TRUE(side.PlayMatch()) << "strength " << strength;
        EXPECT_EQ(side.state.savedCombinations.size(), 13u);
        // An upper bound instead of an exact count, because this bot may fill a box before its
        // third roll.
        EXPECT_LE(side.state.rollsToDiceValues.size(), 39u);
        EXPECT_GT(side.state.score(), 0);
    }
}

TEST_F(SmartBotTest, StrengthChangesTheKeeps) {
    auto play = [&](int strength) {
        // The same seed restarts the same stream of random draws, so a difference in the locked
        // dice comes from the strength.
        SeedRandom(7);
        bot.strength = strength;
        TestSide side;
        side.Bind(bot);
        EXPECT_TRUE(side.PlayMatch());
        return side.state.lockedDiceIndexes;
    };
    const auto strongest = play(10);
    // Levels 9 and 10 both play the best option whatever the draw, so the two runs match lock for
    // lock.
    EXPECT_EQ(play(9), strongest);
    EXPECT_NE(play(1), strongest);
}

TEST_F(SmartBotTest, KeepsTheBestDiceAndFillsTheBestBox) {
    TestSide side;
    side.ShowDice({6, 6, 6, 6, 6}, 1);
    RunToCompletion(bot.RollsCompletedAsync(side));
    // Keeping all five dice fills at once, without a further roll.
    EXPECT_EQ(side.fillOrder, (std::vector<T>{T::Zolto}));
    // Filling a box resets the roll count, so 0 confirms that the turn ended.
    EXPECT_EQ(side.state.currentRoll, 0);

    TestSide straight;
    straight.ShowDice({2, 3, 4, 5, 6}, 3);
    RunToCompletion(bot.RollsCompletedAsync(straight));
    EXPECT_EQ(straight.fillOrder, (std::vector<T>{T::LargeStraight}));
}

// A keep is a set of faces that must be turned into dice positions. A repeated face has to be
// locked as often as the keep holds it, even when more dice show it.
TEST_F(SmartBotTest, LocksOnlyAsManyEqualFacesAsTheKeepHolds) {
    struct Case {
        T open;
        std::vector<int> shown;
        int roll;
        std::vector<int> lockedFaces;
    };
    // In the second case 2, 3 and 6 need a 4 and a 5 from two dice, 2 chances in 36. Keeping 1, 2
    // and 3 would be just as likely to succeed, so the expected faces also depend on how the bot
    // settles equal keeps.
    const std::vector<Case> cases = {
        // Only Ones open, 2,1,3,1,1 shown: the three ones, every one shown.
        {T::Ones, {2, 1, 3, 1, 1}, 1, {1, 1, 1}},
        // Only the large straight open, 6,6,1,2,3 shown before the last roll: 2, 3 and one 6 of the two.
        {T::LargeStraight, {6, 6, 1, 2, 3}, 2, {2, 3, 6}},
    };
    for (const auto& c : cases) {
        TestSide side;
        // Filling the other twelve boxes with 0 leaves a single box to play for, which makes the
        // wanted keep predictable.
        for (int b = 1; b <= 13; ++b)
            if (static_cast<T>(b) != c.open)
                side.Fill(static_cast<T>(b), 0);
        side.ShowDice(c.shown, c.roll);
        auto task = bot.RollsCompletedAsync(side);
        // Stops once the next roll has started: StartRolls has raised the count and recorded the
        // locks, and they are still set on the dice. A later fill would clear them.
        App().RunUntil([&] { return side.state.currentRoll == c.roll + 1; }, 30);
        std::vector<int> lockedFaces, lockedIndexes;
        for (int i = 0; i < 5; ++i) {
            if (!side.dice[i].locked)
                continue;
            lockedFaces.push_back(c.shown[i]);
            lockedIndexes.push_back(i);
        }
        std::sort(lockedFaces.begin(), lockedFaces.end());
        EXPECT_EQ(lockedFaces, c.lockedFaces) << "open box " << static_cast<int>(c.open);
        EXPECT_EQ(side.state.lockedDiceIndexes.back(), lockedIndexes)
            << "open box " << static_cast<int>(c.open);
        // The routine still refers to the side, so it has to end before the side goes out of
        // scope.
        RunToCompletion(task);
    }
}

TEST_F(SmartBotTest, EventsOutsideTheTurnRulesFail) {
    TestSide done;
    for (int b = 1; b <= 13; ++b)
        done.Fill(static_cast<T>(b), 0);
    done.ShowDice({1, 2, 3, 4, 5}, 1);
    // A finished game gives a warning and a normal end, while roll counts 0 and 4 below throw.
    // Called directly, those failures reach the test without an exception entry in the log, so
    // expectedFailures stays 0.
    RunToCompletion(bot.RollsCompletedAsync(done));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Bot received rolls completed event but the game is over, ignoring it."));

    TestSide early;
    early.ShowDice({1, 2, 3, 4, 5}, 0);
    EXPECT_THROW(RunToCompletion(bot.RollsCompletedAsync(early)), Engine::InvalidOperationException);
    early.state.currentRoll = 4;
    try {
        RunToCompletion(bot.RollsCompletedAsync(early));
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "This bot does not know how to handle more than 3 rolls (roll: 4). Action: implement it "
                     "if you want to use it.");
    }
}

// Points ZOLTO_ASSETS_DIR at a directory for the lifetime of the object and puts the previous
// value back afterwards, also when an assertion or exception leaves the scope early.
class ScopedAssetsDir {
public:
    explicit ScopedAssetsDir(const std::filesystem::path& dir) {
        const char* old = std::getenv("ZOLTO_ASSETS_DIR");
        // Copied before setenv runs, because changing the environment may invalidate the pointer
        // from getenv.
        if (old)
            old_ = old;
        setenv("ZOLTO_ASSETS_DIR", dir.c_str(), 1);
    }
    ~ScopedAssetsDir() {
        // Empty stands for a variable that was not set; one that was set to an empty string is
        // removed as well.
        if (old_.empty()) {
            unsetenv("ZOLTO_ASSETS_DIR");
        } else {
            setenv("ZOLTO_ASSETS_DIR", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

TEST_F(BotsTest, AFailedLoadLeavesTheBotUninitializedAndCanBeRetried) {
    // The process id keeps test processes that run at the same time from sharing the directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("zolto-bot-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "StreamingAssets");
    SmartPlayingBot bot;
    {
        ScopedAssetsDir assets(dir);
        try {
            RunToCompletion(bot.Initialize());
            FAIL() << "loaded without files";
        } catch (const Engine::IOException& e) {
            EXPECT_NE(std::string(e.what()).find("Error loading expectations without zolthee: "),
                      std::string::npos)
                << e.what();
        }
        // A failed load must not leave the state at IsInitializing, where it would look like a
        // load that is still running.
        EXPECT_EQ(bot.InitializationState, Common::InitializationState::None);

        // Each temporary stream closes at the end of its statement, so both files are complete on
        // disk before the load. The second file is one byte longer than the first, and the error
        // has to name it.
        std::ofstream(dir / "StreamingAssets" / "exp0.bin", std::ios::binary) << "12345678";
        std::ofstream(dir / "StreamingAssets" / "exp1.bin", std::ios::binary) << "123456789";
        try {
            RunToCompletion(bot.Initialize());
            FAIL() << "loaded a damaged file";
        } catch (const Engine::IOException& e) {
            EXPECT_NE(std::string(e.what()).find("exp1.bin"), std::string::npos) << e.what();
        }
        EXPECT_EQ(bot.InitializationState, Common::InitializationState::None);
    }
    std::filesystem::remove_all(dir);
    // The scope above has ended, so the previous assets setting applies again and the same bot
    // object can load its real tables.
    RunToCompletion(bot.Initialize());
    EXPECT_EQ(bot.InitializationState, Common::InitializationState::Initialized);
}

TEST_F(BotsTest, ASecondInitializeWaitsForTheRunningLoad) {
    SmartPlayingBot bot;
    auto first = bot.Initialize();
    auto second = bot.Initialize();
    EXPECT_EQ(bot.InitializationState, Common::InitializationState::IsInitializing);
    // Only the second task is awaited here, so finding the bot initialized shows that this call
    // waited for the load instead of returning early.
    RunToCompletion(second);
    EXPECT_EQ(bot.InitializationState, Common::InitializationState::Initialized);
    // Ends the first routine before the bot it works on is destroyed.
    RunToCompletion(first);
}

} // namespace
} // namespace Quorvanel::Zolto
