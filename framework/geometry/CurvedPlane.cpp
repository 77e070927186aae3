/*
 * Bends a flat grid along a curve by placing one profile row at each curve parameter. The base
 * class keeps the row and column counts, while this class supplies the positions and texture
 * coordinates. Replacing the curve or a function marks only the vertices dirty, because the grid's
 * connectivity does not depend on them.
 */
#include "framework/geometry/CurvedPlane.h"

#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/GridParametricFunction.h"
#include "framework/geometry/Linear.h"

#include <algorithm>

namespace Quorvanel::Common {

// The arguments are borrowed and cloned, so the caller keeps ownership; null selects the default.
CurvedPlane::CurvedPlane(const ParametricCurve* curve, const IParametricFunction* profile,
                         const IParametricFunction* scaleCurve, int nRow, int nColumn)
    : Plane(nRow, nColumn),
      _lengthCurve(curve != nullptr ? curve->Clone()
                                    : std::make_shared<Linear>(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F))),
      _profile(profile != nullptr ? profile->Clone() : std::make_shared<GridParametricFunction>()),
      _scaleCurve(scaleCurve != nullptr ? scaleCurve->Clone()
                                        : std::make_shared<ConstantParametricFunction>(glm::vec3(1.0F))) {}

// Compares pointers, so changing the current curve in place does not raise the flag. The build
// dereferences all three members unchecked, so none may be null.
void CurvedPlane::SetLengthCurve(std::shared_ptr<ParametricCurve> value) {
    if (value != _lengthCurve) {
        _lengthCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedPlane::SetProfile(std::shared_ptr<IParametricFunction> value) {
    if (value != _profile) {
        _profile = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedPlane::SetScaleCurve(std::shared_ptr<IParametricFunction> value) {
    if (value != _scaleCurve) {
        _scaleCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedPlane::BuildVerticesInternal() {
    const int rows = std::max(_nRow, 0);
    const int columns = std::max(_nColumn, 0);
    std::vector<glm::vec3> vertices(static_cast<size_t>(rows * columns));
    std::vector<glm::vec2> coordinates(vertices.size());
    for (int i = 0; i < rows; ++i) {
        // Both fractions divide by count - 1 to include both edges, so the grid needs at least two
        // rows and two columns.
        const float t = static_cast<float>(i) / static_cast<float>(rows - 1);
        const glm::vec3 point = _lengthCurve->GetPoint(t);
        const glm::quat rotation = _lengthCurve->GetRotation(t);
        const glm::vec3 scale = _scaleCurve->GetValue({t});
        for (int j = 0; j < columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(columns - 1);
            const glm::vec3 p = _profile->GetValue({u, t});
            // Row-major order: in a 5 x 5 grid, row 2 and column 3 give index 13 with u = 0.75 and
            // t = 0.5.
            const auto index = static_cast<size_t>(i * columns + j);
            coordinates[index] = glm::vec2(u, t);
            // Scaling comes before the rotation so that it follows the profile's axes, not the
            // world's.
            vertices[index] = ApplyTranform(point + rotation * (scale * p));
        }
    }
    _vertices = std::move(vertices);
    uv = std::move(coordinates);
}

} // namespace Quorvanel::Common
