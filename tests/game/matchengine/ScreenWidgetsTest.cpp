/*
 * Checks two widgets that size a UI element from its surroundings: one derives its height from its
 * width and limits it to a share of the canvas height, the other takes a share of the canvas with
 * a lower limit. The pure size formulas are checked with plain numbers, then the components are
 * attached to real objects and given frames to apply them.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "game/matchengine/CarrouselDynamicSizer.h"
#include "game/matchengine/ScreenFitter.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

class ScreenWidgetsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        root = Engine::UIFactory::CreateRootCanvas("Root");
        // Expectations are computed from the canvas's own size, which is the unit the widgets work
        // in, and not from the screen's pixels.
        canvasSize = root->GetComponent<Engine::RectTransform>()->Size();
    }
    Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, glm::vec2 size) {
        Engine::SceneObject* object = Engine::UIFactory::CreateObject(name, parent);
        object->GetComponent<Engine::RectTransform>()->SetSizeDelta(size);
        return object;
    }
    Engine::SceneObject* root = nullptr;
    glm::vec2 canvasSize{0};
};

TEST_F(ScreenWidgetsTest, TheCarouselKeepsItsAspectUpToAShareOfTheCanvasHeight) {
    // A width of 1000 at aspect 2.49 asks for about 401.6, more than the 15 percent of 2000, so
    // 300 is taken. A width of 600 asks for 240.96, which fits under 300.
    EXPECT_FLOAT_EQ(CarrouselDynamicSizer::HeightFor(1000, 2000, 2.49f, 0.15f), 300.0f)
        << "held to the share";
    EXPECT_NEAR(CarrouselDynamicSizer::HeightFor(600, 2000, 2.49f, 0.15f), 240.96f, 0.01f) << "its aspect";

    Engine::SceneObject* parent = Child("Parent", root, {canvasSize.x * 0.9f, 800});
    // Starts 50 high, so the expected height can come only from the sizer.
    Engine::SceneObject* carousel = Child("Carousel", parent, {canvasSize.x * 0.9f, 50});
    carousel->AddComponent<Engine::LayoutElement>();
    carousel->AddComponent<CarrouselDynamicSizer>();
    AdvanceFrames(2);
    const float expected = CarrouselDynamicSizer::HeightFor(canvasSize.x * 0.9f, canvasSize.y, 2.49f, 0.15f);
    EXPECT_NEAR(carousel->GetComponent<Engine::RectTransform>()->Size().y, expected, 0.01f);
    // The layout's preferred height has to follow as well, otherwise a parent layout would give
    // the carousel another height than the one it set for itself.
    EXPECT_NEAR(carousel->GetComponent<Engine::LayoutElement>()->preferredHeight, expected, 0.01f);
    EXPECT_NEAR(carousel->GetComponent<Engine::RectTransform>()->Size().x, canvasSize.x * 0.9f, 0.01f)
        << "its width stays";
    // the parent narrows: the next frame follows it
    parent->GetComponent<Engine::RectTransform>()->SetSizeDelta({300, 800});
    AdvanceFrames(1);
    // At 300 wide the aspect gives about 120.5, below the share of the canvas, so the aspect
    // decides.
    EXPECT_NEAR(carousel->GetComponent<Engine::RectTransform>()->Size().y, 300 / 2.49f, 0.01f);
}

TEST_F(ScreenWidgetsTest, TheScreenFitterTakesAShareOfTheCanvasNeverBelowItsMinimum) {
    Engine::SceneObject* band = Child("Band", root, {100, 100});
    auto* fitter = band->AddComponent<ScreenFitter>();
    // The settings are made before the first frame, so the fitter's first sizing already uses
    // them.
    fitter->adjustHeight = true;
    fitter->_heightRatio = 0.1f;
    fitter->_minHeight = 50;
    fitter->adjustWidth = true;
    // One percent of the canvas width is far less than 400, which makes the width the case of the
    // lower limit.
    fitter->_widthRatio = 0.01f;
    fitter->_minWidth = 400;
    AdvanceFrames(2);
    const glm::vec2 size = band->GetComponent<Engine::RectTransform>()->Size();
    EXPECT_NEAR(size.y, std::max(50.0f, canvasSize.y * 0.1f), 0.01f);
    EXPECT_NEAR(size.x, 400.0f, 0.01f) << "the minimum wins over a small share";
    // A tenth of 2000 is 200, above the minimum of 50, so here the share decides.
    EXPECT_FLOAT_EQ(ScreenFitter::SideFor(2000, 0.1f, 50), 200.0f);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
