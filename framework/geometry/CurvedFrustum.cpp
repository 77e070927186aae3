/*
 * Sweeps a cross-section along a curve into a tube mesh and closes its ends with fans or half
 * spheres. BuildVerticesInternal runs BuildBody, which stores rings and flat fans in _vertices and
 * _triangles; for round ends AddRoundEnds then merges in the caps that BuildCap fits to those
 * rings. Positions and indices come out of one pass, so rebuilding either replaces both. The count
 * setters enforce minimums, while the constructor takes its arguments as they are.
 */
#include "framework/geometry/CurvedFrustum.h"

#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/CustomParametricFunction.h"
#include "framework/geometry/EllipseParametricFunction.h"
#include "framework/geometry/GeometryMath.h"
#include "framework/geometry/GridChunk.h"
#include "framework/geometry/Linear.h"
#include "framework/geometry/MeshTools.h"
#include "framework/geometry/Sphere.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

CurvedFrustum::CurvedFrustum(const ParametricCurve* curve, const IParametricFunction* profile,
                             const IParametricFunction* scaleCurve, float width, float height,
                             float startAngle, int nCircleDivision, int nLengthDivision,
                             ExtremityType bottomType, ExtremityType topType, bool isClosed)
    : _width(width),
      _height(height),
      _startAngle(startAngle),
      _nCircleDivision(nCircleDivision),
      _nLengthDivision(nLengthDivision),
      _bottomType(bottomType),
      _topType(topType),
      _lengthCurve(curve != nullptr ? curve->Clone()
                                    : std::make_shared<Linear>(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F))),
      _profile(profile != nullptr ? profile->Clone()
                                  : std::make_shared<EllipseParametricFunction>(startAngle, width, height)),
      _scaleCurve(scaleCurve != nullptr ? scaleCurve->Clone()
                                        : std::make_shared<ConstantParametricFunction>(glm::vec3(1.0F))),
      _isClosed(isClosed) {}

void CurvedFrustum::MarkBoth() {
    areVerticesDirty = true;
    areTrianglesDirty = true;
}

void CurvedFrustum::SetWidth(float value) {
    if (value != _width) {
        _width = value;
        areVerticesDirty = true;
    }
}

void CurvedFrustum::SetHeight(float value) {
    if (value != _height) {
        _height = value;
        areVerticesDirty = true;
    }
}

void CurvedFrustum::SetStartAngle(float value) {
    if (value != _startAngle) {
        _startAngle = value;
        areVerticesDirty = true;
    }
}

void CurvedFrustum::SetNCircleDivision(int value) {
    value = std::max(value, 3);
    if (value != _nCircleDivision) {
        _nCircleDivision = value;
        MarkBoth();
    }
}

void CurvedFrustum::SetNLengthDivision(int value) {
    value = std::max(value, 2);
    if (value != _nLengthDivision) {
        _nLengthDivision = value;
        MarkBoth();
    }
}

void CurvedFrustum::SetNDivisionToSkip(int value) {
    value = std::max(value, 0);
    if (value != _nDivisionToSkip) {
        _nDivisionToSkip = value;
        MarkBoth();
    }
}

void CurvedFrustum::SetBottomType(ExtremityType value) {
    if (value != _bottomType) {
        _bottomType = value;
        MarkBoth();
    }
}

void CurvedFrustum::SetTopType(ExtremityType value) {
    if (value != _topType) {
        _topType = value;
        MarkBoth();
    }
}

