/*
 * Checks the numeric helpers in MathTools: interval remapping, wrapping arithmetic, polyline
 * sampling, random splits and weighted picks. Exact cases compare fixed inputs with hand-worked
 * results, while random cases assert bounds or frequencies over repeated draws. Splitting is
 * seeded through Engine::Random and weighted picking through MathTools::GeneralRandom(), so
 * seeding one is no substitute for seeding the other.
 */
#include "framework/math/MathTools.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace Quorvanel::Common {
namespace {

TEST(MathToolsTest, RemapsBetweenIntervals) {
    EXPECT_FLOAT_EQ(MathTools::Remap(5.0F, 0.0F, 10.0F, 100.0F, 200.0F), 150.0F);
    // The plain float form extrapolates: 20 lies two interval lengths along 0..10, so the result
    // is 100 + 2 * 100 = 300.
    EXPECT_FLOAT_EQ(MathTools::Remap(20.0F, 0.0F, 10.0F, 100.0F, 200.0F), 300.0F);
    EXPECT_FLOAT_EQ(MathTools::RemapClamped(20.0F, 0.0F, 10.0F, 100.0F, 200.0F), 200.0F);
    // The Range overload clamps even without "Clamped" in its name, so the same input stops at 200
    // instead of 300.
    EXPECT_FLOAT_EQ(MathTools::Remap(20.0F, Range(0, 10), Range(100, 200)), 200.0F);
    // A source interval of zero length yields the start of the target instead of dividing by zero.
    EXPECT_FLOAT_EQ(MathTools::Remap(3.0F, Range(5, 5), Range(100, 200)), 100.0F);
    // Clamping happens on the source side, so a descending target works: -1 becomes 0, which maps
    // to the first bound, 200.
    EXPECT_FLOAT_EQ(MathTools::RemapClamped(-1.0F, Range(0, 10), Range(200, 100)), 200.0F);
    const CurveFunction square = [](float t) { return t * t; };
    // The curve shapes the normalised ratio, not the output: 5 gives 0.5, squared 0.25, scaled to
    // 25.
    EXPECT_FLOAT_EQ(MathTools::RemapClampedWithCurve(5.0F, 0.0F, 10.0F, 0.0F, 100.0F, square), 25.0F);
    EXPECT_FLOAT_EQ(MathTools::RemapClampedWithCurve(5.0F, Range(0, 10), Range(0, 100), square), 25.0F);
}

TEST(MathToolsTest, PositiveModuloAndDecimal) {
    // The built-in % would give -1 here; the helper wraps the result into 0..4.
    EXPECT_EQ(MathTools::PositiveModulo(-1, 5), 4);
    EXPECT_FLOAT_EQ(MathTools::PositiveModulo(-1.0F, 5.0F), 4.0F);
    EXPECT_EQ(MathTools::PositiveModulo(7, 5), 2);
    EXPECT_THROW(MathTools::PositiveModulo(1, 0), Engine::ArgumentException);
    // The fraction is measured up from the floor: -0.25 - (-1) = 0.75.
    EXPECT_FLOAT_EQ(MathTools::Decimal(-0.25F), 0.75F);
    // This is the sample variance: the squared deviations from 2.5 add up to 5, divided by n - 1 =
    // 3.
    EXPECT_FLOAT_EQ(MathTools::EstimateVariance({1.0F, 2.0F, 3.0F, 4.0F}), 5.0F / 3.0F);
}

TEST(MathToolsTest, SampleWalksThePolyline) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    EXPECT_EQ(MathTools::Sample(points, 1.0F), points[2]);
    EXPECT_EQ(MathTools::Sample(points, -0.5F), points[0]);
    // The parameter is shared equally between segments, not by length: 0.5 lands on the middle
    // point although the second segment is twice as long.
    EXPECT_EQ(MathTools::Sample(points, 0.5F), points[1]);
    EXPECT_EQ(MathTools::Sample(points, 0.75F), glm::vec3(1, 1, 0));
    EXPECT_EQ(MathTools::Sample(std::vector<glm::vec3>{}, 0.5F), glm::vec3(0.0F));
    EXPECT_FLOAT_EQ(MathTools::Sample(std::vector<float>{2.0F}, 0.7F), 2.0F);
    EXPECT_FLOAT_EQ(MathTools::Sample(std::vector<float>{0.0F, 10.0F}, 0.25F), 2.5F);
}

TEST(MathToolsTest, SplitTotalKeepsTheSumWithCutsNearEqualShares) {
    Engine::Random::Seed(7);
    for (int run = 0; run < 200; ++run) {
        const auto parts = MathTools::SplitTotalIntoRandomNumbers(100, 4, Range(0.8F, 1.2F));
        ASSERT_EQ(parts.size(), 4U);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 100);
        // An equal share is 25, and the range scales it to 20..30. The third cut varies by the
        // same 5 around 75, hence the 70..80 bounds below.
        EXPECT_GE(parts[0], 20);
        EXPECT_LE(parts[0], 30);
        for (const int part : parts) {
            EXPECT_GE(part, 0);
        }
        EXPECT_LE(parts[0] + parts[1] + parts[2], 80);
        EXPECT_GE(parts[0] + parts[1] + parts[2], 70);
    }
    EXPECT_EQ(MathTools::SplitTotalIntoRandomNumbers(42, 1, Range(0.8F, 1.2F)), std::vector<int>{42});
    EXPECT_THROW(MathTools::SplitTotalIntoRandomNumbers(42, 0, Range(0.8F, 1.2F)), Engine::ArgumentException);
}

TEST(MathToolsTest, WeightedPickFollowsTheWeights) {
    MathTools::GeneralRandom().seed(3);
    const std::vector<std::pair<char, float>> onlyA{{'A', 1.0F}, {'B', 0.0F}};
    const std::vector<std::pair<char, float>> mostlyB{{'A', 1.0F}, {'B', 3.0F}};
    const std::vector<std::pair<char, float>> none{{'A', 0.0F}, {'B', 0.0F}};
    int b = 0;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_EQ(MathTools::GetRandomFromWeightedValues(onlyA), 'A');
        b += MathTools::GetRandomFromWeightedValues(mostlyB) == 'B' ? 1 : 0;
    }
    // The expected share of B is 3 / (1 + 3). The tolerance is about four standard deviations for
    // 4000 draws.
    EXPECT_NEAR(b / 4000.0, 0.75, 0.03);
    // With no positive weight at all, the first entry is the fallback.
    EXPECT_EQ(MathTools::GetRandomFromWeightedValues(none), 'A');
}

TEST(MathToolsTest, WeightedPicksInOneFrameDoNotRepeat) {
    // One generator for the process: back-to-back picks are independent draws.
    std::vector<std::pair<int, float>> values;
    for (int i = 0; i < 100; ++i) {
        values.emplace_back(i, 1.0F);
    }
    std::set<int> picked;
    for (int i = 0; i < 20; ++i) {
        picked.insert(MathTools::GetRandomFromWeightedValues(values));
    }
    // About 18 distinct values are expected from 20 draws out of 100, so this bound tolerates
    // chance repeats but not a generator restarted on each call.
    EXPECT_GT(picked.size(), 10U);
}

} // namespace
} // namespace Quorvanel::Common
