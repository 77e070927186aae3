#pragma once

#include "framework/geometry/ParametricCurve.h"

namespace Quorvanel::Common {

// A helix of nRevolution turns around +Y; the parametric function gives its x radius, its length
// and its z radius along the parameter.
class Helix : public ParametricCurve {
public:
    Helix();
    Helix(const IParametricFunction& parametric, float nRevolution);
    Helix(float radius, float length, float nRevolution);
    Helix(float width, float height, float length, float nRevolution);

    std::shared_ptr<ParametricCurve> Clone() const override;

    float nRevolution = 4.0F;
    std::shared_ptr<IParametricFunction> parametric;

protected:
    glm::vec3 GetPointInternal(float u) const override;
    glm::vec3 GetTangentInternal(float u) const override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
