/*
 * Makes a sphere by subdividing a temporary icosahedron and moving its vertices to radius 0.5. One
 * pass yields vertices and triangles together, so both build hooks run the same code.
 */
#include "framework/geometry/GeodicSphere.h"

#include "framework/geometry/GeometryMath.h"
#include "framework/geometry/Icosahedron.h"
#include "framework/geometry/MeshTools.h"

#include <algorithm>

namespace Quorvanel::Common {

void GeodicSphere::SetQuality(int value) {
    value = std::max(value, 0);
    if (value != _quality) {
        _quality = value;
        areVerticesDirty = true;
        areTrianglesDirty = true;
    }
}

void GeodicSphere::BuildTrianglesInternal() { BuildVerticesInternal(); }

void GeodicSphere::BuildVerticesInternal() {
    Icosahedron icosahedron;
    MeshTools::Subdivide(icosahedron, _quality);
    auto vertices = icosahedron.Vertices();
    for (auto& vertex : vertices) {
        // Only positions change, not their order, so the icosahedron's triangle indices still fit.
        // The transform must come after the normalising, which would otherwise undo it.
        vertex = ApplyTranform(GeometryMath::Normalized(vertex) * 0.5F);
    }
    _vertices = std::move(vertices);
    _triangles = icosahedron.Triangles();
    icosahedron.Destroy();
}

} // namespace Quorvanel::Common
