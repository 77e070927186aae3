/*
 * Rectangle arithmetic for layout, clipping and hit tests, built on a minimum corner and a size
 * from which the maximum corner is derived on demand.
 */
#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace Engine {

// An axis-aligned rectangle (the engine's Rect): x, y is the minimum corner, y grows upwards.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static UIRect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Points on the border count as inside, while Overlaps compares strictly, so two rectangles
    // that merely share an edge do not overlap.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const UIRect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    UIRect Intersect(const UIRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        // Disjoint inputs collapse to zero size instead of a negative one: x spans 0 to 2 and 5 to
        // 8 give x0 = 5 and x1 = 2, hence width 0.
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

} // namespace Engine
