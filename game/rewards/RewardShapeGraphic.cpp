/*
 * Draws the reward pictures as coloured triangles, without textures. Setting a new look marks the
 * mesh dirty; when it is rebuilt, OnPopulateMesh measures the rectangle and passes its centre and
 * radius to the drawing function of the chosen shape. Those functions compute outlines as lists of
 * points and turn them into triangle fans, except for the light beams, which are added directly.
 * Fans added later cover earlier ones, so each picture is painted from back to front, and all
 * sizes are fractions of the radius so that it scales freely.
 */
#include "game/rewards/RewardShapeGraphic.h"

#include "engine/ui/RectTransform.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// One point every 10 degrees, so a full disc costs 37 vertices with its centre.
constexpr int CIRCLE_SEGMENTS = 36;
constexpr int CORNER_SEGMENTS = 6;

using Outline = std::vector<glm::vec2>;

// A star-shaped outline (every point seen from the centre) as a fan.
void AddFan(Engine::VertexHelper& vh, glm::vec2 centre, const Outline& outline, Engine::Color inner,
            Engine::Color outer) {
    // Indices are relative to the vertices already present, which lets many fans share one mesh.
    // The modulo closes the ring: with first = 37 and four points, the last triangle is 37, 41,
    // 38. An empty outline adds the centre vertex alone and no triangle, and the modulo is never
    // reached.
    const int first = vh.CurrentVertCount();
    vh.AddVert(centre, inner);
    for (const glm::vec2& point : outline)
        vh.AddVert(point, outer);
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i)
        vh.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % count);
}

void AddFan(Engine::VertexHelper& vh, glm::vec2 centre, const Outline& outline, Engine::Color color) {
    AddFan(vh, centre, outline, color, color);
}

