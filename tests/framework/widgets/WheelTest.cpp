/*
 * Exercises the sector wheel from the mesh of a single sector up to a full random selection.
 * Sectors are either created on their own, to check geometry, hit testing and layout, or built by
 * a wheel from a template that SetUp registers. The arrow effect, the spinner and the styliser are
 * then attached to the wheel's object and pointed at the wheel before they are used. The last test
 * joins them through the selector view, where a chosen index goes to the result handler, then to
 * the styliser and then to the spinner.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/widgets/DumbRandomSelector.h"
#include "framework/widgets/IRandomSelectorResultHandler.h"
#include "framework/widgets/RandomSelectorView.h"
#include "framework/widgets/UIAnnulusSector.h"
#include "framework/widgets/UIAnnulusSectorWheel.h"
#include "framework/widgets/UISectorLayoutElement.h"
#include "framework/widgets/WheelArrowSectorIconEffect.h"
#include "framework/widgets/WheelSelectorAnimator.h"
#include "framework/widgets/WheelStyliser.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Quorvanel::Common {
namespace {

using Engine::RectTransform;

// Registration, removal and the wheel's prefab share this key, so they have to agree on it.
constexpr const char* SECTOR_TEMPLATE = "Tests/WheelSector";

class WheelTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::UIFactory::CreateEventSystem();
        _canvas = Engine::UIFactory::CreateRootCanvas("Root");
        // The icon is the first child of the sector; the arrow test relies on that when it reads
        // the scale through GetChild(0).
        Engine::Resources::RegisterTemplate(SECTOR_TEMPLATE, [](Engine::SceneObject* parent) {
            auto* object = Engine::UIFactory::CreateObject("Sector", parent);
            object->AddComponent<UIAnnulusSector>();
            auto* icon = Engine::UIFactory::CreateObject("Icon", object);
            Engine::UIFactory::AddImage(icon, Engine::Color::White());
            return object;
        });
    }
    // The template is registered through a static call and not held by the fixture, so it is taken
    // out again by hand once the engine has been torn down.
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Resources::UnregisterTemplate(SECTOR_TEMPLATE);
    }

    // Height sets both sides of the square, and the outer radius is half of it: 200 gives a radius
    // of 100. The angle is in degrees, while maxSegment is a length along the outer arc.
    UIAnnulusSector* CreateSector(float height, float angle, float maxSegment) {
        auto* object = Engine::UIFactory::CreateObject("Sector", _canvas);
        object->GetComponent<RectTransform>()->SetSizeDelta({height, height});
        auto* sector = object->AddComponent<UIAnnulusSector>();
        sector->SetAngle(angle);
        sector->SetMaxSegment(maxSegment);
        return sector;
    }

    // The prefab is set before the count because the sectors are made from it.
    UIAnnulusSectorWheel* CreateWheel(int sectors) {
        auto* object = Engine::UIFactory::CreateObject("Wheel", _canvas);
        object->GetComponent<RectTransform>()->SetSizeDelta({600, 600});
        auto* wheel = object->AddComponent<UIAnnulusSectorWheel>();
        wheel->SetPrefab(std::make_shared<ObjectTemplate>(SECTOR_TEMPLATE));
        wheel->SetNSector(sectors);
        return wheel;
    }

    // Fills the mesh directly, so geometry can be checked without a frame or a drawing pass.
    static Engine::VertexHelper Mesh(const UIAnnulusSector& sector) {
        Engine::VertexHelper vh;
        sector.PopulateMesh(vh);
        return vh;
    }

    Engine::SceneObject* _canvas = nullptr;
};

TEST_F(WheelTest, SegmentsFollowTheOuterArc) {
    // The outer arc is 100 * pi / 2, about 157.1 long, and holds two whole lengths of 60. Two
    // segments of five vertices and three triangles each give 10 vertices and 18 indices.
    auto* sector = CreateSector(200, 90, 60);
    auto mesh = Mesh(*sector);
    EXPECT_EQ(mesh.CurrentVertCount(), 10);
    EXPECT_EQ(mesh.CurrentIndexCount(), 18);
    // Segment 1 starts at -45 degrees on the outer circle.
    EXPECT_NEAR(mesh.Vertices()[1].position.x, 100.0F * std::cos(glm::radians(-45.0F)), 1e-3F);
    EXPECT_NEAR(mesh.Vertices()[1].position.y, -100.0F * std::sin(glm::radians(45.0F)), 1e-3F);
    // An arc of 157.1 does not hold one length of 200, so no segment is made and the mesh stays
    // empty.
    sector->SetMaxSegment(200);
    EXPECT_EQ(Mesh(*sector).CurrentVertCount(), 0);

    // Brackets the point where the first segment appears. Ten degrees at radius 343 give an arc of
    // about 59.9, just under 60, and at radius 344 about 60.04, which makes one segment of five
    // vertices.
    auto* thin = CreateSector(2 * 343.0F, 10, 60);
    EXPECT_EQ(Mesh(*thin).CurrentVertCount(), 0);
    thin->GetRectTransform()->SetSizeDelta({2 * 344.0F, 2 * 344.0F});
    EXPECT_EQ(Mesh(*thin).CurrentVertCount(), 5);
}

TEST_F(WheelTest, TheInnerEdgeUsesTheMiddleOfTheTexture) {
    auto* sector = CreateSector(200, 90, 60);
    // A factor of 0.5 narrows the inner edge to the middle half of the texture, so u runs from
    // 0.25 at the first vertex to 0.75 at the last.
    sector->SetUvInnerFactor(0.5F);
    sector->SetInnerOffset(20);
    // The channels cover rounding and clamping: 0.5 * 255 = 127.5 becomes 128, 1.2 is cut to 1 and
    // -1 is raised to 0.
    sector->color = Engine::Color(0.5F, 1.2F, -1.0F, 1.0F);
    auto mesh = Mesh(*sector);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].uv.x, 0.25F);
    EXPECT_FLOAT_EQ(mesh.Vertices()[9].uv.x, 0.75F);
    EXPECT_FLOAT_EQ(mesh.Vertices()[3].uv.x, 0.5F);
    EXPECT_NEAR(glm::length(mesh.Vertices()[0].position), 20.0F, 1e-3F);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.r, 128.0F / 255.0F);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.g, 1.0F);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.b, 0.0F);
}

TEST_F(WheelTest, TouchesHitOnlyInsideTheSector) {
    auto* sector = CreateSector(200, 90, 60);
    sector->SetInnerOffset(30);
    // The offset turns the middle of the sector to 90 degrees, so it covers 45 to 135. That is why
    // 134 hits and 136 misses, while radii 20 and 101 fall outside the ring from 30 to 100.
    sector->SetAngleOffset(90);
    auto* rect = sector->GetRectTransform();
    // Turns a radius and an angle around the sector's centre into the transformed point that
    // Raycast is given.
    const auto at = [&](float radius, float degrees) {
        return rect->TransformPoint(
            {radius * std::cos(glm::radians(degrees)), radius * std::sin(glm::radians(degrees))});
    };
    EXPECT_TRUE(sector->Raycast(at(60, 90)));
    EXPECT_TRUE(sector->Raycast(at(60, 134)));
    EXPECT_FALSE(sector->Raycast(at(60, 136)));
    EXPECT_FALSE(sector->Raycast(at(20, 90)));
    EXPECT_FALSE(sector->Raycast(at(101, 90)));
}

TEST_F(WheelTest, ShrinkingTheWheelKeepsTheFirstSectorsEvenlySpread) {
    auto* wheel = CreateWheel(6);
    ASSERT_EQ(wheel->NSector(), 6);
    auto* kept = wheel->GetSectorAt(1);
    auto* removed = wheel->GetSectorAt(4);
    // A weak reference can be tested after its sector is destroyed, which the raw pointer could
    // not. The frame after shrinking gives the removal time to take effect.
    Engine::WeakRef<UIAnnulusSector> removedRef(removed);
    wheel->SetNSector(3);
    AdvanceFrames(1);
    EXPECT_FALSE(removedRef);
    EXPECT_EQ(wheel->GetSectorAt(1), kept);
    EXPECT_EQ(wheel->GetIndexOf(kept), 1);
    // Three sectors share 360 degrees, so each gets an angle of 120 and they stand at 0, 120 and
    // 240.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(wheel->GetSectorAt(i)->Angle(), 120.0F);
        EXPECT_NEAR(wheel->GetSectorAt(i)->Owner().Transform().LocalEulerAngles().z, 120.0F * i, 1e-3F);
    }
    EXPECT_EQ(kept->Owner().Name(), "UIAnnulusSector (1)");
    // Bad arguments have to be refused without touching the wheel, which still has its three
    // sectors afterwards.
    EXPECT_THROW(wheel->SetNSector(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(wheel->SetPrefab(nullptr), Engine::ArgumentNullException);
    EXPECT_EQ(wheel->NSector(), 3);
}

TEST_F(WheelTest, SectorContentSitsAlongTheSectorMiddle) {
    auto* sector = CreateSector(200, 90, 60);
    // With the middle of the sector at 90 degrees the content goes straight up, so a distance of
    // 70 gives the position (0, 70).
    sector->SetAngleOffset(90);
    auto* label = Engine::UIFactory::CreateObject("Label", &sector->Owner());
    label->AddComponent<UISectorLayoutElement>()->distFromCenter = 70;
    AdvanceFrames(1);
    // The layout is brought up to date by hand before the position is read.
    Engine::UISystem::Refresh();
    const glm::vec2 position = label->GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(position.x, 0.0F, 1e-3F);
    EXPECT_NEAR(position.y, 70.0F, 1e-3F);
}

TEST_F(WheelTest, TheArrowEnlargesAndTintsTheSectorItPointsAt) {
    auto* wheel = CreateWheel(6);
    // Starting from black makes a tint visible as a red value above 0, and shows which sectors
    // were left alone.
    for (const auto& sector : wheel->allSectors) {
        sector->color = Engine::Color::Black();
    }
    auto* arrow = Engine::UIFactory::CreateObject("Arrow", _canvas);
    // Six sectors are 60 degrees apart, so an arrow at 120 points at sector 2. Sector 4 stands at
    // 240, far enough away to keep its scale and colour.
    arrow->Transform().SetLocalRotation(glm::angleAxis(glm::radians(120.0F), glm::vec3(0, 0, 1)));
    auto* effect = wheel->Owner().AddComponent<WheelArrowSectorIconEffect>();
    effect->wheel = wheel;
    effect->arrow = &arrow->Transform();
    AdvanceFrames(1);
    EXPECT_EQ(effect->GetInitializationState(), InitializationState::Initialized);
    auto* pointed = wheel->GetSectorAt(2);
    EXPECT_NEAR(pointed->Owner().GetChild(0)->Transform().LocalScale().x, 1.2F, 1e-4F);
    EXPECT_NEAR(pointed->color.r, 0.5F, 1e-4F);
    auto* far = wheel->GetSectorAt(4);
    EXPECT_NEAR(far->Owner().GetChild(0)->Transform().LocalScale().x, 1.0F, 1e-4F);
    EXPECT_EQ(far->color, Engine::Color::Black());
}

TEST_F(WheelTest, SpinsEndOnTheSelectedSectorAfterWholeTurns) {
    auto* wheel = CreateWheel(4);
    auto* spinner = wheel->Owner().AddComponent<WheelSelectorAnimator>();
    spinner->wheel = wheel;
    spinner->minTurn = 3;
    // Sector 1 of 4 stands at 90 degrees. Three turns are 1080, so clockwise gives -(1080 + 90) =
    // -1170 and counterclockwise 1080 + 270 = 1350. Both leave the wheel at 270, which brings the
    // sector to 0.
    EXPECT_FLOAT_EQ(spinner->GetAngleForSector(1), 90.0F);
    EXPECT_FLOAT_EQ(spinner->GetFullAngle(1), -1170.0F);
    spinner->rotateDirection = ClockDirection::Counterclockwise;
    EXPECT_FLOAT_EQ(spinner->GetFullAngle(1), 1350.0F);
    // Valid indices run from 0 to 3, so 4 is the first one refused.
    EXPECT_THROW(spinner->GetAngleForSector(4), Engine::ArgumentOutOfRangeException);

    // The task is kept and not waited for, so the spin is still running when the second one is
    // asked for. That second request must fail and leave the first to finish.
    auto spin = spinner->AnimToSelectedAsync(1, ApplicationPlayToken::Token());
    EXPECT_TRUE(spinner->isRotating);
    EXPECT_THROW(RunToCompletion(spinner->AnimToSelectedAsync(2, ApplicationPlayToken::Token())),
                 Engine::InvalidOperationException);
    AdvanceSeconds(4.2);
    EXPECT_FALSE(spinner->isRotating);
    // The wheel's turn plus the sector's own angle brings the sector to 0.
    const float z = std::fmod(wheel->Owner().Transform().LocalEulerAngles().z + 90.0F + 720.0F, 360.0F);
    // An angle just below 360 is as close to 0 as one just above it, so the shorter way round is
    // compared.
    EXPECT_NEAR(std::min(z, 360.0F - z), 0.0F, 0.5F);
}

// Keeps each index it is told and counts the finished animations, so a test can tell whether a
// selection was announced, completed or both.
struct RecordingHandler : IRandomSelectorResultHandler {
    std::vector<int> selected;
    int ended = 0;
    void OnRandomSelected(int random) override { selected.push_back(random); }
    void OnSelectionAnimationEnded() override { ++ended; }
};

TEST_F(WheelTest, StylingGivesEverySectorItsStyle) {
    auto* wheel = CreateWheel(2);
    auto* styliser = wheel->Owner().AddComponent<WheelStyliser>();
    styliser->wheel = wheel;
    // Three styles on a wheel of two sectors: applying them has to bring the wheel to three
    // sectors, with style i on sector i.
    styliser->_sectorStyles = {
        {Engine::Color::Red(), nullptr}, {Engine::Color::Green(), nullptr}, {Engine::Color::Blue(), nullptr}};
    styliser->ApplyStyle();
    ASSERT_EQ(wheel->NSector(), 3);
    EXPECT_EQ(wheel->GetSectorAt(2)->color, Engine::Color::Blue());
    // The plain styliser has no focus on a selected sector and throws; a subclass has to override
    // this method before it can serve a full selection.
    EXPECT_THROW(styliser->ApplyStyleForSelectedChallenge(1), Engine::NotImplementedException);
    DumbRandomSelector selector;
    // The selector returns the number it is given, which makes the outcome of a selection
    // predictable in tests.
    selector.random = 2;
    EXPECT_EQ(selector.GetNextRandom(), 2);
}

} // namespace
} // namespace Quorvanel::Common

namespace Quorvanel::Common {
namespace {

// Stands in for a styliser that supports the selected sector; -1 means that no index has arrived
// yet.
struct SupportingStyliser : WheelStyliser {
    int focused = -1;
    void ApplyStyleForSelectedChallenge(int selectedIndex) override { focused = selectedIndex; }
};

TEST_F(WheelTest, ARandomSelectionTellsTheHandlerThenSpins) {
    auto* wheel = CreateWheel(4);
    auto* view = wheel->Owner().AddComponent<RandomSelectorView>();
    EXPECT_THROW(view->SetSelector(nullptr), Engine::ArgumentNullException);
    auto* plain = wheel->Owner().AddComponent<WheelStyliser>();
    plain->wheel = wheel;
    // The selector and the handler are locals passed by address, so they have to outlive the
    // selections made through the view.
    DumbRandomSelector selector;
    selector.random = 1;
    RecordingHandler handler;
    auto* spinner = wheel->Owner().AddComponent<WheelSelectorAnimator>();
    spinner->wheel = wheel;
    spinner->uiElementObj = view;
    view->SetStyliser(plain);
    view->SetSelector(&selector);
    view->SetResultHandler(&handler);
    view->SetRandomSelectorAnimator(spinner);

    // The plain styliser throws in the middle of the sequence. The handler has already heard of
    // index 1 and the spinner has not started, which fixes the order of handler, styliser and
    // spin.
    EXPECT_THROW(RunToCompletion(view->MakeRandomSelectionAndAnimAsync()), Engine::NotImplementedException);
    EXPECT_EQ(handler.selected, std::vector<int>{1});
    EXPECT_FALSE(spinner->isRotating);

    auto* supporting = wheel->Owner().AddComponent<SupportingStyliser>();
    supporting->wheel = wheel;
    view->SetStyliser(supporting);
    auto selection = view->MakeRandomSelectionAndAnimAsync();
    // Five seconds cover the spin, yet the task stays open: it completes once the view has gone on
    // to closing.
    AdvanceSeconds(5.0);
    EXPECT_EQ(supporting->focused, 1);
    EXPECT_FALSE(selection.IsCompleted());
    view->SetCurrentState(UIState::Closing);
    AdvanceSeconds(0.4);
    EXPECT_TRUE(selection.IsCompleted());
    // The count is 1 after two attempts, so the one that threw did not report an ended animation.
    EXPECT_EQ(handler.ended, 1);
}

} // namespace
} // namespace Quorvanel::Common
