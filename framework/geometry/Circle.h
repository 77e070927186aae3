#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A disc of radius 0.5 in the local X-Z plane, facing +Y: a centre vertex and nAreaDivision rings on
// nCircleDivision spokes. Spoke 0 points along +X at start angle 0, the spokes advance towards +Z.
class Circle : public MeshDefinition {
public:
    explicit Circle(int nCircleDivision = 12, int nAreaDivision = 1, float startAngle = 0.0F)
        : _nCircleDivision(nCircleDivision), _nAreaDivision(nAreaDivision), _startAngle(startAngle) {}

    int NCircleDivision() const { return _nCircleDivision; }
    void SetNCircleDivision(int value);
    int NAreaDivision() const { return _nAreaDivision; }
    void SetNAreaDivision(int value);
    float StartAngle() const { return _startAngle; }
    void SetStartAngle(float value);

    // Regular polygons of nVertex corners.
    static float GetPolyRadiusFromSide(float side, int nVertex);
    static float GetPolySideFromRadius(float radius, int nVertex);
    static float GetTriHeightFromRadius(float radius, int nVertex);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nCircleDivision;
    int _nAreaDivision;
    float _startAngle;
};

} // namespace Quorvanel::Common
