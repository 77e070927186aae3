/*
 * Checks small UI and animation helpers: texture scaling and blurring, named events, hashed
 * animator parameters, toggle colours, shadow tweens, the highlight overlay, animator snapshots,
 * held buttons, application events and timed elements. The texture cases work on pixel arrays
 * alone; the others use a fixture that gives them a UI root, a log to query and time that moves
 * only when a test advances it. Such a test builds its objects in code, advances a frame so that
 * components start, acts on them and reads the state back. The overlay is also checked by drawing
 * a frame off screen and reading its pixels.
 */
#include "engine/sdl/SdlOffscreen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/InitializeService.h"
#include "framework/ui/AnimatorTools.h"
#include "framework/ui/ApplicationUtils.h"
#include "framework/ui/AwaitableButton.h"
#include "framework/ui/DropShadowExtensions.h"
#include "framework/ui/EmitEventFromName.h"
#include "framework/ui/HashParam.h"
#include "framework/ui/Highlighter.h"
#include "framework/ui/SetAnimatorParamsOnStateEnter.h"
#include "framework/ui/TextureTools.h"
#include "framework/ui/TimedAnimatedUIElement.h"
#include "framework/ui/ToggleSwitchColor.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvanel::Common::Testing {
namespace {

using Engine::Color;

class VisualHelpersTest : public UIFixture {};

// The sampling step is (3 - 1) / 2 = 1, so the targets fall exactly on source columns and rows 0
// and 1 and nothing is blended. The last source column and row do not show in the result.
TEST(TextureToolsTest, ScaleThreeByThreeToTwoByTwoCopiesCornerPixels) {
    Engine::Texture2D texture(3, 3);
    std::vector<Color> pixels;
    // Red holds the row-major index divided by 10, so a result names its source pixel: 0.4 is
    // index 4, column 1 of row 1.
    for (int i = 0; i < 9; ++i)
        pixels.push_back(Color(i / 10.0f, 0, 0, 1));
    texture.SetPixels(pixels);
    TextureTools::Scale(texture, 2, 2);
    ASSERT_EQ(texture.Width(), 2);
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).r, 0.0f); // source (0, 0)
    EXPECT_FLOAT_EQ(texture.GetPixel(1, 0).r, 0.1f); // source (1, 0)
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 1).r, 0.3f); // source (0, 1)
    EXPECT_FLOAT_EQ(texture.GetPixel(1, 1).r, 0.4f); // source (1, 1)
}

TEST(TextureToolsTest, BoxBlurAveragesOnlyPixelsInsideTheImage) {
    std::vector<Color> pixels(25, Color(0, 0, 0, 1));
    pixels[0] = Color(1, 0, 0, 1); // corner
    // The bright corner is the only red in the window, so the result is 1 divided by the number of
    // pixels averaged. With radius 1 the window is cut at the borders: 2 x 2 at the corner, 3 x 2
    // on the edge, the full 3 x 3 one step inside.
    EXPECT_FLOAT_EQ(TextureTools::CalculateAverage(pixels, 0, 0, 5, 5, 1).r, 1.0f / 4.0f);
    EXPECT_FLOAT_EQ(TextureTools::CalculateAverage(pixels, 1, 0, 5, 5, 1).r, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(TextureTools::CalculateAverage(pixels, 1, 1, 5, 5, 1).r, 1.0f / 9.0f);
    // No passes must give back the input unchanged.
    EXPECT_EQ(TextureTools::BlurImage(pixels, 5, 5, 1, 0), pixels);
    // A source one pixel wide has no second column to blend with, and Scale refuses it by
    // throwing.
    Engine::Texture2D small(1, 4);
    EXPECT_THROW(TextureTools::Scale(small, 1, 1), Engine::ArgumentException);
}

// Scaling a 5 x 2 ramp (red = column / 4) to the widths asked: each target column samples the source at
// column x * (w - 1) / newWidth, blending its two neighbours.
TEST(TextureToolsTest, ScaleBlendsTheTwoNearestSourceColumns) {
    struct Case {
        int newWidth;
        std::vector<float> reds;
    };
    // For width 3, column 1 samples at 1 * 4 / 3 = 1.33, a third of the way from 0.25 to 0.5,
    // which is 0.333. For width 8 the last column samples at 7 * 4 / 8 = 3.5, so even enlarging
    // never reaches the last column's full 1.0.
    for (const Case& c : {Case{2, {0.0f, 0.5f}}, Case{3, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}},
                          Case{8, {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}}}) {
        // Scale changes the texture in place, so each case starts from a fresh one.
        Engine::Texture2D texture(5, 2);
        std::vector<Color> ramp;
        // Both rows are equal, so the choice of source row cannot affect the red that is compared.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                ramp.push_back(Color(x / 4.0f, 0, 0, 1));
        texture.SetPixels(ramp);
        TextureTools::Scale(texture, c.newWidth, 1);
        ASSERT_EQ(texture.Width(), c.newWidth);
        for (int x = 0; x < c.newWidth; ++x)
            EXPECT_NEAR(texture.GetPixel(x, 0).r, c.reds[x], 1e-5f)
                << "width " << c.newWidth << ", column " << x;
    }
}

