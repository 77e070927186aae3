/*
 * Numeric helpers that remap values between ranges, wrap them, measure their spread, sample along
 * a list of points and split a total at random. Both Sample overloads share one template. The only
 * state held here is the random generator, which GeneralRandom creates on first use and hands out
 * by reference, so every caller advances the same sequence.
 */
#include "framework/math/MathTools.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0F, 1.0F); }

template <typename T>
T SampleImpl(const std::vector<T>& points, float coeff) {
    if (points.empty()) {
        return T{};
    }
    if (points.size() == 1) {
        return points.front();
    }
    // The position is counted in segments: 4 points and coeff 0.5 give x = 1.5, so lo = 1, hi = 2
    // and t = 0.5, halfway between the second and third points.
    const float x = static_cast<float>(points.size() - 1) * coeff;
    const auto hi = static_cast<long long>(std::floor(x + 1.0F));
    // A coeff of 1 or more lands here and stops at the last point, before hi could index past the
    // end.
    if (hi >= static_cast<long long>(points.size())) {
        return points.back();
    }
    const auto lo = static_cast<long long>(std::floor(x));
    // A negative coeff stops at the first point.
    if (lo < 0) {
        return points.front();
    }
    const float t = Clamp01(x - static_cast<float>(lo));
    const T& a = points[static_cast<size_t>(lo)];
    const T& b = points[static_cast<size_t>(hi)];
    return a + (b - a) * t;
}

} // namespace

// Rounding down keeps the result non-negative: -0.25 gives 0.75.
float MathTools::Decimal(float t) { return t - std::floor(t); }

// Values outside the source range extrapolate: 15 from 0..10 to 0..100 gives 150.
float MathTools::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float MathTools::Remap(float value, const Range& from, const Range& to) {
    return to.LerpUnclamped(from.InverseLerp(value));
}

float MathTools::RemapClamped(float value, float from1, float to1, float from2, float to2) {
    return (to2 - from2) * Clamp01((value - from1) / (to1 - from1)) + from2;
}

float MathTools::RemapClamped(float value, const Range& from, const Range& to) {
    return to.Lerp(from.InverseLerp(value));
}

float MathTools::RemapClampedWithCurve(float value, float from1, float to1, float from2, float to2,
                                       const CurveFunction& curve) {
    // Only the curve's input is clamped. A curve that returns 1.2 maps to 12 in a target range of
    // 0..10.
    return (to2 - from2) * curve(Clamp01((value - from1) / (to1 - from1))) + from2;
}

float MathTools::RemapClampedWithCurve(float value, const Range& from, const Range& to,
                                       const CurveFunction& curve) {
    return curve(Clamp01((value - from.start) / from.Delta())) * to.Delta() + to.start;
}

// The inner fmod keeps the sign of lhs, so rhs is added and the remainder taken again: -1 and 3
// give -1, then 2, then 2.
float MathTools::PositiveModulo(float lhs, float rhs) { return std::fmod(std::fmod(lhs, rhs) + rhs, rhs); }

int MathTools::PositiveModulo(int lhs, int rhs) {
    if (rhs == 0) {
        throw Engine::ArgumentException("PositiveModulo: rhs must not be 0");
    }
    // Widened so that INT_MIN % -1 and the sum cannot overflow.
    const auto l = static_cast<long long>(lhs);
    const auto r = static_cast<long long>(rhs);
    return static_cast<int>(((l % r) + r) % r);
}

float MathTools::EstimateVariance(const std::vector<float>& values) {
    if (values.empty()) {
        return 0.0F;
    }
    double mean = 0.0;
    for (const float value : values) {
        mean += static_cast<double>(value);
    }
    mean /= static_cast<double>(values.size());
    double squares = 0.0;
    for (const float value : values) {
        const double deviation = static_cast<double>(value) - mean;
        squares += deviation * deviation;
    }
    return static_cast<float>(squares / static_cast<double>(values.size() - 1));
}

glm::vec3 MathTools::Sample(const std::vector<glm::vec3>& points, float coeff) {
    return SampleImpl(points, coeff);
}

float MathTools::Sample(const std::vector<float>& points, float coeff) { return SampleImpl(points, coeff); }

// Places jittered cuts along the total and returns the gaps between them. For 100 in 4 parts with
// a range of 0.8..1.2 the share is 25 and the jitter 20..30; cuts at 22, 53 and 71 give 22, 31, 18
// and 29.
std::vector<int> MathTools::SplitTotalIntoRandomNumbers(int total, int numberAmount,
                                                        const Range& partEqualRange) {
    if (numberAmount < 1) {
        throw Engine::ArgumentException("numberAmount must be positive");
    }
    if (numberAmount == 1) {
        return {total};
    }
    const int share = total / numberAmount;
    const Range jitter(partEqualRange.Min() * static_cast<float>(share),
                       partEqualRange.Max() * static_cast<float>(share));
    std::vector<int> parts(static_cast<size_t>(numberAmount), 0);
    int lastCut = jitter.RandomToInt(true);
    parts[0] = lastCut;
    for (int k = 1; k <= numberAmount - 2; ++k) {
        const int cut = k * share + jitter.RandomToInt(true);
        // A cut that falls behind the previous one gives an empty part. lastCut stays where it
        // was, so the parts still add up to total.
        if (cut - lastCut < 0) {
            parts[static_cast<size_t>(k)] = 0;
            continue;
        }
        parts[static_cast<size_t>(k)] = cut - lastCut;
        lastCut = cut;
    }
    // The last part takes whatever remains, including what the integer division for share dropped.
    parts.back() = total - lastCut;
    return parts;
}

std::mt19937_64& MathTools::GeneralRandom() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace Quorvanel::Common
