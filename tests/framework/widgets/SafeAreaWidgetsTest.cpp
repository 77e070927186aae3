/*
 * Tests the fitting of a camera to a design zone inside the screen's safe area, and the scaling of
 * sprites by their depth. The handler works out an orthographic size or a field of view from the
 * zone, the screen size and the insets. Insets and screen size are global, so the fixture sets
 * both before each test and puts them back afterwards.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "framework/widgets/SafeResolution.h"
#include "framework/widgets/SafeZoneHandler.h"
#include "platform/safearea/SafeArea.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvanel::Common {
namespace {

class SafeAreaWidgetsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Explicit zero insets, so that the results depend only on the numbers in the tests.
        Platform::SafeArea::SetInsets({});
        Engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        Platform::SafeArea::ClearInsets();
        Engine::Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }

    // The handler shares its object with the camera it adjusts. The zone of 1080 x 1920 matches
    // the fixture's screen, so without insets it fits exactly.
    SafeZoneHandler* CreateHandler(bool orthographic) {
        auto* object = Engine::SceneObject::Create("Camera");
        _camera = object->AddComponent<Engine::Camera>();
        _camera->orthographic = orthographic;
        auto* handler = object->AddComponent<SafeZoneHandler>();
        handler->_width = 1080;
        handler->_height = 1920;
        handler->_distance = 10;
        return handler;
    }

    Engine::Camera* _camera = nullptr;
};

TEST_F(SafeAreaWidgetsTest, AnOrthographicCameraFitsTheZone) {
    auto* handler = CreateHandler(true);
    handler->UpdateCameraSize();
    // The zone is measured at 100 pixels to a unit: 1920 pixels are 19.2 units, and the
    // orthographic size is half of that.
    EXPECT_NEAR(_camera->orthographicSize, 9.6F, 1e-4F);
    Engine::Screen::SetSize(1000, 2000);
    handler->UpdateCameraSize();
    // This screen is narrower than the zone (0.5 against 0.5625), so the width decides: 10.8 units
    // across need 10.8 / 0.5 = 21.6 in height, half of which is 10.8.
    EXPECT_NEAR(_camera->orthographicSize, 10.8F, 1e-4F);
}

TEST_F(SafeAreaWidgetsTest, APerspectiveCameraFitsTheZoneAtItsDistance) {
    auto* handler = CreateHandler(false);
    handler->UpdateCameraSize();
    // Half the zone's height over the distance is 9.6 / 10, which gives a field of view of about
    // 87.7 degrees.
    EXPECT_NEAR(_camera->fieldOfView, glm::degrees(2.0F * std::atan(19.2F / 20.0F)), 1e-3F);
    EXPECT_NEAR(handler->GetCurrentHeight(), 19.2F, 1e-3F);
}

TEST_F(SafeAreaWidgetsTest, AnInsetSafeAreaWidensTheView) {
    auto* handler = CreateHandler(true);
    Platform::SafeArea::SetInsets({0, 192, 0, 0});
    handler->UpdateCameraSize();
    // The inset takes 192 of 1920 pixels, leaving 0.9 of the height. The view grows to about 10.67
    // so that the zone still fits in what is left.
    EXPECT_NEAR(_camera->orthographicSize, 9.6F / 0.9F, 1e-3F);
}

TEST_F(SafeAreaWidgetsTest, TheScreenIsWatchedOnlyWhenAsked) {
    auto* handler = CreateHandler(true);
    handler->_resizeOnScreenResized = true;
    int fits = 0;
    const auto handlerCameraSizeUpdated =
        handler->OnCameraSizeUpdated().Subscribe([&](SafeZoneHandler&) { ++fits; });
    AdvanceFrames(1);
    // Fits made during start-up are left out by counting from here.
    const int atStart = fits;
    AdvanceFrames(3);
    EXPECT_EQ(fits, atStart);
    Engine::Screen::SetSize(1920, 1080);
    AdvanceFrames(2);
    // One resize gives one fit, even though two frames have passed.
    EXPECT_EQ(fits, atStart + 1);
    handler->SetResizeOnScreenResized(false);
    Engine::Screen::SetSize(1080, 1920);
    AdvanceFrames(2);
    EXPECT_EQ(fits, atStart + 1);
}

TEST_F(SafeAreaWidgetsTest, ASpriteTwiceAsFarIsTwiceAsLarge) {
    auto* handler = CreateHandler(false);
    auto* plane = Engine::SceneObject::Create("Plane");
    auto* sprite = Engine::SceneObject::Create("Sprite");
    // A depth of 20 is twice the handler's distance of 10, so the sprite is scaled by 2 to look
    // the same size. The multiplier then doubles y once more, giving 4.
    sprite->Transform().SetPosition({0, 0, 20});
    auto* resolution = sprite->AddComponent<SafeResolution>();
    resolution->_nearestCameraPlane = &plane->Transform();
    resolution->scaleMultiplier = {1, 2, 1};
    AdvanceFrames(1);
    // The test never assigns the handler; the component finds it by itself.
    EXPECT_EQ(resolution->_safeZoneHandler, handler);
    EXPECT_NEAR(sprite->Transform().LocalScale().x, 2.0F, 1e-5F);
    EXPECT_NEAR(sprite->Transform().LocalScale().y, 4.0F, 1e-5F);
}

} // namespace
} // namespace Quorvanel::Common
