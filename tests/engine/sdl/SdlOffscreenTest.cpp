/*
 * Draws UI trees on a 540 x 960 offscreen surface and compares pixels with the colours that the
 * layout predicts. The fixture builds a root canvas with a black background; tests add elements,
 * draw, and read pixels back. Two canvas units make one pixel and y grows upwards, so an element
 * at (x, y) from the centre lands on pixel (270 + x / 2, 480 + y / 2). The later tests keep one
 * surface over many draws, to watch what its renderer caches and to compare partial drawing with
 * whole drawing.
 */
#include "engine/sdl/SdlOffscreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGradient.h"
#include "tests/support/engine/EngineTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace Engine {
namespace {

class SdlOffscreenTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        root = UIFactory::CreateRootCanvas("Root");
        // Opaque black gives each pixel that no element covers a known colour to test against.
        UIFactory::AddImage(UIFactory::CreateStretched("Background", root), Color::Black());
    }
    static bool Near(const Color& a, const Color& b) { return Within(a, b, 0.02f); }
    // Compares red, green and blue and leaves alpha out. A tolerance of 0.02 is about 5 of 255
    // levels, and the 0.06 used for gradients about 15.
    static bool Within(const Color& a, const Color& b, float tolerance) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
               std::abs(a.b - b.b) < tolerance;
    }
    SceneObject* root = nullptr;
};

