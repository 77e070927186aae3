#pragma once

#include <glm/glm.hpp>

#include <utility>

namespace Quorvanel::Common {

class Vector2Tools {
public:
    static bool Approximately(const glm::vec2& a, const glm::vec2& b, float tolerance);
    static float CrossProduct2D(const glm::vec2& a, const glm::vec2& b);

    template <typename T>
    static void Swap(T& lhs, T& rhs) {
        std::swap(lhs, rhs);
    }

    // True when the segments meet; collinear overlapping segments meet at the middle of the overlap.
    // On false the intersection is the zero vector.
    static bool IntersectLineSegments2D(const glm::vec2& p1start, const glm::vec2& p1end,
                                        const glm::vec2& p2start, const glm::vec2& p2end,
                                        glm::vec2& intersection);
};

} // namespace Quorvanel::Common
