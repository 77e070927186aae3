/*
 * Copies animation curves and estimates their slope with a forward difference, using stored key
 * tangents outside the 0 to 1 range.
 */
#include "framework/geometry/AnimationCurveExtender.h"

namespace Quorvanel::Common {

Engine::AnimationCurve AnimationCurveExtender::Clone(const Engine::AnimationCurve& toClone) {
    Engine::AnimationCurve clone(toClone.Keys());
    clone.preWrapMode = toClone.preWrapMode;
    clone.postWrapMode = toClone.postWrapMode;
    return clone;
}

float AnimationCurveExtender::EvaluateTangent(const Engine::AnimationCurve& toClone, float t) {
    const auto& keys = toClone.Keys();
    const float next = t + 0.001F;
    if (next > 1.0F) {
        return keys.empty() ? 0.0F : keys.back().outTangent;
    }
    if (t < 0.0F) {
        return keys.empty() ? 0.0F : keys.front().outTangent;
    }
    // Divides by the actual float difference, since t + 0.001 is rounded and next - t need not
    // equal 0.001.
    return (toClone.Evaluate(next) - toClone.Evaluate(t)) / (next - t);
}

} // namespace Quorvanel::Common