TEST(TextureToolsTest, LerpIsUnclampedAndEachPassBlursAgain) {
    struct Lerp {
        float value;
        float red;
    };
    // The result is 0.2 + 0.4 * value. At 2 that gives 1.0 and at -1 it gives -0.2; a clamped
    // version would stop at 0.6 and 0.2.
    for (const Lerp& c :
         {Lerp{0.0f, 0.2f}, Lerp{0.5f, 0.4f}, Lerp{1.0f, 0.6f}, Lerp{2.0f, 1.0f}, Lerp{-1.0f, -0.2f}})
        EXPECT_NEAR(TextureTools::ColorLerpUnclamped(Color(0.2f, 0, 0, 1), Color(0.6f, 0, 0, 1), c.value).r,
                    c.red, 1e-6f)
            << c.value;
    // one bright pixel in the middle of 7 x 7: a pass of factor 1 spreads it over 3 x 3, a second over 5 x 5
    std::vector<Color> dot(49, Color(0, 0, 0, 1));
    // Index 24 is row 3, column 3 (3 * 7 + 3), the exact centre, so the spread stays symmetric and
    // reaches all four borders in the same pass.
    dot[24] = Color(1, 0, 0, 1);
    struct Pass {
        int passes;
        int lit;
    };
    for (const Pass& c : {Pass{1, 9}, Pass{2, 25}, Pass{3, 49}}) {
        const auto blurred = TextureTools::BlurImage(dot, 7, 7, 1, c.passes);
        // Counts the pixels reached, not their brightness, which shrinks with each pass but stays
        // above zero: after three passes a corner holds 1/9 * 1/9 * 1/4 = 1/324.
        EXPECT_EQ(std::count_if(blurred.begin(), blurred.end(), [](const Color& p) { return p.r > 0.0f; }),
                  c.lit)
            << c.passes << " passes";
    }
}

TEST_F(VisualHelpersTest, NamedEventsLaterWinsAndMissingNameIsLogged) {
    auto* object = Engine::SceneObject::Create("Emitter");
    auto* emitter = object->AddComponent<EmitEventFromName>();
    std::string ran;
    // The duplicate is reported while the events are being set, before anything is emitted.
    emitter->SetEvents({{"Boom", [&] { ran = "first"; }}, {"Boom", [&] { ran = "second"; }}});
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Several events have the same name (\"Boom\") erase previous by the new one"));
    // Reaches EmitEvent by its name with a string argument; the call further down uses the method
    // directly.
    object->SendMessage("EmitEvent", std::string("Boom"));
    EXPECT_EQ(ran, "second");
    // An unknown name must not throw to the caller; it ends up in the log as an exception entry.
    emitter->EmitEvent("Nope");
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "Event with name \"Nope\" not found"));
}

TEST_F(VisualHelpersTest, HashParamIsMinusOneUntilInitialized) {
    AnimatorHashParam param;
    // Setting the name does not compute the hash. Until Initialize runs, the parameter gives -1,
    // the same value ToInt gives for a null pointer.
    param.SetParamName("IsOn");
    EXPECT_EQ(HashParam::ToInt(nullptr), -1);
    EXPECT_EQ(param.ParamHash(), -1);
    EXPECT_EQ(param.GetInitializationState(), InitializationState::None);
    param.Initialize();
    EXPECT_EQ(static_cast<int>(param), Engine::Animator::StringToHash("IsOn"));
    EXPECT_EQ(param.GetInitializationState(), InitializationState::Initialized);
}

