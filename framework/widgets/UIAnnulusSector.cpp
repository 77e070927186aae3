/*
 * Builds the mesh of a ring sector and tests points against it. The setters mark the vertices
 * dirty only on a real change, and OnPopulateMesh then cuts the sector into equal angular steps,
 * each with its own five vertices and three triangles. Raycast works from distance and angle
 * instead of the mesh. Both centre the sector on _angleOffset, in degrees counter-clockwise from
 * the x axis, and reach half of _angle to either side.
 */
#include "framework/widgets/UIAnnulusSector.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

namespace {

constexpr float DEG_TO_RAD = 0.017453292F;

// Vertex colours are 8 bits per channel.
Engine::Color To8Bit(const Engine::Color& color) {
    // Clamps to 0..1 and rounds to the nearest of 256 levels: 0.5 becomes 127.5, then 128, and
    // comes back as about 0.502.
    const auto channel = [](float value) {
        return std::nearbyint(std::clamp(value, 0.0F, 1.0F) * 255.0F) / 255.0F;
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

glm::vec2 OnCircle(float radius, float degrees) {
    return {radius * std::cos(degrees * DEG_TO_RAD), radius * std::sin(degrees * DEG_TO_RAD)};
}

} // namespace

template <typename T>
void UIAnnulusSector::Change(T& field, T value) {
    if (field != value) {
        field = value;
        SetVerticesDirty();
    }
}

void UIAnnulusSector::SetActiveSprite(Engine::SpritePtr sprite) { Change(texture, std::move(sprite)); }
void UIAnnulusSector::SetAngle(float degrees) { Change(_angle, degrees); }
void UIAnnulusSector::SetAngleOffset(float degrees) { Change(_angleOffset, degrees); }
void UIAnnulusSector::SetMaxSegment(float length) { Change(_maxSegment, length); }
void UIAnnulusSector::SetInnerOffset(float radius) { Change(_innerOffset, radius); }
void UIAnnulusSector::SetUvInnerFactor(float factor) { Change(_uvInnerFactor, factor); }

void UIAnnulusSector::OnPopulateMesh(Engine::VertexHelper& vh) const {
    vh.Clear();
    const auto* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    const float outer = rect->Rect().height * 0.5F;
    // Outer arc length divided by _maxSegment: radius 100 and 90 degrees make an arc of about 157,
    // so 60 gives about 2.6. A _maxSegment of 0 gives infinity or NaN, which the test below turns
    // away before the cast to int.
    const float segmentsExact = outer * _angle * DEG_TO_RAD / _maxSegment;
    // A sector whose outer arc is shorter than one segment draws nothing.
    if (!(segmentsExact >= 1.0F) || !std::isfinite(segmentsExact)) {
        return;
    }
    const int segments = static_cast<int>(std::floor(segmentsExact));
    // With an offset of 0, an angle of 90 and two segments, the sector starts at -45 and the steps
    // end at 0 and 45.
    const float start = _angleOffset - _angle / 2.0F;
    const float step = _angle / static_cast<float>(segments);
    const float f = _uvInnerFactor;
    const Engine::Color vertexColor = To8Bit(color);
    for (int k = 1; k <= segments; ++k) {
        const float from = start + step * static_cast<float>(k - 1);
        const float to = start + step * static_cast<float>(k);
        const float u0 = std::clamp(static_cast<float>(k - 1) / static_cast<float>(segments), 0.0F, 1.0F);
        const float u1 = std::clamp(static_cast<float>(k) / static_cast<float>(segments), 0.0F, 1.0F);
        const glm::vec2 outerFrom = OnCircle(outer, from);
        const glm::vec2 outerTo = OnCircle(outer, to);
        const int first = vh.CurrentVertCount();
        // Squeezes the inner edge's u around the middle of the texture: a factor of 0.5 maps 0..1
        // to 0.25..0.75, and 1 leaves it equal to the outer edge's.
        vh.AddVert(OnCircle(_innerOffset, from), vertexColor, {u0 * f + (1.0F - f) / 2.0F, 0.0F});
        vh.AddVert(outerFrom, vertexColor, {u0, 1.0F});
        // The midpoint lies on the chord, not on the circle, so the outer edge stays straight; it
        // is the corner that all three triangles share.
        vh.AddVert((outerFrom + outerTo) * 0.5F, vertexColor, {(u0 + u1) / 2.0F, 1.0F});
        vh.AddVert(outerTo, vertexColor, {u1, 1.0F});
        vh.AddVert(OnCircle(_innerOffset, to), vertexColor, {u1 * f + (1.0F - f) / 2.0F, 0.0F});
        vh.AddTriangle(first, first + 4, first + 2);
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 4, first + 3, first + 2);
    }
}

bool UIAnnulusSector::Raycast(glm::vec2 screenPoint) const {
    const auto* rect = GetRectTransform();
    glm::vec2 local(0.0F);
    if (rect == nullptr ||
        !Engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local)) {
        return false;
    }
    const float distance = glm::length(local);
    if (distance < _innerOffset || distance > rect->Rect().width * 0.5F) {
        return false;
    }
    // The centre has no direction, so it must return before the division below; it gets here only
    // when there is no inner hole.
    if (distance == 0.0F) {
        return true;
    }
    const glm::vec2 middle = OnCircle(1.0F, _angleOffset);
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(local / distance, middle), -1.0F, 1.0F);
    // The angle to the middle has no sign, so one comparison covers both sides and needs no care
    // at the 360 degree wrap.
    return std::acos(cosine) / DEG_TO_RAD <= _angle / 2.0F;
}

} // namespace Quorvanel::Common
