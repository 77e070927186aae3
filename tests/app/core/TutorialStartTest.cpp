/*
 * Starts the app as a new player and plays the scripted tutorial match by clicking paths in the UI
 * tree, checking what each step asks for, shows and logs. The fixture runs the start-up, finds the
 * tutorial screen and goes past the consent block before a test taps anything. Each test then
 * alternates between waiting for the action that the controller asks for, with the dice at rest,
 * and tapping the matching control. A recording analytics service is current from the set-up on,
 * so the steps completed can be read back in order. One test leaves by the skip button, one
 * follows the hints, and one plays to the end and on into a second match.
 */
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/RollButton.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialGameScreen.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/match/BestOpenBox.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;
using Action = WaitActionType;

constexpr const char* SCREEN = "UIManager/TutorialGameScreen";

std::string At(const std::string& path) { return std::string(SCREEN) + "/" + path; }
// The name is the row's object name after its prefix, spaces and full stops included: "Full house"
// gives "UIManager/TutorialGameScreen/Scorecard/RowFull house".
std::string Row(const std::string& name) { return At("Scorecard/Row" + name); }
std::string Die(int index) { return At("PlayerDice/Die" + std::to_string(index)); }

// A new player's start-up, which opens the tutorial match, played by taps as the steps ask.
class TutorialStartTest : public FirstScreenTest {
protected:
    // Overrides the base fixture's choice of player, so the start-up leads to the tutorial instead
    // of the home screen.
    bool StartsAsNewPlayer() const override { return true; }

    void SetUp() override {
        FirstScreenTest::SetUp();
        // Installed before any test starts the app, so that the events of the very first step are
        // recorded too.
        Platform::AnalyticsService::SetCurrent(analytics);
    }
    void TearDown() override {
        // The current service is static and would go on holding this test's recorder after the
        // fixture is gone. It is cleared before the base tears down, the reverse of the set-up
        // order.
        Platform::AnalyticsService::SetCurrent(nullptr);
        FirstScreenTest::TearDown();
    }

