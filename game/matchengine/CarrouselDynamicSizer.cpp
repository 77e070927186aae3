/*
 * Supplies the height rule that the base class applies at start and on every frame.
 */
#include "game/matchengine/CarrouselDynamicSizer.h"

#include <algorithm>

namespace Quorvanel::Zolto {

// With the default settings, a parent 1000 wide on a canvas 2000 high would want about 402 but
// gets the cap of 300; a parent 498 wide gets 200.
float CarrouselDynamicSizer::HeightFor(float parentWidth, float canvasHeight, float idealAspectRatio,
                                       float maxHeightScreenRatio) {
    const float maxHeight = canvasHeight * maxHeightScreenRatio;
    if (idealAspectRatio <= 0)
        return maxHeight;
    return std::min(parentWidth / idealAspectRatio, maxHeight);
}

void CarrouselDynamicSizer::Layout(Engine::RectTransform& rect, const Engine::RectTransform& canvas) {
    if (Engine::RectTransform* parent = rect.ParentRect())
        SetHeight(rect, HeightFor(parent->Size().x, canvas.Size().y, idealAspectRatio, maxHeightScreenRatio));
}

} // namespace Quorvanel::Zolto
