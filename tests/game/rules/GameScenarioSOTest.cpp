/*
 * Tests a scripted game: turns that each hold their rolls as comma-separated text and the box to
 * choose. One shared two-turn script is read by turn and roll index, read past its end, and sent
 * through JSON and back. The text is stored as written, and reading it as dice ignores the blanks.
 */
#include "game/rules/GameScenarioSO.h"

#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

// The second roll has uneven blanks on purpose, and the turns have two rolls and one, so a mix-up
// of their lengths would show.
GameScenarioSO TwoTurns() {
    return GameScenarioSO({Turn{{"3,3,5,1,6", " 2 , 2,2 ,4,  6 "}, DiceCombinationType::Twos},
                           Turn{{"1,2,3,4,5"}, DiceCombinationType::LargeStraight}});
}

TEST(GameScenarioSOTest, ParsesRollsIgnoringBlanks) {
    const auto scenario = TwoTurns();
    EXPECT_EQ(scenario.GetDiceValues(0, 0), (std::vector<int>{3, 3, 5, 1, 6}));
    EXPECT_EQ(scenario.GetDiceValues(0, 1), (std::vector<int>{2, 2, 2, 4, 6}));
    EXPECT_EQ(scenario.GetCombinationTypeToSelect(1), DiceCombinationType::LargeStraight);
}

TEST(GameScenarioSOTest, FailsPastTheScript) {
    const auto scenario = TwoTurns();
    struct Case {
        int turn;
        int roll;
        const char* message;
    };
    // Both cases use the first index past the end: turn 2 of two turns, and roll 1 of a turn with
    // one roll.
    for (const auto& c : {Case{2, 0, "Bot has no more turns, turnIndex=2 vs turns.Length=2"},
                          Case{1, 1, "Bot has no more rolls, rollIndex=1 vs turn.diceValues.Length=1"}}) {
        try {
            scenario.GetDiceValues(c.turn, c.roll);
            FAIL() << "no failure for turn " << c.turn << " roll " << c.roll;
        } catch (const Engine::Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(GameScenarioSO({Turn{{"1,x,3,4,5"}, DiceCombinationType::Chance}}).GetDiceValues(0, 0),
                 Engine::FormatException);
}

TEST(GameScenarioSOTest, JsonKeepsTheTurnsUnderTheirKeys) {
    // The ordered JSON type keeps keys in insertion order, so the text can be compared as a whole.
    // The blanks stay in the roll strings, and the boxes are written as numbers.
    const nlohmann::ordered_json json = TwoTurns();
    EXPECT_EQ(
        json.dump(),
        R"({"_turns":[{"diceValues":["3,3,5,1,6"," 2 , 2,2 ,4,  6 "],"combinationType":2},{"diceValues":["1,2,3,4,5"],"combinationType":11}]})");
    const auto back = json.get<GameScenarioSO>();
    EXPECT_EQ(back.GetDiceValues(1, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(back.GetCombinationTypeToSelect(0), DiceCombinationType::Twos);
}

} // namespace
} // namespace Quorvanel::Zolto
