/*
 * Small 2D helpers built on the cross product, whose size tells the segment test whether two
 * directions are parallel and, if not, where the lines cross.
 */
#include "framework/math/Vector2Tools.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

bool Vector2Tools::Approximately(const glm::vec2& a, const glm::vec2& b, float tolerance) {
    return glm::length(a - b) <= tolerance;
}

float Vector2Tools::CrossProduct2D(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

bool Vector2Tools::IntersectLineSegments2D(const glm::vec2& p1start, const glm::vec2& p1end,
                                           const glm::vec2& p2start, const glm::vec2& p2end,
                                           glm::vec2& intersection) {
    constexpr float TOLERANCE = 1e-5F;
    const glm::vec2 r = p1end - p1start;
    const glm::vec2 s = p2end - p2start;
    const glm::vec2 q = p2start - p1start;
    const float denom = CrossProduct2D(r, s);
    const float qCrossR = CrossProduct2D(q, r);
    // Solves p1start + t·r = p2start + u·s: crossing both sides with s or r removes one unknown.
    // The segments meet only if t and u both lie in 0..1, ends included.
    if (std::abs(denom) > TOLERANCE) {
        const float u = qCrossR / denom;
        const float t = CrossProduct2D(q, s) / denom;
        if (t >= 0.0F && t <= 1.0F && u >= 0.0F && u <= 1.0F) {
            intersection = p1start + r * t;
            return true;
        }
    } else if (std::abs(qCrossR) <= TOLERANCE) {
        const float rr = glm::dot(r, r);
        const float sr = glm::dot(s, r);
        // A zero-length first segment has no direction to project on.
        if (rr > 0.0F) {
            // t0 and t1 place the second segment's ends along the first. For (0,0)-(4,0) and
            // (2,0)-(6,0) they are 0.5 and 1.5, clipped to 0.5..1, so f is 0.75 and the point is
            // (3,0).
            float t0 = glm::dot(q, r) / rr;
            float t1 = t0 + sr / rr;
            if (sr < 0.0F) {
                std::swap(t0, t1);
            }
            if (t0 <= 1.0F && t1 >= 0.0F) {
                const float a = std::max(t0, 0.0F);
                const float f = a + (std::min(t1, 1.0F) - a) * 0.5F;
                intersection = p1start + r * f;
                return true;
            }
        }
    }
    intersection = glm::vec2(0.0F);
    return false;
}

} // namespace Quorvanel::Common