TEST_F(VisualHelpersTest, ToggleColourAtStartAndOnChange) {
    auto* object = Engine::UIFactory::CreateObject("Switch", &UIManager::Root()->Owner());
    auto* image = Engine::UIFactory::AddImage(object, Color::White());
    auto* toggle = object->AddComponent<Engine::Toggle>();
    // Sets the state silently, so that the first colour can come only from the component reading
    // the toggle when it starts.
    toggle->SetIsOnWithoutNotify(true);
    auto* colour = object->AddComponent<ToggleSwitchColor>();
    colour->toColorize = image;
    colour->isOnColor = Color::Green();
    colour->isOffColor = Color::Red();
    // The image and both colours must be assigned before this frame, because the component starts
    // in it and applies them.
    AdvanceFrames(1);
    EXPECT_EQ(image->color, Color::Green()); // right at start, without a change event
    // Raises the change event, and the colour follows within the call, without another frame.
    toggle->SetIsOn(false);
    EXPECT_EQ(image->color, Color::Red());
}

TEST_F(VisualHelpersTest, DropShadowTweensTargetTheShadow) {
    auto* object = Engine::UIFactory::CreateObject("Card", &UIManager::Root()->Owner());
    auto* shadow = object->AddComponent<Engine::DropShadow>();
    shadow->SetSize(0);
    // Linear easing makes the halfway value predictable: 0.5 of 1 second on the way from 0 to 10
    // is 5. The default curve might give something else.
    DropShadowExtensions::DoSize(*shadow, 10, 1.0f)->SetEase(Engine::Ease::Linear);
    DropShadowExtensions::DoColor(*shadow, Color::Red(), 1.0f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(shadow->Size(), 5.0f, 0.3f);
    // Both tweens are only half done, and both must be registered with the shadow as their target
    // for Kill to find them by it.
    EXPECT_EQ(Engine::Tweens::Kill(shadow), 2);
}

TEST_F(VisualHelpersTest, HighlighterHolesLetTouchesThroughOnlyInside) {
    Engine::SceneObject* root = &UIManager::Root()->Owner();
    auto* target = Engine::UIFactory::CreateButton(root, "Target", "Go", Color::Blue(), Color::White());
    auto* other = Engine::UIFactory::CreateButton(root, "Other", "No", Color::Blue(), Color::White());
    // Moved well away from the target, so that the hole over one button does not uncover the
    // other.
    other->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 500});
    // Created after the buttons so that it lies over them and receives touches first.
    Engine::SceneObject* overlayObject = Engine::UIFactory::CreateStretched("Overlay", root);
    auto* overlay = overlayObject->AddComponent<Highlighter>();
    // With no holes the overlay must let every touch pass.
    EXPECT_FALSE(overlay->raycastTarget);
    int targetClicks = 0, otherClicks = 0;
    const auto targetClick = target->OnClick().Subscribe([&] { ++targetClicks; });
    const auto otherClick = other->OnClick().Subscribe([&] { ++otherClicks; });
    auto* hole = overlay->Highlight(&target->Owner());
    EXPECT_EQ(overlay->Highlight(&target->Owner()), hole); // one hole per element
    EXPECT_EQ(overlay->GetHoles().size(), 1u);
    EXPECT_EQ(overlay->color, Color(1, 1, 1, 1));
    AdvanceFrames(1);
    Driver::Click("UIManager/Target");
    Driver::Click("UIManager/Other");
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(otherClicks, 0); // blocked by the overlay
    // The second hole is added before the first is removed, so the overlay is never without one in
    // between and must keep blocking.
    overlay->Highlight(&other->Owner());
    overlay->Unhighlight(&target->Owner());
    AdvanceFrames(1);
    EXPECT_TRUE(overlay->raycastTarget); // still one hole left
    // Removing the last hole makes the overlay transparent and lets touches through again.
    overlay->Unhighlight(&other->Owner());
    AdvanceFrames(1);
    EXPECT_FALSE(overlay->raycastTarget);
    EXPECT_EQ(overlay->color, Color(0, 0, 0, 0));
    // An object without a RectTransform gets no hole: the call returns null and logs an error
    // instead of throwing.
    EXPECT_EQ(overlay->Highlight(Engine::SceneObject::Create("NotUI")), nullptr);
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error,
               "Highlighter: NotUI is not a UI element. Action: make it has a RectTransform component."));
}

