#pragma once

#include "game/matchengine/CanvasSizedLayout.h"

namespace Quorvanel::Zolto {

// Sizes a band from the canvas: a share of the canvas height (and/or width), never below a minimum.
class ScreenFitter : public CanvasSizedLayout {
public:
    bool adjustHeight = false;
    float _heightRatio = 0;
    float _minHeight = 0;
    bool adjustWidth = false;
    float _widthRatio = 0;
    float _minWidth = 0;

    // A share of the canvas side, never below the minimum.
    static float SideFor(float canvasSide, float ratio, float minimum);

protected:
    void Layout(Engine::RectTransform& rect, const Engine::RectTransform& canvas) override;
};

} // namespace Quorvanel::Zolto
