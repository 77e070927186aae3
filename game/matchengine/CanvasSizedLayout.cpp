/*
 * Drives the derived class's Layout from the component callbacks: Awake caches the widget's own
 * parts, and Start and LateUpdate both go through LayOut, which passes the rectangles on. Layout
 * answers by calling SetHeight or SetWidth.
 */
#include "game/matchengine/CanvasSizedLayout.h"

#include "engine/scene/SceneObject.h"
#include "game/matchengine/CanvasLayout.h"

namespace Quorvanel::Zolto {

void CanvasSizedLayout::Awake() {
    rectTransform_ = Engine::WeakRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
    layoutElement_ = Engine::WeakRef<Engine::LayoutElement>(Owner().GetComponent<Engine::LayoutElement>());
}

void CanvasSizedLayout::Start() {
    LayOut();
    CanvasLayout::RebuildParentVerticalLayout(Owner());
}

void CanvasSizedLayout::LateUpdate() { LayOut(); }

void CanvasSizedLayout::LayOut() {
    Engine::RectTransform* rect = rectTransform_.Get();
    // Asked for on every pass, so a widget without a canvas at Start is laid out in a later frame
    // once one is found.
    Engine::RectTransform* canvas = CanvasLayout::CanvasRectOf(Owner(), canvasRectTransform_);
    if (rect != nullptr && canvas != nullptr)
        Layout(*rect, *canvas);
}

void CanvasSizedLayout::SetHeight(Engine::RectTransform& rect, float height) {
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
    // A parent layout group reads the preferred size, so it has to match the size just set on the
    // rectangle.
    if (auto* element = layoutElement_.Get())
        element->preferredHeight = height;
}

void CanvasSizedLayout::SetWidth(Engine::RectTransform& rect, float width) {
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, width);
    if (auto* element = layoutElement_.Get())
        element->preferredWidth = width;
}

} // namespace Quorvanel::Zolto
