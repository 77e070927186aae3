/*
 * Tests a colour palette: clamped lookup, interpolation between two entries with a single change
 * notification, and reading colours from JSON.
 */
#include "framework/geometry/ColorPalette.h"

#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

TEST(ColorPaletteTest, LookupsClampToThePalette) {
    ColorPalette palette;
    palette.colors = {glm::vec4(0.0F), glm::vec4(0.25F), glm::vec4(0.5F), glm::vec4(1.0F)};
    EXPECT_EQ(palette.GetColor(-3), palette.colors[0]);
    EXPECT_EQ(palette.GetColor(palette.NColor() + 5), palette.colors[3]);
    // A float is a fraction of the last index and is rounded down: 0.99 of 3 is 2.97, which gives
    // entry 2.
    EXPECT_EQ(palette.GetColor(0.99F), palette.colors[2]);
    EXPECT_THROW(ColorPalette{}.GetColor(0), Engine::InvalidOperationException);
}

TEST(ColorPaletteTest, FillTilesWithColorLerpRewritesTheInnerColoursAndNotifiesOnce) {
    ColorPalette palette;
    palette.colors = std::vector<glm::vec4>(5, glm::vec4(0.0F));
    palette.colors[4] = glm::vec4(1.0F);
    int changes = 0;
    const auto paletteChanged = palette.OnChanged().Subscribe([&](const ColorPalette&) { ++changes; });
    // The end colours are kept and the three between them move in steps of a quarter, giving 0.25,
    // 0.5 and 0.75.
    palette.FillTilesWithColorLerp(0, 4);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(palette.colors[1].r, 0.25F);
    EXPECT_FLOAT_EQ(palette.colors[2].g, 0.5F);
    EXPECT_FLOAT_EQ(palette.colors[3].b, 0.75F);
    // With five colours the last index is 4, so 5 and -1 are out of range; such calls neither
    // throw nor notify, and the count stays at 1.
    palette.FillTilesWithColorLerp(0, 5);
    palette.FillTilesWithColorLerp(-1, 2);
    EXPECT_EQ(changes, 1);
}

TEST(ColorPaletteTest, ReadsObjectAndHexColours) {
    ColorPalette palette;
    // An object without an alpha becomes opaque, while the last hex pair 80 is 128 of 255.
    from_json(nlohmann::json::parse(R"({"colors": [{"r": 1, "g": 0.5, "b": 0}, "#00FF0080"]})"), palette);
    ASSERT_EQ(palette.NColor(), 2);
    EXPECT_EQ(palette.colors[0], glm::vec4(1, 0.5F, 0, 1));
    EXPECT_NEAR(palette.colors[1].a, 128.0F / 255.0F, 1e-6F);
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"colors": ["#12"]})"), palette),
                 Engine::FormatException);
}

} // namespace
} // namespace Quorvanel::Common
