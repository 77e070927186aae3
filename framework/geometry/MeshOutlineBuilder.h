#pragma once

#include "engine/mesh/Mesh.h"

#include <memory>

namespace Quorvanel::Common {

// Makes a back-face outline (an inverted hull) of a mesh: a copy with its winding reversed and its
// vertices pushed out by Size along the averaged normals of the vertices sharing their position,
// so the hull stays closed at hard edges. The source mesh must carry one normal per vertex and is
// not changed.
class MeshOutlineBuilder {
public:
    // Shared by all vertices at one exact position.
    struct VertexReferences {
        glm::vec3 vertex{0.0F};
        std::vector<int> indexes;
        std::vector<glm::vec3> normals;
    };

    MeshOutlineBuilder() = default;
    MeshOutlineBuilder(std::shared_ptr<const Engine::Mesh> mesh, float size)
        : mesh_(std::move(mesh)), size_(size) {}

    const std::shared_ptr<const Engine::Mesh>& Mesh() const { return mesh_; }
    float Size() const { return size_; }
    MeshOutlineBuilder& SetMesh(std::shared_ptr<const Engine::Mesh> mesh);
    MeshOutlineBuilder& SetSize(float size);

    // Without a mesh throws Engine::InvalidOperationException "Cannot build without Mesh".
    std::shared_ptr<Engine::Mesh> Build() const;

private:
    std::shared_ptr<const Engine::Mesh> mesh_;
    float size_ = 0.0F;
};

} // namespace Quorvanel::Common
