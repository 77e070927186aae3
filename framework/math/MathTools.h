#pragma once

#include "engine/core/Exceptions.h"
#include "framework/timing/Range.h"
#include "framework/tools/Log.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// A curve from float to float (an animation curve's Evaluate, an ease...).
using CurveFunction = std::function<float(float)>;

// Numeric helpers shared by the whole program.
class MathTools {
public:
    static inline float GOLDEN_RATIO = 1.618034F;

    static float Decimal(float t);

    static float Remap(float value, float from1, float to1, float from2, float to2);
    static float Remap(float value, const Range& from, const Range& to);
    static float RemapClamped(float value, float from1, float to1, float from2, float to2);
    static float RemapClamped(float value, const Range& from, const Range& to);
    static float RemapClampedWithCurve(float value, float from1, float to1, float from2, float to2,
                                       const CurveFunction& curve);
    static float RemapClampedWithCurve(float value, const Range& from, const Range& to,
                                       const CurveFunction& curve);

    static float PositiveModulo(float lhs, float rhs);
    // rhs must not be 0.
    static int PositiveModulo(int lhs, int rhs);

    // Sample variance (divided by count - 1).
    static float EstimateVariance(const std::vector<float>& values);

    // The point at ratio coeff along the polyline through the points, at equal parameter spacing.
    static glm::vec3 Sample(const std::vector<glm::vec3>& points, float coeff);
    static float Sample(const std::vector<float>& points, float coeff);

    // numberAmount integers adding up to total, each near an equal share jittered by partEqualRange.
    static std::vector<int> SplitTotalIntoRandomNumbers(int total, int numberAmount,
                                                        const Range& partEqualRange);

    // The process-wide general-purpose generator behind weighted picks, seeded once; tests may
    // reseed it for a repeatable run.
    static std::mt19937_64& GeneralRandom();

    // A pick in proportion to the weights; an all-zero list gives the first item.
    template <typename T>
    static const T& GetRandomFromWeightedValues(const std::vector<std::pair<T, float>>& weightedValues);
};

template <typename T>
const T& MathTools::GetRandomFromWeightedValues(const std::vector<std::pair<T, float>>& weightedValues) {
    if (weightedValues.empty()) {
        throw Engine::ArgumentException("GetRandomFromWeightedValues needs at least one value");
    }
    float total = 0.0F;
    for (const auto& entry : weightedValues) {
        total += entry.second;
    }
    double r = std::uniform_real_distribution<double>(0.0, 1.0)(GeneralRandom()) * static_cast<double>(total);
    for (const auto& entry : weightedValues) {
        r -= static_cast<double>(entry.second);
        if (r <= 0.0) {
            return entry.first;
        }
    }
    Log::Warning(
        "GetRandomFromWeightedValues: Should not happen. We'll return the first value of the array.");
    return weightedValues.front().first;
}

} // namespace Quorvanel::Common
