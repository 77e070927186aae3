#pragma once

#include "engine/anim/AnimationCurve.h"
#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// Three animation curves evaluated at the first parameter, one per component. The curves are the
// function's own copies: changing the caller's curves afterwards changes nothing.
class AnimationCurveParametricFunction : public IParametricFunction {
public:
    AnimationCurveParametricFunction() = default;
    AnimationCurveParametricFunction(const Engine::AnimationCurve& x, const Engine::AnimationCurve& y,
                                     const Engine::AnimationCurve& z)
        : xCurve(x), yCurve(y), zCurve(z) {}

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    Engine::AnimationCurve xCurve = Engine::AnimationCurve::Constant(0.0F, 1.0F, 1.0F);
    Engine::AnimationCurve yCurve = Engine::AnimationCurve::Constant(0.0F, 1.0F, 1.0F);
    Engine::AnimationCurve zCurve = Engine::AnimationCurve::Constant(0.0F, 1.0F, 1.0F);
};

} // namespace Quorvanel::Common
