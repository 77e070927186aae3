/*
 * Paints the shop's icons pixel by pixel. A picture is a list of shapes, each a coin or a die,
 * which Pile lays out or the caller places by hand, and which Draw turns into a texture and a
 * sprite. The colour functions answer a transparent colour outside their shape, and that is how
 * Draw knows which pixels to leave as they were. One settings object, built on the first call to
 * Instance, holds the finished atlases and pictures.
 */
#include "game/shop/ShopLocalSettings.h"

#include "game/presentation/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;

constexpr int ICON_SIZE = 128;
constexpr int MAX_DICE_PACK_ICONS = 6;
constexpr int MAX_COIN_PACK_ICONS = 8;

// One disc or rounded square of a picture, in pixels (origin at the bottom left).
struct Shape {
    // For a die the radius is half the side of its square.
    float x, y, radius;
    bool die;
};

// The distance is counted in radii, 0 at the centre and 1 at the edge: a rim beyond 0.82, a darker
// ring between 0.3 and 0.42, plain gold elsewhere.
Color CoinColor(float distance) {
    if (distance > 1.0f)
        return Engine::Color::Clear();
    if (distance > 0.82f)
        return Color(0.82f, 0.5f, 0.06f, 1);
    if (distance < 0.42f && distance > 0.3f)
        return Color(0.9f, 0.6f, 0.1f, 1);
    return UiTheme::Gold();
}

Color DieColor(float dx, float dy, float half, float pip) {
    const float corner = half * 0.35f;
    // ox and oy tell how far the point lies outside the inner square whose corners are the centres
    // of the rounding, and are 0 inside it. With half = 54 the corner radius is 18.9 and the inner
    // square reaches 35.1 from the centre.
    const float ox = std::max(std::abs(dx) - (half - corner), 0.0f);
    const float oy = std::max(std::abs(dy) - (half - corner), 0.0f);
    if (std::hypot(ox, oy) > corner)
        return Engine::Color::Clear();
    if (std::max(std::abs(dx), std::abs(dy)) > half * 0.86f && std::hypot(ox, oy) > corner * 0.4f)
        return Color(0.72f, 0.76f, 0.9f, 1);
    const float spots[5][2] = {{0, 0}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}};
    for (const auto& spot : spots)
        if (std::hypot(dx - spot[0] * half, dy - spot[1] * half) <= pip)
            return UiTheme::Indigo();
    return UiTheme::Snow();
}

// Later shapes are drawn above earlier ones.
Engine::SpritePtr Draw(const std::string& name, const std::vector<Shape>& shapes) {
    auto texture = std::make_shared<Engine::Texture2D>(ICON_SIZE, ICON_SIZE, name);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            Color pixel(0, 0, 0, 0);
            for (const Shape& shape : shapes) {
                // The half pixel samples the pixel's middle, so a shape centred at 64 colours
                // pixels 63 and 64 alike.
                const float dx = x + 0.5f - shape.x, dy = y + 0.5f - shape.y;
                const Color color = shape.die ? DieColor(dx, dy, shape.radius, shape.radius * 0.16f)
                                              : CoinColor(std::hypot(dx, dy) / shape.radius);
                // A covering shape replaces the colour below it without blending.
                if (color.a > 0)
                    pixel = color;
            }
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, {0, 0, ICON_SIZE, ICON_SIZE});
    sprite->SetName(name);
    return sprite;
}

// A pile that grows with the pack's rank: one piece, then more pieces stacked in rows.
std::vector<Shape> Pile(int pieces, bool dice) {
    // Pieces shrink as the pile grows, down to a radius of 21 for six dice and 20.4 for eight
    // coins, where the shrinking stops.
    const float radius = dice ? 30.0f - std::min(pieces, 6) * 1.5f : 30.0f - std::min(pieces, 8) * 1.2f;
    std::vector<Shape> shapes;
    const int perRow = pieces <= 1 ? 1 : pieces <= 3 ? 2 : 3;
    for (int i = 0; i < pieces; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row may be shorter and is centred by its own count: 5 pieces make a row of 3,
        // then a row of 2 set 0.85 radius to either side of the middle.
        const int inRow = std::min(perRow, pieces - row * perRow);
        const float x = ICON_SIZE / 2.0f + (column - (inRow - 1) / 2.0f) * radius * 1.7f;
        const float y = radius + 8 + row * radius * 1.25f;
        // The cap on y keeps the piece's upper edge at least 4 pixels below the top of the icon.
        shapes.push_back({x, std::min(y, ICON_SIZE - radius - 4), radius, dice});
    }
    return shapes;
}

std::shared_ptr<Engine::SpriteAtlas> PackIcons() {
    auto atlas = std::make_shared<Engine::SpriteAtlas>("ShopAtlas");
    for (int i = 0; i < MAX_DICE_PACK_ICONS; ++i)
        atlas->Add(Draw("Icon_dicepack_" + std::to_string(i), Pile(i + 1, true)));
    for (int i = 0; i < MAX_COIN_PACK_ICONS; ++i)
        atlas->Add(Draw("Icon_coinpack_" + std::to_string(i), Pile(i + 1, false)));
    return atlas;
}

std::shared_ptr<Engine::SpriteAtlas> RewardIcons() {
    auto atlas = std::make_shared<Engine::SpriteAtlas>("Atlas");
    atlas->Add(Draw("Icon_Coin", {{64, 64, 56, false}}));
    atlas->Add(Draw("Icon_DiceBooster", {{64, 64, 54, true}}));
    return atlas;
}

} // namespace

const ShopLocalSettings& ShopLocalSettings::Instance() {
    static const ShopLocalSettings settings;
    return settings;
}

ShopLocalSettings::ShopLocalSettings()
    : ShopAtlas(PackIcons()),
      Atlas(RewardIcons()),
      StarterPackCoinsImage(Draw("StarterPackCoins", Pile(5, false))),
      StarterPackDicesImage(Draw("StarterPackDices", Pile(4, true))),
      NoAdsPackCoinsImage(Draw("NoAdsPackCoins", Pile(3, false))),
      NoAdsPackDicesImage(Draw("NoAdsPackDices", Pile(2, true))) {}

Engine::SpritePtr ShopLocalSettings::FindPackIcon(const std::string& name) const {
    if (auto sprite = ShopAtlas->GetSprite(name))
        return sprite;
    return Atlas->GetSprite(name);
}

} // namespace Quorvanel::Zolto
