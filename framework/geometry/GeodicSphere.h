#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// An icosahedron whose triangles are split quality times along each edge and pushed onto the
// sphere of radius 0.5; each triangle owns its vertices. Qualities below 2 give the icosahedron.
class GeodicSphere : public MeshDefinition {
public:
    explicit GeodicSphere(int quality) : _quality(quality) {}

    int Quality() const { return _quality; }
    // Negative values become 0.
    void SetQuality(int value);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _quality;
};

} // namespace Quorvanel::Common
