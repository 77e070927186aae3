/*
 * Keeps a shape's vertex and index arrays current on demand and turns them into an engine mesh.
 * Reads run a pending builder, clear its dirty flag and then require the array to exist. The
 * setters store an array and clear its flag, so it stays until something marks it dirty again.
 * Destroy drops the arrays but leaves the flags alone, so reading a clean array afterwards throws
 * until an update is forced.
 */
#include "framework/geometry/MeshDefinition.h"

#include "engine/core/Exceptions.h"

namespace Quorvanel::Common {

namespace {

// The result refers into the optional and is valid only until that array is replaced or reset.
template <typename T>
const std::vector<T>& Present(const std::optional<std::vector<T>>& array, const char* name) {
    if (!array) {
        throw Engine::InvalidOperationException(std::string("MeshDefinition: the ") + name +
                                                " array was destroyed. Action: call ForceVerticesUpdate() "
                                                "and ForceTrianglesUpdate() before reading it");
    }
    return *array;
}

} // namespace

// The flag is cleared after the builder returns, so a builder that throws leaves the vertices
// pending. The base builder does nothing: a plain definition whose vertices were never set ends in
// the exception.
const std::vector<glm::vec3>& MeshDefinition::BuiltVertices() {
    if (areVerticesDirty) {
        BuildVerticesInternal();
        areVerticesDirty = false;
    }
    return Present(_vertices, "vertex");
}

const std::vector<int>& MeshDefinition::BuiltTriangles() {
    if (areTrianglesDirty) {
        BuildTrianglesInternal();
        areTrianglesDirty = false;
    }
    return Present(_triangles, "triangle");
}

std::vector<int> MeshDefinition::Triangles() { return BuiltTriangles(); }

void MeshDefinition::SetTriangles(std::vector<int> triangles) {
    _triangles = std::move(triangles);
    areTrianglesDirty = false;
}

int MeshDefinition::NTriangle() { return static_cast<int>(BuiltTriangles().size()); }

std::vector<glm::vec3> MeshDefinition::Vertices() { return BuiltVertices(); }

void MeshDefinition::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    areVerticesDirty = false;
}

int MeshDefinition::NVertex() { return static_cast<int>(BuiltVertices().size()); }

void MeshDefinition::SetTransformMatrix(const glm::mat4& matrix) {
    // An equal matrix costs no rebuild. Only the vertices become dirty, because the indices do not
    // depend on placement.
    if (matrix != _transformMatrix) {
        _transformMatrix = matrix;
        areVerticesDirty = true;
    }
}

MeshDefinition MeshDefinition::Clone() {
    MeshDefinition clone;
    clone._vertices = Vertices();
    clone._triangles = Triangles();
    clone.areVerticesDirty = false;
    clone.areTrianglesDirty = false;
    clone.colors = colors;
    clone.uv = uv;
    // A matrix other than identity marks the clone's vertices dirty again, but the base builder
    // changes nothing, so the copied, already transformed vertices survive the next read.
    clone.SetTransformMatrix(_transformMatrix);
    return clone;
}

Engine::Mesh MeshDefinition::GenerateMesh(bool useUInt32ForTriangles, bool shouldDestroyThen) {
    Engine::Mesh mesh;
    if (useUInt32ForTriangles) {
        mesh.SetIndexFormat(Engine::IndexFormat::UInt32);
    }
    BuiltVertices();
    BuiltTriangles();
    // Taken only now: a shape whose triangle builder also builds vertices replaces the vertex array.
    const auto& vertices = Present(_vertices, "vertex");
    const auto& triangles = Present(_triangles, "triangle");
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    // A uv set of another length is left out rather than reported.
    if (uv && uv->size() == vertices.size()) {
        mesh.SetUv(*uv);
    }
    if (colors && colors->size() == vertices.size()) {
        mesh.SetColors(*colors);
    }
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    // Must follow the last use of vertices and triangles, which refer to the arrays released here.
    if (shouldDestroyThen) {
        Destroy();
    }
    return mesh;
}

void MeshDefinition::Destroy() {
    _triangles.reset();
    _vertices.reset();
    uv.reset();
    colors.reset();
}

// Works on the stored array without building it, so it throws if there is none. The effect adds
// up: with a translation by 1, two calls move the vertices by 2. Clearing the flag stops the next
// read from rebuilding over the result.
void MeshDefinition::ForceTransform() {
    Present(_vertices, "vertex");
    for (auto it = _vertices->rbegin(); it != _vertices->rend(); ++it) {
        *it = ApplyTranform(*it);
    }
    areVerticesDirty = false;
}

void MeshDefinition::SetColor(const glm::vec4& color) {
    // Sized for the current vertex count; if a later rebuild changes that count, GenerateMesh
    // leaves these colours out.
    colors = std::vector<glm::vec4>(BuiltVertices().size(), color);
}

glm::vec3 MeshDefinition::ApplyTranform(const glm::vec3& point) const {
    // The fourth component 1 lets the translation take effect; it is dropped afterwards without a
    // division.
    return glm::vec3(_transformMatrix * glm::vec4(point, 1.0F));
}

void MeshDefinition::BuildVertices() {
    BuildVerticesInternal();
    areVerticesDirty = false;
}

void MeshDefinition::BuildTriangles() {
    BuildTrianglesInternal();
    areTrianglesDirty = false;
}

} // namespace Quorvanel::Common