    // Returns null when the screen does not appear within the limit, so callers assert on the
    // result before they tap. A result that is not null says that the screen was found; the wait
    // for Opened after it does not change what is returned.
    TutorialGameScreen* StartTutorial() {
        RunToCompletion(Starter::Run({}), 120);
        TutorialGameScreen* screen = nullptr;
        App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5);
        if (screen != nullptr)
            App().RunUntil([&] { return screen->CurrentState() == Common::UIState::Opened; }, 5);
        // Goes 0.1 s beyond the controller's own constant, so the first tap falls after the block
        // even if that constant changes.
        AdvanceSeconds(TutorialController::CONSENT_BLOCK_SECONDS + 0.1);
        return screen;
    }

    // Looked up by path on each call, so no test holds a controller across a change of screen. The
    // tutorial screen must exist, since the result is dereferenced.
    TutorialController& Tutorial() { return *Driver::Get(At("Tutorial")).GetComponent<TutorialController>(); }
    PlayerController& Me() {
        return *Driver::Get(At("GameController/Player")).GetComponent<PlayerController>();
    }

    // True once the tutorial waits for this action and no die is rolling or moving. The action
    // alone is not enough: a step can begin while the dice of the last roll are still on their
    // way, and a tap would then meet a board that is not at rest. Returns false when the limit
    // runs out.
    bool WaitFor(Action action) {
        return App().RunUntil(
            [&] {
                auto& me = Me();
                return Tutorial().CurrentWaitedAction() == action && !me.IsRolling() && !me.IsAnyRolling() &&
                       !me.IsMovingDice();
            },
            20);
    }
    // Waits twice, because the step may ask for a roll before the button accepts one: first for
    // the ROLL action, then for the button to be interactable. Only then does it click. Either
    // wait running out gives false, so one assertion covers the whole step.
    bool RollWhenAsked() {
        if (!WaitFor(Action::ROLL) ||
            !App().RunUntil(
                [&] { return Driver::Get(At("RollButton")).GetComponent<Engine::Button>()->Interactable(); },
                20))
            return false;
        return Driver::Click(At("RollButton"));
    }
    std::string Dialogue() { return Driver::TextOf("UIManager/TutorialDialoguePopup/Bubble/Dialogue"); }

    // Collects the step names from events of one kind, in the order logged and with repeats kept,
    // so front and back are the first and last steps reported.
    std::vector<std::string> StepNames(const std::string& event) const {
        std::vector<std::string> names;
        for (const auto& logged : analytics->events) {
            if (logged.name != event)
                continue;
            for (const auto& [key, value] : logged.parameters) {
                // The type is checked before the value is taken, since std::get throws when the
                // variant holds another alternative.
                if (key == "tutorial_step" && std::holds_alternative<std::string>(value))
                    names.push_back(std::get<std::string>(value));
            }
        }
        return names;
    }

    // One ordinary turn by touches: a roll, then the open row offering most.
    bool PlayTurnByTouch() {
        PlayerController& me = Me();
        auto* roll = Driver::Get(At("RollButton")).GetComponent<Engine::Button>();
        // The roll count of 0 marks a fresh turn. After a first roll the button can become
        // interactable again for the second, and without this test that state could pass for the
        // start of the next turn.
        if (!App().RunUntil(
                [&] {
                    return me.IsMyTurn() && roll->Interactable() && !me.IsRolling() && !me.IsAnyRolling() &&
                           !me.IsMovingDice() && me.GetCurrentRoll() == 0;
                },
                60))
            return false;
        if (!Driver::Click(At("RollButton")))
            return false;
        // HasRolled is needed beside the two rolling checks: just after the click the dice may not
        // have started yet, and "not rolling" alone would then hold at once.
        if (!App().RunUntil([&] { return me.HasRolled() && !me.IsRolling() && !me.IsAnyRolling(); }, 10)) {
            return false;
        }
        // Chosen only now, since the best row depends on the values the dice came to rest on.
        const DiceCombinationType best = ZoltoTest::BestOpenBox(me);
        // Finds the row by its combination type, as the choice is an enum value and not a row
        // name. If no row carries it, nothing is clicked and the turn counts as failed.
        for (auto* row : Driver::Get(At("Scorecard")).GetComponentsInChildren<CombinationBox>()) {
            if (row->GetCombinationType() == best)
                return Driver::Click(*row->Owner().FindChild("PlayerCell"));
        }
        return false;
    }

    // GoogleTest builds a new fixture object for each test, so each test starts with an empty
    // record.
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

