#pragma once

#include "framework/geometry/IParametricFunction.h"
#include "framework/geometry/MeshDefinition.h"
#include "framework/geometry/ParametricCurve.h"

#include <memory>

namespace Quorvanel::Common {

// A tube with an inner and an outer wall swept along a curve and closed by flat rings at both
// ends. The profile receives (around fraction, along fraction, inner radius, wall offset): 0 as
// the offset for the inner wall, majorRadius - minorRadius for the outer one; the default profile
// is a circle of radius third + fourth from startAngle. Not copyable: the default profile reads
// this pipe's start angle.
class CurvedPipe : public MeshDefinition {
public:
    explicit CurvedPipe(const ParametricCurve* curve = nullptr,
                        const IParametricFunction* profileCurve = nullptr,
                        const IParametricFunction* scaleCurve = nullptr, float minorRadius = 0.3F,
                        float majorRadius = 0.5F, float startAngle = 0.0F, int nCircleDivision = 12,
                        int nLengthDivision = 24);
    CurvedPipe(const CurvedPipe&) = delete;
    CurvedPipe& operator=(const CurvedPipe&) = delete;

    float StartAngle() const { return _startAngle; }
    void SetStartAngle(float value);
    float MinorRadius() const { return _minorRadius; }
    void SetMinorRadius(float value);
    float MajorRadius() const { return _majorRadius; }
    void SetMajorRadius(float value);
    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    int NLengthDivision() const { return _nLengthDivision; }
    void SetNLengthDivision(int value);
    // The three are stored as given (not cloned) and compared by object.
    const std::shared_ptr<ParametricCurve>& LengthCurve() const { return _lengthCurve; }
    void SetLengthCurve(std::shared_ptr<ParametricCurve> value);
    const std::shared_ptr<IParametricFunction>& ProfileCurve() const { return _profileCurve; }
    void SetProfileCurve(std::shared_ptr<IParametricFunction> value);
    const std::shared_ptr<IParametricFunction>& ScaleCurve() const { return _scaleCurve; }
    void SetScaleCurve(std::shared_ptr<IParametricFunction> value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    float _startAngle;
    int _nCircleDivision;
    int _nLengthDivision;
    float _minorRadius;
    float _majorRadius;
    std::shared_ptr<ParametricCurve> _lengthCurve;
    std::shared_ptr<IParametricFunction> _profileCurve;
    std::shared_ptr<IParametricFunction> _scaleCurve;

private:
    glm::vec3 DefaultProfile(const std::vector<float>& ts) const;
    void SetVertexValue(float& field, float value);
    void SetCount(int& field, int value, int minimum);
};

} // namespace Quorvanel::Common
