/*
 * Builds a flat disc as a centre vertex plus spokes of ring vertices, and joins them into bands of
 * triangles. Vertices are stored spoke by spoke after the centre, at index k * rings + r, and the
 * triangle builder relies on the same formula. The setters raise counts to a minimum and mark what
 * must be rebuilt; the constructor stores its arguments as given, so both builders clamp negative
 * counts to 0.
 */
#include "framework/geometry/Circle.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

namespace {
constexpr float DEG_TO_RAD = 0.017453292F;
constexpr float TWO_PI = 6.2831855F;
constexpr float PI = 3.1415927F;
} // namespace

void Circle::SetNCircleDivision(int value) {
    value = std::max(value, 3);
    if (value != _nCircleDivision) {
        _nCircleDivision = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Circle::SetNAreaDivision(int value) {
    value = std::max(value, 1);
    if (value != _nAreaDivision) {
        _nAreaDivision = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Circle::SetStartAngle(float value) {
    if (value != _startAngle) {
        _startAngle = value;
        // Turning the disc moves vertices but leaves the indices as they are.
        areVerticesDirty = true;
    }
}

float Circle::GetPolyRadiusFromSide(float side, int nVertex) {
    // One corner has no chord: sin(PI) is about 0 and would blow up the quotient, so a fixed ratio
    // of 4 applies. A hexagon of side 1 has sine 0.5 and radius 1.
    return nVertex == 1 ? side * 0.25F : side / (2.0F * std::sin(PI / static_cast<float>(nVertex)));
}

float Circle::GetPolySideFromRadius(float radius, int nVertex) {
    return nVertex == 1 ? radius * 4.0F : 2.0F * std::sin(PI / static_cast<float>(nVertex)) * radius;
}

float Circle::GetTriHeightFromRadius(float radius, int nVertex) {
    if (nVertex == 1) {
        return radius;
    }
    // Half a side and the height form a right triangle under the radius: a hexagon of radius 1 has
    // h = 0.5 and height 0.866.
    const float h = std::sin(PI / static_cast<float>(nVertex)) * radius;
    return std::sqrt(radius * radius - h * h);
}

void Circle::BuildVerticesInternal() {
    const int n = std::max(_nCircleDivision, 0);
    const int rings = std::max(_nAreaDivision, 0);
    std::vector<glm::vec3> vertices(static_cast<size_t>(n * rings + 1));
    vertices[0] = ApplyTranform(glm::vec3(0.0F));
    for (int k = 0; k < n; ++k) {
        const float theta =
            _startAngle * DEG_TO_RAD + (TWO_PI / static_cast<float>(n)) * static_cast<float>(k);
        const float cosine = std::cos(theta);
        const float sine = std::sin(theta);
        for (int r = 1; r <= rings; ++r) {
            const float radius = static_cast<float>(r) * 0.5F / static_cast<float>(rings);
            vertices[static_cast<size_t>(k * rings + r)] =
                ApplyTranform(glm::vec3(cosine * radius, 0.0F, sine * radius));
        }
    }
    _vertices = std::move(vertices);
}

void Circle::BuildTrianglesInternal() {
    const int n = std::max(_nCircleDivision, 0);
    const int rings = std::max(_nAreaDivision, 0);
    // Six indices per spoke in every band, the centre band included: its last 3 * n stay 0. The
    // gradient background relies on that length when it gives each index its own vertex.
    std::vector<int> triangles(static_cast<size_t>(6 * n * rings), 0);
    const auto v = [rings](int spoke, int ring) { return spoke * rings + ring; };
    size_t at = 0;
    const auto add = [&](int a, int b, int c) {
        triangles[at++] = a;
        triangles[at++] = b;
        triangles[at++] = c;
    };
    // Joins rings j + 1 and j + 2 with two triangles per spoke; the modulo leads the last spoke
    // back to spoke 0. With n = 12 and 2 rings this fills 72 of 144 indices, the centre band 36.
    for (int j = 0; j <= rings - 2; ++j) {
        for (int k = 0; k < n; ++k) {
            const int next = (k + 1) % n;
            add(v(next, j + 1), v(k, j + 2), v(k, j + 1));
            add(v(next, j + 2), v(k, j + 2), v(next, j + 1));
        }
    }
    if (rings >= 1) {
        for (int k = 0; k < n; ++k) {
            add(v((k + 1) % n, 1), v(k, 1), 0);
        }
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