// Traces the hand hint across two steps and then the way out by the skip button: gift, choice of
// skin, ordinary match.
TEST_F(TutorialStartTest, HandsWaitThreeSecondsTheSkipButtonLeavesForAnOrdinaryMatchAfterTheGift) {
    OfflineAssets offline;
    ASSERT_NE(StartTutorial(), nullptr);
    ASSERT_TRUE(WaitFor(Action::CLICK_NEXT));
    EXPECT_FALSE(Driver::IsActive(At("SkipTutoButton"))) << "no skip in the first turn";
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    ASSERT_TRUE(WaitFor(Action::ROLL));
    // Half a second short of the three, so the hand must not be there yet and the roll below is
    // made in time.
    AdvanceSeconds(2.5);
    EXPECT_FALSE(Driver::Exists(std::string("UIManager/") + TutorialController::HAND_NAME));
    ASSERT_TRUE(Driver::Click(At("RollButton")));
    ASSERT_TRUE(WaitFor(Action::DICE_SELECTION));
    EXPECT_FALSE(Driver::Exists(std::string("UIManager/") + TutorialController::HAND_NAME))
        << "a player who acts within 3 s sees no hand";
    // Counted from the selection step, 3.2 s passes the three-second wait with a small margin.
    AdvanceSeconds(3.2);
    int hands = 0;
    // Exists could only tell that some hand is there, so every descendant is compared by name and
    // each match adds 1 to the count.
    for (auto* hand : Driver::Get("UIManager").GetComponentsInChildren<Engine::RectTransform>())
        hands += hand->Owner().Name() == TutorialController::HAND_NAME;
    EXPECT_EQ(hands, 3) << "one hand per die to keep";

    // Play on to the second turn, where the skip button shows as a hole of the input overlay.
    for (int die : {1, 2, 4})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(WaitFor(Action::COMBINATION_VALIDATION));
    ASSERT_TRUE(Driver::Click(Row("Zolto") + "/PlayerCell"));
    ASSERT_TRUE(WaitFor(Action::BOARD_INTERACTION));
    // Turns count from 0, so 1 is the second turn.
    EXPECT_EQ(Tutorial().CurrentTurnIndex(), 1);
    ASSERT_TRUE(Driver::IsActive(At("SkipTutoButton")));
    AdvanceSeconds(0.5);
    ASSERT_TRUE(Driver::Click(At("SkipTutoButton")));
    // The click itself completes the tutorial; the gift that follows does not have to be confirmed
    // first.
    EXPECT_TRUE(UserDatas::TutorialIsCompleted());
    EXPECT_EQ(StepNames("tutorial_step_complete").back(), TutorialConfigSO::SKIP_STEP_NAME);
    const std::string confirm = "UIManager/TutorialCompletedOfferPopup/Card/CloseButton";
    ASSERT_TRUE(App().RunUntil([&] { return Driver::IsActive(confirm); }, 5)) << "the gift comes first";
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/TutorialCompletedOfferPopup/Card/DiceSkins/DiceSkin3"));
    // The expected text is fetched by its key, so the check does not depend on the wording of the
    // description.
    EXPECT_EQ(Driver::TextOf("UIManager/TutorialCompletedOfferPopup/Card/Description"),
              Common::LocalizationConfigManager::Instance().GetLocalizedValue(
                  "EndTutorialPopUpDice3Description", ""));
    ASSERT_TRUE(Driver::Click(confirm));
    GameScreen* game = nullptr;
    ASSERT_TRUE(App().RunUntil([&] { return Common::UIManager::TryGetScreen(game); }, 10))
        << "then an ordinary match";
    EXPECT_NE(game->Controller()->opponent, nullptr);
    // The third skin, tapped above, is the one equipped. A player with no skin set would read as
    // an empty string and fail here.
    EXPECT_EQ(ZoltoServer::GetLocalUser().diceSkinID.value_or(""), "diceSkin_gold");
}

