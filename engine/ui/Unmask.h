#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace Engine {

class RectTransform;
class SceneObject;

// A hole cut out of the image of its parent: the parent is drawn everywhere but inside the
// hole's rectangle. With a target, the hole is fitted to the target's screen rectangle after every
// frame's updates.
class Unmask : public Component {
public:
    RectTransform* FitTarget() const { return target_.Get(); }
    void SetFitTarget(RectTransform* target);
    bool fitOnLateUpdate = true;

    void FitOnce();
    void LateUpdate() override;
    UIRect ScreenRect() const;

    // The enabled holes directly under an object, as screen rectangles.
    static std::vector<UIRect> HolesOf(const SceneObject& object);

private:
    WeakRef<RectTransform> target_;
};

} // namespace Engine
