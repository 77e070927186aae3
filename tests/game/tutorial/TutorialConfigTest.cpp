/*
 * Covers the tutorial's data rather than its play: the length limit on tracker descriptions, the
 * naming of steps, and the shipped configuration checked against its scripted match. The first two
 * use steps made in memory, while the last loads the real assets and walks through each turn and
 * step.
 */
#include "framework/tools/ResourcesTools.h"
#include "game/rules/GameScenarioSO.h"
#include "game/tutorial/TutorialConfigSO.h"
#include "game/tutorial/TutorialGameScreen.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorvanel::Zolto::Testing {
namespace {

using Engine::LogLevel;

class TutorialConfigTest : public Engine::Testing::EngineTest {};

// Other fields keep their defaults, so the limit of 35 seen below is the default one.
TutorialStep StepWith(std::string description) {
    TutorialStep step;
    step.trackerDescription = std::move(description);
    return step;
}

TEST_F(TutorialConfigTest, ATrackerDescriptionIsCutToItsLimitWithAWarningOnEveryRead) {
    const TutorialStep longStep = StepWith(std::string(40, 'a'));
    EXPECT_EQ(longStep.TrackerDescription(), std::string(35, 'a'));
    // The second read must warn again, which brings the count to 2; a cut text kept from the first
    // read would leave it at 1.
    EXPECT_EQ(longStep.TrackerDescription(), std::string(35, 'a'));
    EXPECT_EQ(CountLogged(LogLevel::Warning), 2u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "The tracker description " + std::string(40, 'a') +
                                              " is too long, it must not exceed 35 characters"));

    const TutorialStep exact = StepWith(std::string(35, 'b'));
    EXPECT_EQ(exact.TrackerDescription(), std::string(35, 'b'));
    EXPECT_EQ(CountLogged(LogLevel::Warning), 2u) << "a description at the limit is used whole, silently";
}

TEST_F(TutorialConfigTest, AStepIsNamedByItsTurnItsIndexAndItsDescription) {
    // Both numbers are used as given, with nothing added: turn 1, index 0 gives "1_0_intro".
    EXPECT_EQ(TutorialConfigSO::StepName(1, 0, StepWith("intro")), "1_0_intro");
    EXPECT_EQ(TutorialConfigSO::StepName(0, 3, StepWith("select")), "0_3_select");
}

// The controller relies on these rules of the shipped steps and their scripted match.
TEST_F(TutorialConfigTest, TheShippedTutorialMeetsTheRulesItsControllerReliesOn) {
    const TutorialConfigSO& config = TutorialConfigSO::Instance();
    const auto scenario =
        Common::ResourcesTools::GetSOInstanceOrThrow<GameScenarioSO>(TutorialGameScreen::SCENARIO_PATH);
    // Without this stop, an empty tutorial would skip the loop and pass its checks unseen.
    ASSERT_FALSE(config.Turn().empty());
    EXPECT_GE(scenario->Turns().size(), config.Turn().size()) << "one scripted turn per tutorial turn";
    EXPECT_GE(config.FirstBoardInteractionTurn(), 0) << "a step opens a box's description";
    for (std::size_t t = 0; t < config.Turn().size(); ++t) {
        const auto& steps = config.Turn()[t].Steps();
        ASSERT_FALSE(steps.empty()) << t;
        int rollsBefore = 0;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const TutorialStep& step = steps[s];
            // Turn and step index label a failure, for example "2_0" for the first step of the
            // third turn.
            const std::string where = std::to_string(t) + "_" + std::to_string(s);
            EXPECT_NE(step.action, WaitActionType::NONE) << where;
            EXPECT_FALSE(step.message.empty() && step.localizationKey.empty()) << where;
            EXPECT_LE(step.trackerDescription.size(), static_cast<std::size_t>(step.maxTrackerCharacters))
                << where;
            if (step.action == WaitActionType::DICE_SELECTION) {
                // Index 0 has to stop the test here, because s is unsigned and s - 1 would wrap
                // round to a huge index.
                ASSERT_GT(s, 0u) << where;
                EXPECT_EQ(steps[s - 1].action, WaitActionType::ROLL) << where;
            }
            if (step.action == WaitActionType::ROLL)
                ++rollsBefore;
        }
        // By now rollsBefore holds all the rolls of the turn: two ROLL steps need at least two
        // scripted entries, and spare entries are allowed.
        EXPECT_LE(rollsBefore, static_cast<int>(scenario->Turns()[t].diceValues.size()))
            << "every roll of turn " << t << " is scripted";
        for (std::size_t r = 0; r < scenario->Turns()[t].diceValues.size(); ++r)
            EXPECT_EQ(scenario->GetDiceValues(static_cast<int>(t), static_cast<int>(r)).size(), 5u);
        EXPECT_NE(scenario->GetCombinationTypeToSelect(static_cast<int>(t)), DiceCombinationType::None);
    }
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