void CurvedFrustum::SetLengthCurve(std::shared_ptr<ParametricCurve> value) {
    // Pointers are compared, so handing in the same curve after changing it in place marks nothing
    // for rebuild.
    if (value != _lengthCurve) {
        _lengthCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedFrustum::SetProfile(std::shared_ptr<IParametricFunction> value) {
    if (value != _profile) {
        _profile = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedFrustum::SetScaleCurve(std::shared_ptr<IParametricFunction> value) {
    if (value != _scaleCurve) {
        _scaleCurve = std::move(value);
        areVerticesDirty = true;
    }
}

void CurvedFrustum::SetIsClosed(bool value) {
    if (value != _isClosed) {
        _isClosed = value;
        // Only the column of quads between the last and the first ring point comes or goes.
        areTrianglesDirty = true;
    }
}

std::vector<glm::vec3> CurvedFrustum::GetCylinderStartVerticesPosAndDirection(glm::vec3& pos,
                                                                              glm::vec3& direction,
                                                                              int radius, float lengthPercent,
                                                                              float circlePercent) {
    BuildVertices();
    const int offset = _bottomType == ExtremityType::Flat ? 1 : 0;
    // The columns are the ring points that exist: with skipped divisions the patch wraps over them.
    return GridChunk::ChunkStart(*_vertices, _nLengthDivision, RingPoints(), offset, radius, lengthPercent,
                                 circlePercent, pos, direction);
}

// With round ends the indices refer to the merged vertex list, so they are not built alone. This
// also replaces vertices set from outside.
void CurvedFrustum::BuildTrianglesInternal() { BuildVerticesInternal(); }

void CurvedFrustum::BuildVerticesInternal() {
    BuildBody();
    if (_bottomType == ExtremityType::Round || _topType == ExtremityType::Round) {
        AddRoundEnds();
    }
}

void CurvedFrustum::BuildBody() {
    const int n = _nCircleDivision;
    const int lengthDivision = _nLengthDivision;
    const int k = std::max(RingPoints(), 0);
    const int fb = _bottomType == ExtremityType::Flat ? 1 : 0;
    const int ft = _topType == ExtremityType::Flat ? 1 : 0;
    // Bottom centre if flat, then the rings, then top centre if flat; point j of ring i sits at fb
    // + i * k + j. 24 rings of 12 with both ends flat make 290 vertices.
    std::vector<glm::vec3> vertices(static_cast<size_t>(std::max(lengthDivision, 0) * k + fb + ft));
    if (fb == 1) {
        vertices.front() = ApplyTranform(_lengthCurve->GetPoint(0.0F));
    }
    if (ft == 1) {
        vertices.back() = ApplyTranform(_lengthCurve->GetPoint(1.0F));
    }
    const float ratioSpan = _lengthCurve->endRatio - _lengthCurve->startRatio;
    for (int i = 0; i < lengthDivision; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(lengthDivision - 1);
        const glm::vec3 point = _lengthCurve->GetPoint(t);
        const glm::quat rotation = _lengthCurve->GetRotation(t);
        // The scale function is read at the curve's own ratio, the profile below at plain t: a
        // curve covering 0.5 to 1 takes its middle scale at 0.75.
        const glm::vec3 scale =
            _scaleCurve->GetValue({_lengthCurve->startRatio + std::clamp(t, 0.0F, 1.0F) * ratioSpan});
        for (int j = 0; j < k; ++j) {
            // Divides by n, not k, so skipped divisions leave a gap instead of stretching the
            // rest: n = 12 with 3 skipped ends at 8 / 12. Scaling comes before the rotation and so
            // acts along the profile's own axes.
            const glm::vec3 p = _profile->GetValue({static_cast<float>(j) / static_cast<float>(n), t});
            vertices[static_cast<size_t>(fb + i * k + j)] = ApplyTranform(point + rotation * (scale * p));
        }
    }
    // k points make k - 1 quads; a closed tube needs one more back to point 0, for which g wraps.
    const int quads = k - 1 + (_isClosed ? 1 : 0);
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(std::max((lengthDivision - 1) * quads * 6 + 3 * k * (fb + ft), 0)));
    for (int i = 0; i + 1 < lengthDivision; ++i) {
        const int d = fb + i * k;
        const int e = d + k;
        for (int c = 0; c < quads; ++c) {
            const int g = (c + 1) % k;
            triangles.insert(triangles.end(), {d + c, d + g, e + c, e + c, d + g, e + g});
        }
    }
    if (fb == 1) {
        // Ring 0 starts at index 1 here. The corner order runs against that of the top fan because
        // the two face opposite ways.
        for (int p = 0; p < k; ++p) {
            triangles.insert(triangles.end(), {1 + (p + 1) % k, 1 + p, 0});
        }
    }
    if (ft == 1) {
        // With a flat bottom, 24 rings and k = 12, the centre is 289 and the last ring starts at
        // 277.
        const int c0 = fb + lengthDivision * k;
        const int r0 = fb + (lengthDivision - 1) * k;
        for (int p = 0; p < k; ++p) {
            triangles.insert(triangles.end(), {c0, r0 + p, r0 + (p + 1) % k});
        }
    }
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
}

glm::vec3 CurvedFrustum::ExtremityProfile(float t0, float t1) const {
    // Reads the profile half a turn on and flips its sign. For a centred ellipse the two cancel:
    // t0 = 0.75 wraps from 1.25 to 0.25, the opposite point, whose negative is the point at 0.75.
    // The profile's Y goes to Z because the cap stands on its own Y axis.
    const float shifted = t0 + 0.5F;
    const float u = std::clamp(shifted - std::floor(shifted), 0.0F, 1.0F);
    const glm::vec3 p = _profile->GetValue({u, t1});
    return {-p.x, 1.0F, -p.y};
}

MeshDefinition CurvedFrustum::BuildCap(bool atTop) const {
    const int n = _nCircleDivision;
    const int k = RingPoints();
    // An odd row count has a middle row to serve as rim: n = 12 gives 13 rows and vs = 6, n = 5
    // gives 5 and vs = 2.
    const int rows = n % 2 == 1 ? n : n + 1;
    const int vs = rows / 2;
    const float end = atTop ? 1.0F : 0.0F;
    // The lambda holds a bare this, so profile and cap stay local; only finished lists leave the
    // method.
    auto profile = std::make_shared<CustomParametricFunction>(
        [this, end](const std::vector<float>& ts) { return ExtremityProfile(ts.at(0), end); });
    Sphere cap(n, rows, 0, vs, profile);
    const glm::vec3 capSize(2.0F * _height, 2.0F * std::min(_width, _height), 2.0F * _width);
    const glm::quat quarter = GeometryMath::AngleAxis(90.0F, glm::vec3(1.0F, 0.0F, 0.0F));
    // The quarter turn brings the cap's Y axis onto the curve's local Z. For an odd n the bottom
    // cap turns by half a step more, 36 degrees for n = 5, because half a turn falls between two
    // ring points.
    const glm::quat rotation =
        atTop ? _lengthCurve->GetRotation(1.0F) *
                    GeometryMath::AngleAxis(_startAngle, glm::vec3(0.0F, 0.0F, 1.0F)) * quarter
              : _lengthCurve->GetInverseRotation(0.0F) *
                    GeometryMath::AngleAxis(
                        _startAngle + static_cast<float>(n % 2) * 180.0F / static_cast<float>(n),
                        glm::vec3(0.0F, 0.0F, -1.0F)) *
                    quarter;
    cap.SetTransformMatrix(_transformMatrix * GeometryMath::Trs(_lengthCurve->GetPoint(end), rotation,
                                                                capSize * _scaleCurve->GetValue({end})));
    auto vertices = cap.Vertices();
    // The rim takes the end ring's own positions; ring points left out by skipped divisions have no
    // partner and keep the cap's.
    const int fb = _bottomType == ExtremityType::Flat ? 1 : 0;
    const int lastRing = fb + (_nLengthDivision - 1) * k;
    for (int j = 0; j < n; ++j) {
        // A cap column holds vs + 1 vertices with the rim last, so column 3 of n = 12 has it at
        // 27. The top cap runs against the ring, column 1 meeting point 11; the bottom one starts
        // half a turn on, at point 6, or at 3 for n = 5.
        const int ringPoint = atTop ? (n - j) % n : ((n + 1) / 2 + j) % n;
        if (ringPoint < k) {
            const int bodyIndex = atTop ? lastRing + ringPoint : ringPoint;
            vertices[static_cast<size_t>(vs + j * (vs + 1))] = (*_vertices)[static_cast<size_t>(bodyIndex)];
        }
    }
    cap.SetVertices(std::move(vertices));
    MeshDefinition part;
    part.SetVertices(cap.Vertices());
    part.SetTriangles(cap.Triangles());
    return part;
}

void CurvedFrustum::AddRoundEnds() {
    MeshDefinition body;
    body.SetVertices(*_vertices);
    body.SetTriangles(*_triangles);
    std::vector<MeshDefinition> caps;
    // BuildCap reads _vertices as the plain body, so both caps must be made before the merge
    // overwrites it.
    if (_bottomType == ExtremityType::Round) {
        caps.push_back(BuildCap(false));
    }
    if (_topType == ExtremityType::Round) {
        caps.push_back(BuildCap(true));
    }
    // Pointers are taken only now, since push_back may move the caps.
    std::vector<MeshDefinition*> parts{&body};
    for (auto& cap : caps) {
        parts.push_back(&cap);
    }
    MeshDefinition merged = MeshTools::Merge(parts);
    _vertices = merged.Vertices();
    _triangles = merged.Triangles();
    merged.Destroy();
}

} // namespace Quorvanel::Common
