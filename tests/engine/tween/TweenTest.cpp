/*
 * Runs tweens, sequences and delayed calls on the engine fixture's clock and checks the values
 * they write and the callbacks they raise. Each tween reads and writes a local variable through a
 * getter and a setter, so a test advances time and then looks at that variable. Durations are in
 * seconds, and the checks between steps allow a tolerance because time moves in whole frames. End
 * values are compared after the clock has passed the end, where the tween must have landed on its
 * target.
 */
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

class TweenTest : public Testing::EngineTest {};

TEST_F(TweenTest, FloatTweenReadsStartWhenItStartsAndEndsExactly) {
    float value = 2.0f;
    auto tween = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f);
    tween->SetEase(Ease::Linear);
    value = 4.0f; // read at the first frame, not at creation
    AdvanceSeconds(0.5);
    // Linear from 4 to 10, halfway: 4 + 6 * 0.5 = 7. Had the start been read at creation, the
    // value would be 2 + 8 * 0.5 = 6.
    EXPECT_NEAR(value, 7.0f, 0.01f);
    // This brings the clock to 1.1 s, past the 1 s duration, so the value must stop at 10 and not
    // run beyond it.
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween->IsActive()); // auto-killed
}

TEST_F(TweenTest, EasesHitTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutQuad, Ease::InCubic,
                   Ease::InOutCubic, Ease::OutQuint, Ease::InOutQuint, Ease::InOutExpo, Ease::InBack,
                   Ease::OutBack, Ease::OutBounce, Ease::OutElastic}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-4f) << static_cast<int>(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-4f) << static_cast<int>(e);
    }
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f); // overshoots
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    // OutSine is the sine of a quarter turn scaled by progress: sin(0.5 * 90 degrees) = 0.7071.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutSine, 0.5f), 0.7071f, 1e-3f);
}

TEST_F(TweenTest, DelayLoopsYoyoAndCallbacks) {
    float value = 0.0f;
    int steps = 0, completes = 0, starts = 0;
    auto tween = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.5f);
    // The delay comes once, before the first loop: 0.25 s of waiting and two loops of 0.5 s put
    // the end at 1.25 s.
    tween->SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo);
    tween->OnStart([&] { ++starts; }).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    AdvanceSeconds(0.2);
    EXPECT_EQ(starts, 0);
    AdvanceSeconds(0.55); // 0.5 s into the timeline: end of first loop
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 1.0f, 0.05f);
    // At 1.0 s the timeline stands at 0.75 s, halfway through the second loop, which runs from 1
    // back to 0.
    AdvanceSeconds(0.25);
    EXPECT_NEAR(value, 0.5f, 0.05f); // coming back
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // A step is counted at the end of each loop, completion once after the last one.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalsAndCallbacks) {
    float a = 0.0f, b = 0.0f;
    std::vector<std::string> order;
    auto seq = Tweens::CreateSequence();
    auto ta = Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1.0f);
    auto tb = Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 0.5f);
    ta->SetEase(Ease::Linear);
    tb->SetEase(Ease::Linear);
    // Join starts tb together with ta at 0, so the longer ta sets the length: 1.0 s, then 0.5 s of
    // interval, with the "end" callback at 1.5 s.
    seq->Append(ta).Join(tb).AppendInterval(0.5f).AppendCallback([&] { order.push_back("end"); });
    // The position is absolute, so this callback fires first although it is added last.
    seq->InsertCallback(0.25f, [&] { order.push_back("quarter"); });
    seq->OnComplete([&] { order.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(a, 0.5f, 0.02f);
    // tb lasts 0.5 s and is already at its end, while ta is halfway.
    EXPECT_NEAR(b, 1.0f, 0.001f);
    AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"quarter", "end", "complete"}));
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, DelayedCallFollowsScaledOrUnscaledTime) {
    int scaled = 0, unscaled = 0;
    Tweens::DelayedCall(
        1.0f, [&] { ++scaled; }, false);
    Tweens::DelayedCall(
        1.0f, [&] { ++unscaled; }, true);
    // AdvanceSeconds counts unscaled time. At half speed 1.05 s is 0.525 s of scaled time, too
    // short for the scaled call; after 2.05 s it is 1.025 s and the call fires.
    App().SetTimeScale(0.5f);
    AdvanceSeconds(1.05);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    AdvanceSeconds(1.0);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    float x = 0.0f, y = 0.0f;
    int xDone = 0, yDone = 0;
    // The address of this int is just a key that ties tweens to Kill and IsTweening; its value
    // plays no part.
    int target = 0;
    Tweens::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 5.0f, 1.0f)
        ->SetTarget(&target)
        .OnComplete([&] { ++xDone; });
    AdvanceFrames(2);
    // Kill returns how many tweens it ended. With false the value stays where it was and
    // OnComplete is not raised; with true, below, the value jumps to the end and OnComplete runs.
    EXPECT_EQ(Tweens::Kill(&target, false), 1);
    EXPECT_LT(x, 5.0f);
    EXPECT_EQ(xDone, 0);
    Tweens::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 5.0f, 1.0f)
        ->SetTarget(&target)
        .OnComplete([&] { ++yDone; });
    AdvanceFrames(2);
    EXPECT_EQ(Tweens::Kill(&target, true), 1);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_EQ(yDone, 1);
    EXPECT_FALSE(Tweens::IsTweening(&target));
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
    auto* object = SceneObject::Create("Owner");
    float value = 0.0f;
    bool killed = false;
    auto tween = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    Tweens::Link(*tween, object);
    tween->OnKill([&] { killed = true; });
    AdvanceFrames(2);
    SceneObject::Destroy(object);
    AdvanceFrames(2);
    EXPECT_TRUE(killed);
    // Sampled after the kill, so a tween still writing during the next second would show as a
    // difference.
    const float frozen = value;
    AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(value, frozen);
}

