/*
 * Checks how dice faces are picked by the uniform roll, the generous roll, which steers free dice
 * toward a chosen result, and the scripted roll. The tests call PickDiceValues directly on a
 * prepared side, so no time passes and the dice keep their faces between picks. The generous roll
 * carries a running chance from pick to pick: 0 lets it start from the base odds of the roll type,
 * a miss adds the increment and a hit returns it to the base. Remote switches are read through a
 * static function that the fixture replaces.
 */
#include "TestSide.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/bots/DifficultySO.h"
#include "game/bots/GenerousDiceRoll.h"
#include "game/bots/ScriptedDiceRoll.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorvanel::Zolto {
namespace {

using Testing::TestSide;

class DiceSourcesTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        switchOn = false;
        // The function is static and the lambda holds this fixture, so TearDown has to replace it
        // before the fixture is destroyed. The recorded keys show which switch a pick asked for,
        // or that it asked for none.
        GenerousDiceRoll::ReadRemoteBool = [this](const std::string& key) {
            readKeys.push_back(key);
            return switchOn;
        };
    }
    void TearDown() override {
        GenerousDiceRoll::ReadRemoteBool = [](const std::string&) { return false; };
        // Loaded dice assets are shared, so odds changed by one test would otherwise still apply
        // in the next.
        DiceRollSO::UnloadAssets();
        EngineTest::TearDown();
    }

    // The dice show these faces before the roll being made (currentRoll counts it already).
    static void Prepare(TestSide& side, const std::vector<int>& faces, int currentRoll,
                        const std::vector<int>& locked = {}) {
        // Locks set earlier on the same side stay; the list below adds to them.
        side.ShowDice(faces, currentRoll);
        for (int i : locked)
            side.dice[i].locked = true;
    }

    bool switchOn = false;
    std::vector<std::string> readKeys;
};

TEST_F(DiceSourcesTest, UniformRollGivesFiveFaces) {
    TestSide side;
    DiceRollSO uniform;
    for (int i = 0; i < 200; ++i) {
        const auto values = uniform.PickDiceValues(side, RollType::Regular);
        ASSERT_EQ(values.size(), 5u);
        for (int value : values)
            ASSERT_TRUE(value >= 1 && value <= 6);
    }
}

TEST_F(DiceSourcesTest, FirstRollOfATurnIsUniform) {
    TestSide side;
    GenerousDiceRoll generous;
    Prepare(side, {1, 2, 3, 4, 5}, 1);
    SeedRandom(9);
    const auto generousValues = generous.PickDiceValues(side, RollType::Regular);
    // Restarting the seed compares the two rolls draw by draw. A generous roll that used an extra
    // random number before picking its faces would shift the sequence.
    SeedRandom(9);
    EXPECT_EQ(generousValues, DiceRollSO::UniformRoll());
    EXPECT_EQ(generous.chancesForDestiny, 0);
    EXPECT_TRUE(readKeys.empty());
}

TEST_F(DiceSourcesTest, ExclusionLeavesOneFaceForTheDestiny) {
    TestSide side;
    GenerousDiceRoll generous;
    switchOn = true;
    generous.oddsPerDieBase = 100; // every die follows the destiny
    // The dice show 1 to 5, so excluding the previous values leaves 6 as the one face for the
    // whole roll.
    Prepare(side, {1, 2, 3, 4, 5}, 2);
    EXPECT_EQ(generous.PickDiceValues(side, RollType::Regular), (std::vector<int>{6, 6, 6, 6, 6}));
    EXPECT_EQ(readKeys, (std::vector<std::string>{"roll_excludePreviousValuesOnRegularRoll"}));

    // Dice that miss draw any face but their own.
    generous.oddsPerDieBase = -1;
    // Without an increment the chance stays at -1 through the loop, below the draws, so the dice
    // keep missing. The running chance is set back to 0 so that the next pick takes up the new
    // base.
    generous.oddsPerDieInc = 0;
    generous.chancesForDestiny = 0;
    for (int i = 0; i < 100; ++i) {
        const auto values = generous.PickDiceValues(side, RollType::Regular);
        for (int d = 0; d < 5; ++d)
            ASSERT_NE(values[d], side.dice[d].target);
    }
}

TEST_F(DiceSourcesTest, MissesRaiseTheChanceAndAHitResetsItByRollType) {
    TestSide side;
    GenerousDiceRoll generous;
    generous.oddsPerFreeOrStoredDieBase = -50; // far below any draw: five misses
    generous.oddsPerFreeOrStoredDieInc = 3;
    Prepare(side, {1, 1, 2, 5, 6}, 2);
    generous.PickDiceValues(side, RollType::Extra);
    // The chance starts at -50 and each of the five misses adds 3, which gives -35.
    EXPECT_EQ(generous.chancesForDestiny, -50 + 5 * 3);
    EXPECT_EQ(readKeys.back(), "roll_excludePreviousValuesOnExtraRoll");

    generous.chancesForDestiny = 99; // from 99 on a hit is certain
    generous.oddsPerAdsDieBase = 7;
    // One free die means one draw. A second free die would be drawn against the reset chance of 7
    // and could miss, raising it again.
    for (int d = 1; d < 5; ++d)
        side.dice[d].locked = true;
    generous.PickDiceValues(side, RollType::Ads);
    EXPECT_EQ(generous.chancesForDestiny, 7);
}

