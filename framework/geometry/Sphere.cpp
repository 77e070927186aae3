/*
 * Generates a sphere column by column, each column running from the top pole downwards, and lets a
 * profile reshape each vertex by a factor per axis. Skipped divisions shorten the loops but not
 * the divisors, so they cut part of the sphere away instead of squeezing it. Both builders derive
 * the same column and row counts and rely on index column * rows + row. Set a subdivision count
 * before its skip, because the skip is limited against the count held at that moment.
 */
#include "framework/geometry/Sphere.h"

#include "framework/geometry/CustomParametricFunction.h"
#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

// A null profile falls back to the default circle. SetProfile has no such fallback and needs a
// real profile, since the vertex builder calls it for each vertex.
Sphere::Sphere(int nHorizontalSubdivision, int nVerticalSubdivision, int nHorizontalSubdivisionToSkip,
               int nVerticalSubdivisionToSkip, std::shared_ptr<IParametricFunction> profile)
    : _nHorizontalSubdivision(nHorizontalSubdivision),
      _nVerticalSubdivision(nVerticalSubdivision),
      _nHorizontalDivisionToSkip(nHorizontalSubdivisionToSkip),
      _nVerticalDivisionToSkip(nVerticalSubdivisionToSkip),
      _profile(profile ? std::move(profile)
                       : std::make_shared<CustomParametricFunction>(&Sphere::DefaultProfile)) {}

// The first parameter is a fraction of a full turn: 0.25 gives about (0, 1, 1).
glm::vec3 Sphere::DefaultProfile(const std::vector<float>& ts) {
    const float a = ts.at(0) * GeometryMath::PI * 2.0F;
    return {std::cos(a), 1.0F, std::sin(a)};
}

void Sphere::SetCount(int& field, int value, int minimum) {
    value = std::max(value, minimum);
    if (value != field) {
        field = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Sphere::SetSkip(int& field, int value, int total) {
    value = std::max(value, 0);
    // Keeps more than half of the divisions. With a total of 12, a skip of 5 leaves 7 and is
    // accepted, while 6 or more becomes 5.
    if (total - value <= total / 2) {
        value = total / 2 - 1;
    }
    SetCount(field, value, 0);
}

void Sphere::SetNHorizontalSubdivision(int value) { SetCount(_nHorizontalSubdivision, value, 3); }
void Sphere::SetNVerticalSubdivision(int value) { SetCount(_nVerticalSubdivision, value, 3); }
void Sphere::SetNHorizontalDivisionToSkip(int value) {
    SetSkip(_nHorizontalDivisionToSkip, value, _nHorizontalSubdivision);
}
void Sphere::SetNVerticalDivisionToSkip(int value) {
    SetSkip(_nVerticalDivisionToSkip, value, _nVerticalSubdivision);
}

void Sphere::SetProfile(std::shared_ptr<IParametricFunction> profile) {
    _profile = std::move(profile);
    areVerticesDirty = true;
}

void Sphere::BuildVerticesInternal() {
    const int columns = _nHorizontalSubdivision - _nHorizontalDivisionToSkip;
    const int rows = _nVerticalSubdivision - _nVerticalDivisionToSkip;
    std::vector<glm::vec3> vertices(static_cast<size_t>(std::max(columns, 0) * std::max(rows, 0)));
    for (int d = 0; d < columns; ++d) {
        for (int i = 0; i < rows; ++i) {
            // Rows divide by the count minus 1 so that the last one reaches the lower pole.
            // Columns divide by the full count, as a column at 1 would repeat the one at 0. With
            // 12 vertical subdivisions and 5 skipped, the last row has e = 6/11, just below the
            // equator.
            const float e = static_cast<float>(i) / static_cast<float>(_nVerticalSubdivision - 1);
            const float psi = std::clamp(e, 0.0F, 1.0F) * GeometryMath::PI;
            const glm::vec3 p =
                _profile->GetValue({static_cast<float>(d) / static_cast<float>(_nHorizontalSubdivision), e});
            const glm::vec3 local(0.5F * std::sin(psi) * p.x, 0.5F * std::cos(psi) * p.y,
                                  0.5F * std::sin(psi) * p.z);
            vertices[static_cast<size_t>(d * rows + i)] = ApplyTranform(local);
        }
    }
    _vertices = std::move(vertices);
}

void Sphere::BuildTrianglesInternal() {
    const int columns = _nHorizontalSubdivision - _nHorizontalDivisionToSkip;
    const int rows = _nVerticalSubdivision - _nVerticalDivisionToSkip;
    const int n = columns * rows;
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(std::max(columns * (rows - 1) * 6, 0)));
    for (int j = 0; j < columns; ++j) {
        for (int k = 1; k < rows; ++k) {
            const int a = j * rows + k - 1;
            const int b = a + 1;
            // The modulo joins the last column to the first, also when columns are skipped. With 4
            // columns of 3 rows, a = 9 gives q = 0 and the triangles 0, 10, 9 and 1, 10, 0. If n
            // is 0 the loops do not get here, so there is no modulo by zero.
            const int q = (a + rows) % n;
            triangles.insert(triangles.end(), {q, b, a, (a + rows + 1) % n, b, q});
        }
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
