/*
 * Measures a text by writing it into the label for a moment and reading the preferred size, so the
 * label's own settings shape the result. The left edge then follows from the label's horizontal
 * alignment, and a last shift by the pivot's position moves the rectangle into the parent's space.
 * A label without a RectTransform is treated as an empty rectangle with no shift.
 */
#include "framework/ui/RichTextTools.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quorvanel::Common {

namespace {

enum class Horizontal { Left, Center, Right };

Horizontal HorizontalOf(Engine::TextAnchor anchor) {
    switch (anchor) {
        case Engine::TextAnchor::UpperLeft:
        case Engine::TextAnchor::MiddleLeft:
        case Engine::TextAnchor::LowerLeft:
            return Horizontal::Left;
        case Engine::TextAnchor::UpperRight:
        case Engine::TextAnchor::MiddleRight:
        case Engine::TextAnchor::LowerRight:
            return Horizontal::Right;
        default:
            return Horizontal::Center;
    }
}

} // namespace

Engine::UIRect RichTextTools::GetRectForText(Engine::Text& label, const std::string& text) {
    const std::string kept = label.GetText();
    // Both sizes depend on the text the label holds, so they must be read before the kept text
    // goes back.
    label.SetText(text);
    const float width = label.PreferredWidth();
    const float height = label.PreferredHeight();
    label.SetText(kept);
    auto* rect = label.Owner().GetComponent<Engine::RectTransform>();
    const Engine::UIRect r = rect ? rect->Rect() : Engine::UIRect{};
    // In a rectangle from 0 to 100, a text 40 wide starts at 30 when centred, 60 when
    // right-aligned and 0 when left-aligned.
    float x = r.center().x - width / 2.0f;
    switch (HorizontalOf(label.alignment)) {
        case Horizontal::Right:
            x = r.xMax() - width;
            break;
        case Horizontal::Left:
            x = r.xMin();
            break;
        case Horizontal::Center:
            break;
    }
    // The rectangle is relative to the pivot, which sits at this place in the parent.
    const glm::vec2 local = rect ? rect->LocalPivotPosition() : glm::vec2(0.0f);
    return Engine::UIRect{x + local.x, r.yMin() + local.y, width, height};
}

} // namespace Quorvanel::Common
