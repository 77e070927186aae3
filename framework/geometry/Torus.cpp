/*
 * Computes a torus as nMajor rings of nMinor points, stored ring after ring, so point j of ring i
 * has the index j + i * nMinor. Both builders use that layout and must change together. Setters
 * mark as dirty just what their value affects.
 */
#include "framework/geometry/Torus.h"

#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

void Torus::SetMajorRadius(float value) {
    if (value != _majorRadius) {
        _majorRadius = value;
        // The triangles hold only indices, which depend on the two counts and not on the radii.
        areVerticesDirty = true;
    }
}

void Torus::SetMinorRadius(float value) {
    if (value != _minorRadius) {
        _minorRadius = value;
        areVerticesDirty = true;
    }
}

void Torus::SetNMinorDivision(int value) {
    value = std::max(value, 3);
    if (value != _nMinorDivision) {
        _nMinorDivision = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Torus::SetNMajorDivision(int value) {
    value = std::max(value, 3);
    if (value != _nMajorDivision) {
        _nMajorDivision = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Torus::BuildVerticesInternal() {
    const int nM = _nMajorDivision;
    const int nm = _nMinorDivision;
    // A count of zero or less gives an empty list, and the loops below do not fill anything.
    std::vector<glm::vec3> vertices(static_cast<size_t>(std::max(nm, 0) * std::max(nM, 0)));
    for (int i = 0; i < nM; ++i) {
        const glm::quat ring = GeometryMath::AngleAxis(
            static_cast<float>(i) / static_cast<float>(nM) * 360.0F, glm::vec3(0.0F, 1.0F, 0.0F));
        for (int j = 0; j < nm; ++j) {
            // j stays below nm, so the full turn is not repeated as a second point. With 12
            // points, j = 3 is 90 degrees, the top of the tube.
            const float phi =
                std::clamp(static_cast<float>(j) / static_cast<float>(nm), 0.0F, 1.0F) * GeometryMath::TWO_PI;
            const glm::vec3 local(std::cos(phi) * _minorRadius + _majorRadius, std::sin(phi) * _minorRadius,
                                  0.0F);
            vertices[static_cast<size_t>(j + i * nm)] = ApplyTranform(ring * local);
        }
    }
    _vertices = std::move(vertices);
}

void Torus::BuildTrianglesInternal() {
    const int nM = _nMajorDivision;
    const int nm = _nMinorDivision;
    const int n = nm * nM;
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(std::max(n * 6, 0)));
    for (int i = 0; i < nM; ++i) {
        for (int k = 0; k < nm; ++k) {
            const int a = k + i * nm;
            // The modulo joins the last ring to the first. With 24 rings of 12, n is 288; for i =
            // 23 and k = 0, a is 276, and the points of the next ring become 0 and 1.
            triangles.insert(triangles.end(), {(k + (i + 1) * nm) % n, (a + 1) % n, a, (a + nm + 1) % n,
                                               (a + 1) % n, (a + nm) % n});
        }
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