TEST_F(TweenTest, RotationBeyond360GoesThroughWholeTurnsAndFastTakesTheShortWay) {
    glm::vec3 wheel(0.0f), dial(0.0f, 0.0f, 350.0f);
    // FastBeyond360 keeps the whole turns of the target: 720 + 90 ends at 810, not at 90.
    Tweens::ToEuler([&] { return wheel; }, [&](const glm::vec3& v) { wheel = v; }, {0, 0, 720.0f + 90.0f},
                    4.0f, RotateMode::FastBeyond360);
    auto fast =
        Tweens::ToEuler([&] { return dial; }, [&](const glm::vec3& v) { dial = v; }, {0, 0, 10.0f}, 1.0f);
    fast->SetEase(Ease::Linear);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(dial.z, 360.0f, 0.5f); // 350 -> 370 the short way
    // The clock is now at 4.5 s, past both durations. The dial rests at 370, the continued angle,
    // and is not wrapped to 10.
    AdvanceSeconds(4.0);
    EXPECT_FLOAT_EQ(wheel.z, 810.0f);
    EXPECT_NEAR(dial.z, 370.0f, 0.01f);
}

TEST_F(TweenTest, PunchSettlesBackOnStartAndCallbackFailureIsLoggedNotFatal) {
    glm::vec3 scale(1.0f);
    auto punch = Tweens::Punch([&] { return scale; }, [&](const glm::vec3& v) { scale = v; }, glm::vec3(0.1f),
                               0.5f, 1, 0.5f);
    // Two loops of 0.5 s: the check at 0.25 s falls in the middle of the first punch, the one at
    // 1.25 s after both have ended.
    punch->SetLoops(2);
    bool after = false;
    // Both calls are due at the same time, so the second one shows that a throwing callback does
    // not stop the others.
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
    Tweens::DelayedCall(0.1f, [&] { after = true; });
    AdvanceSeconds(0.25);
    EXPECT_GT(scale.x, 1.05f);
    AdvanceSeconds(1.0);
    EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
    EXPECT_TRUE(after);
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, AwaitCompletionCompletesOrCancelsOnKill) {
    float v = 0.0f;
    auto done = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f);
    auto killed = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 5.0f);
    auto doneTask = Tweens::AwaitCompletion(done);
    auto killedTask = Tweens::AwaitCompletion(killed);
    AdvanceSeconds(0.6);
    EXPECT_TRUE(doneTask.IsCompletedSuccessfully());
    // At 0.6 s this 5 s tween is still running, so its task is open until the kill turns it into a
    // cancelled one.
    killed->Kill();
    EXPECT_TRUE(killedTask.IsCanceled());
}

TEST_F(TweenTest, IntegerAndColourLikeVectorTweens) {
    int counter = 0;
    std::vector<int> seen;
    auto t = Tweens::To<int>([&] { return counter; },
                             [&](const int& v) {
                                 counter = v;
                                 seen.push_back(v);
                             },
                             3, 0.3f);
    t->SetEase(Ease::Linear);
    glm::vec4 colour(1, 0, 0, 1);
    Tweens::To<glm::vec4>([&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
                          glm::vec4(0, 0, 1, 1), 0.2f)
        ->SetLoops(2, LoopType::Yoyo);
    // Long enough for both: the counter needs 0.3 s, the colour two loops of 0.2 s.
    AdvanceSeconds(0.5);
    EXPECT_EQ(counter, 3);
    // Rounding to whole numbers may repeat a value but must not step back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_NEAR(colour.x, 1.0f, 1e-4f); // back where it started
}

} // namespace
} // namespace Engine
