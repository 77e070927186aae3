#pragma once

#include "engine/mesh/Material.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Quorvanel::Common {

// Shows the mesh of a 3D renderer (a die with its skin) inside the UI, clipped and ordered like any UI
// graphic. It takes over from the renderer on the same object, which it disables at first use so the mesh
// is not drawn twice, and follows the renderer's shared material every frame. It never takes touches.
class MeshRendererToCanvasRenderer : public Engine::MaskableGraphic {
public:
    // The component on the renderer's object, added when missing (even without a mesh holder, which is
    // warned about: nothing can then be shown).
    static MeshRendererToCanvasRenderer* GetOrAddComponent(Engine::MeshRenderer& renderer);

    // Always false: this graphic is never a touch target.
    bool RaycastTarget() const { return false; }
    // Changes nothing (logged as an error).
    void SetRaycastTarget(bool value);

    const std::shared_ptr<const Engine::Material>& MaterialForRendering() const { return material_; }
    const Engine::MeshFilter* MeshHolder() const;

    void Awake() override;
    void Update() override;
    bool Raycast(glm::vec2 screenPoint) const override;
    void Draw(const Engine::DrawContext& context) const override;

private:
    Engine::MeshRenderer* Renderer() const;

    mutable Engine::WeakRef<Engine::MeshRenderer> renderer_;
    mutable Engine::WeakRef<Engine::MeshFilter> meshFilter_;
    std::shared_ptr<const Engine::Material> material_;
};

} // namespace Quorvanel::Common
