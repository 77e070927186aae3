/*
 * Evens out the speed along a Bezier segment. GetClampedT takes the parameter mapped by the base
 * class as a fraction of the total length and looks up the curve parameter where that length is
 * reached, filling the table on first need.
 */
#include "framework/geometry/UniformQuadraticBezier.h"

#include <algorithm>

namespace Quorvanel::Common {

UniformQuadraticBezier::UniformQuadraticBezier(int nDivision, const glm::vec3& startPosition,
                                               const glm::vec3& startTangent, const glm::vec3& endPosition,
                                               const glm::vec3& endTangent)
    : QuadraticBezier(startPosition, startTangent, endPosition, endTangent) {
    SetNDivision(nDivision);
}

std::shared_ptr<ParametricCurve> UniformQuadraticBezier::Clone() const {
    return WithBaseOf(std::make_shared<UniformQuadraticBezier>(_NDivision, startPosition, startTangent,
                                                               endPosition, endTangent));
}

void UniformQuadraticBezier::SetNDivision(int value) { _NDivision = std::max(value, 3); }

// Entry k is the summed length of the chords from the start to parameter k / (NDivision - 1). The
// minimum of 3 divisions keeps that divisor above zero.
void UniformQuadraticBezier::BuildLengthTable() const {
    lengthLookupTable.assign(static_cast<size_t>(_NDivision), 0.0F);
    const auto last = static_cast<float>(_NDivision - 1);
    glm::vec3 previous = GetPointInternal(0.0F);
    for (int k = 1; k < _NDivision; ++k) {
        const glm::vec3 point = GetPointInternal(static_cast<float>(k) / last);
        lengthLookupTable[static_cast<size_t>(k)] =
            lengthLookupTable[static_cast<size_t>(k - 1)] + glm::distance(point, previous);
        previous = point;
    }
}

float UniformQuadraticBezier::GetClampedT(float t) const {
    const float u = QuadraticBezier::GetClampedT(t);
    // The two ends map to themselves, so they need no table.
    if (u == 0.0F || u == 1.0F) {
        return u;
    }
    if (u < 0.0F) {
        return 0.0F;
    }
    if (u > 1.0F) {
        return 1.0F;
    }
    if (lengthLookupTable.empty()) {
        BuildLengthTable();
    }
    const auto& table = lengthLookupTable;
    const float target = table.back() * u;
    for (size_t k = 0; k + 1 < table.size(); ++k) {
        if (target <= table[k + 1]) {
            const float span = table[k + 1] - table[k];
            // A zero span, as when all points coincide, would otherwise divide by zero.
            const float f = span == 0.0F ? 0.0F : std::clamp((target - table[k]) / span, 0.0F, 1.0F);
            // For the table 0, 1, 4 and u = 0.5, the target 2 lies a third into step 1, giving (1
            // + 1/3) / 2, about 0.67.
            return (static_cast<float>(k) + f) / static_cast<float>(table.size() - 1);
        }
    }
    return 1.0F;
}

} // namespace Quorvanel::Common
