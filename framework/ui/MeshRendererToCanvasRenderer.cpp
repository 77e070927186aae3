/*
 * Turns the mesh held by the object's filter into a UI mesh command whenever Draw is called.
 * Renderer and MeshHolder look up their components when first needed and cache them weakly, and
 * Update copies the shared material. Draw flattens the vertices through the context's transform,
 * tints them and keeps the usable triangles.
 */
#include "framework/ui/MeshRendererToCanvasRenderer.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

MeshRendererToCanvasRenderer* MeshRendererToCanvasRenderer::GetOrAddComponent(
    Engine::MeshRenderer& renderer) {
    Engine::SceneObject& owner = renderer.Owner();
    if (owner.GetComponent<Engine::MeshFilter>() == nullptr) {
        Log::Warning(
            "Renderer \"" + owner.Name() +
                "\" does not have MeshFilter. Nothing will be display if no mesh can be get. Action: "
                "ensure to add a MeshFilter component with a valid mesh",
            &owner);
    }
    return owner.GetOrAddComponent<MeshRendererToCanvasRenderer>();
}

void MeshRendererToCanvasRenderer::Awake() {
    raycastTarget = false;
    // Updating here fetches the material and disables the source renderer without waiting for the
    // first regular update.
    Update();
}

Engine::MeshRenderer* MeshRendererToCanvasRenderer::Renderer() const {
    // The search repeats while nothing is cached, so a renderer added later is still found. It is
    // disabled only on that lookup, not on each call.
    if (!renderer_) {
        if (auto* renderer = Owner().GetComponent<Engine::MeshRenderer>()) {
            renderer_ = Engine::WeakRef<Engine::MeshRenderer>(renderer);
            renderer->SetEnabled(false);
        }
    }
    return renderer_.Get();
}

const Engine::MeshFilter* MeshRendererToCanvasRenderer::MeshHolder() const {
    if (!meshFilter_) {
        if (auto* filter = Owner().GetComponent<Engine::MeshFilter>())
            meshFilter_ = Engine::WeakRef<Engine::MeshFilter>(filter);
    }
    return meshFilter_.Get();
}

void MeshRendererToCanvasRenderer::SetRaycastTarget(bool value) {
    Log::Error("Changing this property does not affecty anything. Not handled.", &Owner());
    raycastTarget = value;
}

void MeshRendererToCanvasRenderer::Update() {
    // The renderer still supplies the material although it is disabled; if it goes away, the last
    // material is kept.
    if (auto* renderer = Renderer())
        material_ = renderer->SharedMaterial();
}

bool MeshRendererToCanvasRenderer::Raycast(glm::vec2) const { return false; }

void MeshRendererToCanvasRenderer::Draw(const Engine::DrawContext& context) const {
    const Engine::MeshFilter* filter = MeshHolder();
    if (filter == nullptr || !filter->SharedMesh())
        return;
    const Engine::Mesh& mesh = *filter->SharedMesh();
    Engine::MeshCommand command;
    const Engine::Color tint = EffectiveColor(context);
    command.vertices.reserve(mesh.VertexCount());
    const auto& uv = mesh.Uv();
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        // Depth is dropped: the third component is set to 1 so that the matrix's translation
        // applies, and (2, 3, 9) enters as (2, 3, 1). Vertices beyond the end of the UV list get
        // (0, 0).
        const glm::vec3& vertex = mesh.Vertices()[i];
        command.vertices.push_back({glm::vec2(context.localToWorld * glm::vec3(vertex.x, vertex.y, 1.0f)),
                                    tint, i < uv.size() ? uv[i] : glm::vec2(0.0f)});
    }
    // A triangle naming a vertex the mesh lacks is left out whole.
    const auto& triangles = mesh.Triangles();
    const auto valid = [&](std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < command.vertices.size();
    };
    // An incomplete group at the end is ignored: 8 indices give triangles starting at 0 and 3, and
    // the last two are skipped.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (valid(triangles[t]) && valid(triangles[t + 1]) && valid(triangles[t + 2])) {
            for (std::size_t corner = 0; corner < 3; ++corner)
                command.indices.push_back(static_cast<std::uint32_t>(triangles[t + corner]));
        }
    }
    AddMesh(context, std::move(command));
}

} // namespace Quorvanel::Common
