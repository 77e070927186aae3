#include "game/tutorial/HintAnimationPlayer.h"

#include "engine/ui/UIFactory.h"
#include "game/matchengine/DieLocker.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorvanel::Zolto::Testing {
namespace {

class HintAnimationPlayerTest : public Engine::Testing::EngineTest {};

TEST_F(HintAnimationPlayerTest, AControlWithNothingToDriveIsReportedByName) {
    Engine::SceneObject* control = Engine::UIFactory::CreateObject("NextButton");
    auto* hint = control->AddComponent<HintAnimationPlayer>();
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

} // namespace
} // namespace Quorvanel::Zolto::Testing
