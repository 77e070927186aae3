/*
 * Turns a copy of a mesh into a slightly larger, inside-out hull. Build flips the faces, groups
 * vertices by position and moves each group by one common offset, so vertices that coincided still
 * do. Build does not change the builder, so it can be called again after adjusting the mesh or
 * size.
 */
#include "framework/geometry/MeshOutlineBuilder.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Quorvanel::Common {

MeshOutlineBuilder& MeshOutlineBuilder::SetMesh(std::shared_ptr<const Engine::Mesh> mesh) {
    mesh_ = std::move(mesh);
    return *this;
}

MeshOutlineBuilder& MeshOutlineBuilder::SetSize(float size) {
    size_ = size;
    return *this;
}

std::shared_ptr<Engine::Mesh> MeshOutlineBuilder::Build() const {
    if (!mesh_) {
        throw Engine::InvalidOperationException("Cannot build without Mesh");
    }
    auto outline = std::make_shared<Engine::Mesh>(*mesh_);
    auto triangles = outline->Triangles();
    // Reversing the whole list flips each triangle and also their order: 0 1 2 3 4 5 becomes 5 4 3
    // 2 1 0.
    std::reverse(triangles.begin(), triangles.end());
    outline->SetTriangles(std::move(triangles));

    const auto& vertices = outline->Vertices();
    const auto& normals = outline->Normals();
    if (normals.size() != vertices.size()) {
        throw Engine::InvalidOperationException(
            "The mesh needs one normal per vertex. Action: recalculate its normals before building the "
            "outline");
    }
    // The key compares floats exactly, so positions differing in the last bit form separate groups
    // and may move apart.
    std::map<std::tuple<float, float, float>, VertexReferences> groups;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& p = vertices[i];
        auto& group = groups[{p.x, p.y, p.z}];
        group.vertex = p;
        group.indexes.push_back(static_cast<int>(i));
        group.normals.push_back(normals[i]);
    }
    std::vector<glm::vec3> moved(vertices.size());
    for (const auto& [key, group] : groups) {
        glm::vec3 sum(0.0F);
        for (const auto& normal : group.normals) {
            sum += normal;
        }
        // Normalising makes the shift independent of how many normals were summed. At a cube
        // corner the sum (1, 1, 1) with size 0.1 moves the vertex about 0.058 along each axis.
        const glm::vec3 offset = GeometryMath::Normalized(sum) * size_;
        for (int index : group.indexes) {
            moved[static_cast<std::size_t>(index)] = group.vertex + offset;
        }
    }
    outline->SetVertices(std::move(moved));
    // The copied normals belong to the unflipped faces, so they are computed anew.
    outline->RecalculateNormals();
    return outline;
}

} // namespace Quorvanel::Common
