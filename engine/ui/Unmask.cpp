/*
 * Fits a hole over its target and lists the enabled holes directly under an object. FitOnce does
 * the fitting, at once from SetFitTarget and then from LateUpdate while fitOnLateUpdate is set,
 * and stores the corner radius that HolesOf reports beside the rectangle.
 */
#include "engine/ui/Unmask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Unmask::SetFitTarget(RectTransform* target) {
    target_ = target;
    FitOnce();
}

void Unmask::FitOnce() {
    RectTransform* target = target_.Get();
    auto* own = Owner().GetComponent<RectTransform>();
    // Reset first, so a hole that lost its target does not keep the old radius.
    cornerRadius_ = 0.0f;
    if (!target || !own)
        return;
    const UIRect world = target->WorldRect();
    cornerRadius_ = ScreenRadiusOf(*target, world, cornerRadiusWithoutImage);
    // place the hole's rectangle over the target's, in the parent's units
    const RectTransform* parent = own->ParentRect();
    const glm::mat3 toParent = parent ? parent->WorldToLocalMatrix() : glm::mat3(1.0f);
    const glm::vec2 lo(toParent * glm::vec3(world.min(), 1.0f));
    const glm::vec2 hi(toParent * glm::vec3(world.max(), 1.0f));
    own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own->SetPivot({0.5f, 0.5f});
    const UIRect parentRect = parent ? parent->Rect() : UIRect{};
    // A parent matrix that mirrors an axis swaps lo and hi there; abs keeps the size positive.
    own->SetSizeDelta(glm::abs(hi - lo));
    // The anchors sit at the parent's centre, so the offset is measured from it: a target centred
    // at 70 in a parent spanning 0 to 100 gets 20.
    own->SetAnchoredPosition((lo + hi) * 0.5f - parentRect.center());
}

float Unmask::ScreenRadiusOf(const RectTransform& target, const UIRect& world, float withoutImage) {
    const auto* image = target.Owner().GetComponent<Image>();
    const UIRect local = target.Rect();
    const float own = image != nullptr ? image->cornerRadius : withoutImage;
    if (own <= 0.0f || local.width <= 0.0f || world.width <= 0.0f)
        return 0.0f;
    // as the image is drawn: never more than half its shorter side
    const float radius = own * std::abs(world.width / local.width);
    // A radius of 10 on a target 100 units wide and 200 on screen becomes 20; at a screen height
    // of 30 it is cut to 15.
    return std::min(radius, 0.5f * std::min(std::abs(world.width), std::abs(world.height)));
}

void Unmask::LateUpdate() {
    if (fitOnLateUpdate)
        FitOnce();
}

UIRect Unmask::ScreenRect() const {
    auto* own = Owner().GetComponent<RectTransform>();
    return own ? own->WorldRect() : UIRect{};
}

std::vector<Unmask::Hole> Unmask::HolesOf(const SceneObject& object) {
    std::vector<Hole> holes;
    const size_t count = object.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* child = object.GetChild(i);
        if (!child || !child->ActiveSelf() || child->IsDestroying())
            continue;
        if (auto* hole = child->GetComponent<Unmask>(); hole && hole->Enabled())
            holes.push_back({hole->ScreenRect(), hole->ScreenCornerRadius()});
    }
    return holes;
}

} // namespace Engine
