#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// How a mesh stores its triangle indices; 16-bit meshes address at most 65,535 vertices.
enum class IndexFormat { UInt16, UInt32 };

// Axis-aligned box given by its centre and half-size, as the engine reports mesh bounds.
struct Bounds {
    glm::vec3 center{0.0F};
    glm::vec3 extents{0.0F};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0F; }
};

// A renderable triangle mesh: positions, a triangle list, one uv channel, vertex colours and the
// derived normals, tangents and bounds. Colours are linear RGBA floats.
class Mesh {
public:
    static constexpr uint32_t MAX_UINT16_VERTEX = 65535;

    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    IndexFormat GetIndexFormat() const { return _indexFormat; }
    void SetIndexFormat(IndexFormat format);

    size_t VertexCount() const { return _vertices.size(); }
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<int32_t>& Triangles() const { return _triangles; }
    const std::vector<glm::vec2>& Uv() const { return _uv; }
    const std::vector<glm::vec4>& Colors() const { return _colors; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<glm::vec4>& Tangents() const { return _tangents; }
    const Bounds& GetBounds() const { return _bounds; }

    // Replacing the vertices drops per-vertex channels whose length no longer matches.
    void SetVertices(std::vector<glm::vec3> vertices);
    // Every index must name an existing vertex and fit the index format.
    void SetTriangles(std::vector<int32_t> triangles);
    // A channel must be empty or hold exactly one entry per vertex.
    void SetUv(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> colors);

    void RecalculateNormals();
    void RecalculateBounds();
    void RecalculateTangents();

    // Empties every array; the index format is kept.
    void Clear();

private:
    template <typename T>
    void CheckChannelLength(const std::vector<T>& channel, const char* channelName) const;

    std::string _name;
    IndexFormat _indexFormat = IndexFormat::UInt16;
    std::vector<glm::vec3> _vertices;
    std::vector<int32_t> _triangles;
    std::vector<glm::vec2> _uv;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _tangents;
    Bounds _bounds;
};

} // namespace Engine
