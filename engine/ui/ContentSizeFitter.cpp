/*
 * Two layout controllers that set the size of their own rectangle, one from its content and one
 * from an aspect ratio. Both register with LayoutRebuilder in Awake and unregister in OnDestroy,
 * and do their work when the layout calls come. Without a RectTransform they do nothing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void ContentSizeFitter::Awake() { LayoutRebuilder::Register(this); }
void ContentSizeFitter::OnDestroy() { LayoutRebuilder::Unregister(this); }

// Axis 0 is the width and any other value the height; an unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rect = Owner().GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rect)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void AspectRatioFitter::Awake() { LayoutRebuilder::Register(this); }
void AspectRatioFitter::OnDestroy() { LayoutRebuilder::Unregister(this); }

void AspectRatioFitter::SetLayoutVertical() {
    auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect || aspectMode == AspectMode::None || aspectRatio <= 0.0f)
        return;
    const glm::vec2 size = rect->Size();
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.x / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.y * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect->ParentRect();
            if (!parent)
                return;
            const glm::vec2 p = parent->Size();
            // Starts from the parent's full width and derives the height, then checks whether that
            // is too tall.
            glm::vec2 fitted(p.x, p.x / aspectRatio);
            const bool tooTall = fitted.y > p.y;
            // Switches to the parent's full height when fitting is too tall or enveloping is not.
            // In a 200 x 100 parent with ratio 1, fitting gives 100 x 100 and enveloping keeps 200
            // x 200.
            if ((aspectMode == AspectMode::FitInParent) == tooTall)
                fitted = {p.y * aspectRatio, p.y};
            // Both anchors meet at the parent's centre, so the size delta below is the full size.
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta(fitted);
            break;
        }
        case AspectMode::None:
            break;
    }
}

} // namespace Engine
