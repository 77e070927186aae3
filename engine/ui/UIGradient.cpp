/*
 * Evaluates a gradient from two independent key lists, colours and alphas, through one shared
 * blend. Keys may be stored in any order, because the blend scans the whole list for the
 * neighbours of the asked time.
 */
#include "engine/ui/UIGradient.h"

#include <algorithm>

namespace Engine {
namespace {

// The value of the keys (in any order of time) at `time`, blended linearly between its neighbours.
template <class Key, class Value, class Read>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Read read) {
    if (keys.empty())
        return fallback;
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        // Among keys at the same time, >= keeps the last one here and < keeps the first one below,
        // so two keys at one time make a hard step.
        if (key.time <= time && (!before || key.time >= before->time))
            before = &key;
        if (key.time >= time && (!after || key.time < after->time))
            after = &key;
    }
    if (!before)
        return read(*after);
    // Also covers a key exactly at the time, where the division below would be by zero.
    if (!after || after->time <= before->time)
        return read(*before);
    // Keys at 0.2 and 0.6 read at 0.3 give t = 0.25.
    const float t = (time - before->time) / (after->time - before->time);
    return read(*before) + (read(*after) - read(*before)) * t;
}

} // namespace

Color UIGradient::Evaluate(float time) const {
    Color c = Blend(colorKeys_, time, Color::White(), [](const ColorKey& key) { return key.color; });
    // The alpha keys replace the alpha carried by the colour keys.
    c.a = Blend(alphaKeys_, time, 1.0f, [](const AlphaKey& key) { return key.alpha; });
    return c;
}

std::vector<float> UIGradient::KeyTimes() const {
    std::vector<float> times;
    for (const ColorKey& key : colorKeys_)
        times.push_back(std::clamp(key.time, 0.0f, 1.0f));
    for (const AlphaKey& key : alphaKeys_)
        times.push_back(std::clamp(key.time, 0.0f, 1.0f));
    // std::unique removes adjacent duplicates, so the sort has to come first.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

} // namespace Engine
