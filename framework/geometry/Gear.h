#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A flat gear from y = -0.5 to 0.5: each tooth is four ring points, two at the root radius and two
// raised by the tooth height, joined by slanted flanks; both faces are fans around their centre.
class Gear : public MeshDefinition {
public:
    explicit Gear(int nTooth, float radius = 0.4F, float teethHeight = 0.1F)
        : _nTooth(nTooth), _radius(radius), _toothHeight(teethHeight) {}

    int NTooth() const { return _nTooth; }
    void SetNTooth(int value);
    float Radius() const { return _radius; }
    void SetRadius(float value);
    float ToothHeight() const { return _toothHeight; }
    void SetToothHeight(float value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _nTooth;
    float _radius;
    float _toothHeight;
};

} // namespace Quorvanel::Common
