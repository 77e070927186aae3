#pragma once

#include "engine/anim/AnimationCurve.h"
#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// An almond (leaf) outline: u runs around it, v along the sweep and selects the width and the two
// bulge coefficients from their curves. Its height stays within -1 to 1.
class AlmondParametricFunction : public IParametricFunction {
public:
    AlmondParametricFunction() = default;
    AlmondParametricFunction(float startAngle, Engine::AnimationCurve width, Engine::AnimationCurve xCoeff,
                             Engine::AnimationCurve yCoeff);

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    const Engine::AnimationCurve& Width() const { return _width; }
    const Engine::AnimationCurve& XCoeff() const { return _xCoeff; }
    const Engine::AnimationCurve& YCoeff() const { return _yCoeff; }
    // Each stores a copy; a null curve throws Engine::ArgumentException.
    void SetWidth(const Engine::AnimationCurve* curve);
    void SetXCoeff(const Engine::AnimationCurve* curve);
    void SetYCoeff(const Engine::AnimationCurve* curve);

    float startAngle = 0.0F;

private:
    static const Engine::AnimationCurve& Checked(const Engine::AnimationCurve* curve);

    Engine::AnimationCurve _width = Engine::AnimationCurve::Constant(0.0F, 1.0F, 0.5F);
    Engine::AnimationCurve _xCoeff = Engine::AnimationCurve::Constant(0.0F, 1.0F, 0.07F);
    Engine::AnimationCurve _yCoeff = Engine::AnimationCurve::Constant(0.0F, 1.0F, 0.25F);
};

} // namespace Quorvanel::Common
