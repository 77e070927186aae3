#include "engine/sdl/SdlOffscreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine {
namespace {

class SdlOffscreenTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        root = UIFactory::CreateRootCanvas("Root");
        UIFactory::AddImage(UIFactory::CreateStretched("Background", root), Color::Black());
    }
    static bool Near(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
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
    EXPECT_TRUE(Near(offscreen.PixelAt(172, 382), Color::Black())); // the rounded corner is cut
    EXPECT_TRUE(Near(offscreen.PixelAt(175, 480), Color::Red()));   // the straight edge is not
    EXPECT_TRUE(Near(offscreen.PixelAt(270, 780), Color::Green()));
    EXPECT_TRUE(Near(offscreen.PixelAt(420, 780), Color::Black())); // clipped away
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
    EXPECT_TRUE(Near(offscreen.PixelAt(200, 410), Color::Blue()));
    EXPECT_TRUE(Near(offscreen.PixelAt(340, 550), Color::Green()));
    EXPECT_GT(offscreen.PixelAt(330, 840).g, 0.8f); // the top right quarter is filled
    EXPECT_LT(offscreen.PixelAt(210, 840).r, 0.1f); // the top left is not
}

} // namespace
} // namespace Engine
