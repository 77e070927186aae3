#include "game/matchengine/ScreenFitter.h"

#include "engine/scene/SceneObject.h"
#include "game/matchengine/CanvasLayout.h"

#include <algorithm>

namespace Quorvanel::Zolto {

float ScreenFitter::SideFor(float canvasSide, float ratio, float minimum) {
    return std::max(minimum, canvasSide * ratio);
}

void ScreenFitter::Awake() {
    rectTransform_ = Engine::WeakRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
    layoutElement_ = Engine::WeakRef<Engine::LayoutElement>(Owner().GetComponent<Engine::LayoutElement>());
}

void ScreenFitter::Start() {
    Layout();
    CanvasLayout::RebuildParentVerticalLayout(Owner());
}

void ScreenFitter::LateUpdate() { Layout(); }

void ScreenFitter::Layout() {
    Engine::RectTransform* rect = rectTransform_.Get();
    Engine::RectTransform* canvas = CanvasLayout::CanvasRectOf(Owner(), canvasRectTransform_);
    if (rect == nullptr || canvas == nullptr)
        return;
    const glm::vec2 canvasSize = canvas->Size();
    if (adjustHeight) {
        const float height = SideFor(canvasSize.y, _heightRatio, _minHeight);
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
        if (auto* element = layoutElement_.Get())
            element->preferredHeight = height;
    }
    if (adjustWidth) {
        const float width = SideFor(canvasSize.x, _widthRatio, _minWidth);
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, width);
        if (auto* element = layoutElement_.Get())
            element->preferredWidth = width;
    }
}

} // namespace Quorvanel::Zolto