TEST_F(TutorialStartTest, TheControlEachStepWaitsForPlaysItsHintUntilItIsUsed) {
    OfflineAssets offline;
    ASSERT_NE(StartTutorial(), nullptr);
    // Takes a path below the tutorial screen and adds the prefix itself, so the output of Row,
    // which already has it, must not be passed in.
    auto hinted = [](const std::string& path) {
        return Driver::Get(At(path)).GetComponent<Engine::Animator>()->GetBool("PlayHintAnimation");
    };
    // The roll button and the dice show their hint as a state of their own component, unlike the
    // controls read through the animator flag.
    auto rollState = [] { return Driver::Get(At("RollButton")).GetComponent<RollButton>()->CurrentState(); };
    auto dieState = [](int die) { return Driver::Get(Die(die)).GetComponent<DieLocker>()->CurrentState(); };

    ASSERT_TRUE(WaitFor(Action::CLICK_NEXT));
    EXPECT_TRUE(hinted("NextButton"));
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    EXPECT_FALSE(hinted("NextButton"));

    ASSERT_TRUE(WaitFor(Action::ROLL));
    AdvanceSeconds(1);
    EXPECT_EQ(rollState(), RollButtonState::Hint);
    ASSERT_TRUE(RollWhenAsked());
    EXPECT_NE(rollState(), RollButtonState::Hint);

    ASSERT_TRUE(WaitFor(Action::DICE_SELECTION));
    // Compares two booleans, so it checks both ways: dice 1, 2 and 4 must hint, and dice 0 and 3
    // must not.
    for (int die = 0; die < 5; ++die)
        EXPECT_EQ(dieState(die) == DiceButtonState::Hint, die == 1 || die == 2 || die == 4) << die;
    ASSERT_TRUE(Driver::Click(Die(1)));
    EXPECT_NE(dieState(1), DiceButtonState::Hint) << "a die locked leaves its hint";
    EXPECT_EQ(dieState(2), DiceButtonState::Hint);
    for (int die : {2, 4})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(RollWhenAsked());
    // Steps 3 and 4 both wait for ROLL, so the action alone cannot tell the new step from the one
    // just used. In this turn the steps are next (0), roll (1), selection (2), roll (3) and roll
    // (4).
    ASSERT_TRUE(App().RunUntil([&] { return Tutorial().CurrentStepIndex() == 4; }, 10));
    ASSERT_TRUE(WaitFor(Action::ROLL));
    AdvanceSeconds(1);
    EXPECT_EQ(rollState(), RollButtonState::Hint) << "the second of two roll steps in a row hints too";
    ASSERT_TRUE(RollWhenAsked());

    ASSERT_TRUE(WaitFor(Action::COMBINATION_VALIDATION));
    EXPECT_TRUE(hinted("Scorecard/RowZolto/PlayerCell"));
    EXPECT_FALSE(hinted("Scorecard/RowChance/PlayerCell"));
    ASSERT_TRUE(Driver::Click(Row("Zolto") + "/PlayerCell"));
    EXPECT_FALSE(hinted("Scorecard/RowZolto/PlayerCell"));

    ASSERT_TRUE(WaitFor(Action::BOARD_INTERACTION));
    EXPECT_TRUE(hinted("Scorecard/RowFull house"));
    // The tap goes to the name of the row, which opens its description; the PlayerCell of the same
    // row is what scores it.
    ASSERT_TRUE(Driver::Click(Row("Full house") + "/Name"));
    EXPECT_FALSE(hinted("Scorecard/RowFull house"));
}

