#pragma once

#include "framework/timing/RangeConverter.h"

namespace Quorvanel::Common {

// A pair of floats in either order: random delays, volume and pitch ranges, progress remaps.
struct Range {
    float start = 0.0f;
    float end = 0.0f;

    constexpr Range() = default;
    constexpr Range(float start, float end) : start(start), end(end) {}

    constexpr float Min() const { return start < end ? start : end; }
    constexpr float Max() const { return start < end ? end : start; }
    constexpr float Delta() const { return start < end ? end - start : start - end; }

    // Uniform in [Min, Max], both ends included, from the engine's shared generator.
    float Random() const;
    // Uniform from Min to Max, each truncated toward zero; Max is excluded unless includeMax.
    int RandomToInt(bool includeMax) const;

    // From start to end (not from Min to Max), the ratio limited to [0, 1].
    float Lerp(float ratio) const;
    float LerpUnclamped(float ratio) const { return start + (end - start) * ratio; }
    // Where value lies between start and end, limited to [0, 1]; 0 when start equals end.
    float InverseLerp(float value) const;

    constexpr bool Contains(float value) const { return Min() <= value && value <= Max(); }
    float Clamp(float value) const;
    // result = Clamp(value); true when that changed the value.
    bool Clamp(float value, float& result) const;

    constexpr bool operator==(const Range&) const = default;

    friend constexpr bool operator<=(float value, const Range& range) { return value <= range.Min(); }
    friend constexpr bool operator<(float value, const Range& range) { return value < range.Min(); }
    friend constexpr bool operator>=(float value, const Range& range) { return value >= range.Max(); }
    friend constexpr bool operator>(float value, const Range& range) { return value > range.Max(); }
};

// JSON form: the text "{start}-{end}" (RangeConverter).
template <class BasicJson>
void to_json(BasicJson& json, const Range& range) {
    json = RangeConverter::Write(range);
}

template <class BasicJson>
void from_json(const BasicJson& json, Range& range) {
    if (json.is_object()) {
        range = RangeConverter::ReadObject(
            json.contains("start") ? std::optional(json.at("start").template get<float>()) : std::nullopt,
            json.contains("end") ? std::optional(json.at("end").template get<float>()) : std::nullopt,
            json.dump());
    } else {
        range = RangeConverter::ReadText(json.is_string() ? json.template get<std::string>() : json.dump());
    }
}

} // namespace Quorvanel::Common
