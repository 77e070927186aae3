#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A ring of a circular tube around the Y axis, facing outward: ring i at the angle 360 i / nMajor
// degrees about +Y, point j around the tube from the outside (+X) upwards.
class Torus : public MeshDefinition {
public:
    explicit Torus(float majorRadius = 0.5F, float minorRadius = 0.15F, int nMajorDivision = 24,
                   int nMinorDivision = 12)
        : _majorRadius(majorRadius),
          _minorRadius(minorRadius),
          _nMinorDivision(nMinorDivision),
          _nMajorDivision(nMajorDivision) {}

    float MajorRadius() const { return _majorRadius; }
    void SetMajorRadius(float value);
    float MinorRadius() const { return _minorRadius; }
    void SetMinorRadius(float value);
    int NMinorDivision() const { return _nMinorDivision; }
    void SetNMinorDivision(int value);
    int NMajorDivision() const { return _nMajorDivision; }
    void SetNMajorDivision(int value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    float _majorRadius;
    float _minorRadius;
    int _nMinorDivision;
    int _nMajorDivision;
};

} // namespace Quorvanel::Common
