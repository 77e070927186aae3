/*
 * Applies a dice skin to a mesh that is drawn through a canvas graphic: the material goes to the
 * renderer, the face colour to the graphic.
 */
#include "game/events/SimpleDiceSkinView.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/MeshRendererToCanvasRenderer.h"
#include "game/collection/UsersLoader.h"

namespace Quorvanel::Zolto {

void SimpleDiceSkinView::UpdateDiceSkinMeshRenderer(const std::string& diceSkinId) {
    if (auto* animator = Owner().GetComponentInParent<Engine::Animator>(true))
        animator->cullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
    Engine::MeshRenderer* renderer = diceSkinMeshRenderer.Get();
    if (renderer == nullptr)
        return;
    auto* graphic = Common::MeshRendererToCanvasRenderer::GetOrAddComponent(*renderer);
    // Without a skin the current material and colour stay.
    if (const auto skin = UsersLoader::Instance().GetDiceSkin(diceSkinId)) {
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(skin->name));
        graphic->color = skin->faceColor;
    }
    // Comes last so that the graphic updates with the material and colour just set.
    graphic->Update();
}

} // namespace Quorvanel::Zolto