// The hole over a rounded button is rounded like it: the veil is drawn in the hole's corners outside the
// button's arc, so that no square of what lies behind shows around it; the button itself stays clear.
TEST_F(VisualHelpersTest, AHighlighterHoleTakesTheRoundedCornersOfItsTarget) {
    Engine::SceneObject* root = &UIManager::Root()->Owner();
    // Black behind everything makes the white veil easy to tell apart: the veil has red near 1,
    // while the backdrop and the blue buttons have red 0.
    Engine::UIFactory::AddImage(Engine::UIFactory::CreateStretched("Backdrop", root), Color::Black());
    // The label is left empty because white text at the centre would read as veil in the pixel
    // checks.
    auto* target = Engine::UIFactory::CreateButton(root, "Target", "", Color::Blue(), Color::White());
    target->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 200});
    target->Owner().GetComponent<Engine::Image>()->cornerRadius = 60;
    auto* square = Engine::UIFactory::CreateButton(root, "Square", "", Color::Blue(), Color::White());
    square->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 200});
    // The buttons are 200 high with centres 500 apart, so their holes do not touch.
    square->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 500});
    square->Owner().GetComponent<Engine::Image>()->cornerRadius = 0;
    auto* overlay = Engine::UIFactory::CreateStretched("Overlay", root)->AddComponent<Highlighter>();
    const Engine::Unmask* rounded = overlay->Highlight(&target->Owner());
    overlay->Highlight(&square->Owner());
    AdvanceFrames(1);
    const Engine::UIRect hole = rounded->ScreenRect();
    EXPECT_GT(rounded->ScreenCornerRadius(), 10.0f) << "the button's radius at its size on screen";

    // Screen rectangles are used directly as pixel positions below, so this size has to match the
    // screen the UI is laid out for.
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    frame.DrawUI();
    const auto veiled = [&](glm::vec2 at) {
        return frame.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)).r > 0.9f;
    };
    for (const glm::vec2 corner :
         {hole.min(), hole.max(), glm::vec2(hole.xMin(), hole.yMax()), glm::vec2(hole.xMax(), hole.yMin())}) {
        // Gives 1 or -1 per axis, pointing from the corner into the hole: (1, 1) from the minimum
        // corner, (-1, -1) from the maximum.
        const glm::vec2 inward = glm::sign(hole.center() - corner);
        // Two pixels in on both axes lies outside the arc once the radius exceeds about 7. For
        // radius 10 the point is 8 * 1.41 = 11.3 from the arc's centre, which is why the radius is
        // checked to be above 10 first.
        EXPECT_TRUE(veiled(corner + inward * 2.0f)) << "the veil in the hole's corner outside the arc";
        // One radius along the horizontal edge the arc has ended, so a point two pixels in from
        // that edge lies inside the hole.
        EXPECT_FALSE(veiled(corner + inward * glm::vec2(rounded->ScreenCornerRadius(), 2.0f)))
            << "the button's straight edge is clear";
    }
    EXPECT_FALSE(veiled(hole.center()));
    const Engine::UIRect squareHole = square->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_FALSE(veiled(squareHole.min() + glm::vec2(2.0f))) << "a square control keeps a square hole";

    // an area with no picture of its own (a row of rounded cells) is shown rounded, not as a square
    auto* area = Engine::UIFactory::CreateObject("Area", root);
    area->GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 200});
    area->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -500});
    const Engine::Unmask* areaHole = overlay->Highlight(area);
    AdvanceFrames(1);
    EXPECT_GT(areaHole->ScreenCornerRadius(), 5.0f);
    // The frame keeps its earlier pixels until it is drawn again, so the new hole needs a second
    // draw.
    frame.DrawUI();
    // Only one pixel in, because this radius is only known to be above 5: at radius 5 the point is
    // 4 * 1.41 = 5.7 from the arc's centre and outside it, while two pixels in would be 4.2 and
    // inside.
    EXPECT_TRUE(veiled(areaHole->ScreenRect().min() + glm::vec2(1.0f))) << "its corner is veiled";
}

