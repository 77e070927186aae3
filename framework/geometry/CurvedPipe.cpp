/*
 * Sweeps an inner and an outer cross-section along a curve and joins the two walls at both ends
 * into one closed tube mesh. The setters only store values and raise dirty flags; the two build
 * methods turn the stored state into arrays. Both builders rely on the same vertex layout, all
 * inner rings followed by all outer rings, so a change to it must be made in both.
 */
#include "framework/geometry/CurvedPipe.h"

#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/CustomParametricFunction.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/geometry/Linear.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

// The curve and functions passed in are only borrowed: the pipe keeps clones, and a null pointer
// selects a default. The default profile captures this and reads the start angle on each call, so
// a new angle needs no new function object, but that object must not be called after the pipe is
// gone.
CurvedPipe::CurvedPipe(const ParametricCurve* curve, const IParametricFunction* profileCurve,
                       const IParametricFunction* scaleCurve, float minorRadius, float majorRadius,
                       float startAngle, int nCircleDivision, int nLengthDivision)
    : _startAngle(startAngle),
      _nCircleDivision(nCircleDivision),
      _nLengthDivision(nLengthDivision),
      _minorRadius(minorRadius),
      _majorRadius(majorRadius),
      _lengthCurve(curve != nullptr ? curve->Clone()
                                    : std::make_shared<Linear>(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F))),
      _profileCurve(profileCurve != nullptr
                        ? profileCurve->Clone()
                        : std::make_shared<CustomParametricFunction>(
                              [this](const std::vector<float>& ts) { return DefaultProfile(ts); })),
      _scaleCurve(scaleCurve != nullptr ? scaleCurve->Clone()
                                        : std::make_shared<ConstantParametricFunction>(glm::vec3(1.0F))) {}

// Needs at least four values, since at() throws otherwise. With the default radii the outer wall
// gets 0.3 + 0.2 = 0.5 and the inner one 0.3 + 0.
glm::vec3 CurvedPipe::DefaultProfile(const std::vector<float>& ts) const {
    const float a = ts.at(0) * 2.0F * GeometryMath::PI + _startAngle * GeometryMath::DEG_TO_RAD;
    const float radius = ts.at(2) + ts.at(3);
    return {std::cos(a) * radius, std::sin(a) * radius, 0.0F};
}

// Triangle indices depend on the two counts alone, so a new angle or radius leaves them valid.
void CurvedPipe::SetVertexValue(float& field, float value) {
    if (value != field) {
        field = value;
        areVerticesDirty = true;
    }
}

// Clamps before comparing, so asking for 1 while the field already holds its minimum of 3 changes
// nothing.
void CurvedPipe::SetCount(int& field, int value, int minimum) {
    value = std::max(value, minimum);
    if (value != field) {
        field = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void CurvedPipe::SetStartAngle(float value) { SetVertexValue(_startAngle, value); }
void CurvedPipe::SetMinorRadius(float value) { SetVertexValue(_minorRadius, value); }
void CurvedPipe::SetMajorRadius(float value) { SetVertexValue(_majorRadius, value); }
void CurvedPipe::SetNCircleDivision(int value) { SetCount(_nCircleDivision, value, 3); }
void CurvedPipe::SetNLengthDivision(int value) { SetCount(_nLengthDivision, value, 2); }

// Only a different pointer raises the flag; editing the current curve in place does not. The
// vertex build dereferences the curve and both functions unchecked, so none may be null.
void CurvedPipe::SetLengthCurve(std::shared_ptr<ParametricCurve> value) {
    if (value != _lengthCurve) {
        _lengthCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedPipe::SetProfileCurve(std::shared_ptr<IParametricFunction> value) {
    if (value != _profileCurve) {
        _profileCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedPipe::SetScaleCurve(std::shared_ptr<IParametricFunction> value) {
    if (value != _scaleCurve) {
        _scaleCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedPipe::BuildVerticesInternal() {
    const int n = std::max(_nCircleDivision, 0);
    const int rings = std::max(_nLengthDivision, 0);
    std::vector<glm::vec3> vertices(static_cast<size_t>(2 * n * rings));
    for (int i = 0; i < rings; ++i) {
        // Dividing by rings - 1 puts the last ring exactly at the curve's end, t = 1.
        const float t = static_cast<float>(i) / static_cast<float>(rings - 1);
        const glm::vec3 point = _lengthCurve->GetPoint(t);
        const glm::quat rotation = _lengthCurve->GetRotation(t);
        const glm::vec3 scale = _scaleCurve->GetValue({t});
        for (int j = 0; j < n; ++j) {
            // Dividing by n stops short of 1: the point there would repeat point 0, and the
            // triangles wrap around instead.
            const float around = static_cast<float>(j) / static_cast<float>(n);
            const glm::vec3 inner = _profileCurve->GetValue({around, t, _minorRadius, 0.0F});
            const glm::vec3 outer =
                _profileCurve->GetValue({around, t, _minorRadius, _majorRadius - _minorRadius});
            // The scale acts in the cross-section's own axes, before the curve turns it; the mesh
            // transform comes last. With 12 x 24 divisions the outer wall starts at index 288.
            vertices[static_cast<size_t>(j + i * n)] = ApplyTranform(point + rotation * (scale * inner));
            vertices[static_cast<size_t>(j + (i + rings) * n)] =
                ApplyTranform(point + rotation * (scale * outer));
        }
    }
    _vertices = std::move(vertices);
}

void CurvedPipe::BuildTrianglesInternal() {
    const int n = std::max(_nCircleDivision, 0);
    const int rings = std::max(_nLengthDivision, 0);
    const int o = n * rings;
    std::vector<int> triangles;
    // Exact size: 12 indices per point for each of the rings - 1 wall strips, plus 12 per point
    // for the two end rings.
    triangles.reserve(static_cast<size_t>(12 * n * rings));
    for (int j = 0; j + 1 < rings; ++j) {
        const int c = n * j;
        for (int k = 0; k < n; ++k) {
            const int d = c + k;
            // Wraps the last point to the first: for n = 12, k = 11 gives 0.
            const int x = (k + 1) % n;
            triangles.insert(triangles.end(),
                             {o + d, o + c + x, o + d + n, o + d + n, o + c + x, o + c + n + x});
            // The inner wall winds opposite to the outer one, so the two face away from each
            // other.
            triangles.insert(triangles.end(), {d + n, c + x, d, n + c + x, c + x, d + n});
        }
    }
    const int last = n * (rings - 1);
    for (int k = 0; k < n; ++k) {
        const int x = (k + 1) % n;
        // The end rings reuse the wall vertices, and the far one is wound in reverse so that both
        // face out of the tube.
        triangles.insert(triangles.end(), {k, x, o + k, o + k, x, o + x});
        triangles.insert(triangles.end(),
                         {o + last + k, last + x, last + k, o + last + k, o + last + x, last + x});
    }
    _triangles = std::move(triangles);
}

} // namespace Quorvanel::Common
