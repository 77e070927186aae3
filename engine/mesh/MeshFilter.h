#pragma once

#include "engine/mesh/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// Holds the mesh an object shows.
class MeshFilter : public Component {
public:
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> _mesh;
};

} // namespace Engine
