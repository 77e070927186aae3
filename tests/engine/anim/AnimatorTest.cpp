/*
 * Checks the animator's state machine, the clip player that can take its place, and the curves
 * both depend on. The fixture builds one controller that goes from Idle to Moving when Target is
 * 1, from Moving to Done when the clip has run, and from any state back to Idle on Go. Tests
 * change parameters or start clips, advance frames so that the update applies them, then read the
 * result from the transforms, the recorded clip events and the log of states entered and left.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Sits on the animated object and keeps each message it gets as text, so that a clip event can be
// compared as "Halfway:mid".
struct Recorder : Component {
    std::vector<std::string> calls;
    bool OnMessage(const std::string& name, const std::any& argument) override {
        std::string text = name;
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // message without a string argument is kept by its name alone.
        if (const auto* s = std::any_cast<std::string>(&argument))
            text += ":" + *s;
        calls.push_back(text);
        return true;
    }
};

// Writes to a log it does not own, which must outlive the controller's use of it. The states share
// one log, so the order of an exit and the next enter can be checked.
struct EnterLog : StateMachineBehaviour {
    std::vector<std::string>* log;
    std::string name;
    EnterLog(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { log->push_back("enter " + name); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { log->push_back("exit " + name); }
};

// At half its length x is 50, the child's scale is 1.5 and the event fires. An empty path means
// the animated object itself, and "Child" the object of that name below it.
std::shared_ptr<AnimationClip> MoveClip(float length) {
    auto clip = std::make_shared<AnimationClip>("Move", length);
    clip->AddCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, length, 100));
    clip->AddCurve("Child", "localScale", AnimationCurve::Linear(0, 1, length, 2));
    clip->AddEvent({length * 0.5f, "Halfway", "mid"});
    return clip;
}

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = SceneObject::Create("Root");
        // The clip's second curve finds its target by this name.
        SceneObject::Create("Child", root);
        recorder = root->AddComponent<Recorder>();
        animator = root->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        // Only Speed is given a default, so reading 1.5 shows that defaults are applied and not
        // just zeroes.
        controller->AddInt("Target").AddTrigger("Go").AddBool("Flag").AddFloat("Speed", 1.5f);
        auto& layer = controller->AddLayer("Base");
        layer.AddState("Idle").behaviours.push_back(std::make_shared<EnterLog>(&log, "Idle"));
        layer.AddState("Moving", MoveClip(1.0f))
            .behaviours.push_back(std::make_shared<EnterLog>(&log, "Moving"));
        layer.AddState("Done").behaviours.push_back(std::make_shared<EnterLog>(&log, "Done"));
        layer.AddTransition("Idle", "Moving")
            .conditions.push_back({AnimatorConditionMode::Equals, "Target", 1});
        // Has no condition: the state is left when its clip has played through.
        layer.AddTransition("Moving", "Done").hasExitTime = true;
        // An empty source name makes this a transition from any state.
        auto& back = layer.AddTransition("", "Idle");
        back.conditions.push_back({AnimatorConditionMode::If, "Go", 0});
        animator->SetController(controller);
    }

    SceneObject* root = nullptr;
    Recorder* recorder = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, ParametersByNameAndHashWithDefaults) {
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    // Set by hash and read by name, then the other way round for the flag, which shows that both
    // reach the same parameter.
    animator->SetInteger(Animator::StringToHash("Target"), 7);
    EXPECT_EQ(animator->GetInteger("Target"), 7);
    animator->SetBool("Flag", true);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Flag")));
    animator->SetTrigger("Go");
    EXPECT_TRUE(animator->GetBool("Go"));
    animator->ResetTrigger("Go");
    EXPECT_FALSE(animator->GetBool("Go"));
    animator->SetFloat("Unknown", 3.0f); // ignored, as the engine does
    // Still the four from the set-up: setting an unknown name does not add one.
    EXPECT_EQ(animator->ParameterCount(), 4);
    EXPECT_EQ(Animator::StringToHash("Target"), Animator::StringToHash(std::string("Target")));
    EXPECT_NE(Animator::StringToHash("Target"), Animator::StringToHash("target"));
}

TEST_F(AnimatorTest, TransitionsClipsEventsAndExitTime) {
    // The first update enters the default state; before it there is no "enter Idle" in the log.
    AdvanceFrames(1);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    animator->SetInteger("Target", 1);
    AdvanceFrames(1);
    EXPECT_EQ(animator->CurrentStateName(0), "Moving");
    AdvanceSeconds(0.5);
    // At 100 units a second, the tolerance of 2.5 is 0.025 s of movement.
    EXPECT_NEAR(root->Transform().LocalPosition().x, 50.0f, 2.5f);
    EXPECT_NEAR(root->FindChild("Child")->Transform().LocalScale().y, 1.5f, 0.05f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Halfway:mid"}));
    // 1.1 s in total, past the end of the 1 s clip.
    AdvanceSeconds(0.6);
    EXPECT_EQ(animator->CurrentStateName(0), "Done");
    // Exactly 100, although the step went past the end: the last value of the clip is applied
    // before the state is left, and Done has no clip to change it.
    EXPECT_FLOAT_EQ(root->Transform().LocalPosition().x, 100.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Moving", "exit Moving",
                                             "enter Done"}));
}

TEST_F(AnimatorTest, AnyStateTriggerIsConsumedAndPlayJumpsWithNormalizedTime) {
    AdvanceFrames(1);
    animator->Play("Moving", 0, 0.75f);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle"); // takes effect at the next update
    AdvanceFrames(1);
    EXPECT_EQ(animator->CurrentStateName(0), "Moving");
    // The clip lasts 1 s, so one frame adds its own length to 0.75; the range of 0.75 to 0.79
    // leaves room for that.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.77f, 0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Moving"));
    animator->SetTrigger("Go");
    AdvanceFrames(1);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    // The transition that used the trigger also cleared it, otherwise the any-state transition
    // could fire again.
    EXPECT_FALSE(animator->GetBool("Go"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Done")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Closed")));
}

TEST_F(AnimatorTest, ClipPlayerEndsOnceAndPausesTheController) {
    auto* player = root->AddComponent<ClipPlayer>();
    AdvanceFrames(1);
    int ends = 0;
    auto state = player->Play(MoveClip(0.5f));
    // Attached after Play has returned, which works because the end is reported by a later update.
    state->onEnd = [&] { ++ends; };
    auto waited = state->WaitEnd();
    // The controller is switched off while the clip plays, so the two do not write the same
    // transform.
    EXPECT_FALSE(animator->Enabled());
    AdvanceSeconds(0.6);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(root->Transform().LocalPosition().x, 100.0f);
    auto replaced = player->Play(MoveClip(1.0f));
    auto replacedWait = replaced->WaitEnd();
    player->Play(MoveClip(1.0f));
    // Starting another clip cancels the wait on the one replaced, so whoever waits is released and
    // can tell this from a normal end.
    EXPECT_TRUE(replacedWait.IsCanceled());
    player->ReturnToController();
    EXPECT_TRUE(animator->Enabled());
}

// A pose rather than a movement: one key and no length, which makes the expected values of a blend
// easy to work out.
std::shared_ptr<AnimationClip> HoldClip(const char* name, float x) {
    auto clip = std::make_shared<AnimationClip>(name, 0.0f);
    clip->AddCurve("", "localPosition.x", AnimationCurve::Constant(0, 0, x));
    return clip;
}

// A cross-fade blends the outgoing clip, still playing, into the incoming one; one that breaks into a
// fade starts from the blend shown. The incoming clip ends once it has faded in.
TEST_F(AnimatorTest, ClipPlayerCrossFadesFromThePoseShown) {
    auto* player = root->AddComponent<ClipPlayer>();
    AdvanceFrames(1);
    SceneObject* child = root->FindChild("Child");
    const auto x = [&] { return root->Transform().LocalPosition().x; };
    player->Play(MoveClip(1.0f)); // x from 0 to 100, the child's scale from 1 to 2, over 1 s
    AdvanceSeconds(0.5);
    ASSERT_NEAR(x(), 50.0f, 2.0f);
    auto hold = player->CrossFade(HoldClip("Hold", -100.0f), 0.5f);
    auto held = hold->WaitEnd();
    EXPECT_NEAR(x(), 50.0f, 2.0f) << "nothing jumps when the fade starts";
    AdvanceSeconds(0.25);
    EXPECT_TRUE(player->IsFading());
    // Halfway through the 0.5 s fade both clips weigh the same. The moving one has gone on to 75,
    // so x is (75 - 100) / 2 = -12.5.
    EXPECT_NEAR(x(), (75.0f - 100.0f) / 2, 3.0f) << "half of the moving clip, half of the held one";
    // The held clip has no curve for the scale, so the blend is between the 1.75 of the moving
    // clip now and the 1.5 at the start of the fade, which gives 1.625.
    EXPECT_NEAR(child->Transform().LocalScale().y, (1.75f + 1.5f) / 2, 0.05f)
        << "a property only the outgoing clip moves blends towards its value when the fade began";
    EXPECT_FALSE(held.IsCompleted()) << "a clip of no length still has to fade in";

    const float shown = x();
    player->CrossFade(HoldClip("Back", 0.0f), 0.5f);
    AdvanceFrames(1);
    EXPECT_NEAR(x(), shown, 1.0f) << "a fade broken into starts from the blend shown";
    // Breaking into the fade also cancels the wait on the clip that was fading in.
    EXPECT_TRUE(held.IsCanceled());
    AdvanceSeconds(0.6);
    EXPECT_FALSE(player->IsFading());
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimatorTest, TransitionsWithADurationBlendTheStates) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Left", HoldClip("Left", 0.0f));
    layer.AddState("Right", HoldClip("Right", 100.0f));
    auto& go = layer.AddTransition("Left", "Right");
    go.conditions.push_back({AnimatorConditionMode::If, "Go", 0});
    go.duration = 0.4f;
    animator->SetController(controller);
    AdvanceFrames(1);
    animator->SetTrigger("Go");
    AdvanceFrames(1);
    EXPECT_EQ(animator->CurrentStateName(0), "Right") << "the destination is current at once";
    EXPECT_TRUE(animator->IsInTransition(0));
    AdvanceSeconds(0.2);
    // Halfway through the 0.4 s transition from 0 to 100. At 250 units a second, the tolerance of
    // 6 is about 0.024 s.
    EXPECT_NEAR(root->Transform().LocalPosition().x, 50.0f, 6.0f);
    AdvanceSeconds(0.25);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(root->Transform().LocalPosition().x, 100.0f);

    // The duration is in seconds here, so after 0.5 s of 1 s x is halfway back from 100 to 0.
    animator->CrossFadeInFixedTime("Left", 1.0f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(root->Transform().LocalPosition().x, 50.0f, 3.0f);
    animator->Play("Right");
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(root->Transform().LocalPosition().x, 100.0f) << "a plain play ends the fade";
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST(AnimationCurveTest, HermiteLinearAndWrapModes) {
    auto linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 5.0f);
    // Outside its keys the curve holds the last value unless a wrap mode says otherwise.
    EXPECT_FLOAT_EQ(linear.Evaluate(5.0f), 10.0f);
    linear.postWrapMode = CurveWrapMode::Loop;
    EXPECT_NEAR(linear.Evaluate(3.0f), 5.0f, 1e-4f);
    linear.postWrapMode = CurveWrapMode::PingPong;
    EXPECT_NEAR(linear.Evaluate(3.0f), 5.0f, 1e-4f);
    // Tells the two wrap modes apart, which 3.0 cannot. Running back from 2, ping-pong reads 3.5
    // as 0.5 and gives 2.5, where a loop would read 1.5 and give 7.5.
    EXPECT_NEAR(linear.Evaluate(3.5f), 2.5f, 1e-4f);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
    // Flat at both ends, the curve is 3t² - 2t³, which is 0.028 at 0.1 and so below the straight
    // line.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

} // namespace
} // namespace Engine
