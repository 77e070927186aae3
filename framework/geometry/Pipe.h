#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A tube from y = -0.5 to y = 0.5 with its wall between minorRadius and majorRadius, closed by flat
// rings; the top is scaled by summitScale (the default zero vector closes it at the origin). The
// inner wall faces the Y axis, everything else away from the solid.
class Pipe : public MeshDefinition {
public:
    explicit Pipe(int nCircleDivision = 12, float startAngle = 0.0F, float minorRadius = 0.4F,
                  float majorRadius = 0.5F, const glm::vec3& summitScale = glm::vec3(0.0F))
        : _nCircleDivision(nCircleDivision),
          _startAngle(startAngle),
          _minorRadius(minorRadius),
          _majorRadius(majorRadius),
          _summitScale(summitScale) {}

    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    float StartAngle() const { return _startAngle; }
    void SetStartAngle(float value);
    float MinorRadius() const { return _minorRadius; }
    void SetMinorRadius(float value);
    float MajorRadius() const { return _majorRadius; }
    void SetMajorRadius(float value);
    const glm::vec3& SummitScale() const { return _summitScale; }
    void SetSummitScale(const glm::vec3& value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nCircleDivision;
    float _startAngle;
    float _minorRadius;
    float _majorRadius;
    glm::vec3 _summitScale;

private:
    void SetVertexValue(float& field, float value);
};

} // namespace Quorvanel::Common
