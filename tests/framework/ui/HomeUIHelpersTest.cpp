/*
 * Checks a group of UI helpers on a real canvas: a two-sided slider, a blur of which one at a time
 * may show, a mesh drawn as a canvas graphic, a looping loading animation and a mask that culls
 * rows. Each test builds its objects in code, runs frames or seconds, and then reads positions,
 * colours, enabled flags or logged lines. The slider tests share a builder that leaves the slider
 * resting on the right, and their expected moves depend on that start.
 */
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/CustomSlider.h"
#include "framework/ui/ExclusiveBlurHandler.h"
#include "framework/ui/LoadingAnimation.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "framework/ui/RectMaskCulling.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvanel::Common::Testing {
namespace {

using Engine::Color;
using Engine::UIFactory;

// These two are the starting label colours in MakeSlider as well as the values expected after a
// move, so the tests hold only while they differ.
const Color SELECTED(1, 1, 1, 1);
const Color UNSELECTED(0.4f, 0.4f, 0.5f, 1);

class HomeUIHelpersTest : public UIFixture {
protected:
    Engine::SceneObject* Canvas() { return &UIManager::Root()->Owner(); }

    // A 400 x 80 slider: left area at x -100, right area at x 100, the knob over the right one.
    CustomSlider* MakeSlider() {
        auto* object = UIFactory::CreateObject("Slider", Canvas());
        UIFactory::PlaceCentered(object, {0, 0}, {400, 80});
        auto* button = UIFactory::AddImage(object, Color(0.1f, 0.1f, 0.2f, 1));
        (void)button;
        auto* knob = UIFactory::CreateObject("Knob", object);
        // Centred at x 100 with a width of 200, the knob covers 0 to 200, the right half of a
        // slider that spans -200 to 200.
        UIFactory::PlaceCentered(knob, {100, 0}, {200, 80});
        UIFactory::AddImage(knob, Color(0.2f, 0.6f, 1, 1));
        // The name serves as object name and as label text; Label and the click paths find the
        // areas by it, so renaming one means changing those paths too.
        auto area = [&](const std::string& name, float x, Color color) {
            auto* rect = UIFactory::CreateObject(name, object);
            UIFactory::PlaceCentered(rect, {x, 0}, {200, 80});
            UIFactory::AddText(rect, "Label", name, 30, color);
            return rect->GetComponent<Engine::RectTransform>();
        };
        auto* left = area("Left", -100, UNSELECTED);
        auto* right = area("Right", 100, SELECTED);
        // Kept inactive while the references are filled in, so the slider is not switched on half
        // wired.
        object->SetActive(false);
        auto* slider = object->AddComponent<CustomSlider>();
        slider->button = Engine::WeakRef<Engine::Button>(object->AddComponent<Engine::Button>());
        slider->leftSliderArea = Engine::WeakRef<Engine::RectTransform>(left);
        slider->rightSliderArea = Engine::WeakRef<Engine::RectTransform>(right);
        slider->slider = Engine::WeakRef<Engine::RectTransform>(knob->GetComponent<Engine::RectTransform>());
        object->SetActive(true);
        // Has to come after the labels exist with their colours: right selected, left unselected.
        // A move to the left is later expected to swap the two.
        slider->CaptureColors();
        AdvanceFrames(1);
        return slider;
    }

