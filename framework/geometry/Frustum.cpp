/*
 * Builds the vertices and triangles of a tapered cylinder, whole or with a part of its turn left
 * out. Both builders take the number of ring points from RingPoints and rely on one vertex layout,
 * so a change to the layout must be made in both. Setters that alter the point count mark vertices
 * and triangles dirty; those that only move points mark the vertices alone.
 */
#include "framework/geometry/Frustum.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Common {

void Frustum::SetNCircleDivision(int value) {
    // Clamped before the comparison, so asking for 1 when the value is already 3 marks nothing
    // dirty.
    value = std::max(value, 3);
    if (value != _nCircleDivision) {
        _nCircleDivision = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Frustum::SetStartAngle(float value) {
    if (value != _startAngle) {
        _startAngle = value;
        areVerticesDirty = true;
    }
}

void Frustum::SetSummitScale(const glm::vec3& value) {
    // A change of less than about 1e-5 in length is dropped and the old scale stays.
    if (!GeometryMath::AlmostEqual(value, _summitScale)) {
        _summitScale = value;
        areVerticesDirty = true;
    }
}

void Frustum::SetNDivisionToSkip(int value) {
    value = std::max(value, 0);
    if (value != _nDivisionToSkip) {
        _nDivisionToSkip = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

int Frustum::RingPoints() const {
    // 12 divisions with 3 skipped keep 9 points; with 11 skipped only 1 is left and the build
    // throws, before either builder has replaced its array.
    const int m = _nCircleDivision - _nDivisionToSkip;
    if (m < 2) {
        throw Engine::InvalidOperationException(
            "The frustum keeps " + std::to_string(m) +
            " ring points. Action: skip fewer divisions than NCircleDivision - 1");
    }
    return m;
}

void Frustum::BuildVerticesInternal() {
    const int m = RingPoints();
    const glm::vec3& s = _summitScale;
    // Layout: 0 is the bottom centre, 1 to m the bottom ring, m + 1 the top centre, m + 2 to 2m +
    // 1 the top ring.
    std::vector<glm::vec3> vertices(static_cast<size_t>(2 * (m + 1)));
    vertices[0] = ApplyTranform(glm::vec3(0.0F, -0.5F, 0.0F));
    vertices[static_cast<size_t>(m + 1)] = ApplyTranform(glm::vec3(0.0F, 0.5F * s.y, 0.0F));
    // The step divides the full turn, not the kept points: 12 divisions with 3 skipped put points
    // at 0 to 240 degrees from the start angle and leave a gap of 120.
    const float step = GeometryMath::TWO_PI / static_cast<float>(_nCircleDivision);
    for (int i = 0; i < m; ++i) {
        const float theta = _startAngle * GeometryMath::DEG_TO_RAD + step * static_cast<float>(i);
        const float c = 0.5F * std::cos(theta);
        const float sn = 0.5F * std::sin(theta);
        vertices[static_cast<size_t>(1 + i)] = ApplyTranform(glm::vec3(c, -0.5F, sn));
        vertices[static_cast<size_t>(m + 2 + i)] = ApplyTranform(glm::vec3(c * s.x, 0.5F * s.y, sn * s.z));
    }
    _vertices = std::move(vertices);
}

void Frustum::BuildTrianglesInternal() {
    const int m = RingPoints();
    const int top = m + 1;
    const auto b = [](int i) { return i + 1; };
    const auto t = [m](int i) { return m + 2 + i; };
    std::vector<int> triangles;
    // Both branches below write exactly 12m indices.
    triangles.reserve(static_cast<size_t>(12 * m));
    // Here the gap is at most half a turn, so the centre is not outside the ring and the fans can
    // close across it. With 12 divisions that holds for up to 5 skipped; at 6 the gap is 210
    // degrees and the wedge branch takes over.
    if (_nDivisionToSkip < _nCircleDivision / 2) {
        for (int i = 0; i < m; ++i) {
            const int x = (i + 1) % m;
            triangles.insert(triangles.end(), {0, b(i), b(x), t(x), t(i), top});
        }
        for (int i = 0; i < m; ++i) {
            const int x = (i + 1) % m;
            triangles.insert(triangles.end(), {t(i), b(x), b(i), t(x), b(x), t(i)});
        }
    } else {
        for (int i = 0; i + 1 < m; ++i) {
            triangles.insert(triangles.end(), {0, b(i), b(i + 1), t(i + 1), t(i), top});
        }
        for (int i = 0; i + 1 < m; ++i) {
            triangles.insert(triangles.end(), {t(i), b(i + 1), b(i), t(i + 1), b(i + 1), t(i)});
        }
        // The two cut faces join the centre axis to the first and the last ring points, wound
        // oppositely so that each faces the gap.
        triangles.insert(triangles.end(), {top, b(0), 0, t(0), b(0), top});
        triangles.insert(triangles.end(), {t(m - 1), top, 0, 0, b(m - 1), t(m - 1)});
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
