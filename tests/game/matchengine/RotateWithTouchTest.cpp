/*
 * Simulates a finger on the screen and checks how a drag over a touch area spins a separate object
 * and how that object comes back to rest. Press puts the pointer down, moves it and leaves it
 * down; Release lifts it; the tests then let time pass and measure the angle from rest. The widget
 * reads pointer input frame by frame, so each pointer event is followed by a frame.
 */
#include "game/matchengine/RotateWithTouch.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::RotateWithTouch;
using Driver = Engine::Testing::UITestDriver;

// A die to spin above a touch area, and a button elsewhere.
class RotateWithTouchTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::UIFactory::CreateEventSystem();
        Engine::SceneObject* canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
        touchArea = &Engine::UIFactory::CreateButton(canvas, "TouchArea", "", Engine::Color::Clear(),
                                                     Engine::Color::White(), 20)
                         ->Owner();
        touchArea->GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 400});
        Engine::SceneObject* other =
            &Engine::UIFactory::CreateButton(canvas, "Other", "", Engine::Color::Clear(),
                                             Engine::Color::White(), 20)
                 ->Owner();
        other->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -600});
        other->GetComponent<Engine::RectTransform>()->SetSizeDelta({300, 200});
        die = Engine::SceneObject::Create("Die");
        widget = Engine::SceneObject::Create("Spinner")->AddComponent<RotateWithTouch>();
        // The widget watches one object and turns another, so both references are set before the
        // first frame runs.
        widget->inputDetectionGo = Engine::WeakRef<Engine::SceneObject>(touchArea);
        widget->objectToRotate = Engine::WeakRef<Engine::SceneObject>(die);
        AdvanceFrames(1);
    }
    // The angle of the rotation against no rotation, in degrees. It tells how far the die is
    // turned, not about which axis.
    float DegreesFromRest() const { return glm::degrees(glm::angle(die->Transform().Rotation())); }
    // The down and the move get a frame each, so the widget first sees where the touch starts and
    // then a move of exactly the given pixels.
    void Press(const char* path, glm::vec2 move) {
        auto* events = Engine::EventSystem::Current();
        const glm::vec2 start = Driver::CenterOf(Driver::Get(path));
        events->PointerDown(start);
        AdvanceFrames(1);
        events->PointerMove(start + move);
        AdvanceFrames(1);
    }
    static void Release() { Engine::EventSystem::Current()->PointerUp({0, 0}); }

    Engine::SceneObject* touchArea = nullptr;
    Engine::SceneObject* die = nullptr;
    RotateWithTouch* widget = nullptr;
};

TEST_F(RotateWithTouchTest, ADragSpinsAboutTheAxisAcrossItAndTheDieReturnsAfterTheCooldown) {
    Press("Canvas/TouchArea", {12, 0});
    // The move of 12 pixels is the spin's strength, multiplied by the widget's own speed, so the
    // check holds when the speed is tuned.
    EXPECT_FLOAT_EQ(widget->AngleRotation(), 12 * widget->touchRotationSpeed);
    EXPECT_NEAR(widget->AxisRotation().y, -12, 1e-4) << "a drag to the right turns about the down axis";
    EXPECT_GT(DegreesFromRest(), 1.0f);
    Release();
    AdvanceSeconds(0.5);
    EXPECT_FALSE(widget->IsReturning()) << "the spin keeps going through the cooldown";
    EXPECT_GT(DegreesFromRest(), 1.0f);
    // Brings the time since the release to 1.05 seconds, just past the cooldown. The 1.05 seconds
    // after it likewise go just past the return.
    AdvanceSeconds(0.55);
    EXPECT_TRUE(widget->IsReturning());
    AdvanceSeconds(1.05);
    EXPECT_FALSE(widget->IsReturning());
    EXPECT_NEAR(DegreesFromRest(), 0.0f, 0.1f) << "back at rest one cooldown plus one return after the touch";
}

TEST_F(RotateWithTouchTest, ATinyMoveStopsTheSpinAndTouchesElsewhereDoNothing) {
    Press("Canvas/TouchArea", {12, 0});
    auto* events = Engine::EventSystem::Current();
    // The pointer already stands 12 pixels from the centre, so a position of 12.4 is a move of
    // 0.4. The move is measured from the last position, not from the start of the touch.
    const glm::vec2 at = Driver::CenterOf(Driver::Get("Canvas/TouchArea")) + glm::vec2(12.4f, 0);
    events->PointerMove(at);
    AdvanceFrames(1);
    EXPECT_EQ(widget->AngleRotation(), 0.0f) << "0.4 pixels is below the minimum";
    Release();
    // Long enough for a cooldown and a return, so any angle measured after the next press would
    // come from that press.
    AdvanceSeconds(2.5);

    // A long move, far above the minimum, so its lack of effect comes from where it starts.
    Press("Canvas/Other", {40, 40});
    EXPECT_EQ(widget->AngleRotation(), 0.0f);
    EXPECT_NEAR(DegreesFromRest(), 0.0f, 0.1f);
    Release();
}

} // namespace
} // namespace ZoltoTest
