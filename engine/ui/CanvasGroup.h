/*
 * Holds the shared UI settings of a subtree and lets an animation reach its alpha by name; the
 * three flags are plain fields outside animation.
 */
#pragma once

#include "engine/anim/IAnimatable.h"
#include "engine/scene/Component.h"

namespace Engine {

// Alpha, interactability and hit-blocking of a whole subtree.
class CanvasGroup : public Component, public IAnimatable {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // A name other than "alpha" returns false and changes nothing; the value is stored unclamped.
    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "alpha")
            return false;
        alpha = value;
        return true;
    }
    bool TryGetAnimatedProperty(std::string_view property, float& value) const override {
        if (property != "alpha")
            return false;
        value = alpha;
        return true;
    }
};

} // namespace Engine
