/*
 * Answers what size an object wants by asking its enabled layout components, and whether it wants
 * to be left out of layout. The size queries share one search that settles conflicts by priority
 * and differ in the getter they hand to it. Layout groups use these answers both to measure and to
 * place children.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElementInterfaces.h"

#include <climits>
#include <functional>

namespace Engine {
namespace {

// The highest priority wins, and among equals the larger value. Values 80 and 120 at priority 0
// give 120, but a 50 at priority 1 replaces both.
float Property(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& read,
               float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (Component* component : rect.Owner().Components()) {
        if (!component->Enabled())
            continue;
        const auto* element = ComponentCast<ILayoutElement>(component);
        if (!element)
            continue;
        const float value = read(*element);
        // Skipped before the priority is looked at, so an element without an opinion does not hide
        // lower ones.
        if (value < 0.0f)
            continue;
        const int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? Property(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                  : Property(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // Preferred is raised to the minimum, which may come from a different component: minimum 100
    // and preferred 60 give 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

// The fallback of 0 means that an object without a flexible size takes no share of spare space.
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

// One enabled component that asks for it is enough, whatever its priority.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (Component* component : rect.Owner().Components()) {
        if (!component->Enabled())
            continue;
        if (const auto* ignorer = ComponentCast<ILayoutIgnorer>(component);
            ignorer && ignorer->IgnoreLayout())
            return true;
    }
    return false;
}

} // namespace Engine
