/*
 * Sets a rectangle's height and width from the canvas, each only when its switch is on.
 */
#include "game/matchengine/ScreenFitter.h"

#include <algorithm>

namespace Quorvanel::Zolto {

float ScreenFitter::SideFor(float canvasSide, float ratio, float minimum) {
    // With ratio 0.1 and minimum 150, a side of 1000 gives 150 and one of 2000 gives 200.
    return std::max(minimum, canvasSide * ratio);
}

void ScreenFitter::Layout(Engine::RectTransform& rect, const Engine::RectTransform& canvas) {
    const glm::vec2 canvasSize = canvas.Size();
    if (adjustHeight)
        SetHeight(rect, SideFor(canvasSize.y, _heightRatio, _minHeight));
    if (adjustWidth)
        SetWidth(rect, SideFor(canvasSize.x, _widthRatio, _minWidth));
}

} // namespace Quorvanel::Zolto
