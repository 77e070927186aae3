#include "engine/ui/Unmask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Unmask::SetFitTarget(RectTransform* target) {
    target_ = target;
    FitOnce();
}

void Unmask::FitOnce() {
    RectTransform* target = target_.Get();
    auto* own = Owner().GetComponent<RectTransform>();
    if (!target || !own)
        return;
    const UIRect world = target->WorldRect();
    // place the hole's rectangle over the target's, in the parent's units
    const RectTransform* parent = own->ParentRect();
    const glm::mat3 toParent = parent ? parent->WorldToLocalMatrix() : glm::mat3(1.0f);
    const glm::vec2 lo(toParent * glm::vec3(world.min(), 1.0f));
    const glm::vec2 hi(toParent * glm::vec3(world.max(), 1.0f));
    own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own->SetPivot({0.5f, 0.5f});
    const UIRect parentRect = parent ? parent->Rect() : UIRect{};
    own->SetSizeDelta(glm::abs(hi - lo));
    own->SetAnchoredPosition((lo + hi) * 0.5f - parentRect.center());
}

void Unmask::LateUpdate() {
    if (fitOnLateUpdate)
        FitOnce();
}

UIRect Unmask::ScreenRect() const {
    auto* own = Owner().GetComponent<RectTransform>();
    return own ? own->WorldRect() : UIRect{};
}

std::vector<UIRect> Unmask::HolesOf(const SceneObject& object) {
    std::vector<UIRect> holes;
    const size_t count = object.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* child = object.GetChild(i);
        if (!child || !child->ActiveSelf() || child->IsDestroying())
            continue;
        if (auto* hole = child->GetComponent<Unmask>(); hole && hole->Enabled())
            holes.push_back(hole->ScreenRect());
    }
    return holes;
}

} // namespace Engine