TEST_F(TutorialStartTest, ANewPlayerPlaysTheTutorialByTapsPicksADiceSkinAndPlaysASecondMatch) {
    OfflineAssets offline;
    ASSERT_NE(StartTutorial(), nullptr) << "a new player starts on the tutorial match";
    EXPECT_FALSE(Driver::Exists("UIManager/GameScreen/OpponentHeader"));

    // Turn 0: next, roll, keep the three fives, roll twice to five of a kind, score it.
    ASSERT_TRUE(WaitFor(Action::CLICK_NEXT));
    EXPECT_NE(Dialogue().find("Welcome"), std::string::npos);
    EXPECT_FALSE(Driver::IsActive(At("RollButton")));
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(WaitFor(Action::DICE_SELECTION));
    EXPECT_EQ(Tutorial().DiceToSelect(), (std::vector<int>{1, 2, 4}));
    ASSERT_TRUE(Driver::Click(Die(0))) << "a die the step does not ask for is behind the overlay";
    // The click above reports success although the overlay is in the way, so the lock state is
    // what shows that the tap did not reach the die.
    EXPECT_FALSE(Me().GetDice(0)->IsLocked());
    for (int die : {1, 2, 4})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(RollWhenAsked()) << "the dice kept are all the next roll keeps: no selection step";
    ASSERT_TRUE(WaitFor(Action::COMBINATION_VALIDATION));
    for (int die = 0; die < 5; ++die)
        EXPECT_EQ(Me().GetDice(die)->Value(), 5);
    ASSERT_TRUE(Driver::Click(Row("Zolto") + "/PlayerCell"));

    // Turn 1: open then close the description of a box, roll a full house, score it.
    ASSERT_TRUE(WaitFor(Action::BOARD_INTERACTION));
    EXPECT_TRUE(Driver::IsActive(At("SkipTutoButton"))) << "the skip button shows from the second turn";
    ASSERT_TRUE(Driver::Click(Row("Full house") + "/Name"));
    ASSERT_TRUE(App().RunUntil([&] { return Tutorial().CurrentStepIndex() == 1; }, 5));
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/CombinationDescriptionPopup"); }, 5));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/CombinationDescriptionPopup"));
    AdvanceSeconds(1); // the description closes
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(WaitFor(Action::COMBINATION_VALIDATION));
    ASSERT_TRUE(Driver::Click(Row("Full house") + "/PlayerCell"));

    // Turn 2: keep 1-2-3-4, roll the last die, score the straight, then the goodbye.
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(WaitFor(Action::DICE_SELECTION));
    for (int die : {0, 1, 2, 3})
        ASSERT_TRUE(Driver::Click(Die(die)));
    ASSERT_TRUE(RollWhenAsked());
    ASSERT_TRUE(WaitFor(Action::COMBINATION_VALIDATION));
    ASSERT_TRUE(Driver::Click(Row("Lg. straight") + "/PlayerCell"));
    ASSERT_TRUE(WaitFor(Action::CLICK_NEXT));
    ASSERT_TRUE(Driver::Click(At("NextButton")));
    ASSERT_TRUE(App().RunUntil([] { return UserDatas::TutorialIsCompleted(); }, 5));
    // Five of a kind gives 50, the full house 25 and the large straight 40, 115 in all after three
    // turns.
    EXPECT_EQ(Me().GetState().score(), 50 + 25 + 40);
    const auto completed = StepNames("tutorial_step_complete");
    // Turn 2 alone took five steps (roll, selection, roll, validation, next), numbered 0 to 4,
    // which is why the last name begins with 2_4.
    ASSERT_EQ(completed.size(), 15u);
    EXPECT_EQ(completed.front(), "0_0_intro");
    EXPECT_EQ(completed.back(), "2_4_goodbye");

    // The rest of the match is ordinary, by touches; its end offers the gift, then a second match.
    AdvanceSeconds(1); // the dialogue closes
    // Turns 0 to 2 were the scripted ones, so ten remain of the thirteen.
    for (int turn = 3; turn < 13; ++turn)
        ASSERT_TRUE(PlayTurnByTouch()) << turn;
    const std::string confirm = "UIManager/TutorialCompletedOfferPopup/Card/CloseButton";
    // Looks every half second, for at most 120 × 0.5 = 60 s. Celebrations and the end popup can
    // come up before the gift, so each pass clears them and the loop stops as soon as the gift can
    // be confirmed.
    for (int wait = 0; wait < 120 && !Driver::IsActive(confirm); ++wait) {
        AdvanceSeconds(0.5);
        DismissCelebration();
        if (Driver::IsActive(EndPopupPath() + "/Continue"))
            Driver::Click(EndPopupPath() + "/Continue");
    }
    ASSERT_TRUE(Driver::IsActive(confirm)) << "the tutorial match ends with the dice-skin gift";
    EXPECT_TRUE(UserDatas::TutorialCompletedOfferAlreadyOpened());
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(confirm));
    GameScreen* second = nullptr;
    ASSERT_TRUE(App().RunUntil([&] { return Common::UIManager::TryGetScreen(second); }, 20))
        << "after the tutorial, a real second match";
    EXPECT_NE(second->Controller()->opponent, nullptr);
    EXPECT_EQ(ZoltoServer::GetLocalUser().diceSkinID.value_or(""), "diceSkin_ruby")
        << "confirming without touching a skin equips the first";
}

} // namespace
} // namespace Quorvanel::Zolto
