/*
 * Checks that an animation has one pending wait at a time: further requests during a play join it,
 * and it finishes on MarkCompleted or when the object is destroyed.
 */
#include "game/matchengine/BaseAnimation.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

class BaseAnimationTest : public Engine::Testing::EngineTest {
protected:
    BaseAnimation& Make() {
        object = Engine::SceneObject::Create("Animation");
        return *object->AddComponent<BaseAnimation>();
    }
    Engine::SceneObject* object = nullptr;
};

TEST_F(BaseAnimationTest, ASecondWaitOrAReplayDuringAPlayHandsBackThePendingWaitWithAWarning) {
    BaseAnimation& animation = Make();
    int ends = 0;
    const auto counted = animation.OnAnimationCompleted().Subscribe([&](BaseAnimation&) { ++ends; });
    // This flag decides whether the object is destroyed at the end. The two calls below pass true
    // and are ignored, as the play already has its wait.
    auto wait = animation.WaitAnimation(false);
    auto again = animation.WaitAnimation(true);
    auto replay = animation.ReplayAnimation(true);
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "You're call WaitAnimation twice"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Replay before the end of previous animation"));
    animation.MarkCompleted();
    AdvanceFrames(1);
    EXPECT_TRUE(wait.IsCompleted() && again.IsCompleted() && replay.IsCompleted());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(object->IsDestroying()) << "the first wait's flag holds";

    // Once the first play is over a replay gets a new wait and logs no warning, so the warning
    // count stays at 2.
    auto second = animation.ReplayAnimation(true);
    EXPECT_FALSE(second.IsCompleted()) << "a replay waits for its own end";
    animation.MarkCompleted();
    AdvanceFrames(1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 2u);
}

TEST_F(BaseAnimationTest, DestroyedMidPlayItsWaitCompletes) {
    BaseAnimation& animation = Make();
    auto wait = animation.WaitAnimation(false);
    // Nobody calls MarkCompleted here. Were the wait left open, code awaiting it would hang for
    // good.
    Engine::SceneObject::Destroy(object);
    AdvanceFrames(2);
    EXPECT_TRUE(wait.IsCompleted());
}

} // namespace
} // namespace Quorvanel::Zolto
