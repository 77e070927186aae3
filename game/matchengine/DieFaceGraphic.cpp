/*
 * Turns a Look into a flat-coloured mesh: each shape is a convex outline, mapped through a
 * rotating Frame and added as a triangle fan. SetSkin and SetLook change the stored look and mark
 * the vertices dirty, and OnPopulateMesh rebuilds the whole mesh from that look and the rectangle.
 * Shapes are added back to front, since later triangles cover earlier ones.
 */
#include "game/matchengine/DieFaceGraphic.h"

#include "engine/ui/RectTransform.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvanel::Zolto {

namespace {

constexpr int CORNER_SEGMENTS = 6;
constexpr int PIP_SEGMENTS = 14;
constexpr float CORNER_RATIO = 0.22f;
constexpr float PIP_RADIUS_RATIO = 0.17f;
constexpr float PIP_OFFSET_RATIO = 0.52f;

// Turns a local point about the origin, then moves it to the centre. The cosine and sine are
// worked out once and shared by all the vertices of a shape.
struct Frame {
    glm::vec2 centre;
    float cosine;
    float sine;

    glm::vec2 Map(glm::vec2 local) const {
        return centre + glm::vec2(local.x * cosine - local.y * sine, local.x * sine + local.y * cosine);
    }
};

// A convex outline as a fan around its centre.
void AddFan(Engine::VertexHelper& vh, const Frame& frame, glm::vec2 centre,
            const std::vector<glm::vec2>& outline, Engine::Color color) {
    // Indices count from the vertices already in the helper, so several fans can share one mesh.
    const int first = vh.CurrentVertCount();
    vh.AddVert(frame.Map(centre), color);
    for (const glm::vec2& point : outline)
        vh.AddVert(frame.Map(point), color);
    const int count = static_cast<int>(outline.size());
    // The modulo closes the fan: with 14 points the last triangle joins point 13 back to point 0.
    for (int i = 0; i < count; ++i)
        vh.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % count);
}

// Walks the corners counter-clockwise, each adding a quarter arc of 7 points, 28 in all. The
// corner order must match the angles: corner 0 covers 0 to 90 degrees, corner 1 covers 90 to 180.
std::vector<glm::vec2> RoundedSquare(float half, float radius, glm::vec2 offset = {0, 0}) {
    std::vector<glm::vec2> outline;
    const glm::vec2 corners[4] = {{half - radius, half - radius},
                                  {-half + radius, half - radius},
                                  {-half + radius, -half + radius},
                                  {half - radius, -half + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= CORNER_SEGMENTS; ++s) {
            const float angle = std::numbers::pi_v<float> * 0.5f *
                                (static_cast<float>(corner) + static_cast<float>(s) / CORNER_SEGMENTS);
            outline.push_back(offset + corners[corner] +
                              glm::vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return outline;
}

std::vector<glm::vec2> Circle(glm::vec2 centre, float radius) {
    std::vector<glm::vec2> outline;
    for (int s = 0; s < PIP_SEGMENTS; ++s) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / PIP_SEGMENTS;
        outline.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return outline;
}

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

} // namespace

// Starts from the current look so the face value, scale and lock survive the change of colours.
void DieFaceGraphic::SetSkin(Skin skin) {
    skin_ = skin;
    Look look = look_;
    look.faceColor = skin.faceColor;
    look.pipColor = skin.pipColor;
    SetLook(look);
}

void DieFaceGraphic::SetLook(const Look& look) {
    if (look == look_)
        return;
    look_ = look;
    SetVerticesDirty();
}

std::vector<glm::vec2> DieFaceGraphic::PipLayout(int face) {
    const float d = 1.0f;
    switch (face) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{-d, d}, {d, -d}};
        case 3:
            return {{-d, d}, {0, 0}, {d, -d}};
        case 4:
            return {{-d, d}, {d, d}, {-d, -d}, {d, -d}};
        case 5:
            return {{-d, d}, {d, d}, {0, 0}, {-d, -d}, {d, -d}};
        case 6:
            return {{-d, d}, {d, d}, {-d, 0}, {d, 0}, {-d, -d}, {d, -d}};
        default:
            // A value outside 1 to 6 gives a blank face.
            return {};
    }
}

void DieFaceGraphic::OnPopulateMesh(Engine::VertexHelper& vh) const {
    vh.Clear();
    const auto* rect = GetRectTransform();
    if (rect == nullptr)
        return;
    const Engine::UIRect area = rect->Rect();
    const float side = std::min(area.width, area.height);
    const float radians = look_.degrees * std::numbers::pi_v<float> / 180.0f;
    const Frame frame{area.center(), std::cos(radians), std::sin(radians)};
    // A hidden die that is waiting shows a pale square with a smaller dark one over it, which
    // leaves an outline. For a side of 100 its half size goes from 43 to 46 as hover goes from 0
    // to 1.
    if (look_.hover >= 0.0f && look_.scale <= 0.01f) {
        const float half = side * 0.5f * (0.86f + 0.06f * look_.hover);
        const Engine::Color outline = WithAlpha(Engine::Color::White(), 0.18f + 0.14f * look_.hover);
        AddFan(vh, frame, {0, 0}, RoundedSquare(half, half * CORNER_RATIO * 2.0f), outline);
        AddFan(vh, frame, {0, 0}, RoundedSquare(half * 0.9f, half * CORNER_RATIO * 1.8f),
               WithAlpha(Engine::Color(0.05f, 0.15f, 0.2f, 1), 0.7f));
        return;
    }
    if (look_.scale <= 0.01f)
        return;
    // The 0.9 leaves room for the lock ring: with a side of 100 and scale 1 the face reaches 45
    // from the centre and the ring 49.5.
    const float half = side * 0.5f * 0.9f * look_.scale;
    const float radius = half * CORNER_RATIO * 2.0f;
    // The shadow uses an unturned frame so it stays below the die while the die spins.
    const Frame straight{frame.centre, 1.0f, 0.0f};
    if (shadow)
        AddFan(vh, straight, {0, -half * 0.08f}, RoundedSquare(half * 1.02f, radius, {0, -half * 0.08f}),
               UiTheme::Shade());
    if (look_.locked)
        AddFan(vh, frame, {0, 0}, RoundedSquare(half * 1.1f, radius * 1.1f), look_.lockColor);
    Engine::Color face = look_.faceColor;
    if (look_.locked)
        face = Engine::Color(face.r * 0.82f, face.g * 0.82f, face.b * 0.82f, face.a);
    AddFan(vh, frame, {0, 0}, RoundedSquare(half, radius), face);
    const float pipRadius = half * PIP_RADIUS_RATIO;
    for (const glm::vec2& pip : PipLayout(look_.face)) {
        const glm::vec2 centre = pip * (half * PIP_OFFSET_RATIO);
        AddFan(vh, frame, centre, Circle(centre, pipRadius), look_.pipColor);
    }
}

} // namespace Quorvanel::Zolto