TEST_F(SdlOffscreenTest, RoundedRectanglesClippingAndText) {
    SceneObject* card = UIFactory::CreateObject("Card", root);
    card->GetComponent<RectTransform>()->SetSizeDelta({400, 400}); // 200 x 200 pixels at the centre
    UIFactory::AddImage(card, Color::Red(), 80);
    SceneObject* clipped = UIFactory::CreateObject("Clipped", root);
    clipped->GetComponent<RectTransform>()->SetAnchoredPosition({0, 600});
    clipped->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    clipped->AddComponent<RectMask2D>();
    SceneObject* wide = UIFactory::CreateObject("Wide", clipped);
    // Wide would reach from x 20 to 520, but its mask keeps only 220 to 320. Column 420 therefore
    // lies on the element and outside the mask, which makes it a test of the clipping.
    wide->GetComponent<RectTransform>()->SetSizeDelta({1000, 100});
    UIFactory::AddImage(wide, Color::Green());
    SceneObject* label = UIFactory::CreateObject("Label", root);
    label->GetComponent<RectTransform>()->SetAnchoredPosition({0, -600});
    label->GetComponent<RectTransform>()->SetSizeDelta({800, 120});
    UIFactory::AddText(label, "Text", "Hello", 80, Color::White());

    SdlOffscreen offscreen(540, 960);
    ASSERT_TRUE(offscreen.IsValid());
    offscreen.DrawUI();
    EXPECT_TRUE(Near(offscreen.PixelAt(270, 480), Color::Red()));
    // The card's corner is at (170, 380) and its radius of 80 units is 40 pixels, so the arc is
    // centred on (210, 420). This point is 38 pixels from that centre both ways, about 54 in all,
    // and so beyond the arc.
    EXPECT_TRUE(Near(offscreen.PixelAt(172, 382), Color::Black())); // the rounded corner is cut
    EXPECT_TRUE(Near(offscreen.PixelAt(175, 480), Color::Red()));   // the straight edge is not
    EXPECT_TRUE(Near(offscreen.PixelAt(270, 780), Color::Green()));
    EXPECT_TRUE(Near(offscreen.PixelAt(420, 780), Color::Black())); // clipped away
    // Counts bright pixels instead of testing single ones, since where the strokes fall depends on
    // the font. The label is centred on row 180 and 60 pixels high, which gives rows 150 to 209.
    int lit = 0;
    for (int x = 150; x < 390; ++x)
        for (int y = 150; y < 210; ++y)
            lit += offscreen.PixelAt(x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(lit, 200); // the glyphs of "Hello"
    const auto file = std::filesystem::temp_directory_path() / "zolto_offscreen_test.png";
    EXPECT_TRUE(offscreen.SavePng(file.string()));
    int w = 0, h = 0;
    EXPECT_TRUE(Sprites::ReadPngSize(file.string(), w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::filesystem::remove(file);
}

TEST_F(SdlOffscreenTest, TexturesMadeByCodeAndRadialFill) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixel(0, 0, Color::Blue());  // bottom left
    texture->SetPixel(1, 1, Color::Green()); // top right
    texture->Apply();
    SceneObject* picture = UIFactory::CreateObject("Picture", root);
    picture->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
    auto* image = UIFactory::AddImage(picture, Color::White());
    image->sprite = Sprite::Create(texture, {0, 0, 2, 2});
    SceneObject* pie = UIFactory::CreateObject("Pie", root);
    pie->GetComponent<RectTransform>()->SetAnchoredPosition({0, 600});
    pie->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
    auto* fill = UIFactory::AddImage(pie, Color::Yellow());
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2; // from the top, clockwise
    fill->SetFillAmount(0.25f);
    SdlOffscreen offscreen(540, 960);
    offscreen.DrawUI();
    // Each texel is stretched to 100 pixels and has its centre 50 pixels from the picture's edges.
    // The two samples lie 30 pixels from their corners, on the outer side of those centres, where
    // blending with a neighbouring texel does not reach.
    EXPECT_TRUE(Near(offscreen.PixelAt(200, 410), Color::Blue()));
    EXPECT_TRUE(Near(offscreen.PixelAt(340, 550), Color::Green()));
    EXPECT_GT(offscreen.PixelAt(330, 840).g, 0.8f); // the top right quarter is filled
    EXPECT_LT(offscreen.PixelAt(210, 840).r, 0.1f); // the top left is not
}

// A disc filled round keeps to its circle: a quarter of it is a quarter of the disc, not of its square.
TEST_F(SdlOffscreenTest, ARadialFillOfADiscStaysInsideItsCircle) {
    SceneObject* pie = UIFactory::CreateObject("Pie", root);
    pie->GetComponent<RectTransform>()->SetAnchoredPosition({0, 600});
    pie->GetComponent<RectTransform>()->SetSizeDelta({400, 400}); // 200 pixels around (270, 780)
    // A radius of 200 units is half the side of 400, which turns the square into a disc with a
    // radius of 100 pixels.
    auto* fill = UIFactory::AddImage(pie, Color::Yellow(), 200);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->SetFillAmount(0.25f);
    SdlOffscreen offscreen(540, 960);
    offscreen.DrawUI();
    EXPECT_TRUE(Near(offscreen.PixelAt(320, 830), Color::Yellow())); // inside the filled quarter
    // 92 pixels from the centre both ways makes about 130, outside the radius of 100 but still
    // inside the square, whose corner is at (370, 880). The point above, 50 both ways, is about 71
    // away and inside.
    EXPECT_TRUE(Near(offscreen.PixelAt(362, 872), Color::Black()));  // its square's corner, off the disc
    EXPECT_TRUE(Near(offscreen.PixelAt(220, 830), Color::Black()));  // the quarter not yet filled
}

TEST_F(SdlOffscreenTest, GradientsRunFromTheirFirstKeyAtTheTopToTheirLastAtTheBottom) {
    // red at the top, green in the middle, blue at the bottom; each image 100 x 200 pixels
    struct Case {
        const char* name;
        float x;
        float radius;
        bool textured;
    };
    // The three ways to draw an image side by side: their centres fall on columns 120, 270 and
    // 420, and at 100 pixels wide they do not touch.
    const Case cases[] = {{"Plain", -300, 0, false}, {"Rounded", 0, 30, false}, {"Textured", 300, 0, true}};
    auto white = std::make_shared<Texture2D>(1, 1);
    // White leaves the gradient's colours as they are, so the textured image can be held to the
    // same expectations as the other two.
    white->SetPixel(0, 0, Color::White());
    white->Apply();
    std::vector<UIGradient*> gradients;
    for (const Case& c : cases) {
        SceneObject* object = UIFactory::CreateObject(c.name, root);
        object->GetComponent<RectTransform>()->SetAnchoredPosition({c.x, 0});
        object->GetComponent<RectTransform>()->SetSizeDelta({200, 400});
        auto* image = UIFactory::AddImage(object, Color::White(), c.radius);
        if (c.textured)
            image->sprite = Sprite::Create(white, {0, 0, 1, 1});
        gradients.push_back(object->AddComponent<UIGradient>());
        // Colour keys pair a colour with its place along the height, 0 at the top and 1 at the
        // bottom; the second list keeps the image opaque from end to end.
        gradients.back()->SetKeys({{Color::Red(), 0.0f}, {Color::Green(), 0.5f}, {Color::Blue(), 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 1.0f}});
    }
    // the textured gradient in a mask that keeps only its upper half
    SceneObject* mask = UIFactory::CreateObject("Mask", root);
    mask->GetComponent<RectTransform>()->SetAnchoredPosition({300, 500});
    mask->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    mask->AddComponent<RectMask2D>();
    SceneObject* masked = UIFactory::CreateObject("Masked", mask);
    // Puts the image's centre on the mask's lower edge: the image spans rows 580 to 780, the mask
    // 680 to 780.
    masked->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    masked->GetComponent<RectTransform>()->SetSizeDelta({200, 400});
    UIFactory::AddImage(masked, Color::White())->sprite = Sprite::Create(white, {0, 0, 1, 1});
    masked->AddComponent<UIGradient>()->SetKeys({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}},
                                                {{1.0f, 0.0f}, {1.0f, 1.0f}});

    SdlOffscreen offscreen(540, 960);
    offscreen.DrawUI();
    for (const Case& c : cases) {
        const int x = 270 + static_cast<int>(c.x / 2);
        // Rows 576 and 384 are 4 pixels in from the ends at 580 and 380. With 100 pixels between
        // two keys the colour has already moved by 4 / 100 = 0.04, which the tolerance of 0.06
        // allows and that of Near would not.
        EXPECT_TRUE(Within(offscreen.PixelAt(x, 576), Color::Red(), 0.06f)) << c.name << " top";
        EXPECT_TRUE(Within(offscreen.PixelAt(x, 480), Color::Green(), 0.06f)) << c.name << " middle";
        EXPECT_TRUE(Within(offscreen.PixelAt(x, 384), Color::Blue(), 0.06f)) << c.name << " bottom";
    }
    // the masked image is drawn from red at its top (780 px) and cut at the mask's bottom (680 px)
    EXPECT_TRUE(Within(offscreen.PixelAt(420, 776), Color::Red(), 0.06f));
    // Row 670 is inside the masked image and above the top of the textured one at 580, so it is
    // black only if the mask cuts.
    EXPECT_TRUE(Near(offscreen.PixelAt(420, 670), Color::Black()));
    // a switched-off effect leaves the image plain
    gradients.front()->SetEnabled(false);
    // Drawn on the same surface as before, so the renderer has to notice a switched-off effect
    // although the image itself has not changed.
    offscreen.DrawUI();
    EXPECT_TRUE(Near(offscreen.PixelAt(120, 576), Color::White()));
}

// The renderer's textures are bounded: one made from pixels that are gone is dropped, and past the
// budget the texts drawn longest ago go first while what the frame shows stays drawn.
TEST_F(SdlOffscreenTest, CachedTexturesGoWithTheirPixelsAndStayWithinTheBudget) {
    SdlOffscreen offscreen(540, 960);
    ASSERT_NE(offscreen.Renderer(), nullptr);
    SdlRenderer& renderer = *offscreen.Renderer();
    offscreen.DrawUI();
    // Taken after a first draw, so that whatever the background needs is not counted as part of
    // the picture or the text.
    const size_t baseline = renderer.CachedBytes();
    auto texture = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture->SetPixel(x, y, Color::Blue());
    texture->Apply();
    SceneObject* picture = UIFactory::CreateObject("Picture", root);
    picture->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
    UIFactory::AddImage(picture, Color::White())->sprite = Sprite::Create(texture, {0, 0, 64, 64});
    offscreen.DrawUI();
    // One texture of 64 x 64 pixels at 4 bytes each adds 16384 bytes.
    EXPECT_EQ(renderer.CachedBytes(), baseline + 64 * 64 * 4);
    EXPECT_TRUE(Near(offscreen.PixelAt(270, 480), Color::Blue()));
    SceneObject::Destroy(picture);
    texture.reset();
    // Destroy takes effect at the end of a frame, so the picture lets go of its sprite only here.
    // The local pointer was reset above, so after this frame neither of them keeps the pixels
    // alive.
    App().AdvanceFrames(1);
    offscreen.DrawUI();
    EXPECT_EQ(renderer.CachedBytes(), baseline) << "the texture went with its pixels";

    SceneObject* label = UIFactory::CreateObject("Label", root);
    label->GetComponent<RectTransform>()->SetSizeDelta({800, 120});
    Text* text = UIFactory::AddText(label, "Text", "Zero", 60, Color::White());
    offscreen.DrawUI();
    // Measured and not assumed, since the size of a drawn text depends on the font. The budget set
    // from it has room for about three such texts, while seven different ones are drawn, so some
    // have to go.
    const size_t oneText = renderer.CachedBytes() - baseline;
    ASSERT_GT(oneText, 0u);
    renderer.SetCacheBudgetBytes(baseline + 3 * oneText);
    for (const char* shown : {"One", "Two", "Six", "Ten", "Won", "Zen"}) {
        text->SetText(shown);
        offscreen.DrawUI();
        // Checked after each draw, so the cache may not overshoot the budget even for a while.
        EXPECT_LE(renderer.CachedBytes(), baseline + 3 * oneText) << shown;
    }
    text->SetText("Zero"); // dropped long ago: made again
    offscreen.DrawUI();
    int lit = 0;
    // The label covers rows 450 to 510, and the strip adds 10 pixels on either side.
    for (int x = 0; x < 540; ++x)
        for (int y = 440; y < 520; ++y)
            lit += offscreen.PixelAt(x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(lit, 200);
}

// A text that changes at every draw (a countdown on a screen at rest) keeps only the texts of the last
// draws, well within the budget.
TEST_F(SdlOffscreenTest, ACountdownKeepsOnlyTheTextsOfItsLastDraws) {
    SdlOffscreen offscreen(540, 960);
    ASSERT_NE(offscreen.Renderer(), nullptr);
    SdlRenderer& renderer = *offscreen.Renderer();
    SceneObject* label = UIFactory::CreateObject("Countdown", root);
    label->GetComponent<RectTransform>()->SetSizeDelta({800, 120});
    Text* text = UIFactory::AddText(label, "Text", "Ends in 00:00", 60, Color::White());
    offscreen.DrawUI();
    // Holds the background's share too, if it has one, which can only loosen the limits worked out
    // from it below.
    const size_t oneText = renderer.CachedBytes();
    // Three times as many draws as a text is kept for, so by the end most of the countdown's texts
    // must have been dropped.
    constexpr int DRAWS = 3 * static_cast<int>(SdlRenderer::TextRetentionDraws);
    for (int second = 0; second < DRAWS; ++second) {
        text->SetText(fmt::format("Ends in {:02}:{:02}", second / 60, second % 60));
        offscreen.DrawUI();
    }
    // The factor 11 / 10 leaves a tenth for times whose digits come out wider than those of 00:00.
    // It is integer arithmetic, so the multiplication has to come before the division.
    EXPECT_LE(renderer.CachedBytes(), (SdlRenderer::TextRetentionDraws + 2) * oneText * 11 / 10)
        << "what a countdown drew minutes ago is gone";
    EXPECT_LT(renderer.CachedTextures(), SdlRenderer::TextRetentionDraws + 3);
}

// A surface drawn again only where the UI changed shows, after every change, exactly what a whole
// drawing of the same UI shows: moved, recoloured, retexted, hidden, added and turned elements, a
// scaled picture whose pixels change, and a frame with no change at all, which draws nothing.
TEST_F(SdlOffscreenTest, DrawingOnlyWhatChangedShowsWhatAWholeDrawingShows) {
    auto checker = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 == 0 ? Color::Yellow() : Color::Blue());
    checker->Apply();
    SceneObject* card = UIFactory::CreateObject("Card", root);
    card->GetComponent<RectTransform>()->SetSizeDelta({300, 200});
    Image* cardImage = UIFactory::AddImage(card, Color::Red(), 40);
    SceneObject* picture = UIFactory::CreateObject("Picture", root);
    picture->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 500});
    // 115 x 85 pixels is no multiple of the 4 x 4 texels: one texel is 28.75 pixels wide and 21.25
    // high. A partial drawing that sampled the picture from a shifted start would therefore differ
    // from a whole one.
    picture->GetComponent<RectTransform>()->SetSizeDelta({230, 170});
    UIFactory::AddImage(picture, Color::White())->sprite = Sprite::Create(checker, {0, 0, 4, 4});
    SceneObject* label = UIFactory::CreateObject("Label", root);
    label->GetComponent<RectTransform>()->SetAnchoredPosition({0, -500});
    label->GetComponent<RectTransform>()->SetSizeDelta({800, 120});
    Text* text = UIFactory::AddText(label, "Text", "Before", 70, Color::White());
    SceneObject* clipped = UIFactory::CreateObject("Clipped", root);
    clipped->GetComponent<RectTransform>()->SetAnchoredPosition({150, 500});
    clipped->GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    clipped->AddComponent<RectMask2D>();
    SceneObject* wide = UIFactory::CreateObject("Wide", clipped);
    wide->GetComponent<RectTransform>()->SetSizeDelta({1000, 90});
    UIFactory::AddImage(wide, Color::Green(), 20);
    // a see-through veil and a dot over part of the picture: a change of the dot cuts through both
    SceneObject* veil = UIFactory::CreateObject("Veil", root);
    veil->GetComponent<RectTransform>()->SetAnchoredPosition({0, 350});
    veil->GetComponent<RectTransform>()->SetSizeDelta({1000, 500});
    UIFactory::AddImage(veil, Color::White().WithAlpha(0.3f));
    SceneObject* dot = UIFactory::CreateObject("Dot", root);
    dot->GetComponent<RectTransform>()->SetAnchoredPosition({-130, 430});
    dot->GetComponent<RectTransform>()->SetSizeDelta({60, 60});
    Image* dotImage = UIFactory::AddImage(dot, Color::FromBytes(0, 220, 220));

    // Lives through all the steps, so each draw builds on the picture left by the one before and a
    // mistake in one step would still be there in the next.
    SdlOffscreen incremental(540, 960);
    ASSERT_NE(incremental.Renderer(), nullptr);
    // Draws the change on the long-lived surface and the full UI on a new one, which has no
    // earlier picture to rely on, then counts the pixels that differ. The comparison is exact and
    // includes alpha, because even a faint seam along the edge of the redrawn area would mean that
    // the two drawings disagree.
    auto sameAsWhole = [&](const char* step) {
        incremental.DrawUI();
        SdlOffscreen whole(540, 960);
        whole.DrawUI();
        int differing = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const Color a = incremental.PixelAt(x, y), b = whole.PixelAt(x, y);
                // The conditional binds more loosely than the chain of comparisons, so a pixel
                // adds 1 however many of its channels differ.
                differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << step;
    };
    sameAsWhole("first drawing");
    EXPECT_EQ(incremental.Renderer()->LastDrawnPixels(), 540 * 960);
    sameAsWhole("no change");
    EXPECT_EQ(incremental.Renderer()->LastDrawnPixels(), 0) << "nothing changed, nothing drawn";
    card->GetComponent<RectTransform>()->SetAnchoredPosition({40, 60});
    sameAsWhole("moved");
    EXPECT_GT(incremental.Renderer()->LastDrawnPixels(), 0);
    // The card is 150 x 100 pixels, so its old and new places come to at most 30000, far below the
    // limit of 259200.
    EXPECT_LT(incremental.Renderer()->LastDrawnPixels(), 540 * 960 / 2)
        << "only the card's old and new place";
    // The card becomes see-through, so the background has to be drawn again beneath it; blue laid
    // over the old red would give another colour.
    cardImage->color = Color::Blue().WithAlpha(0.5f);
    sameAsWhole("recoloured, see-through");
    text->SetText("After, longer");
    sameAsWhole("retexted");
    dotImage->color = Color::Black();
    sameAsWhole("dot over the picture and under the veil recoloured");
    // Wide is 500 pixels long under a mask of 150, so its ends stay hidden after the move of 60 to
    // the left. What shows is the shift of 15 pixels upwards.
    wide->GetComponent<RectTransform>()->SetAnchoredPosition({-120, 30});
    sameAsWhole("moved inside its mask");
    // No element moves or changes its own colour here, so the change can be noticed only through
    // the texture.
    checker->SetPixel(0, 0, Color::Red());
    checker->Apply();
    sameAsWhole("picture pixels changed");
    picture->GetComponent<RectTransform>()->SetAnchoredPosition({-150, 420}); // over the mask's edge
    sameAsWhole("scaled picture moved");
    // A hidden element draws nothing itself, so its old place has to be filled again from what
    // lies behind it.
    card->SetActive(false);
    sameAsWhole("hidden");
    SceneObject* added = UIFactory::CreateObject("Added", root);
    added->GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
    added->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    UIFactory::AddImage(added, Color::FromBytes(200, 40, 200), 30);
    sameAsWhole("added");
    // Turned by 30 degrees, the 115 x 85 picture needs a box of about 142 x 131 pixels. An area
    // taken from its unturned rectangle would miss the corners.
    picture->Transform().SetLocalEulerAngles({0, 0, 30});
    sameAsWhole("turned");
}

} // namespace
} // namespace Engine
