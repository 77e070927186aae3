#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Quorvanel::Common {

// The border ring of a cut chunk: its positions, its vertex indices (same order) and their mean.
struct PlaneChunkOut {
    PlaneChunkOut() = default;
    PlaneChunkOut(std::vector<glm::vec3> vertices, std::vector<int> indices, const glm::vec3& centroid)
        : vertices(std::move(vertices)), indices(std::move(indices)), centroid(centroid) {}

    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    glm::vec3 centroid{0.0F};
};

} // namespace Quorvanel::Common
