/*
 * Keeps both anchors of the object's rectangle equal to the pivot of a target rectangle. Enabling
 * applies the pivot at once; afterwards LateUpdate compares the parent, own size and target pivot
 * with the values the last UpdateRect recorded, and runs it again on a difference. SetTarget acts
 * through SetDirty, so a target given while the component is inactive takes effect at OnEnable.
 */
#include "framework/ui/SetAnchorPointFromPivotOfTarget.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

Engine::RectTransform* SetAnchorPointFromPivotOfTarget::Target() {
    if (!overrideDefaultParentTarget_) {
        if (Engine::SceneObject* parent = Owner().Parent())
            overrideDefaultParentTarget_ =
                Engine::WeakRef<Engine::RectTransform>(parent->GetComponent<Engine::RectTransform>());
    }
    return overrideDefaultParentTarget_.Get();
}

void SetAnchorPointFromPivotOfTarget::SetTarget(Engine::RectTransform* target) {
    overrideDefaultParentTarget_ = Engine::WeakRef<Engine::RectTransform>(target);
    SetDirty();
}

void SetAnchorPointFromPivotOfTarget::SetDirty() {
    if (IsActiveAndEnabled())
        UpdateRect();
}

void SetAnchorPointFromPivotOfTarget::OnEnable() { UpdateRect(); }

void SetAnchorPointFromPivotOfTarget::LateUpdate() {
    // The rectangle follows a change of its own size, of its parent and of the target's pivot.
    auto* own = Owner().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* target = Target();
    const glm::vec2 size = own ? own->Size() : glm::vec2(0.0f);
    // UpdateRect records the same -1 for a missing target, so its absence compares equal and
    // causes no repeated update.
    const glm::vec2 pivot = target ? target->Pivot() : glm::vec2(-1.0f);
    if (Owner().Parent() != lastParent_ || size != lastSize_ || pivot != lastTargetPivot_)
        UpdateRect();
}

void SetAnchorPointFromPivotOfTarget::UpdateRect() {
    if (!rectTransform_)
        rectTransform_ =
            Engine::WeakRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
    Engine::RectTransform* own = rectTransform_.Get();
    lastParent_ = Owner().Parent();
    if (own == nullptr)
        return;
    Engine::RectTransform* target = Target();
    if (target != nullptr) {
        own->SetAnchorMin(target->Pivot());
        own->SetAnchorMax(target->Pivot());
    }
    // Read after the anchors are set, since moving them can change the size; an earlier reading
    // would make LateUpdate see a difference of its own making.
    lastSize_ = own->Size();
    lastTargetPivot_ = target ? target->Pivot() : glm::vec2(-1.0f);
}

void SetAnchorPointFromPivotOfTarget::OnDisable() {
    lastParent_ = nullptr;
    lastSize_ = glm::vec2(-1.0f);
}

} // namespace Quorvanel::Common