TEST_F(VisualHelpersTest, AnimatorStateRestoresParametersAndLayerStates) {
    auto* object = Engine::SceneObject::Create("Animated");
    auto* animator = object->AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddBool("Flag").AddInt("Count").AddFloat("Speed").AddTrigger("Go");
    // A ten-second clip keeps the playback position nearly still: a frame of 1/60 second moves the
    // normalized time by less than 0.002, well within the 0.01 allowed at the end.
    auto clip = std::make_shared<Engine::AnimationClip>("Long", 10.0f);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle");
    layer.AddState("Long", clip);
    auto params = std::make_shared<SetAnimatorParamsOnStateEnter>();
    params->intParams = {{"Count", 1}, {"Count", 2}}; // walked last to first: 1 wins
    // Index 1 is the state \"Long\", the second one added.
    layer.states[1].behaviours.push_back(params);
    animator->SetController(controller);
    animator->SetBool("Flag", true);
    // No transition uses this trigger, so it stays set until it is reset by hand and can be part
    // of the snapshot.
    animator->SetTrigger("Go");
    animator->Play("Long", 0, 0.5f);
    // The state is entered in this frame, which runs its behaviour and sets Count.
    AdvanceFrames(1);
    EXPECT_EQ(animator->GetInteger("Count"), 1);
    animator->SetFloat("Speed", 2.5f);
    const AnimatorState saved = AnimatorTools::GetAnimatorState(*animator);
    // Everything checked at the end is changed first, so a value can be right only if the snapshot
    // restored it.
    animator->SetBool("Flag", false);
    animator->SetFloat("Speed", 0);
    animator->ResetTrigger("Go");
    animator->Play("Idle", 0, 0);
    AdvanceFrames(1);
    saved.ApplyToAnimator(*animator);
    // The checks of the current state and its time follow a frame, in which the restored state is
    // taken up.
    AdvanceFrames(1);
    EXPECT_TRUE(animator->GetBool("Flag"));
    EXPECT_TRUE(animator->GetBool("Go"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->CurrentStateName(0), "Long");
    // The position within the clip must come back too; restarting the state would give a value
    // near 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.01f);
}

TEST_F(VisualHelpersTest, AwaitInputCompletesOnceReleasedAndRelayRaisesAppEvents) {
    auto* object = Engine::UIFactory::CreateObject("Hold", &UIManager::Root()->Owner());
    Engine::UIFactory::AddImage(object, Color::White());
    auto* button = object->AddComponent<AwaitableButton>();
    EXPECT_TRUE(button->AwaitInput({}).IsCompleted()); // not pressed
    AdvanceFrames(1);
    auto* events = Engine::EventSystem::Current();
    const glm::vec2 centre = Driver::CenterOf(*object);
    // Press and release are sent separately, since a driver click would leave no time in which the
    // button is held.
    events->PointerDown(centre);
    auto waiting = button->AwaitInput({});
    // However many frames pass, the wait must stay open while the pointer is down.
    AdvanceFrames(3);
    EXPECT_FALSE(waiting.IsCompleted());
    events->PointerUp(centre);
    AdvanceFrames(2);
    EXPECT_TRUE(waiting.IsCompleted());

    // The relay is shared static state, so it is cleared to show that the first subscription
    // creates it.
    ApplicationUtils::ResetForTests();
    EXPECT_FALSE(ApplicationUtils::HasRelay());
    std::vector<bool> pauses;
    const auto pauseUpdated = ApplicationUtils::SubscribePauseUpdated([&](bool p) { pauses.push_back(p); });
    EXPECT_TRUE(ApplicationUtils::HasRelay());
    App().NotifyPause(true);
    App().NotifyPause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Clears the shared state again so that later tests start without this relay.
    ApplicationUtils::ResetForTests();
}

// Adds nothing of its own; the test only needs a concrete type made from the template.
class Toast : public TimedAnimatedUIElement<int> {};

TEST_F(VisualHelpersTest, TimedElementClosesAfterItsDelayCountedFromTheLatestShowing) {
    auto* toast =
        UITemplates::BeginElement<Toast>("Toast", &UIManager::Root()->Owner(), UIElementAnimations::Popup());
    UITemplates::Finish(toast);
    toast->delayBeforeHide = 2.0f;
    toast->Open();
    // Called by hand to report the opening as finished, which starts the two-second wait at a
    // known moment.
    toast->OpeningFeedback_OnComplete();
    AdvanceSeconds(1.5);
    toast->StartWaitAndCallback(); // a newer showing restarts the wait
    // Now 2.5 seconds after the first start: the first wait would have ended at 2.0, but the
    // restart at 1.5 moved the end to 3.5, so the toast must still be open.
    AdvanceSeconds(1.0);
    EXPECT_EQ(Driver::AnimatorInt("UIManager/Toast", "TargetedState"), 1);
    // At 3.7 seconds the restarted wait has run out and the toast must be closing.
    AdvanceSeconds(1.2);
    EXPECT_EQ(Driver::AnimatorInt("UIManager/Toast", "TargetedState"), 0);
}

} // namespace
} // namespace Quorvanel::Common::Testing
