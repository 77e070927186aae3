#pragma once

#include "framework/geometry/ExtremityType.h"
#include "framework/geometry/IParametricFunction.h"
#include "framework/geometry/MeshDefinition.h"
#include "framework/geometry/ParametricCurve.h"

#include <memory>

namespace Quorvanel::Common {

// A cross-section profile swept along a curve: L rings of n - skipped points, ring i at the curve
// parameter i / (L - 1), each point the profile's value for (j / n, t) scaled by the scale function
// and turned by the curve's rotation. Either end may be closed flat (a fan around the curve's end
// point) or round (a half sphere whose rim is the end ring). With a profile running from +X
// towards +Y, as the default ellipse does, every face points away from the solid.
class CurvedFrustum : public MeshDefinition {
public:
    // The curve and the functions are cloned; absent ones become a straight curve from the origin to
    // +Z, an ellipse of this start angle, width and height, and a constant scale of 1.
    explicit CurvedFrustum(const ParametricCurve* curve = nullptr,
                           const IParametricFunction* profile = nullptr,
                           const IParametricFunction* scaleCurve = nullptr, float width = 0.5F,
                           float height = 0.5F, float startAngle = 0.0F, int nCircleDivision = 12,
                           int nLengthDivision = 24, ExtremityType bottomType = ExtremityType::None,
                           ExtremityType topType = ExtremityType::None, bool isClosed = true);

    float Width() const { return _width; }
    void SetWidth(float value);
    float Height() const { return _height; }
    void SetHeight(float value);
    float StartAngle() const { return _startAngle; }
    void SetStartAngle(float value);
    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    int NLengthDivision() const { return _nLengthDivision; }
    void SetNLengthDivision(int value);
    int NDivisionToSkip() const { return _nDivisionToSkip; }
    void SetNDivisionToSkip(int value);
    ExtremityType BottomType() const { return _bottomType; }
    void SetBottomType(ExtremityType value);
    ExtremityType TopType() const { return _topType; }
    void SetTopType(ExtremityType value);
    // The three are stored as given (not cloned) and compared by object.
    const std::shared_ptr<ParametricCurve>& LengthCurve() const { return _lengthCurve; }
    void SetLengthCurve(std::shared_ptr<ParametricCurve> value);
    const std::shared_ptr<IParametricFunction>& Profile() const { return _profile; }
    void SetProfile(std::shared_ptr<IParametricFunction> value);
    const std::shared_ptr<IParametricFunction>& ScaleCurve() const { return _scaleCurve; }
    void SetScaleCurve(std::shared_ptr<IParametricFunction> value);
    bool IsClosed() const { return _isClosed; }
    void SetIsClosed(bool value);

    // The plane's chunk-start query on the tube: rings are the rows, the points of a ring the
    // columns (rebuilds the vertices first).
    std::vector<glm::vec3> GetCylinderStartVerticesPosAndDirection(glm::vec3& pos, glm::vec3& direction,
                                                                   int radius, float lengthPercent,
                                                                   float circlePercent);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    float _width;
    float _height;
    float _startAngle;
    int _nCircleDivision;
    int _nLengthDivision;
    int _nDivisionToSkip = 0;
    ExtremityType _bottomType;
    ExtremityType _topType;
    std::shared_ptr<ParametricCurve> _lengthCurve;
    std::shared_ptr<IParametricFunction> _profile;
    std::shared_ptr<IParametricFunction> _scaleCurve;
    bool _isClosed;

private:
    void BuildBody();
    void AddRoundEnds();
    MeshDefinition BuildCap(bool atTop) const;
    glm::vec3 ExtremityProfile(float t0, float t1) const;
    void MarkBoth();

    int RingPoints() const { return _nCircleDivision - _nDivisionToSkip; }
};

} // namespace Quorvanel::Common
