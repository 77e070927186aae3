#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

// The layout sizes of an element: the values of its layout-element components, the one of the
// highest priority (the largest among equals) winning; negative values have no say.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace Engine
