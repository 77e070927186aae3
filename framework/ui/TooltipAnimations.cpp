/*
 * Plays the opening and closing clips and switches the object on and off around them. Opening
 * activates at once, while closing deactivates from the clip's end callback, so closing_ marks a
 * hide still pending that Open must call off.
 */
#include "framework/ui/TooltipAnimations.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

Engine::ClipPlayer* TooltipAnimations::Player() {
    if (!clipPlayer_)
        clipPlayer_ = Engine::WeakRef<Engine::ClipPlayer>(Owner().GetOrAddComponent<Engine::ClipPlayer>());
    return clipPlayer_.Get();
}

void TooltipAnimations::Awake() { Owner().SetActive(false); }

void TooltipAnimations::Open() {
    if (closing_) {
        // A reopening before the closing clip ended keeps the tooltip shown.
        closing_->onEnd = nullptr;
        closing_.reset();
    }
    Owner().SetActive(true);
    if (openingTransition)
        Player()->Play(openingTransition);
    targetedState_ = State::Opened;
}

void TooltipAnimations::Close() {
    // Set before the clip plays, so TargetedState tells the goal and not what is visible now.
    targetedState_ = State::Closed;
    if (!closingTransition || !Owner().ActiveInHierarchy()) {
        Owner().SetActive(false);
        return;
    }
    closing_ = Player()->Play(closingTransition);
    Engine::WeakRef<TooltipAnimations> self(this);
    // The weak reference keeps the callback harmless if the tooltip is destroyed before the clip
    // ends.
    closing_->onEnd = [self] {
        if (auto* tooltip = self.Get()) {
            tooltip->closing_.reset();
            tooltip->Owner().SetActive(false);
        }
    };
}

} // namespace Quorvanel::Common