    static Engine::Text* Label(const std::string& area) {
        return Driver::Get("Slider/" + area + "/Label").GetComponent<Engine::Text>();
    }
    static glm::vec2 KnobPosition() {
        return Driver::Get("Slider/Knob").GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }
};

TEST_F(HomeUIHelpersTest, SliderClickWithoutSubscribersChangesNothing) {
    CustomSlider* slider = MakeSlider();
    // The click itself succeeds, yet both the target and the position stay on the right, so no
    // move has even begun.
    EXPECT_TRUE(Driver::Click("Slider/Left"));
    EXPECT_EQ(slider->TargetedPosition(), SliderPosition::Right);
    EXPECT_EQ(slider->Position(), SliderPosition::Right);
}

TEST_F(HomeUIHelpersTest, SliderClickAsksTheOtherSideAndMovesOnlyWhenTheOwnerAgrees) {
    CustomSlider* slider = MakeSlider();
    std::vector<std::string> calls;
    auto clicked = slider->Clicked().Subscribe([&](SliderPosition p) {
        calls.push_back("clicked " + std::to_string(static_cast<int>(p)));
        // The slider moves only because this subscriber asks it to. MoveTo announces the change
        // before it returns, so "will 0" is logged during the click, ahead of any frame.
        slider->MoveTo(p, true);
    });
    auto will = slider->PositionWillChange().Subscribe(
        [&](SliderPosition p) { calls.push_back("will " + std::to_string(static_cast<int>(p))); });
    auto did = slider->PositionDidChange().Subscribe(
        [&](SliderPosition p) { calls.push_back("did " + std::to_string(static_cast<int>(p))); });
    // The click lands on the side where the knob already is and still asks for 0, the left: the
    // request is for the side opposite the current one, not for the side touched.
    Driver::Click("Slider/Right");
    EXPECT_EQ((std::vector<std::string>{"clicked 0", "will 0"}), calls);
    // Part of the way through the knob lies strictly between its two ends and "did" has not been
    // sent. After 0.55 seconds in total the move is over.
    AdvanceSeconds(0.25);
    EXPECT_GT(KnobPosition().x, -100.0f);
    EXPECT_LT(KnobPosition().x, 100.0f);
    AdvanceSeconds(0.3);
    EXPECT_EQ((std::vector<std::string>{"clicked 0", "will 0", "did 0"}), calls);
    EXPECT_FLOAT_EQ(KnobPosition().x, -100.0f);
    EXPECT_NEAR(Label("Left")->color.r, SELECTED.r, 1e-4f);
    EXPECT_NEAR(Label("Right")->color.r, UNSELECTED.r, 1e-4f);
}

TEST_F(HomeUIHelpersTest, SliderMoveWithoutAnimationCallsCompletionBetweenTheTwoEvents) {
    CustomSlider* slider = MakeSlider();
    std::vector<std::string> calls;
    auto will = slider->PositionWillChange().Subscribe(
        [&](SliderPosition p) { calls.push_back("will " + std::to_string(static_cast<int>(p))); });
    auto did = slider->PositionDidChange().Subscribe(
        [&](SliderPosition p) { calls.push_back("did " + std::to_string(static_cast<int>(p))); });
    slider->MoveTo(SliderPosition::Left, false, [&] { calls.push_back("complete"); });
    // Without animation the whole sequence runs inside MoveTo, so no frame is needed before
    // checking. The completion comes before "did", so it runs ahead of those who listen for the
    // finished change.
    EXPECT_EQ((std::vector<std::string>{"will 0", "complete", "did 0"}), calls);
    EXPECT_FLOAT_EQ(KnobPosition().x, -100.0f);
    // The integer form accepts 7 and ends on the right. The knob was moved to the left just above,
    // so this is a real move and not a call that was ignored.
    slider->MoveTo(7, false);
    EXPECT_EQ(slider->Position(), SliderPosition::Right);
}

TEST_F(HomeUIHelpersTest, SliderMoveInterruptingAnAnimationDropsItsCompletion) {
    CustomSlider* slider = MakeSlider();
    int firstCompleted = 0, didCount = 0;
    auto did = slider->PositionDidChange().Subscribe([&](SliderPosition) { ++didCount; });
    slider->MoveTo(SliderPosition::Left, true, [&] { ++firstCompleted; });
    AdvanceSeconds(0.2);
    // Cuts in on the first move before it is done. The first completion is dropped, and the single
    // "did" counted below belongs to this second move.
    slider->MoveTo(SliderPosition::Right, true);
    // Well beyond the time a full move takes, so a late completion of the first move would have
    // shown up by now.
    AdvanceSeconds(1.0);
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(didCount, 1);
    EXPECT_FLOAT_EQ(KnobPosition().x, 100.0f);
}

TEST_F(HomeUIHelpersTest, DestroyedSliderEmptiesClicked) {
    CustomSlider* slider = MakeSlider();
    auto clicked = slider->Clicked().Subscribe([](SliderPosition) {});
    Engine::SceneObject::Destroy(&slider->Owner());
    AdvanceFrames(1);
    // The subscription object outlives the slider and can still be asked; it reports that it is no
    // longer connected.
    EXPECT_FALSE(clicked.Connected());
}

TEST_F(HomeUIHelpersTest, LaterExclusiveBlurHidesTheOthersUntilItIsDestroyed) {
    auto makeBlur = [&](const std::string& name, bool nonExclusive) {
        auto* object = UIFactory::CreateStretched(name, Canvas());
        UIFactory::AddImage(object, Color(0, 0, 0, 0.5f));
        auto* blur = object->AddComponent<ExclusiveBlurHandler>();
        blur->nonExclusive = nonExclusive;
        return object;
    };
    auto enabled = [](Engine::SceneObject* o) { return o->GetComponent<Engine::Image>()->Enabled(); };
    auto* plain = makeBlur("Plain", true);
    auto* first = makeBlur("First", false);
    // A frame between the two exclusive blurs lets the first take effect before the second is
    // added, so it is clear which one came later.
    AdvanceFrames(1);
    auto* second = makeBlur("Second", false);
    AdvanceFrames(1);
    // Being non-exclusive does not keep a blur visible: it gives way to an exclusive one just as
    // the earlier exclusive blur does.
    EXPECT_FALSE(enabled(plain));
    EXPECT_FALSE(enabled(first));
    EXPECT_TRUE(enabled(second));
    Engine::SceneObject::Destroy(second);
    AdvanceFrames(2);
    // The first exclusive blur is not made current again; with no current blur, both remaining
    // ones simply show.
    EXPECT_EQ(ExclusiveBlurHandler::Current(), nullptr);
    EXPECT_TRUE(enabled(plain));
    EXPECT_TRUE(enabled(first));
}

TEST_F(HomeUIHelpersTest, MeshInTheUIFollowsTheRendererAndNeverTakesTouches) {
    auto* die = UIFactory::CreateObject("Die", Canvas());
    UIFactory::PlaceCentered(die, {0, 0}, {100, 100});
    auto mesh = std::make_shared<Engine::Mesh>("Quad");
    mesh->SetVertices({{-50, -50, 0}, {-50, 50, 0}, {50, 50, 0}, {50, -50, 0}});
    // Two triangles share the diagonal from corner 0 to corner 2, which gives the 6 indices
    // expected in the draw command.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    die->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = die->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>("ruby"));
    auto* graphic = MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer);
    // Asking again returns the component already there, so the renderer does not end up with two
    // graphics.
    EXPECT_EQ(graphic, MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer));
    // The mesh renderer is switched off once the canvas graphic stands in for it, but its material
    // is still followed, as the change to "emerald" shows.
    EXPECT_FALSE(renderer->Enabled());
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>("emerald"));
    AdvanceFrames(1);
    EXPECT_EQ(graphic->MaterialForRendering()->Name(), "emerald");
    // Drawing into a local list lets the test inspect the command directly. The context keeps only
    // a pointer to the list, so the list must stay alive during Draw.
    Engine::DrawList list;
    Engine::DrawContext context;
    context.list = &list;
    graphic->Draw(context);
    // Asserted rather than expected, because the next line reads the first command and would go
    // out of range on an empty list.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(std::get<Engine::MeshCommand>(list.commands[0].shape).indices.size(), 6u);
    graphic->SetRaycastTarget(true);
    EXPECT_FALSE(graphic->RaycastTarget());
    // The text has to match the logged message letter for letter, so a change of its spelling must
    // be made in both places.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "does not affecty anything"));
}

