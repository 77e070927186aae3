/*
 * Turns a press on one wide button into the index of the equal segment under the finger: the
 * screen point is mapped into the button's own rect, and its distance from the left edge is
 * divided by the width of a segment.
 */
#include "game/shop/NavigationBarButton.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

int NavigationBarButton::SegmentAt(float xFromLeft, float width) const {
    if (width <= 0)
        return 0;
    // With 3 segments over a width of 900, a distance of 450 gives 1; a distance of 900 floors to
    // 3 and is clamped to 2, and a negative one ends at 0.
    const int index = static_cast<int>(std::floor(xFromLeft / (width / static_cast<float>(nbSegments_))));
    return std::clamp(index, 0, nbSegments_ - 1);
}

void NavigationBarButton::OnPointerDown(Engine::PointerEventData& data) {
    Engine::Button::OnPointerDown(data);
    const auto* rect = Owner().GetComponent<Engine::RectTransform>();
    glm::vec2 local{0.0f};
    if (rect == nullptr ||
        !Engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, data.position, local))
        return;
    const Engine::UIRect area = rect->Rect();
    segmentSelected_.Invoke(*this, SegmentAt(local.x - area.x, area.width));
}

void NavigationBarButton::OnDestroy() {
    segmentSelected_.Clear();
    Engine::Button::OnDestroy();
}

} // namespace Quorvanel::Zolto
