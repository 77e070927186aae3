#pragma once

#include "framework/geometry/IParametricFunction.h"
#include "framework/geometry/ParametricCurve.h"
#include "framework/geometry/Plane.h"

#include <memory>

namespace Quorvanel::Common {

// A plane grid bent along a curve: row i sits at the curve parameter i / (rows - 1), its points
// given by the profile for (column fraction, row fraction), scaled by the scale function of the row
// fraction and turned by the curve's rotation. Indices and texture coordinates are the plane's.
class CurvedPlane : public Plane {
public:
    // The curve and functions are cloned; absent ones become a straight curve from the origin to +Z,
    // a 5 x 5 grid profile and a constant scale of 1.
    explicit CurvedPlane(const ParametricCurve* curve = nullptr, const IParametricFunction* profile = nullptr,
                         const IParametricFunction* scaleCurve = nullptr, int nRow = 5, int nColumn = 5);

    // The three are stored as given (not cloned) and compared by object.
    const std::shared_ptr<ParametricCurve>& LengthCurve() const { return _lengthCurve; }
    void SetLengthCurve(std::shared_ptr<ParametricCurve> value);
    const std::shared_ptr<IParametricFunction>& Profile() const { return _profile; }
    void SetProfile(std::shared_ptr<IParametricFunction> value);
    const std::shared_ptr<IParametricFunction>& ScaleCurve() const { return _scaleCurve; }
    void SetScaleCurve(std::shared_ptr<IParametricFunction> value);

protected:
    void BuildVerticesInternal() override;

    std::shared_ptr<ParametricCurve> _lengthCurve;
    std::shared_ptr<IParametricFunction> _profile;
    std::shared_ptr<IParametricFunction> _scaleCurve;
};

} // namespace Quorvanel::Common
