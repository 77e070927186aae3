/*
 * Generates a tube as four rings of n vertices each and joins neighbouring positions with eight
 * triangles per division. Both builders rely on the same ring order: inner bottom from 0, inner
 * top from n, outer bottom from 2n, outer top from 3n. Only the division count changes the
 * indices, so the other setters mark just the vertices dirty.
 */
#include "framework/geometry/Pipe.h"

#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

void Pipe::SetNCircleDivision(int value) {
    value = std::max(value, 3);
    if (value != _nCircleDivision) {
        _nCircleDivision = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Pipe::SetVertexValue(float& field, float value) {
    if (value != field) {
        field = value;
        areVerticesDirty = true;
    }
}

void Pipe::SetStartAngle(float value) { SetVertexValue(_startAngle, value); }
void Pipe::SetMinorRadius(float value) { SetVertexValue(_minorRadius, value); }
void Pipe::SetMajorRadius(float value) { SetVertexValue(_majorRadius, value); }

void Pipe::SetSummitScale(const glm::vec3& value) {
    if (!GeometryMath::AlmostEqual(value, _summitScale)) {
        _summitScale = value;
        areVerticesDirty = true;
    }
}

void Pipe::BuildVerticesInternal() {
    // The constructor stores the count without the setter's minimum of 3, so a negative one is
    // treated as 0 here. The loop then does not run and the step below goes unused.
    const int n = std::max(_nCircleDivision, 0);
    const glm::vec3& s = _summitScale;
    std::vector<glm::vec3> vertices(static_cast<size_t>(4 * n));
    const float step = GeometryMath::TWO_PI / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float theta = _startAngle * GeometryMath::DEG_TO_RAD + step * static_cast<float>(i);
        const float c = std::cos(theta);
        const float sn = std::sin(theta);
        const auto at = [&](int offset) -> glm::vec3& { return vertices[static_cast<size_t>(offset + i)]; };
        at(0) = ApplyTranform(glm::vec3(_minorRadius * c, -0.5F, _minorRadius * sn));
        at(n) = ApplyTranform(glm::vec3(_minorRadius * c * s.x, 0.5F * s.y, _minorRadius * sn * s.z));
        at(2 * n) = ApplyTranform(glm::vec3(_majorRadius * c, -0.5F, _majorRadius * sn));
        at(3 * n) = ApplyTranform(glm::vec3(_majorRadius * c * s.x, 0.5F * s.y, _majorRadius * sn * s.z));
    }
    _vertices = std::move(vertices);
}

void Pipe::BuildTrianglesInternal() {
    const int n = std::max(_nCircleDivision, 0);
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(24 * n));
    for (int i = 0; i < n; ++i) {
        // Wraps the last division back to the first: with n = 12, i = 11 joins to 0.
        const int x = (i + 1) % n;
        // The four inserts are the bottom ring, the top ring, the inner wall and the outer wall.
        // Index order sets the facing, so swapping two indices of a triangle would turn it around.
        triangles.insert(triangles.end(), {2 * n + i, x, i, 2 * n + x, x, 2 * n + i});
        triangles.insert(triangles.end(), {n + i, n + x, 3 * n + i, 3 * n + i, n + x, 3 * n + x});
        triangles.insert(triangles.end(), {i, n + x, n + i, x, n + x, i});
        triangles.insert(triangles.end(), {2 * n + i, 3 * n + i, 2 * n + x, 2 * n + x, 3 * n + i, 3 * n + x});
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