// The end point is not repeated, since AddFan joins the last point to the first.
Outline Circle(glm::vec2 centre, float radius, int segments = CIRCLE_SEGMENTS) {
    Outline outline;
    for (int s = 0; s < segments; ++s) {
        const float angle = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
        outline.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return outline;
}

// Points alternating between the outer and the inner radius, the first one straight up.
Outline Star(glm::vec2 centre, int points, float outer, float inner) {
    Outline outline;
    for (int i = 0; i < points * 2; ++i) {
        // Neighbouring points are half a turn divided by the number of tips apart. Five tips give
        // ten points at steps of 36 degrees, the even ones on the outer radius.
        const float angle = PI * 0.5f + PI * static_cast<float>(i) / static_cast<float>(points);
        const float radius = i % 2 == 0 ? outer : inner;
        outline.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return outline;
}

// The array holds the centres of the corner arcs, counterclockwise from the upper right, in step
// with the quarter turn each arc starts at. Each arc has seven points, 28 in all, and the straight
// sides arise where one arc's end is joined to the next one's start. The radius must not exceed
// half, or the arc centres would change sides.
Outline RoundedSquare(glm::vec2 centre, float half, float radius) {
    Outline outline;
    const glm::vec2 corners[4] = {{half - radius, half - radius},
                                  {-half + radius, half - radius},
                                  {-half + radius, -half + radius},
                                  {half - radius, -half + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= CORNER_SEGMENTS; ++s) {
            const float angle =
                PI * 0.5f * (static_cast<float>(corner) + static_cast<float>(s) / CORNER_SEGMENTS);
            outline.push_back(centre + corners[corner] +
                              glm::vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return outline;
}

Engine::Color Shade(Engine::Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

// Multiplies the alpha already there, so a translucent colour stays translucent. With 0 the colour
// channels survive, which lets a gradient fade out without turning dark.
Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Positions on a grid from -1 to 1 with y upwards, scaled by the caller. Five is the default case,
// so a face outside 1 to 6 also shows five pips.
std::vector<glm::vec2> Pips(int face) {
    switch (face) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{-1, 1}, {1, -1}};
        case 3:
            return {{-1, 1}, {0, 0}, {1, -1}};
        case 4:
            return {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        case 6:
            return {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}};
        default:
            return {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}};
    }
}

void DrawCoin(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    AddFan(vh, c + glm::vec2(0, -r * 0.08f), Circle(c + glm::vec2(0, -r * 0.08f), r), UiTheme::Shade());
    AddFan(vh, c, Circle(c, r), look.secondary);
    AddFan(vh, c, Circle(c, r * 0.86f), Shade(look.primary, 1.1f), look.primary);
    AddFan(vh, c, Circle(c, r * 0.7f), Shade(look.secondary, 1.15f));
    AddFan(vh, c, Circle(c, r * 0.64f), Shade(look.primary, 1.15f), look.primary);
    AddFan(vh, c, Star(c, 5, r * 0.42f, r * 0.18f), look.secondary);
    // the glint in the upper left
    AddFan(vh, c + glm::vec2(-r * 0.38f, r * 0.4f), Circle(c + glm::vec2(-r * 0.38f, r * 0.4f), r * 0.1f, 12),
           WithAlpha(Engine::Color::White(), 0.85f), WithAlpha(Engine::Color::White(), 0.0f));
}

void DrawDie(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    const float half = r * 0.86f;
    const float corner = half * 0.42f;
    AddFan(vh, c + glm::vec2(0, -r * 0.1f), RoundedSquare(c + glm::vec2(0, -r * 0.1f), half, corner),
           UiTheme::Shade());
    AddFan(vh, c, RoundedSquare(c, half, corner), Shade(look.primary, 0.78f));
    // The lighter face is smaller and raised, so more of the dark body shows below than above. For
    // r = 100 the body spans -86 to 86 and the face about -76 to 84: 10 units of edge at the
    // bottom, 2 at the top.
    AddFan(vh, c + glm::vec2(0, r * 0.04f),
           RoundedSquare(c + glm::vec2(0, r * 0.04f), half * 0.93f, corner * 0.9f),
           Shade(look.primary, 1.08f), look.primary);
    for (const glm::vec2& pip : Pips(look.count)) {
        // Carries the same lift as the face, otherwise the pips would sit off its middle.
        const glm::vec2 centre = c + glm::vec2(0, r * 0.04f) + pip * (half * 0.5f);
        AddFan(vh, centre, Circle(centre, half * 0.16f, 16), look.secondary);
    }
}

void DrawStar(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    AddFan(vh, c + glm::vec2(0, -r * 0.08f), Star(c + glm::vec2(0, -r * 0.08f), 5, r, r * 0.46f),
           UiTheme::Shade());
    AddFan(vh, c, Star(c, 5, r, r * 0.46f), look.secondary);
    // 0.37 to 0.82 is nearly the proportion of the larger star's 0.46 to 1, so the border keeps an
    // even look around the tips.
    AddFan(vh, c, Star(c, 5, r * 0.82f, r * 0.37f), Shade(look.primary, 1.2f), look.primary);
}

void DrawGem(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    const Outline outline = {c + glm::vec2(0, -r), c + glm::vec2(r * 0.95f, r * 0.25f),
                             c + glm::vec2(r * 0.55f, r * 0.75f), c + glm::vec2(-r * 0.55f, r * 0.75f),
                             c + glm::vec2(-r * 0.95f, r * 0.25f)};
    // The fan starts a little above c, nearer the middle of the stone, which shifts the bright
    // spot upwards. The outline is convex, so any inner point would serve without triangles
    // folding over.
    AddFan(vh, c + glm::vec2(0, r * 0.1f), outline, look.primary, look.secondary);
    const Outline table = {c + glm::vec2(-r * 0.4f, r * 0.25f), c + glm::vec2(r * 0.4f, r * 0.25f),
                           c + glm::vec2(r * 0.3f, r * 0.62f), c + glm::vec2(-r * 0.3f, r * 0.62f)};
    AddFan(vh, c + glm::vec2(0, r * 0.43f), table, Shade(look.primary, 1.35f));
}

void DrawRays(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    // The lower limit of 3 also keeps a count of 0 from dividing by zero below.
    const int beams = std::max(3, look.count);
    // Half the angle of one beam. With 18 beams, 20 degrees apart, it is 5.5 degrees, so each beam
    // is 11 degrees wide with a gap of 9.
    const float width = PI / static_cast<float>(beams) * 0.55f;
    for (int i = 0; i < beams; ++i) {
        const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(beams);
        const int first = vh.CurrentVertCount();
        vh.AddVert(c, look.primary);
        vh.AddVert(c + glm::vec2(std::cos(angle - width), std::sin(angle - width)) * r,
                   WithAlpha(look.primary, 0));
        vh.AddVert(c + glm::vec2(std::cos(angle + width), std::sin(angle + width)) * r,
                   WithAlpha(look.primary, 0));
        vh.AddTriangle(first, first + 1, first + 2);
    }
    // The glow comes last and lies over the beams' common origin, fading to nothing at 0.55 of the
    // radius.
    AddFan(vh, c, Circle(c, r * 0.55f), look.secondary, WithAlpha(look.secondary, 0));
}

// A flat strip, 2r wide and 0.9r high, in the primary colour alone.
void DrawConfetti(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    const Outline piece = {c + glm::vec2(-r, -r * 0.45f), c + glm::vec2(r, -r * 0.45f),
                           c + glm::vec2(r, r * 0.45f), c + glm::vec2(-r, r * 0.45f)};
    AddFan(vh, c, piece, look.primary);
}

void DrawSparkle(Engine::VertexHelper& vh, glm::vec2 c, float r, const RewardShapeGraphic::Look& look) {
    // The narrow inner radius makes four thin tips, which fade to 0.4 of the centre's alpha.
    AddFan(vh, c, Star(c, 4, r, r * 0.22f), look.primary, WithAlpha(look.primary, 0.4f));
}

} // namespace

void RewardShapeGraphic::SetLook(const Look& look) {
    // Compares every member, so setting the same look repeatedly costs no rebuild.
    if (look == look_)
        return;
    look_ = look;
    SetVerticesDirty();
}

// Names must match exactly, including case. The count matters for the two dice only, six pips for
// the booster and five for the skin; the coin, gem and star ignore it.
RewardShapeGraphic::Look RewardShapeGraphic::LookForIcon(std::string_view icon) {
    const Engine::Color gold = UiTheme::Gold();
    const Engine::Color deepGold = Engine::Color::FromBytes(196, 120, 10);
    if (icon == "Icon_Coin")
        return {Shape::Coin, gold, deepGold, 5};
    if (icon == "Icon_DiceBooster")
        return {Shape::Die, Engine::Color::FromBytes(80, 196, 255), Engine::Color::White(), 6};
    if (icon == "Icon_EventPoint")
        return {Shape::Gem, Engine::Color::FromBytes(236, 92, 255), Engine::Color::FromBytes(120, 30, 190),
                5};
    if (icon == "Icon_SkinDice")
        return {Shape::Die, Engine::Color::White(), Engine::Color::Black(), 5};
    return {Shape::Star, UiTheme::Mint(), Engine::Color::FromBytes(30, 140, 60), 5};
}

void RewardShapeGraphic::OnPopulateMesh(Engine::VertexHelper& vh) const {
    // Cleared before the early returns, so a missing or empty rectangle gives an empty mesh and
    // not the previous picture.
    vh.Clear();
    const auto* rect = GetRectTransform();
    if (rect == nullptr)
        return;
    const Engine::UIRect area = rect->Rect();
    const glm::vec2 centre = area.center();
    // The shorter side decides: an area of 900 by 400 gives a radius of 200 around its centre.
    const float radius = std::min(area.width, area.height) * 0.5f;
    if (radius <= 0.0f)
        return;
    // There is no default case, so a new Shape value without its own case draws nothing.
    switch (look_.shape) {
        case Shape::Coin:
            DrawCoin(vh, centre, radius, look_);
            break;
        case Shape::Die:
            DrawDie(vh, centre, radius, look_);
            break;
        case Shape::Star:
            DrawStar(vh, centre, radius, look_);
            break;
        case Shape::Gem:
            DrawGem(vh, centre, radius, look_);
            break;
        case Shape::Rays:
            DrawRays(vh, centre, radius, look_);
            break;
        case Shape::Confetti:
            DrawConfetti(vh, centre, radius, look_);
            break;
        case Shape::Sparkle:
            DrawSparkle(vh, centre, radius, look_);
            break;
    }
}

} // namespace Quorvanel::Zolto
