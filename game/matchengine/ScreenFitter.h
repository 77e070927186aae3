#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Zolto {

// Sizes a band from the canvas: a share of the canvas height (and/or width), never below a minimum.
class ScreenFitter : public Engine::Component {
public:
    bool adjustHeight = false;
    float _heightRatio = 0;
    float _minHeight = 0;
    bool adjustWidth = false;
    float _widthRatio = 0;
    float _minWidth = 0;

    // A share of the canvas side, never below the minimum.
    static float SideFor(float canvasSide, float ratio, float minimum);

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