TEST_F(DiceSourcesTest, LockedDiceKeepTheirFaces) {
    TestSide side;
    GenerousDiceRoll generous;
    Prepare(side, {2, 5, 5, 5, 3}, 2, {0, 1, 2, 3, 4});
    EXPECT_EQ(generous.PickDiceValues(side, RollType::Regular), (std::vector<int>{2, 5, 5, 5, 3}));

    // Three fives kept with only five of a kind open: the destiny is two more fives.
    TestSide open;
    for (int b = 1; b <= 13; ++b) {
        if (b != static_cast<int>(DiceCombinationType::Zolto))
            open.Fill(static_cast<DiceCombinationType>(b), 0);
    }
    generous.oddsPerDieBase = 100;
    // The pick above may have moved the running chance, and a value other than 0 would be used in
    // place of the new base.
    generous.chancesForDestiny = 0;
    // A selection of one removes the random choice between results. With a base of 100 both free
    // dice then follow the three fives.
    generous.topCombinaisonsToSelectFrom = 1;
    Prepare(open, {2, 5, 5, 5, 3}, 2, {1, 2, 3});
    EXPECT_EQ(generous.PickDiceValues(open, RollType::Regular), (std::vector<int>{5, 5, 5, 5, 5}));
}

TEST_F(DiceSourcesTest, AFailingSwitchCountsAsOff) {
    GenerousDiceRoll::ReadRemoteBool = [](const std::string&) -> bool {
        // The exception must not leave IsExclusionSwitchOn, or an unavailable remote configuration
        // would stop the roll. It is logged with its key, and this fixture, unlike the one for the
        // bots, does not count logged exceptions.
        throw std::runtime_error("no remote configuration");
    };
    EXPECT_FALSE(GenerousDiceRoll::IsExclusionSwitchOn(RollType::Free));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "roll_excludePreviousValuesOnFreeRoll"));
}

TEST_F(DiceSourcesTest, SidesOfOneAssetShareTheRunningChance) {
    auto first = std::dynamic_pointer_cast<GenerousDiceRoll>(DiceRollSO::LoadAsset("Dice/GenerousDiceRoll"));
    auto second = std::dynamic_pointer_cast<GenerousDiceRoll>(DiceRollSO::LoadAsset("Dice/GenerousDiceRoll"));
    ASSERT_TRUE(first);
    // Compares pointers, not contents: the chance is a field of the asset, so misses on one side's
    // roll raise it for the other side too.
    EXPECT_EQ(first, second);
    TestSide a(first);
    TestSide b(second);
    Prepare(a, {1, 2, 3, 4, 6}, 2);
    first->oddsPerDieBase = -100;
    first->PickDiceValues(a, RollType::Regular);
    // The increment is read from the asset, so tuning it does not break the check.
    EXPECT_EQ(second->chancesForDestiny, -100 + 5 * first->oddsPerDieInc);
}

TEST_F(DiceSourcesTest, ScriptedRollReplaysThenFallsBackToUniform) {
    ScriptedDiceRoll scripted;
    scripted.SetScenario(std::make_shared<GameScenarioSO>(
        std::vector<Turn>{{{"3, 3,5,1 ,6", "2,2,2,2,2"}, DiceCombinationType::Twos}}));
    TestSide side;
    // No box is saved, so the turn index is 0, and roll 2 selects the second entry of that turn.
    side.state.currentRoll = 2;
    EXPECT_EQ(scripted.PickDiceValues(side, RollType::Regular), (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Info,
                       "Scripted Dice Roll is picking dice values for turn 0 and roll 2: 2,2,2,2,2."));
    // Roll 3 lies past the two scripted ones and no finisher is set, so random faces come back
    // with a warning instead of an exception.
    side.state.currentRoll = 3;
    const auto past = scripted.PickDiceValues(side, RollType::Regular);
    EXPECT_EQ(past.size(), 5u);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Scripted Dice Roll has no more turns, turnIndex=0 vs turns.Length=1 and will return "
                       "random dices values."));
}

TEST_F(DiceSourcesTest, EveryDifficultyHasItsAssets) {
    // Starting at 0 requires a first strength of at least 1, and each later difficulty has to be
    // strictly stronger than the one before.
    int previousStrength = 0;
    for (auto difficulty : {BotDifficulty::SuperEasy, BotDifficulty::Easy, BotDifficulty::Normal,
                            BotDifficulty::Hard, BotDifficulty::Hardest}) {
        const auto path = DifficultySO::ResourcePath(difficulty);
        ASSERT_TRUE(path.has_value());
        const auto asset = DifficultySO::Load(*path);
        ASSERT_TRUE(asset->PlayerDiceRoll() && asset->BotDiceRoll() && asset->Bot()) << *path;
        EXPECT_GT(asset->Bot()->Strength(), previousStrength) << *path;
        previousStrength = asset->Bot()->Strength();
    }
    // A difficulty without a bot is reported as an empty path, while a path that names no asset
    // throws.
    EXPECT_FALSE(DifficultySO::ResourcePath(BotDifficulty::NoAI).has_value());
    EXPECT_THROW(DiceRollSO::LoadAsset("Dice/Missing"), Engine::IOException);
}

} // namespace
} // namespace Quorvanel::Zolto
