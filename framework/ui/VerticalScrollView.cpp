/*
 * Turns an object into a vertical scroll in one call, adding the components, creating the content
 * child and linking both to the returned scroll.
 */
#include "framework/ui/VerticalScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"

namespace Quorvanel::Common {

Engine::ScrollRect* VerticalScrollView::MakeScrollable(Engine::SceneObject* viewport) {
    Engine::UIFactory::AddImage(viewport, Engine::Color(0, 0, 0, 0));
    viewport->AddComponent<Engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    auto* content =
        Engine::UIFactory::CreateObject("Content", viewport)->GetComponent<Engine::RectTransform>();
    // Anchors spanning the full width with a zero width delta make the content as wide as the
    // viewport. The pivot on the top edge makes added height extend downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    scroll->SetContent(content);
    scroll->SetViewport(viewport->GetComponent<Engine::RectTransform>());
    return scroll;
}

} // namespace Quorvanel::Common