TEST_F(HomeUIHelpersTest, MeshWithoutMeshFilterIsWarnedAndStillAdded) {
    auto* die = UIFactory::CreateObject("Bare", Canvas());
    auto* renderer = die->AddComponent<Engine::MeshRenderer>();
    EXPECT_NE(MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer), nullptr);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Renderer \"Bare\" does not have MeshFilter"));
}

TEST_F(HomeUIHelpersTest, LoadingAnimationPlaysItsClipAndStops) {
    auto* spinner = UIFactory::CreateObject("Spinner", Canvas());
    auto* loading = spinner->AddComponent<LoadingAnimation>();
    auto clip = std::make_shared<Engine::AnimationClip>("Spin", 1.0f, true);
    // One full turn backwards per second. After 0.25 seconds the angle is -90, read back as 270;
    // the tolerance of 2 degrees leaves room for frame timing.
    clip->AddCurve("", "localEulerAngles.z", Engine::AnimationCurve::Linear(0, 0, 1, -360));
    loading->animationClip = clip;
    loading->Play();
    AdvanceSeconds(0.25);
    EXPECT_TRUE(loading->IsPlaying());
    EXPECT_NEAR(spinner->Transform().LocalEulerAngles().z, 270.0f, 2.0f);
    loading->Stop();
    EXPECT_FALSE(loading->IsPlaying());
}

TEST_F(HomeUIHelpersTest, RectMaskCullsOnlyWhenAskedAndInvalidatesOffCanvas) {
    auto* list = UIFactory::CreateObject("List", Canvas());
    UIFactory::PlaceCentered(list, {0, 0}, {200, 200});
    auto* mask = list->AddComponent<RectMaskCulling>();
    // Rows are 50 high in a mask that spans -100 to 100. The one at 0 covers -25 to 25 and is
    // inside; the one at 400 covers 375 to 425 and is fully outside.
    auto row = [&](const std::string& name, float y) {
        auto* object = UIFactory::CreateObject(name, list);
        UIFactory::PlaceCentered(object, {0, y}, {200, 50});
        return UIFactory::AddImage(object, Color::White());
    };
    auto* shown = row("Shown", 0);
    auto* hidden = row("Hidden", 400);
    AdvanceFrames(1);
    EXPECT_TRUE(mask->ClipRectIsValid());
    // The far row lies outside the mask but is not culled until useCulling is set.
    EXPECT_FALSE(mask->IsCulled(*hidden));
    mask->useCulling = true;
    AdvanceFrames(1);
    EXPECT_FALSE(mask->IsCulled(*shown));
    EXPECT_TRUE(mask->IsCulled(*hidden));
    // At 20 the row covers -5 to 45, inside the mask again, and the next frame brings it back.
    hidden->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 20});
    AdvanceFrames(1);
    EXPECT_FALSE(mask->IsCulled(*hidden));
    // The rows are children and move along, so the shown row keeps its place within the mask. It
    // is culled all the same, because off the canvas the mask has no valid clip rectangle.
    list->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({5000, 0});
    AdvanceFrames(1);
    EXPECT_FALSE(mask->ClipRectIsValid());
    EXPECT_TRUE(mask->IsCulled(*shown));
}

} // namespace
} // namespace Quorvanel::Common::Testing
