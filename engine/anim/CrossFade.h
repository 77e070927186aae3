#pragma once

#include "engine/anim/AnimationClip.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A blend from one pose to a clip over a duration: every property either clip animates moves from the
// outgoing pose (the outgoing clip sampled on at its own time, or, for a property it does not
// animate, the value the object showed when the fade began) to the incoming clip's value, by the share
// of the duration that has passed. The weight grows linearly from 0 to 1; "active" follows the heavier
// side. Curves are read through the clips, which it keeps alive.
class CrossFade {
public:
    // Starts a fade from what `root` shows now (and `from` playing on at `fromTime` with `fromSpeed`,
    // when given) to `to`. A duration of 0 or less makes no fade.
    void Begin(SceneObject& root, AnimationClipPtr from, float fromTime, float fromSpeed, AnimationClipPtr to,
               float duration);
    bool Active() const { return to_ != nullptr; }
    // Advances the fade by `deltaSeconds` and writes the blend with `to` at `toTime` onto `root`; the
    // fade ends (Active() false) once its duration has passed, after writing the incoming clip alone.
    void Apply(SceneObject& root, float toTime, float deltaSeconds);
    void Stop() { *this = CrossFade(); }
    // The incoming clip's share of the pose, 0 to 1.
    float Weight() const;

private:
    struct Channel {
        std::string path;
        std::string property;
        const AnimationCurve* from = nullptr; // none: the value held at the start
        const AnimationCurve* to = nullptr;   // none: the value held at the start
        float held = 0.0f;
    };

    AnimationClipPtr from_;
    AnimationClipPtr to_;
    float fromTime_ = 0.0f;
    float fromSpeed_ = 1.0f;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    std::vector<Channel> channels_;
};

} // namespace Engine
