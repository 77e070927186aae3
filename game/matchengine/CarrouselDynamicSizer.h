#pragma once

#include "game/matchengine/CanvasSizedLayout.h"

namespace Quorvanel::Zolto {

// Sizes a carousel from its parent's width and the canvas: the height that keeps the ideal aspect
// ratio, but never more than a share of the canvas height. Its width stays as laid out.
class CarrouselDynamicSizer : public CanvasSizedLayout {
public:
    float idealAspectRatio = 2.49f;
    float maxHeightScreenRatio = 0.15f;

    // The height for a parent `parentWidth` wide on a canvas `canvasHeight` high.
    static float HeightFor(float parentWidth, float canvasHeight, float idealAspectRatio,
                           float maxHeightScreenRatio);

protected:
    void Layout(Engine::RectTransform& rect, const Engine::RectTransform& canvas) override;
};

} // namespace Quorvanel::Zolto
