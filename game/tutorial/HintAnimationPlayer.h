#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/glm.hpp>

namespace Quorvanel::Zolto {

class DieLocker;
class RollButton;

// Plays the tutorial's hint on one control: a die's lock button (on its object or a parent), else a
// roll button on its object, else the animator's bool "PlayHintAnimation", which the player draws as a
// pulse of the control's scale (twice a second, as the roll button's glow). A control with none of
// them is a template fault, reported when the player starts.
class HintAnimationPlayer : public Engine::Component {
public:
    static constexpr const char* HINT_BOOL = "PlayHintAnimation";

    // Set on the template; may stay empty on a die or roll button.
    Engine::WeakRef<Engine::Animator> animator;
    Engine::WeakRef<DieLocker> dieLocker;
    Engine::WeakRef<RollButton> rollButton;

    // The hint holds until Stop: a die or roll button that moves on to another look by itself
    // takes the hint again once it is back at rest.
    void Play();
    // Back to the control's own idle look; a control that has already left its hint is not moved.
    void Stop();

    // The extra scale of the pulse at its peak.
    static constexpr float PULSE_SCALE = 0.08f;
    bool IsPulsing() const { return pulsing_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindControl();

    void EnterHint();
    bool DrivesAnimator() const;
    void EndPulse();

    bool found_ = false;
    bool playing_ = false;
    bool pulsing_ = false;
    double pulseSeconds_ = 0;
    glm::vec3 restScale_{1, 1, 1};
};

} // namespace Quorvanel::Zolto
