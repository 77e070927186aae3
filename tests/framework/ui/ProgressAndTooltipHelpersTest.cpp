/*
 * Checks small UI helpers: the row of progress checkboxes and its transitions, tooltip animations,
 * anchors that copy a pivot, the measuring of text, and routines tied to an object. The fixture
 * registers a checkbox template with named clips and makes a row whose handler creates checkboxes
 * from it. Tests then change a helper, move the clock and compare states, clip names or
 * rectangles. Clip lengths and the time advanced belong together, so changing one means checking
 * the other.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/core/TaskUtils.h"
#include "engine/ui/Text.h"
#include "framework/ui/AwaitableRoutineExecutor.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "framework/ui/RichTextTools.h"
#include "framework/ui/SetAnchorPointFromPivotOfTarget.h"
#include "framework/ui/TooltipAnimations.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Common::Testing {
namespace {

using Engine::UIFactory;
using State = ProgressCheckbox::State;

// Makes a clip that has just a name and a length. The name lets a test tell which clip is playing,
// and the length decides when a transition ends.
Engine::AnimationClipPtr Clip(const std::string& name, float length = 0.5f) {
    return std::make_shared<Engine::AnimationClip>(name, length);
}

class ProgressAndTooltipHelpersTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The five clips have different names, so PlayedClip can tell a steady state from a
        // transition.
        Engine::Resources::RegisterTemplate("TestCheckbox", [](Engine::SceneObject* parent) {
            auto* object = UIFactory::CreateObject("Checkbox", parent);
            auto* checkbox = object->AddComponent<ProgressCheckbox>();
            checkbox->unavailableState = Clip("unavailable");
            checkbox->currentState = Clip("current");
            checkbox->successfullyCompleted = Clip("done");
            checkbox->unavailableBecomesCurrentTransition = Clip("toCurrent");
            checkbox->currentBecomesSuccessfullyCompletedTransition = Clip("toDone");
            return object;
        });
        auto* row = UIFactory::CreateObject("Row", &UIManager::Root()->Owner());
        handler = row->AddComponent<ProgressCheckboxesHandler>();
        // The handler creates its checkboxes from this template, so it is set before any test asks
        // for an amount.
        handler->progressCheckboxTemplate = std::make_shared<ObjectTemplate>("TestCheckbox");
    }

    // The states in creation order.
    std::vector<State> CreatedStates() const {
        std::vector<State> states;
        // Reads the row's children directly and not through the handler's index, so the result
        // shows the order on screen. Each child must have a ProgressCheckbox, since the component
        // is used without a check.
        for (auto* child : handler->Owner().Children())
            states.push_back(child->GetComponent<ProgressCheckbox>()->TargetedState());
        return states;
    }
    static std::string PlayedClip(ProgressCheckbox& checkbox) {
        auto state = checkbox.Owner().GetComponent<Engine::ClipPlayer>()->CurrentState();
        // A player without a current state gives an empty name.
        return state ? state->Clip()->Name() : "";
    }

    ProgressCheckboxesHandler* handler = nullptr;
};

TEST_F(ProgressAndTooltipHelpersTest, CheckboxRowShowsDoneCurrentThenUnavailableInEitherOrder) {
    // With 5 checkboxes and 2 completed, indexes 0 and 1 are done, index 2 is the current one and
    // 3 and 4 are unavailable.
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(5, 2, false);
    const std::vector<State> forward{State::SuccessfullyCompleted, State::SuccessfullyCompleted,
                                     State::Current, State::Unavailable, State::Unavailable};
    EXPECT_EQ(CreatedStates(), forward);
    EXPECT_EQ(PlayedClip((*handler)[2]), "current");
    Engine::SceneObject* first = &(*handler)[0].Owner();
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(5, 2, true);
    // In reverse order the children read unavailable, unavailable, current, done, done. The
    // handler's index still counts from the completed end, so index 4 is now child 0, the object
    // that had index 0 before.
    EXPECT_EQ(CreatedStates(), std::vector<State>(forward.rbegin(), forward.rend()));
    EXPECT_EQ(&(*handler)[4].Owner(), first); // same checkboxes, states reapplied
}

TEST_F(ProgressAndTooltipHelpersTest, CheckboxRowEdgeAmountsAndRebuild) {
    // When all 3 of 3 are completed, no checkbox is left to be the current one.
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(3, 3, false);
    EXPECT_EQ(CreatedStates(), std::vector<State>(3, State::SuccessfullyCompleted));
    // The stray child has no ProgressCheckbox. Going from 3 to 2 rebuilds the row, and the two
    // states read from its children show that the stray and the old checkboxes are gone.
    UIFactory::CreateObject("Stray", &handler->Owner());
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(2, 0, false);
    EXPECT_EQ(CreatedStates(), (std::vector<State>{State::Current, State::Unavailable}));
}

TEST_F(ProgressAndTooltipHelpersTest, OutOfRangeIndexRaisesItsMessageAndTryGetAnswersFalse) {
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(2, 0, false);
    // With two checkboxes the valid indexes are 0 and 1, so -1 and 2 are the nearest values
    // outside on either side.
    for (int index : {-1, 2}) {
        try {
            (void)(*handler)[index];
            // ADD_FAILURE records the failure without leaving the test, so the second index is
            // still tried.
            ADD_FAILURE() << "no error for " << index;
        } catch (const Engine::ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), ProgressCheckboxesHandler::OUT_OF_RANGE_MESSAGE);
        }
        ProgressCheckbox* checkbox = nullptr;
        EXPECT_FALSE(handler->TryGetCheckboxAt(index, checkbox));
        EXPECT_EQ(checkbox, nullptr);
    }
    ProgressCheckbox* checkbox = nullptr;
    EXPECT_TRUE(handler->TryGetCheckboxAt(1, checkbox));
}

TEST_F(ProgressAndTooltipHelpersTest, CheckboxTransitionCompletesAtItsClipEnd) {
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(1, 1, false);
    ProgressCheckbox& checkbox = (*handler)[0];
    // An amount of 1 with 1 completed starts the checkbox as done, so it is set back to the state
    // the transition starts from.
    checkbox.SetState(State::Unavailable);
    const auto transition = checkbox.PlayUnavailableBecomesCurrentTransition();
    // The target changes when the transition starts, before its clip has played.
    EXPECT_EQ(checkbox.TargetedState(), State::Current);
    // The clip lasts 0.5 s: after 0.3 s it is still playing, after 0.6 s it has ended.
    AdvanceSeconds(0.3);
    EXPECT_FALSE(transition.IsCompleted());
    AdvanceSeconds(0.3);
    EXPECT_TRUE(transition.IsCompleted());
    EXPECT_EQ(PlayedClip(checkbox), "toCurrent"); // the steady clip is not played afterwards
    // 7 is outside the enum. SetState logs an exception instead of throwing one, and the value is
    // still stored as the target.
    checkbox.SetState(static_cast<State>(7));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "7 is not handled"));
    EXPECT_EQ(static_cast<int>(checkbox.TargetedState()), 7);
}

TEST_F(ProgressAndTooltipHelpersTest, CheckboxTransitionOfADestroyedCheckboxStillCompletes) {
    handler->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(1, 0, false);
    const auto transition = (*handler)[0].PlayCurrentBecomesSuccessfullyCompletedTransition();
    // Destroying the row takes the checkbox with it in the middle of its 0.5 s clip. The task has
    // to end normally, or a caller awaiting the transition would wait forever.
    Engine::SceneObject::Destroy(&handler->Owner());
    AdvanceFrames(2);
    EXPECT_TRUE(transition.IsCompleted());
    EXPECT_NO_THROW(transition.Result());
}

TEST_F(ProgressAndTooltipHelpersTest, TooltipHidesWhenCreatedAndAfterItsClosingClip) {
    auto* object = UIFactory::CreateObject("Tooltip", &UIManager::Root()->Owner());
    auto* tooltip = object->AddComponent<TooltipAnimations>();
    tooltip->openingTransition = Clip("open", 0.2f);
    tooltip->closingTransition = Clip("close", 0.2f);
    // Adding the component is enough to hide the object; neither Open nor Close has been called
    // yet.
    EXPECT_FALSE(object->ActiveSelf());
    tooltip->Open();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(tooltip->TargetedState(), TooltipAnimations::State::Opened);
    // No time passes between Open and Close, so closing also works while the opening clip has
    // barely begun.
    tooltip->Close();
    EXPECT_EQ(tooltip->TargetedState(), TooltipAnimations::State::Closed);
    // The target is Closed at once, but the object stays active until the 0.2 s closing clip has
    // played; 0.3 s covers it.
    EXPECT_TRUE(object->ActiveSelf());
    AdvanceSeconds(0.3);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ProgressAndTooltipHelpersTest, AnchorsFollowTheTargetPivot) {
    auto* parent = UIFactory::CreateObject("Parent", &UIManager::Root()->Owner());
    parent->GetComponent<Engine::RectTransform>()->SetPivot({0.2f, 0.9f});
    auto* child = UIFactory::CreateObject("Pinned", parent);
    auto* pin = child->AddComponent<SetAnchorPointFromPivotOfTarget>();
    auto* rect = child->GetComponent<Engine::RectTransform>();
    // No target has been set, so the pivot of the parent is used. Both anchors get the same value,
    // which makes them a single point.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.2f, 0.9f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0.2f, 0.9f));
    auto* other = UIFactory::CreateObject("Other", &UIManager::Root()->Owner());
    other->GetComponent<Engine::RectTransform>()->SetPivot({1, 0});
    pin->SetTarget(other->GetComponent<Engine::RectTransform>());
    // SetTarget applies the new pivot at once, without a frame in between.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(1, 0));
    other->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    // A later change of the target's pivot is picked up by the frame update.
    AdvanceFrames(1);
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0.5f, 0.5f));
}

TEST_F(ProgressAndTooltipHelpersTest, RectForTextFollowsAlignmentAndKeepsTheText) {
    auto* holder = UIFactory::CreateObject("Holder", &UIManager::Root()->Owner());
    // The holder is 400 wide and centred on 0, so it reaches from -200 to 200. The expected edges
    // below come from these numbers.
    UIFactory::PlaceCentered(holder, {0, 0}, {400, 60});
    auto* label = UIFactory::AddText(holder, "Label", "kept", 30, Engine::Color::White(),
                                     Engine::TextAnchor::MiddleRight);
    const Engine::UIRect right = RichTextTools::GetRectForText(*label, "Hello");
    // The label is measured with another string, and its own text must be unchanged afterwards.
    EXPECT_EQ(label->GetText(), "kept");
    EXPECT_GT(right.width, 0.0f);
    // Right-aligned text ends at the right edge, 200; left-aligned text starts at -200; centred
    // text has its middle at 0.
    EXPECT_FLOAT_EQ(right.xMax(), 200.0f);
    label->alignment = Engine::TextAnchor::UpperLeft;
    EXPECT_FLOAT_EQ(RichTextTools::GetRectForText(*label, "Hello").xMin(), -200.0f);
    label->alignment = Engine::TextAnchor::LowerCenter;
    EXPECT_FLOAT_EQ(RichTextTools::GetRectForText(*label, "Hello").center().x, 0.0f);
}

TEST_F(ProgressAndTooltipHelpersTest, RoutineTaskEndsTrueOrCancelledWhenTheExecutorStops) {
    auto* object = UIFactory::CreateObject("Runner", &UIManager::Root()->Owner());
    AwaitableRoutineExecutor* executor = AwaitableRoutineExecutor::Get(*object);
    // A second Get on the same object returns the executor that is already there, so routines
    // started by different callers share one component.
    EXPECT_EQ(executor, AwaitableRoutineExecutor::Get(*object));
    auto frames = [](int count) {
        return [count](Engine::CancellationToken token) -> Engine::Task<void> {
            // The token goes into the delay, so that stopping the executor can end the wait before
            // its frames have passed.
            co_await Engine::DelayFrames(count, token);
        };
    };
    const auto quick = executor->StartRoutineAndWaitEnd(frames(2));
    const auto slow = executor->StartRoutineAndWaitEnd(frames(100));
    EXPECT_TRUE(RunToCompletion(quick));
    EXPECT_EQ(executor->RunningCount(), 1u);
    // Disabling the executor cancels the slow routine at once: no frame runs before the checks.
    // Its task ends cancelled and it leaves the running count.
    executor->SetEnabled(false);
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_THROW(slow.Result(), Engine::OperationCanceledException);
    EXPECT_EQ(executor->RunningCount(), 0u);
}

} // namespace
} // namespace Quorvanel::Common::Testing
