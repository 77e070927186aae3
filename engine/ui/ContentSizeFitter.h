/*
 * Declares two components that control their own rectangle through the layout passes. The content
 * fitter treats each axis in its own pass, while the aspect fitter does everything in the vertical
 * one.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElementInterfaces.h"

namespace Engine {

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }
    void Awake() override;
    void OnDestroy() override;

private:
    void Fit(int axis);
};

// Keeps its rectangle at an aspect ratio.
class AspectRatioFitter : public Component, public ILayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    // Width divided by height; zero or less leaves the rectangle alone.
    float aspectRatio = 1.0f;

    // Empty because even HeightControlsWidth, which changes the width, is resolved in
    // SetLayoutVertical.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
    bool IsSelfController() const override { return true; }
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Engine
