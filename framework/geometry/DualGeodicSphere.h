#pragma once

#include "framework/geometry/MeshDefinition.h"

namespace Quorvanel::Common {

// A cell corner with its signed angle around the cell centre, for sorting.
struct AngleVertex {
    AngleVertex(float angle, const glm::vec3& vertex) : angle(angle), vertex(vertex) {}

    float angle;
    glm::vec3 vertex;
};

// The dual of the geodesic sphere of quality + 1: one cell per geodesic vertex (12 pentagons, the
// rest hexagons), each a fan of triangles around its own centre vertex, facing outward. Cell
// corners are centroids of geodesic triangles, so they lie slightly inside the radius 0.5. The
// index array keeps room for three indices per vertex: the entries after the fans are 0
// (degenerate triangles on vertex 0), as stored meshes expect.
class DualGeodicSphere : public MeshDefinition {
public:
    explicit DualGeodicSphere(int quality);

    int Quality() const { return _quality; }
    // Negative values become 0.
    void SetQuality(int value);
    int NCell() const { return nCell_; }

    static int QualityToCellNumber(int quality);
    static int CellNumberToQuality(int nCell);

protected:
    void BuildTrianglesInternal() override;
    void BuildVerticesInternal() override;

    int _quality = -1;

private:
    int nCell_ = 0;
};

} // namespace Quorvanel::Common
