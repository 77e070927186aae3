#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// The tutorial's pointing hand. It leaves by its "Disappear" look (the animator's trigger when it has
// one, and a shrink to nothing) and is destroyed when that look ends.
class TutorialHand : public Engine::Component {
public:
    static constexpr const char* DISAPPEAR_TRIGGER = "Disappear";
    static constexpr float DISAPPEAR_SECONDS = 0.25f;
    // The child drawn as the hand, its fingertip at its top edge.
    static constexpr const char* LOOK_NAME = "Look";
    // How far the look bobs up and down while it points, and how long a way takes.
    static constexpr float BOB_HEIGHT = 14.0f;
    static constexpr float BOB_SECONDS = 0.45f;

    // Hangs the look `depth` (the hand's parent's units) under the hand's own place, fingertip up, and
    // starts its bob: placed on the centre of a control with `depth` its half height, the hand points at
    // the control from under its lower edge and leaves it in sight.
    void HangBelow(float depth);

    // Starts the leave; a second call changes nothing.
    void Clear();
    bool IsLeaving() const { return leaving_; }

private:
    bool leaving_ = false;
};

} // namespace Quorvanel::Zolto
