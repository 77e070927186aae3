#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A cylinder, cone or frustum from y = -0.5 to the top ring at 0.5 summitScale.y, its top ring and
// top centre scaled by summitScale (the default zero vector makes a cone with its apex at the
// origin). Skipped divisions leave out the last angles of the turn: fewer than half are bridged by
// one wide side, more make an open wedge closed by two flat cut faces. At least two ring points
// must remain (Engine::InvalidOperationException when built otherwise).
class Frustum : public MeshDefinition {
public:
    explicit Frustum(int nCircleDivision = 12, float startAngle = 0.0F, int nDivisionToSkip = 0,
                     const glm::vec3& summitScale = glm::vec3(0.0F))
        : _nCircleDivision(nCircleDivision),
          _startAngle(startAngle),
          _summitScale(summitScale),
          _nDivisionToSkip(nDivisionToSkip) {}

    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    float StartAngle() const { return _startAngle; }
    void SetStartAngle(float value);
    const glm::vec3& SummitScale() const { return _summitScale; }
    void SetSummitScale(const glm::vec3& value);
    int NDivisionToSkip() const { return _nDivisionToSkip; }
    void SetNDivisionToSkip(int value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nCircleDivision;
    float _startAngle;
    glm::vec3 _summitScale;
    int _nDivisionToSkip;

private:
    int RingPoints() const;
};

} // namespace Quorvanel::Common
