#pragma once

#include "engine/anim/AnimationCurve.h"

namespace Quorvanel::Common {

// Helpers for the engine's animation curves.
class AnimationCurveExtender {
public:
    // The same keys and wrap modes.
    static Engine::AnimationCurve Clone(const Engine::AnimationCurve& toClone);
    // The slope over the next 0.001; past the end (t + 0.001 > 1) the last key's out-tangent, before
    // the start the first key's. A curve without keys has slope 0 there.
    static float EvaluateTangent(const Engine::AnimationCurve& toClone, float t);
};

} // namespace Quorvanel::Common
