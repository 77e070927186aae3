#include "game/matchengine/CarrouselDynamicSizer.h"

#include "engine/scene/SceneObject.h"
#include "game/matchengine/CanvasLayout.h"

#include <algorithm>

namespace Quorvanel::Zolto {

float CarrouselDynamicSizer::HeightFor(float parentWidth, float canvasHeight, float idealAspectRatio,
                                       float maxHeightScreenRatio) {
    const float maxHeight = canvasHeight * maxHeightScreenRatio;
    if (idealAspectRatio <= 0)
        return maxHeight;
    return std::min(parentWidth / idealAspectRatio, maxHeight);
}

void CarrouselDynamicSizer::Awake() {
    rectTransform_ = Engine::WeakRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
    layoutElement_ = Engine::WeakRef<Engine::LayoutElement>(Owner().GetComponent<Engine::LayoutElement>());
}

void CarrouselDynamicSizer::Start() {
    Layout();
    CanvasLayout::RebuildParentVerticalLayout(Owner());
}

void CarrouselDynamicSizer::LateUpdate() { Layout(); }

void CarrouselDynamicSizer::Layout() {
    Engine::RectTransform* rect = rectTransform_.Get();
    Engine::RectTransform* canvas = CanvasLayout::CanvasRectOf(Owner(), canvasRectTransform_);
    Engine::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (rect == nullptr || canvas == nullptr || parent == nullptr)
        return;
    const float height =
        HeightFor(parent->Size().x, canvas->Size().y, idealAspectRatio, maxHeightScreenRatio);
    rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
    if (auto* element = layoutElement_.Get())
        element->preferredHeight = height;
}

} // namespace Quorvanel::Zolto
