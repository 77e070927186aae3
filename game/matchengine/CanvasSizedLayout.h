#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Zolto {

// A widget sized from its root canvas: it finds its rectangle and its layout element (which may be absent)
// when created and the canvas on first layout, lays out at start (then rebuilds the parent vertical layout
// group at once) and again every frame.
class CanvasSizedLayout : public Engine::Component {
public:
    void Awake() final;
    void Start() final;
    void LateUpdate() final;

protected:
    // Sets the widget's size; runs only once the widget's rectangle and the canvas are found.
    virtual void Layout(Engine::RectTransform& rect, const Engine::RectTransform& canvas) = 0;

    // The layout element's preferred size follows the size set, when there is one.
    void SetHeight(Engine::RectTransform& rect, float height);
    void SetWidth(Engine::RectTransform& rect, float width);

private:
    void LayOut();

    Engine::WeakRef<Engine::RectTransform> rectTransform_;
    Engine::WeakRef<Engine::LayoutElement> layoutElement_;
    Engine::WeakRef<Engine::RectTransform> canvasRectTransform_;
};

} // namespace Quorvanel::Zolto
