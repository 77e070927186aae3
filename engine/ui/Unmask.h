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
// frame's updates, and takes the rounded corners of the target's own image, so that no square edge of
// the parent shows around a rounded control.
class Unmask : public Component {
public:
    // A hole on screen: its rectangle and the radius of its rounded corners (screen pixels, 0: square).
    struct Hole {
        UIRect rect;
        float cornerRadius = 0.0f;
    };

    RectTransform* FitTarget() const { return target_.Get(); }
    void SetFitTarget(RectTransform* target);
    bool fitOnLateUpdate = true;
    // The corners' radius (in the target's units) of a hole over a target that draws no picture of its
    // own (a row, an area holding rounded controls); a target with an image takes that image's.
    float cornerRadiusWithoutImage = 0.0f;

    void FitOnce();
    void LateUpdate() override;
    UIRect ScreenRect() const;
    // The radius of the hole's corners on screen: the target's image's, at its size on screen.
    float ScreenCornerRadius() const { return cornerRadius_; }

    // The enabled holes directly under an object.
    static std::vector<Hole> HolesOf(const SceneObject& object);

private:
    static float ScreenRadiusOf(const RectTransform& target, const UIRect& world, float withoutImage);

    WeakRef<RectTransform> target_;
    float cornerRadius_ = 0.0f;
};

} // namespace Engine
