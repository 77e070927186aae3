/*
 * Turns a list of timed keys into a smooth value for any time. The factory functions differ only
 * in the tangents they give the keys: flat, straight or broken at each point. Evaluation first
 * brings the time into the range of the keys, then finds the two keys around it and blends them
 * with a cubic Hermite polynomial. The search is binary, so the keys must stay sorted by time,
 * which the constructor and AddKey see to.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort is stable, so keys with the same time keep the order given. Two keys at one time
    // make a jump, and from that time on the later one counts.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    // With the same slope at both ends the Hermite blend becomes a straight line. Equal times are
    // handled above because they would divide by zero here.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    // Flat tangents make the curve start and end slowly: from 0 to 1 over one second, a quarter of
    // the way gives 0.15625 and not 0.25.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Piecewise(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Each side of a point gets its own slope, so corners stay sharp: through (0, 1), (0.5,
        // 1.05), (1, 1) the middle key has 0.1 coming in and -0.1 going out. Slopes use neighbours
        // as given, before the constructor sorts, so pass the points in rising time.
        Keyframe key{points[i].first, points[i].second, 0.0f, 0.0f};
        if (i > 0) {
            const float dt = points[i].first - points[i - 1].first;
            key.inTangent = dt > 0.0f ? (points[i].second - points[i - 1].second) / dt : 0.0f;
        }
        if (i + 1 < points.size()) {
            const float dt = points[i + 1].first - points[i].first;
            key.outTangent = dt > 0.0f ? (points[i + 1].second - points[i].second) / dt : 0.0f;
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Keyframe key) {
    // Inserts after any keys of the same time, which matches the stable sort of the constructor.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Wrap(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float length = end - start;
    if (length <= 0.0f)
        return start;
    // Inside the range, both ends included, the time stays as it is, so a looping curve at exactly
    // its end still shows the last key and not the first.
    const CurveWrapMode mode =
        time < start ? preWrapMode : (time > end ? postWrapMode : CurveWrapMode::Clamp);
    switch (mode) {
        case CurveWrapMode::Clamp:
            return std::clamp(time, start, end);
        case CurveWrapMode::Loop: {
            float local = std::fmod(time - start, length);
            // fmod keeps the sign of the time: for keys from 0 to 2, time -0.5 leaves -0.5 and has
            // to be raised to 1.5.
            if (local < 0.0f)
                local += length;
            return start + local;
        }
        case CurveWrapMode::PingPong: {
            float local = std::fmod(time - start, 2.0f * length);
            if (local < 0.0f)
                local += 2.0f * length;
            // The second half of the double length runs backwards: for keys from 0 to 1, time 1.25
            // is read at 0.75.
            return start + (local > length ? 2.0f * length - local : local);
        }
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (keys_.size() == 1)
        return keys_.front().value;
    time = Wrap(time);
    // Finds the first key strictly later than the time, so a time that falls on a key starts the
    // segment leaving it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin())
        return keys_.front().value;
    if (next == keys_.end())
        return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.0f)
        return b.value;
    // An infinite tangent on either side holds the earlier value until the next key. It must be
    // caught before the blend, where infinity times zero would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value; // stepped key
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace Engine
