/*
 * Checks that icons and inline sprites become real pixels when SDL draws their glyphs. The fixture
 * installs the SDL rasterizer and the two icon fonts, tests fetch sprites by name through Icons,
 * and Coverage reduces a texture to a share of visible pixels and a sign of colour. These settings
 * belong to the whole process, so the teardown resets them. The last test follows text markup all
 * the way to an offscreen surface.
 */
#include "engine/sdl/SdlGlyphRasterizer.h"

#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/text/GlyphRasterizer.h"
#include "engine/text/Icons.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class SdlGlyphRasterizerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SdlGlyphRasterizer::Install();
        Icons::SetFontFiles(Icons::SYMBOLS_FONT, Icons::EMOJI_FONT);
    }
    void TearDown() override {
        // One test points the fonts at files that do not exist, so the paths are set back here,
        // and the rasterizer and sprite source are removed before the base teardown.
        Icons::SetFontFiles(Icons::SYMBOLS_FONT, Icons::EMOJI_FONT);
        GlyphRasterizer::Install(nullptr);
        Text::SetInlineSpriteSource(nullptr);
        EngineTest::TearDown();
    }
    // Share of visible pixels, and whether any visible pixel is coloured (not grey).
    static std::pair<float, bool> Coverage(const Texture2D& texture) {
        int visible = 0;
        bool coloured = false;
        for (const Color& c : texture.GetPixels()) {
            // Pixels less than half opaque are skipped, so the soft edge of a glyph counts neither
            // as shape nor as colour.
            if (c.a < 0.5f)
                continue;
            ++visible;
            // A grey pixel has nearly equal channels. A gap above 0.2 between neighbouring
            // channels counts as colour: (1, 0.9, 0.2) passes through its green and blue, 0.7
            // apart.
            coloured = coloured || std::abs(c.r - c.g) > 0.2f || std::abs(c.g - c.b) > 0.2f;
        }
        return {static_cast<float>(visible) / static_cast<float>(texture.GetPixels().size()), coloured};
    }
};

TEST_F(SdlGlyphRasterizerTest, SymbolIconsAreWhiteShapesAtTheWantedSize) {
    for (const char* name : {"settings", "lock", "add", "close", "info", "casino", "emoji_events",
                             "leaderboard", "storefront", "style"}) {
        SCOPED_TRACE(name);
        SpritePtr sprite = Icons::Get(name, 64);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Texture()->Height(), 64);
        const auto [share, coloured] = Coverage(*sprite->Texture());
        EXPECT_GT(share, 0.05f); // a drawn shape, not an empty box (a missing glyph draws nothing)
        EXPECT_LT(share, 0.9f);  // and not a filled square
        EXPECT_FALSE(coloured);
    }
}

TEST_F(SdlGlyphRasterizerTest, EmojiKeepTheirColoursScaledFromTheFixedStrike) {
    SpritePtr fox = Icons::Get("fox", 48);
    SpritePtr coin = Icons::Get("Icon_Coin_WithBlackOutline", 48);
    ASSERT_NE(fox, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(fox->Texture()->Height(), 48);
    EXPECT_TRUE(Coverage(*fox->Texture()).second);
    EXPECT_TRUE(Coverage(*coin->Texture()).second);
    // The long name leads to the coin icon, and the sprite carries the short name.
    EXPECT_EQ(coin->Name(), "icon:coin");
}

TEST_F(SdlGlyphRasterizerTest, MissingFontDrawsTheStandInAndUnknownNamesGiveNothing) {
    // Without font files Icons still gives a known name a grey shape, but an unknown name gives
    // null, and so does asking the rasterizer directly for a glyph from the absent file.
    Icons::SetFontFiles("/nonexistent/icons.ttf", "/nonexistent/emoji.ttf");
    SpritePtr lock = Icons::Get("lock", 32);
    ASSERT_NE(lock, nullptr);
    const auto [share, coloured] = Coverage(*lock->Texture());
    EXPECT_GT(share, 0.1f);
    EXPECT_FALSE(coloured);
    EXPECT_EQ(Icons::Get("no_such_icon"), nullptr);
    EXPECT_EQ(GlyphRasterizer::Render("/nonexistent/icons.ttf", "x", 32), nullptr);
}

TEST_F(SdlGlyphRasterizerTest, TextsDrawTheirInlineSpritesAtTheLineHeight) {
    Screen::SetSize(540, 960);
    SceneObject* root = UIFactory::CreateRootCanvas("Root");
    UIFactory::AddImage(UIFactory::CreateStretched("Background", root), Color::Black());
    SceneObject* label = UIFactory::CreateObject("Label", root);
    label->GetComponent<RectTransform>()->SetSizeDelta({1000, 200});
    Text* text = UIFactory::AddText(
        label, "Text", "<sprite name=\"icon_Crown\"> 10 <sprite=\"nothing_like_it\">", 80, Color::White());
    text->alignment = TextAnchor::MiddleCenter;
    SdlOffscreen offscreen(540, 960);
    offscreen.DrawUI();
    // Both start at the opposite end, so the first gold pixel sets them. With no gold at all the
    // height would be 0 - 960 + 1 = -959 and pass its limit, which is why the count is checked
    // too.
    int gold = 0, top = 960, bottom = 0;
    // The label is centred on row 480 and 100 pixels high, so these rows hold it with 50 to spare
    // on each side.
    for (int y = 380; y < 580; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Color c = offscreen.PixelAt(x, y);
            if (c.r > 0.7f && c.g > 0.5f && c.b < 0.3f) {
                ++gold;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GT(gold, 300);            // the crown, in its own colours
    EXPECT_LE(bottom - top + 1, 56); // no taller than the line of 40-pixel text
    // Both tags leave the visible text, the known sprite and the unknown one; the spaces around
    // them stay.
    EXPECT_EQ(text->VisibleText(), " 10 ");
}

} // namespace
} // namespace Engine
