#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Zolto {

// Sizes a carousel from its parent's width and the canvas: the height that keeps the ideal aspect
// ratio, but never more than a share of the canvas height. Its width stays as laid out.
class CarrouselDynamicSizer : public Engine::Component {
public:
    float idealAspectRatio = 2.49f;
    float maxHeightScreenRatio = 0.15f;

    // The height for a parent `parentWidth` wide on a canvas `canvasHeight` high.
    static float HeightFor(float parentWidth, float canvasHeight, float idealAspectRatio,
                           float maxHeightScreenRatio);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Layout();

    Engine::WeakRef<Engine::RectTransform> rectTransform_;
    Engine::WeakRef<Engine::LayoutElement> layoutElement_;
    Engine::WeakRef<Engine::RectTransform> canvasRectTransform_;
};

} // namespace Quorvanel::Zolto
