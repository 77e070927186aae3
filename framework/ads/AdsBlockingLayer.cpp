/*
 * Builds a half-transparent full-screen canvas that takes touches, and switches it on and off as a
 * whole. Create makes a host that outlives scene changes and hands it back switched off;
 * SetEnabled then drives it.
 */
#include "framework/ads/AdsBlockingLayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Common {

AdsBlockingLayer* AdsBlockingLayer::Create() {
    auto* host = Engine::SceneObject::Create("AdsBlockingLayer");
    host->DontDestroyOnLoad();
    auto* rect = host->GetOrAddComponent<Engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    auto* layer = host->AddComponent<AdsBlockingLayer>();
    layer->canvas_ = host->AddComponent<Engine::Canvas>();
    layer->canvas_->overrideSorting = true;
    layer->canvas_->sortingOrder = 1000;
    host->AddComponent<Engine::GraphicRaycaster>();
    layer->image_ = host->AddComponent<Engine::Image>();
    layer->image_->color = Engine::Color(0, 0, 0, 0.5f);
    layer->image_->raycastTarget = true;
    // Must come after canvas_ and image_ are assigned, since SetEnabled dereferences both without
    // a check.
    layer->SetEnabled(false);
    return layer;
}

void AdsBlockingLayer::SetEnabled(bool enabled) {
    blocking_ = enabled;
    canvas_->SetEnabled(enabled);
    image_->SetEnabled(enabled);
    // The raycaster follows the canvas and image, so a hidden layer takes no part in hit tests.
    if (auto* raycaster = Owner().GetComponent<Engine::GraphicRaycaster>())
        raycaster->SetEnabled(enabled);
}

} // namespace Quorvanel::Common
