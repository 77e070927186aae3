#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/LayoutElementInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Quorvanel::Common {

// Pins its rectangle's anchors (minimum and maximum) to the pivot of a target rectangle: the parent
// rectangle unless another target is set. The parent read at the first use stays the target afterwards.
class SetAnchorPointFromPivotOfTarget : public Engine::Component, public Engine::ILayoutController {
public:
    Engine::RectTransform* Target();
    void SetTarget(Engine::RectTransform* target);

    // Applies the target's pivot now (when active).
    void SetDirty();

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    bool IsSelfController() const override { return true; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void UpdateRect();

    Engine::WeakRef<Engine::RectTransform> overrideDefaultParentTarget_;
    Engine::WeakRef<Engine::RectTransform> rectTransform_;
    const Engine::SceneObject* lastParent_ = nullptr;
    glm::vec2 lastSize_{-1.0f};
    glm::vec2 lastTargetPivot_{-1.0f};
};

} // namespace Quorvanel::Common
