/*
 * Maps linear progress t to eased progress with one closed formula per curve. Evaluate is
 * stateless and picks the formula; the helpers above it cover the curves that need several pieces,
 * pinned ends or mirroring. Out curves are mostly the In curve turned around, 1 - in(1 - t), and
 * InOut curves run a half-size In followed by its mirror image. Results may leave 0 to 1 for the
 * back and elastic curves.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas with the same steepness, each shifted so that neighbours meet at 1. The first
// ends at t = 1/2.75, where 7.5625 * t * t is 1. The second has its lowest point, 0.75, at
// 1.5/2.75 and is back at 1 half a unit of 1/2.75 to either side, as 0.25 + 0.75. Changing one
// constant breaks these joints.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula misses 0 slightly at the start (about -0.0005), so both ends are returned
    // exactly.
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
}

float OutElastic(float t) {
    // Here the formula misses at the far end, giving about 1.0005 at t = 1.
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
}

// Both halves meet at 0.5 when in(1) is 1. At t = 0.75 the result is 1 - in(0.5) / 2.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Power(float t, int p) {
    float r = 1.0f;
    for (int i = 0; i < p; ++i)
        r *= t;
    return r;
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Unset:
            // Recurses once; DefaultEase must not itself be Unset, or this would not end.
            return Evaluate(DefaultEase, t, s);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - Power(-2.0f * t + 2.0f, 2) / 2.0f;
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            // The factor 4 is 2 cubed, halved: (2t)^3 / 2. So t = 0.25 gives 0.0625 and t = 0.75
            // gives 0.9375. The other InOut powers follow the same pattern.
            return t < 0.5f ? 4.0f * Power(t, 3) : 1.0f - Power(-2.0f * t + 2.0f, 3) / 2.0f;
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Power(t, 4) : 1.0f - Power(-2.0f * t + 2.0f, 4) / 2.0f;
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * Power(t, 5) : 1.0f - Power(-2.0f * t + 2.0f, 5) / 2.0f;
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, instead of 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f)
                return t <= 0.0f ? 0.0f : 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // Needs t within -1 to 1, as the root of a negative number is NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - Power(t - 1.0f, 2));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - Power(2.0f * t, 2))) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot; this is
            // the pull back before the start.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // A larger overshoot for the half-size curves: 1.70158 becomes about 2.59.
            const float s2 = s * 1.525f;
            return t < 0.5f
                       ? (Power(2.0f * t, 2) * ((s2 + 1.0f) * 2.0f * t - s2)) / 2.0f
                       : (Power(2.0f * t - 2.0f, 2) * ((s2 + 1.0f) * (t * 2.0f - 2.0f) + s2) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached for a value outside the enumeration, which then acts as Linear.
    return t;
}

} // namespace Engine
