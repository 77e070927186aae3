/*
 * Gathers vertices and the triangles that refer to them by their position in the vertex list.
 */
#pragma once

#include "engine/ui/Color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// The mesh a custom graphic fills in its rectangle's local coordinates.
class VertexHelper {
public:
    struct Vertex {
        glm::vec2 position;
        Color color;
        glm::vec2 uv;
    };

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    // Read before adding a shape, this is the index its first vertex will get.
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(glm::vec2 position, Color color, glm::vec2 uv = {0, 0}) {
        vertices_.push_back({position, color, uv});
    }
    // Indices count from the start of the whole mesh: a quad added after 4 vertices uses 4, 5, 6
    // and 4, 6, 7.
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace Engine
