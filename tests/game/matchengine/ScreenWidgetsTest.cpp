#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/matchengine/CarrouselDynamicSizer.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/matchengine/DownBarDiceSkinAnimation.h"
#include "game/matchengine/ScreenFitter.h"
#include "game/matchengine/UpdateDiceSkinMaterial.h"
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
    EXPECT_FLOAT_EQ(CarrouselDynamicSizer::HeightFor(1000, 2000, 2.49f, 0.15f), 300.0f)
        << "held to the share";
    EXPECT_NEAR(CarrouselDynamicSizer::HeightFor(600, 2000, 2.49f, 0.15f), 240.96f, 0.01f) << "its aspect";

    Engine::SceneObject* parent = Child("Parent", root, {canvasSize.x * 0.9f, 800});
    Engine::SceneObject* carousel = Child("Carousel", parent, {canvasSize.x * 0.9f, 50});
    carousel->AddComponent<Engine::LayoutElement>();
    carousel->AddComponent<CarrouselDynamicSizer>();
    AdvanceFrames(2);
    const float expected = CarrouselDynamicSizer::HeightFor(canvasSize.x * 0.9f, canvasSize.y, 2.49f, 0.15f);
    EXPECT_NEAR(carousel->GetComponent<Engine::RectTransform>()->Size().y, expected, 0.01f);
    EXPECT_NEAR(carousel->GetComponent<Engine::LayoutElement>()->preferredHeight, expected, 0.01f);
    EXPECT_NEAR(carousel->GetComponent<Engine::RectTransform>()->Size().x, canvasSize.x * 0.9f, 0.01f)
        << "its width stays";
    // the parent narrows: the next frame follows it
    parent->GetComponent<Engine::RectTransform>()->SetSizeDelta({300, 800});
    AdvanceFrames(1);
    EXPECT_NEAR(carousel->GetComponent<Engine::RectTransform>()->Size().y, 300 / 2.49f, 0.01f);
}

TEST_F(ScreenWidgetsTest, TheScreenFitterTakesAShareOfTheCanvasNeverBelowItsMinimum) {
    Engine::SceneObject* band = Child("Band", root, {100, 100});
    auto* fitter = band->AddComponent<ScreenFitter>();
    fitter->adjustHeight = true;
    fitter->_heightRatio = 0.1f;
    fitter->_minHeight = 50;
    fitter->adjustWidth = true;
    fitter->_widthRatio = 0.01f;
    fitter->_minWidth = 400;
    AdvanceFrames(2);
    const glm::vec2 size = band->GetComponent<Engine::RectTransform>()->Size();
    EXPECT_NEAR(size.y, std::max(50.0f, canvasSize.y * 0.1f), 0.01f);
    EXPECT_NEAR(size.x, 400.0f, 0.01f) << "the minimum wins over a small share";
    EXPECT_FLOAT_EQ(ScreenFitter::SideFor(2000, 0.1f, 50), 200.0f);
}

class DiceSkinWidgetsTest : public ScreenWidgetsTest {
protected:
    void SetUp() override {
        ScreenWidgetsTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        ZoltoServer::ResetForTests();
        UsersLoader::ResetForTests();
        ZoltoServer::SetSavedLocalUser(
            User{std::string("me"), std::string("Me"), std::nullopt, std::string("diceSkin_gold")});
    }
    DieFaceGraphic* Die(const char* name) {
        Engine::SceneObject* object = Child(name, root, {100, 100});
        return object->AddComponent<DieFaceGraphic>();
    }
    static Engine::Color Face(const char* skin) {
        return UsersLoader::Instance().GetDiceSkin(skin)->faceColor;
    }
};

TEST_F(DiceSkinWidgetsTest, ADieWearsTheLocalPlayersSkinAndFollowsItsChanges) {
    DieFaceGraphic* die = Die("Die");
    die->Owner().AddComponent<UpdateDiceSkinMaterial>()->diceSkinMeshRenderer =
        Engine::WeakRef<DieFaceGraphic>(die);
    AdvanceFrames(1);
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_gold"));
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_ice");
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_ice"));
}

TEST_F(DiceSkinWidgetsTest, TheDownBarDieTurnsWithItsTabAndPopsIntoANewSkin) {
    Engine::SceneObject* tab = Child("Tab", root, {100, 100});
    auto* toggle = tab->AddComponent<Engine::Toggle>();
    DieFaceGraphic* die = Die("Die");
    auto* animation = die->Owner().AddComponent<DownBarDiceSkinAnimation>();
    animation->diceSkinMeshRenderer = Engine::WeakRef<DieFaceGraphic>(die);
    animation->parentToggle = Engine::WeakRef<Engine::Toggle>(toggle);
    AdvanceFrames(1);
    EXPECT_EQ(animation->LastDiceSkinID(), "diceSkin_gold");
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_gold"));
    EXPECT_FALSE(animation->IsTurning()) << "its tab is off";
    toggle->SetIsOn(true);
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(animation->IsTurning());
    EXPECT_GT(die->GetLook().degrees, 10.0f);
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(die->GetLook().degrees, 0.0f);

    ZoltoServer::SetLocalUserName("Still me"); // the same skin plays nothing
    EXPECT_FALSE(animation->IsPlayingSkinUpdated());
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_ice");
    EXPECT_TRUE(animation->IsPlayingSkinUpdated());
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_gold")) << "the new skin goes on during the look";
    AdvanceSeconds(DownBarDiceSkinAnimation::UPDATED_SECONDS + 0.1f);
    EXPECT_EQ(die->GetLook().faceColor, Face("diceSkin_ice"));
    EXPECT_EQ(animation->LastDiceSkinID(), "diceSkin_ice");
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
