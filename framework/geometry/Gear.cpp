/*
 * Builds a gear as two rings of points, each with a centre, joined by side quads. Vertices and
 * triangles share one layout with q = 4 points per tooth: bottom centre 0, bottom ring 1 to q, top
 * centre q + 1, top ring q + 2 to 2q + 1. Only the tooth count changes the triangles, so the other
 * setters leave them alone.
 */
#include "framework/geometry/Gear.h"

#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

void Gear::SetNTooth(int value) {
    value = std::max(value, 3);
    if (value != _nTooth) {
        _nTooth = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Gear::SetRadius(float value) {
    if (value != _radius) {
        _radius = value;
        areVerticesDirty = true;
    }
}

void Gear::SetToothHeight(float value) {
    if (value != _toothHeight) {
        _toothHeight = value;
        areVerticesDirty = true;
    }
}

void Gear::BuildVerticesInternal() {
    // The constructor does not clamp the count; zero or fewer teeth give just the two centres and
    // no triangles.
    const int teeth = std::max(_nTooth, 0);
    const int q = 4 * teeth;
    const float c = GeometryMath::TWO_PI / static_cast<float>(q);
    std::vector<glm::vec3> vertices(static_cast<size_t>(2 * (q + 1)));
    vertices[0] = ApplyTranform(glm::vec3(0.0F, -0.5F, 0.0F));
    vertices[static_cast<size_t>(q + 1)] = ApplyTranform(glm::vec3(0.0F, 0.5F, 0.0F));
    for (int i = 0; i < teeth; ++i) {
        const float a =
            std::clamp(static_cast<float>(i) / static_cast<float>(teeth), 0.0F, 1.0F) * GeometryMath::TWO_PI;
        // Two root points, then two tip points; the falling flank runs from the last tip point to
        // the next tooth's first root point.
        const float radii[4] = {_radius, _radius, _radius + _toothHeight, _radius + _toothHeight};
        for (int k = 0; k < 4; ++k) {
            const float angle = a + c * static_cast<float>(k);
            const float x = radii[k] * std::cos(angle);
            const float z = radii[k] * std::sin(angle);
            vertices[static_cast<size_t>(4 * i + 1 + k)] = ApplyTranform(glm::vec3(x, -0.5F, z));
            vertices[static_cast<size_t>(q + 2 + 4 * i + k)] = ApplyTranform(glm::vec3(x, 0.5F, z));
        }
    }
    _vertices = std::move(vertices);
}

void Gear::BuildTrianglesInternal() {
    const int q = 4 * std::max(_nTooth, 0);
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(12 * q));
    for (int i = 0; i < q; ++i) {
        // x is the next ring point, wrapping to 1. With 3 teeth (q = 12), i = 11 gives the
        // triangles 0, 12, 1 and 14, 25, 13.
        const int x = i == q - 1 ? 1 : i + 2;
        triangles.insert(triangles.end(), {0, i + 1, x, q + 1 + x, q + i + 2, q + 1});
    }
    for (int l = 1; l <= q; ++l) {
        const int x = (l % q) + 1;
        triangles.insert(triangles.end(), {l + q + 1, x, l, q + x + 1, x, l + q + 1});
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
