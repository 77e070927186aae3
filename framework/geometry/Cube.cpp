/*
 * Lists the eight corners of a cube and the indices that join them. Each corner passes through the
 * mesh's transform before it is stored.
 */
#include "framework/geometry/Cube.h"

namespace Quorvanel::Common {

void Cube::BuildVerticesInternal() {
    const std::vector<glm::vec3> corners{{-0.5F, -0.5F, -0.5F}, {0.5F, -0.5F, 0.5F},  {0.5F, -0.5F, -0.5F},
                                         {-0.5F, -0.5F, 0.5F},  {-0.5F, 0.5F, -0.5F}, {0.5F, 0.5F, 0.5F},
                                         {0.5F, 0.5F, -0.5F},   {-0.5F, 0.5F, 0.5F}};
    std::vector<glm::vec3> vertices;
    vertices.reserve(corners.size());
    for (const auto& corner : corners) {
        vertices.push_back(ApplyTranform(corner));
    }
    _vertices = std::move(vertices);
}

void Cube::BuildTrianglesInternal() {
    // Indices refer to the order of corners in BuildVerticesInternal: {2, 1, 0} and {0, 1, 3} make
    // the bottom face.
    _triangles = std::vector<int>{2, 1, 0, 0, 1, 3, 4, 5, 6, 7, 5, 4, 5, 7, 3, 3, 1, 5,
                                  4, 6, 2, 2, 0, 4, 7, 4, 0, 0, 3, 7, 6, 5, 1, 1, 2, 6};
}

} // namespace Quorvanel::Common
