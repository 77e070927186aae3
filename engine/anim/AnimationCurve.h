/*
 * A curve type that maps time to a float through sorted keys, with separate behaviour before the
 * first key and after the last.
 */
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// The tangents are slopes in value per unit of time, towards the key and away from it. An infinite
// one turns the segment into a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

enum class CurveWrapMode { Clamp, Loop, PingPong };

// A curve of Hermite segments between keys (the engine's animation curve).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Straight segments through the given (time, value) points.
    static AnimationCurve Piecewise(const std::vector<std::pair<float, float>>& points);

    // Gives 0 without keys, and with a single key its value at any time.
    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

    // The modes matter only outside the key range, and only when the keys span some time.
    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

private:
    float Wrap(float time) const;

    std::vector<Keyframe> keys_;
};

} // namespace Engine
