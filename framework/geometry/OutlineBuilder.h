#pragma once

#include "engine/mesh/Material.h"
#include "engine/mesh/MeshFilter.h"

#include <memory>

namespace Quorvanel::Common {

// Puts the outline hull of an object's mesh into the scene as a sibling named after it followed by
// "_outline", at the same world placement and local scale.
class OutlineBuilder {
public:
    OutlineBuilder() = default;
    OutlineBuilder(Engine::MeshFilter* meshFilter, float size) : meshFilter_(meshFilter), size_(size) {}

    const std::shared_ptr<const Engine::Material>& Material() const { return material_; }
    Engine::MeshFilter* MeshFilter() const { return meshFilter_; }
    float Size() const { return size_; }
    OutlineBuilder& SetMeshFilter(Engine::MeshFilter* meshFilter);
    OutlineBuilder& SetSize(float size);
    OutlineBuilder& SetMaterial(std::shared_ptr<const Engine::Material> material);

    // Throws Engine::InvalidOperationException without a mesh filter or without its mesh; nothing is
    // created then.
    Engine::MeshFilter* Build() const;

private:
    Engine::MeshFilter* meshFilter_ = nullptr;
    float size_ = 0.0F;
    std::shared_ptr<const Engine::Material> material_;
};

} // namespace Quorvanel::Common
