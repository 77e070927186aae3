/*
 * Exercises the two ways a hint can pulse, through a die locker above it or through an animator on
 * its own object, and the error when it has neither. The two pulsing tests call Play, move the
 * test clock, then call Stop and look at the locker's state or the object's scale.
 */
#include "game/tutorial/HintAnimationPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/ui/UIFactory.h"
#include "game/matchengine/DieLocker.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Quorvanel::Zolto::Testing {
namespace {

class HintAnimationPlayerTest : public Engine::Testing::EngineTest {};

TEST_F(HintAnimationPlayerTest, AControlWithNothingToDriveIsReportedByName) {
    Engine::SceneObject* control = Engine::UIFactory::CreateObject("NextButton");
    auto* hint = control->AddComponent<HintAnimationPlayer>();
    // FAIL records the failure and returns if Play comes back normally; an exception of another
    // type passes this catch and still fails the test.
    try {
        hint->Play();
        FAIL() << "a hint with no die, roll button or animator must not pass silently";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "There is no animator serialized on NextButton, please serialize one");
    }
}

TEST_F(HintAnimationPlayerTest, ADieUnderItsLockerPulsesUntilStopped) {
    Engine::SceneObject* slot = Engine::UIFactory::CreateObject("Slot");
    auto* locker = slot->AddComponent<DieLocker>();
    auto* hint = Engine::UIFactory::CreateObject("Dice", slot)->AddComponent<HintAnimationPlayer>();
    hint->Play();
    AdvanceSeconds(2);
    EXPECT_EQ(locker->CurrentState(), DiceButtonState::Hint) << "the hint holds until it is stopped";
    hint->Stop();
    EXPECT_EQ(locker->CurrentState(), DiceButtonState::Idle);
}

TEST_F(HintAnimationPlayerTest, AControlDrivenByItsAnimatorPulsesItsScaleUntilStopped) {
    Engine::SceneObject* control = Engine::UIFactory::CreateObject("NextButton");
    // A starting scale other than 1 shows that the pulse multiplies the control's own scale and
    // that Stop restores it.
    control->Transform().SetLocalScale({2, 2, 1});
    auto* hint = control->AddComponent<HintAnimationPlayer>();
    hint->animator = Engine::WeakRef<Engine::Animator>(control->AddComponent<Engine::Animator>());
    hint->Play();
    float largest = 0;
    // Forty steps of 0.025 s sample one second, because a single look could miss the peak.
    for (int frame = 0; frame < 40; ++frame) {
        AdvanceSeconds(0.025);
        largest = std::max(largest, control->Transform().LocalScale().x);
    }
    // Half the pulse is enough here, as the samples may fall beside the exact peak.
    EXPECT_GT(largest, 2.0f * (1 + HintAnimationPlayer::PULSE_SCALE / 2)) << "the hint is drawn";
    EXPECT_LE(largest, 2.0f * (1 + HintAnimationPlayer::PULSE_SCALE) + 1e-4f);
    hint->Stop();
    EXPECT_EQ(control->Transform().LocalScale(), glm::vec3(2, 2, 1)) << "back at its own scale";
    // More time passes so that an animation still running after Stop would show.
    AdvanceSeconds(0.3);
    EXPECT_EQ(control->Transform().LocalScale(), glm::vec3(2, 2, 1));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
