/*
 * Stores the arrays of a triangle mesh and derives normals, tangents and bounds from them.
 * Vertices come first, because the setters for triangles, uv and colours check their input against
 * the current vertex count and throw before changing anything. The derived data is not refreshed
 * by the setters: the Recalculate methods must be called after a change, normals before tangents,
 * since tangents are made perpendicular to the stored normals.
 */
#include "engine/mesh/Mesh.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

// Dividing by a length of zero would give NaN, so vectors too short to have a usable direction
// become zero, which callers can test for.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-20F ? v / length : glm::vec3(0.0F);
}

} // namespace

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && _vertices.size() > MAX_UINT16_VERTEX) {
        throw ArgumentException(fmt::format(
            "Mesh \"{}\" has {} vertices, more than 16-bit indices can address", _name, _vertices.size()));
    }
    _indexFormat = format;
}

// Channels of matching length are kept, so normals, tangents and bounds still describe the old
// positions until they are recalculated.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    // Channels sized for the old vertex set would index past the new one.
    if (_uv.size() != _vertices.size()) {
        _uv.clear();
    }
    if (_colors.size() != _vertices.size()) {
        _colors.clear();
    }
    if (_normals.size() != _vertices.size()) {
        _normals.clear();
    }
    if (_tangents.size() != _vertices.size()) {
        _tangents.clear();
    }
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        throw ArgumentException(fmt::format(
            "Mesh \"{}\": the triangle list holds {} indices, not a multiple of 3", _name, triangles.size()));
    }
    // Signed 64-bit values let an index be compared with the count without wrapping. With 4
    // vertices, index 3 passes while 4 and -1 throw.
    const auto vertexCount = static_cast<int64_t>(_vertices.size());
    const int64_t formatLimit = _indexFormat == IndexFormat::UInt16
                                    ? int64_t{MAX_UINT16_VERTEX}
                                    : int64_t{std::numeric_limits<int32_t>::max()};
    for (const int32_t index : triangles) {
        if (index < 0 || index >= vertexCount || index > formatLimit) {
            throw ArgumentException(
                fmt::format("Mesh \"{}\": index {} is out of the {} vertices or of the index format", _name,
                            index, vertexCount));
        }
    }
    _triangles = std::move(triangles);
}

template <typename T>
void Mesh::CheckChannelLength(const std::vector<T>& channel, const char* channelName) const {
    // An empty channel means the mesh does not have it, so it is accepted for any vertex count.
    if (!channel.empty() && channel.size() != _vertices.size()) {
        throw ArgumentException(fmt::format("Mesh \"{}\": {} {} for {} vertices", _name, channel.size(),
                                            channelName, _vertices.size()));
    }
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
    CheckChannelLength(uv, "uv");
    _uv = std::move(uv);
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    CheckChannelLength(colors, "colours");
    _colors = std::move(colors);
}

void Mesh::RecalculateNormals() {
    // Unnormalised face normals weight each face by its area.
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0.0F));
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const auto ia = static_cast<size_t>(_triangles[t]);
        const auto ib = static_cast<size_t>(_triangles[t + 1]);
        const auto ic = static_cast<size_t>(_triangles[t + 2]);
        // For corners (0,0,0), (2,0,0) and (0,2,0) this gives (0,0,4): the direction follows the
        // winding, and the length is twice the area of 2. Swapping two corners flips the normal.
        const glm::vec3 face = glm::cross(_vertices[ib] - _vertices[ia], _vertices[ic] - _vertices[ia]);
        normals[ia] += face;
        normals[ib] += face;
        normals[ic] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, ends with a zero normal.
    for (auto& normal : normals) {
        normal = NormalizedOrZero(normal);
    }
    _normals = std::move(normals);
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box unless the mesh
    // reaches it. For x from -1 to 3 the centre is 1 and the half-size 2.
    glm::vec3 low = _vertices.front();
    glm::vec3 high = _vertices.front();
    for (const auto& vertex : _vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    _bounds.center = (low + high) * 0.5F;
    _bounds.extents = (high - low) * 0.5F;
}

// Sums per vertex the directions in which u and v grow across its triangles, then makes the u
// direction perpendicular to the normal and records in w which side the v direction lies on.
void Mesh::RecalculateTangents() {
    const size_t count = _vertices.size();
    if (_uv.size() != count) {
        // Without texture coordinates there is no texture direction to follow.
        _tangents.assign(count, glm::vec4(1.0F, 0.0F, 0.0F, 1.0F));
        return;
    }
    std::vector<glm::vec3> tan1(count, glm::vec3(0.0F));
    std::vector<glm::vec3> tan2(count, glm::vec3(0.0F));
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const auto i1 = static_cast<size_t>(_triangles[t]);
        const auto i2 = static_cast<size_t>(_triangles[t + 1]);
        const auto i3 = static_cast<size_t>(_triangles[t + 2]);
        const glm::vec3 e1 = _vertices[i2] - _vertices[i1];
        const glm::vec3 e2 = _vertices[i3] - _vertices[i1];
        const glm::vec2 d1 = _uv[i2] - _uv[i1];
        const glm::vec2 d2 = _uv[i3] - _uv[i1];
        // Twice the signed area of the triangle in texture space. Near zero, the uv corners lie on
        // a line and give no direction, so the triangle adds nothing.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-20F) {
            continue;
        }
        const float r = 1.0F / det;
        // With edges (1,0,0) and (0,1,0) and uv steps (2,0) and (0,1), det is 2, sdir is (0.5,0,0)
        // and tdir is (0,1,0).
        const glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        const glm::vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (const size_t i : {i1, i2, i3}) {
            tan1[i] += sdir;
            tan2[i] += tdir;
        }
    }
    _tangents.assign(count, glm::vec4(1.0F, 0.0F, 0.0F, 1.0F));
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 n = i < _normals.size() ? _normals[i] : glm::vec3(0.0F, 1.0F, 0.0F);
        // Removes the part of the tangent that runs along the normal. If nothing is left, the
        // vertex keeps the default tangent assigned above.
        const glm::vec3 orthogonal = NormalizedOrZero(tan1[i] - n * glm::dot(n, tan1[i]));
        if (orthogonal == glm::vec3(0.0F)) {
            continue;
        }
        // Mirrored texture coordinates give -1, so a bitangent rebuilt as cross(normal, tangent) *
        // w points the way v grows.
        const float handedness = glm::dot(glm::cross(n, tan1[i]), tan2[i]) < 0.0F ? -1.0F : 1.0F;
        _tangents[i] = glm::vec4(orthogonal, handedness);
    }
}

void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _uv.clear();
    _colors.clear();
    _normals.clear();
    _tangents.clear();
    _bounds = Bounds{};
}

} // namespace Engine
