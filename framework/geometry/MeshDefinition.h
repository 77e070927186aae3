#pragma once

#include "engine/mesh/Mesh.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Quorvanel::Common {

// Base of every procedural shape. Shapes build their arrays lazily: a parameter change only marks an
// array dirty and the next read rebuilds it. Vertices are stored already passed through the
// transform matrix. An array is absent (std::nullopt) after Destroy, and reading it then fails.
class MeshDefinition {
public:
    MeshDefinition() = default;
    MeshDefinition(const MeshDefinition&) = default;
    MeshDefinition& operator=(const MeshDefinition&) = default;
    MeshDefinition(MeshDefinition&&) = default;
    MeshDefinition& operator=(MeshDefinition&&) = default;
    virtual ~MeshDefinition() = default;

    // Getters build a dirty array first and hand out a copy.
    std::vector<int> Triangles();
    void SetTriangles(std::vector<int> triangles);
    // The number of indices (three per triangle), not of triangles.
    int NTriangle();

    std::vector<glm::vec3> Vertices();
    void SetVertices(std::vector<glm::vec3> vertices);
    int NVertex();

    const glm::mat4& TransformMatrix() const { return _transformMatrix; }
    void SetTransformMatrix(const glm::mat4& matrix);

    bool AreVerticesDirty() const { return areVerticesDirty; }
    bool AreTrianglesDirty() const { return areTrianglesDirty; }

    // A plain definition (not of the shape's class) holding copies of the built arrays.
    MeshDefinition Clone();

    // Builds what is pending and makes an engine mesh; colours are added only when there is exactly
    // one per vertex. With shouldDestroyThen the definition's arrays are dropped afterwards.
    Engine::Mesh GenerateMesh(bool useUInt32ForTriangles = false, bool shouldDestroyThen = true);

    void Destroy();
    void ForceVerticesUpdate() { areVerticesDirty = true; }
    void ForceTrianglesUpdate() { areTrianglesDirty = true; }
    // Applies the matrix to the stored vertices as they are (meant for vertices set from outside).
    void ForceTransform();
    void SetColor(const glm::vec4& color);

    // Texture coordinates and vertex colours, one per vertex when present; callers set them directly.
    std::optional<std::vector<glm::vec2>> uv;
    std::optional<std::vector<glm::vec4>> colors;

protected:
    virtual void BuildTrianglesInternal() {}
    virtual void BuildVerticesInternal() {}

    glm::vec3 ApplyTranform(const glm::vec3& point) const;
    void BuildVertices();
    void BuildTriangles();

    std::optional<std::vector<int>> _triangles;
    std::optional<std::vector<glm::vec3>> _vertices;
    glm::mat4 _transformMatrix{1.0F};
    bool areVerticesDirty = true;
    bool areTrianglesDirty = true;

private:
    const std::vector<glm::vec3>& BuiltVertices();
    const std::vector<int>& BuiltTriangles();
};

} // namespace Quorvanel::Common
