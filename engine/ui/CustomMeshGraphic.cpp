/*
 * Caches a mesh built by code in local space and turns it into a draw command on each draw.
 */
#include "engine/ui/CustomMeshGraphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

const VertexHelper& CustomMeshGraphic::Mesh() const {
    const auto* rect = GetRectTransform();
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(0.0f);
    // The built size starts negative, so it matches no ordinary rectangle before the first build.
    if (dirty_ || size != builtSize_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        dirty_ = false;
        builtSize_ = size;
    }
    return mesh_;
}

void CustomMeshGraphic::Draw(const DrawContext& context) const {
    const VertexHelper& vh = Mesh();
    if (vh.Indices().empty())
        return;
    MeshCommand mesh;
    mesh.sprite = texture;
    mesh.vertices.reserve(vh.Vertices().size());
    const Color tintColor = EffectiveColor(context);
    for (const auto& v : vh.Vertices()) {
        // Position and tint are applied to a copy, so moving or recolouring needs no rebuild of
        // the cached mesh.
        mesh.vertices.push_back(
            {glm::vec2(context.localToWorld * glm::vec3(v.position, 1.0f)), v.color * tintColor, v.uv});
    }
    mesh.indices = vh.Indices();
    AddMesh(context, std::move(mesh));
}

} // namespace Engine
