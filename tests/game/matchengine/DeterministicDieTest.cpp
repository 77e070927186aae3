/*
 * Throws a die whose result is chosen in advance and checks the motion around it: size, duration,
 * final orientation, locking and the idle hover. MakeDie builds the die inside a slot and counts
 * its begin and end notifications, which the tests read to tell a real throw from a replay. Time
 * moves only when a test advances the app.
 */
#include "game/matchengine/DeterministicDie.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvanel::Zolto {
namespace {

class DeterministicDieTest : public Engine::Testing::EngineTest {
protected:
    DeterministicDie& MakeDie() {
        Engine::SceneObject* slot = Engine::UIFactory::CreateObject("Slot");
        Engine::SceneObject* object = Engine::UIFactory::CreateObject("Dice", slot);
        // A width of 151 units gives the scale of 100 that the first test expects.
        object->GetComponent<Engine::RectTransform>()->SetSizeDelta({151, 151});
        auto* die = object->AddComponent<DeterministicDie>();
        subscriptions.push_back(die->OnRollBegin().Subscribe([this](DeterministicDie&) { ++begins; }));
        subscriptions.push_back(die->OnRollEnd().Subscribe([this](DeterministicDie&) { ++ends; }));
        return *die;
    }

    static bool SameOrientation(const glm::quat& a, const glm::quat& b) {
        // A quaternion and its negative describe the same rotation, hence the absolute value. The
        // limit of 0.9999 lets through a difference of about 1.6 degrees.
        return std::abs(glm::dot(a, b)) > 0.9999f;
    }

    int begins = 0;
    int ends = 0;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(DeterministicDieTest, EveryThrowLandsOnTheTableOrientationOfItsFaceWithinItsDuration) {
    DeterministicDie& die = MakeDie();
    EXPECT_FLOAT_EQ(die.ScaleToMatchUI(), 100.0f);
    EXPECT_FLOAT_EQ(die.RelativeScale(), 0.0f) << "hidden until its first throw";
    for (int face = 1; face <= 6; ++face) {
        const double start = App().Time();
        // The second argument is the number of the throw in the turn. The first pass uses 1, the
        // others 2, so both kinds of start are covered.
        ASSERT_TRUE(die.Roll(face, face == 1 ? 1 : 2));
        EXPECT_EQ(die.TargetValue(), face);
        // Begins above any size the die takes, 2 at most, so the first sample replaces it.
        float smallest = 10;
        App().RunUntil(
            [&] {
                smallest = std::min(smallest, die.RelativeScale());
                // Each throw adds one end, so after the throw for face 4 the count is 4. The wait
                // covers the notification as well as the motion.
                return !die.IsRolling() && ends == face;
            },
            2);
        const double duration = App().Time() - start;
        EXPECT_GE(duration, 0.74);
        EXPECT_LE(duration, 1.02);
        EXPECT_EQ(die.Value(), face);
        EXPECT_NEAR(smallest, 0.8f, 0.02f) << "the die spins at 0.8 of its size";
        EXPECT_FLOAT_EQ(die.RelativeScale(), 1.0f);
        // The table is indexed from 0, so face 6 is entry 5.
        const glm::quat expected =
            Engine::Transform::FromEulerDegrees(DeterministicDie::RotationMap()[face - 1].front());
        EXPECT_TRUE(SameOrientation(die.Transform().LocalRotation(), expected)) << face;
        EXPECT_FLOAT_EQ(die.SpinDegrees(), 0.0f);
    }
    EXPECT_EQ(begins, 6);
}

TEST_F(DeterministicDieTest, FirstThrowsStartFromTwiceTheSizeAndLaterThrowsFromTheNormalSize) {
    DeterministicDie& die = MakeDie();
    die.Roll(3, 1);
    EXPECT_FLOAT_EQ(die.RelativeScale(), 2.0f);
    App().RunUntil([&] { return !die.IsRolling(); }, 2);
    // An offset that only a reset could undo: throw 2 leaves it alone, and the later throw 1
    // brings the die back to the origin.
    die.Transform().SetLocalPosition({5, 5, 0});
    die.Roll(4, 2);
    EXPECT_FLOAT_EQ(die.RelativeScale(), 1.0f);
    EXPECT_EQ(die.Transform().LocalPosition(), glm::vec3(5, 5, 0)) << "later throws leave the position";
    App().RunUntil([&] { return !die.IsRolling(); }, 2);
    die.Roll(5, 1);
    EXPECT_EQ(die.Transform().LocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(DeterministicDieTest, LockedDieDoesNotThrowButReplaysWithoutNotifications) {
    DeterministicDie& die = MakeDie();
    die.SetImmedateTargetValue(2);
    int lockChanges = 0;
    const auto dieLockStateChanged =
        die.OnLockStateChanged().Subscribe([&](DeterministicDie&) { ++lockChanges; });
    EXPECT_TRUE(die.SetLocked(true, true, nullptr));
    EXPECT_FALSE(die.SetLocked(true, true, nullptr));
    EXPECT_EQ(lockChanges, 1);
    AdvanceSeconds(0.5);
    die.StartHoverAnimation(0.2f);
    // A locked die refuses the throw with a null result and keeps its 2, though the call still
    // ends the hover.
    EXPECT_EQ(die.Roll(6, 2), nullptr);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(die.IsHovering()) << "the throw still stopped the waiting animation";
    EXPECT_EQ(die.Value(), 2);
    // A replay runs even while locked, shows the old value again and leaves both counters at 0.
    ASSERT_NE(die.ReplayRoll(1), nullptr);
    AdvanceSeconds(1.5);
    EXPECT_EQ(die.Value(), 2);
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(DeterministicDieTest, WaitingAnimationStartsAfterItsDelayUnlessStopped) {
    DeterministicDie& die = MakeDie();
    int hovers = 0;
    const auto dieHover = die.OnHover().Subscribe([&] { ++hovers; });
    die.StartHoverAnimation(0.3f);
    AdvanceSeconds(0.2);
    EXPECT_EQ(hovers, 0);
    AdvanceSeconds(0.2);
    EXPECT_EQ(hovers, 1);
    EXPECT_TRUE(die.IsHovering());
    // Stopped before its 0.3 seconds are up, the second hover never begins, so the count stays at
    // 1.
    die.StartHoverAnimation(0.3f);
    die.StopHoverAnimation();
    AdvanceSeconds(1);
    EXPECT_EQ(hovers, 1);
}

} // namespace
} // namespace Quorvanel::Zolto
