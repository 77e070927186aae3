/*
 * Turns a configured mesh filter, hull size and material into a new scene object that carries the
 * outline hull. The setters return the builder itself so that calls can be chained. Build only
 * reads that state, so it can be run again and makes another object each time.
 */
#include "framework/geometry/OutlineBuilder.h"

#include "engine/core/Exceptions.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/geometry/MeshOutlineBuilder.h"

namespace Quorvanel::Common {

OutlineBuilder& OutlineBuilder::SetMeshFilter(Engine::MeshFilter* meshFilter) {
    meshFilter_ = meshFilter;
    return *this;
}

OutlineBuilder& OutlineBuilder::SetSize(float size) {
    size_ = size;
    return *this;
}

OutlineBuilder& OutlineBuilder::SetMaterial(std::shared_ptr<const Engine::Material> material) {
    material_ = std::move(material);
    return *this;
}

Engine::MeshFilter* OutlineBuilder::Build() const {
    if (meshFilter_ == nullptr || meshFilter_->IsDestroyed()) {
        throw Engine::InvalidOperationException("Cannot build without MeshFilter");
    }
    if (!meshFilter_->SharedMesh()) {
        throw Engine::InvalidOperationException(
            "MeshFilter has no sharedMesh, canoot build outline from null");
    }
    // The hull is built before the scene object is created, so an exception from here leaves no
    // empty outline object in the scene.
    const auto mesh = MeshOutlineBuilder(meshFilter_->SharedMesh(), size_).Build();
    Engine::SceneObject& source = meshFilter_->Owner();
    auto* outline = Engine::SceneObject::Create(source.Name() + "_outline", source.Parent());
    outline->Transform().SetPosition(source.Transform().Position());
    outline->Transform().SetRotation(source.Transform().Rotation());
    // The local scale can be copied as it stands because both objects have the same parent.
    outline->Transform().SetLocalScale(source.Transform().LocalScale());
    auto* filter = outline->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    outline->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material_);
    return filter;
}

} // namespace Quorvanel::Common
