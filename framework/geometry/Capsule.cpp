/*
 * Assembles a capsule from a frustum body without end pieces of its own and two spheres placed at
 * its ends, merged into one mesh. The setters clamp or compare the new value and mark vertices and
 * triangles dirty together, and either build hook then rebuilds both.
 */
#include "framework/geometry/Capsule.h"

#include "framework/geometry/CurvedFrustum.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/geometry/Linear.h"
#include "framework/geometry/LinearParametricFunction.h"
#include "framework/geometry/MeshTools.h"
#include "framework/geometry/Sphere.h"

#include <algorithm>

namespace Quorvanel::Common {

void Capsule::SetCount(int& field, int value, int minimum) {
    // Clamped before the comparison, so passing -5 to a field already at its minimum of 3 causes
    // no rebuild.
    value = std::max(value, minimum);
    if (value != field) {
        field = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Capsule::SetVector(glm::vec3& field, const glm::vec3& value) {
    // A nearly equal value is not stored, so small steps are measured against the last stored
    // vector and still add up to a change.
    if (!GeometryMath::AlmostEqual(field, value)) {
        field = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void Capsule::SetNCircleDivision(int value) { SetCount(_nCircleDivision, value, 3); }
void Capsule::SetNDivisionToSkip(int value) { SetCount(_nDivisionToSkip, value, 0); }
void Capsule::SetNLengthDivision(int value) { SetCount(_nLengthDivision, value, 2); }
void Capsule::SetNExtrimityDivision(int value) { SetCount(_nExtrimityDivision, value, 2); }
void Capsule::SetStartScale(const glm::vec3& value) { SetVector(_startScale, value); }
void Capsule::SetStartPosition(const glm::vec3& value) { SetVector(_startPosition, value); }
void Capsule::SetEndScale(const glm::vec3& value) { SetVector(_endScale, value); }
void Capsule::SetEndPosition(const glm::vec3& value) { SetVector(_endPosition, value); }

// The triangles index the merged vertices, so both have to come from the same merge.
void Capsule::BuildTrianglesInternal() { BuildVerticesInternal(); }

void Capsule::BuildVerticesInternal() {
    // The body receives pointers to curve and scale, so both locals must stay alive until the
    // merge is done.
    const Linear curve(_startPosition, _endPosition);
    const LinearParametricFunction scale(_startScale, _endScale);
    const int n = _nCircleDivision;
    CurvedFrustum body(&curve, nullptr, &scale, 0.5F, 0.5F, 0.0F, n, _nLengthDivision, ExtremityType::None,
                       ExtremityType::None, true);
    body.SetNDivisionToSkip(_nDivisionToSkip);
    body.SetTransformMatrix(_transformMatrix);

    const int e = _nExtrimityDivision;
    // The caps share the body's circle division and skip count so that their rims can line up with
    // its ends.
    Sphere startCap(n, 2 * e + 1, _nDivisionToSkip, e);
    Sphere endCap(n, 2 * e + 1, _nDivisionToSkip, e);
    const glm::quat quarter = GeometryMath::AngleAxis(90.0F, glm::vec3(1.0F, 0.0F, 0.0F));
    // An odd division needs an extra half segment of roll: n = 5 gives 36 + 180 = 216 degrees,
    // while n = 6 gives 180.
    const float startRoll = static_cast<float>(n % 2) * 180.0F / static_cast<float>(n) + 180.0F;
    const glm::quat startRotation = curve.GetInverseRotation(0.0F) *
                                    GeometryMath::AngleAxis(startRoll, glm::vec3(0.0F, 0.0F, -1.0F)) *
                                    quarter;
    // The quarter turn about x swaps the roles of y and z, so the scale, given in the sphere's own
    // axes, has those two components exchanged.
    startCap.SetTransformMatrix(_transformMatrix *
                                GeometryMath::Trs(curve.GetPoint(0.0F), startRotation,
                                                  glm::vec3(_startScale.x, _startScale.z, _startScale.y)));
    const glm::quat endRotation =
        curve.GetRotation(1.0F) * GeometryMath::AngleAxis(180.0F, glm::vec3(0.0F, 0.0F, 1.0F)) * quarter;
    endCap.SetTransformMatrix(_transformMatrix *
                              GeometryMath::Trs(curve.GetPoint(1.0F), endRotation,
                                                glm::vec3(_endScale.x, _endScale.z, _endScale.y)));

    MeshDefinition merged = MeshTools::Merge({&body, &startCap, &endCap});
    // Both lists are taken before Destroy is called on the merged definition.
    _vertices = merged.Vertices();
    _triangles = merged.Triangles();
    merged.Destroy();
}

} // namespace Quorvanel::Common
