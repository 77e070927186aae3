/*
 * Samples the noise provider to check properties that hold whatever the exact values are:
 * repeatable, finite, bounded and not constant. Settings are changed through setters, each of
 * which announces the change to subscribers, or read from JSON. Where exact equality is expected,
 * two providers with equal settings are compared, so any hidden state that changed between calls
 * would make them differ.
 */
#include "framework/geometry/FastNoiseProvider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Quorvanel::Common {
namespace {

using NoiseType = FastNoiseProvider::NoiseType;

class NoiseTypes : public ::testing::TestWithParam<NoiseType> {};

TEST_P(NoiseTypes, EveryTypeIsRepeatableBoundedAndVaries) {
    FastNoiseProvider provider;
    provider.SetNoiseType(GetParam());
    provider.SetFrequency(0.05F);
    FastNoiseProvider again;
    again.SetNoiseType(GetParam());
    again.SetFrequency(0.05F);
    // Both start outside the allowed range of ±1.5, so the first sample replaces them.
    float low = 10.0F;
    float high = -10.0F;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i) * 3.7F;
        // The row repeats after 17 steps while x keeps growing, which spreads the samples over the
        // plane instead of along one line.
        const float y = static_cast<float>(i % 17) * 5.3F;
        const float value = provider.GetNoise(x, y, 0.5F * x);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_LE(std::abs(value), 1.5F) << x;
        EXPECT_EQ(value, again.GetNoise(x, y, 0.5F * x));
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Guards against a type that returns a constant, which would pass the checks in the loop.
    EXPECT_GT(high - low, 0.1F);
}

INSTANTIATE_TEST_SUITE_P(FastNoiseProviderTest, NoiseTypes,
                         ::testing::Values(NoiseType::Value, NoiseType::ValueFractal, NoiseType::Perlin,
                                           NoiseType::PerlinFractal, NoiseType::Simplex,
                                           NoiseType::SimplexFractal, NoiseType::Cellular,
                                           NoiseType::WhiteNoise, NoiseType::Cubic, NoiseType::CubicFractal));

TEST(FastNoiseProviderTest, DefaultsScaleAndSeed) {
    FastNoiseProvider provider;
    EXPECT_EQ(provider.Seed(), 1337);
    EXPECT_EQ(provider.GetNoiseType(), NoiseType::Simplex);
    EXPECT_FLOAT_EQ(provider.Frequency(), 0.01F);
    EXPECT_EQ(provider.FractalOctave(), 3);
    EXPECT_FLOAT_EQ(provider.CellularJitter(), 0.45F);
    const float base = provider.GetNoise(12.0F, 34.0F);
    provider.SetScale(2.0F);
    // The scale multiplies the finished value and does not change where the noise is sampled.
    EXPECT_FLOAT_EQ(provider.GetNoise(12.0F, 34.0F), 2.0F * base);
    provider.SetSeed(7);
    // The scale is still 2 here, so the comparison has to be with 2 x base. Against base alone the
    // scale could account for the difference.
    EXPECT_NE(provider.GetNoise(12.0F, 34.0F), 2.0F * base);
}

TEST(FastNoiseProviderTest, EveryWriteAnnouncesTheChange) {
    FastNoiseProvider provider;
    int changes = 0;
    const auto providerChanged = provider.OnChanged().Subscribe([&](FastNoiseProvider& sender) {
        // Listeners receive the provider itself, not a copy, so they can read its new settings
        // directly.
        EXPECT_EQ(&sender, &provider);
        ++changes;
    });
    provider.SetScale(3.0F);
    provider.SetFractalGain(0.4F);
    provider.SetCellularDistanceIndex1(2);
    provider.SetCellularReturnType(FastNoiseProvider::CellularReturnType::Distance2Sub);
    EXPECT_EQ(changes, 4);
}

TEST(FastNoiseProviderTest, PerturbMovesByUpToTheAmplitude) {
    FastNoiseProvider provider;
    const glm::vec3 moved = provider.Perturb(glm::vec3(10.0F, 20.0F, 30.0F));
    EXPECT_NE(moved, glm::vec3(10.0F, 20.0F, 30.0F));
    // Each axis may move by up to the amplitude of 1, so the longest possible shift is the
    // diagonal √3, about 1.732. The small addition allows for rounding.
    EXPECT_LE(glm::length(moved - glm::vec3(10.0F, 20.0F, 30.0F)), std::sqrt(3.0F) * 1.0F + 1e-5F);
    const glm::vec2 flat = provider.Perturb(glm::vec2(10.0F, 20.0F));
    EXPECT_NE(flat, glm::vec2(10.0F, 20.0F));
}

TEST(FastNoiseProviderTest, CellularLookupSamplesTheOtherProvider) {
    FastNoiseProvider lookup;
    lookup.SetNoiseType(NoiseType::Perlin);
    FastNoiseProvider provider;
    provider.SetNoiseType(NoiseType::Cellular);
    provider.SetCellularReturnType(FastNoiseProvider::CellularReturnType::NoiseLookup);
    // Without a lookup provider this return type yields zero instead of failing.
    EXPECT_EQ(provider.GetNoise(5.0F, 5.0F), 0.0F);
    provider.SetCellularLookup(&lookup);
    float total = 0.0F;
    for (int i = 0; i < 50; ++i) {
        // Absolute values are summed so that positive and negative noise cannot cancel. Fifty
        // points are used because a single one may happen to be zero.
        total += std::abs(provider.GetNoise(static_cast<float>(i) * 40.0F, 3.0F));
    }
    EXPECT_GT(total, 0.0F);
}

TEST(FastNoiseProviderTest, ReadsItsSettingsFromJson) {
    // The noise type is stored as its number, and 3 reads back as PerlinFractal. Keys that are
    // left out keep their defaults, which is why setting three values on the other provider is
    // enough to match it.
    const auto provider = nlohmann::json::parse(R"({"_seed": 42, "_noiseType": 3, "_fractalOctave": 5})");
    FastNoiseProvider read;
    from_json(provider, read);
    EXPECT_EQ(read.Seed(), 42);
    EXPECT_EQ(read.GetNoiseType(), NoiseType::PerlinFractal);
    FastNoiseProvider built;
    built.SetSeed(42);
    built.SetNoiseType(NoiseType::PerlinFractal);
    built.SetFractalOctave(5);
    EXPECT_EQ(read.GetNoise(100.0F, 200.0F), built.GetNoise(100.0F, 200.0F));
}

} // namespace
} // namespace Quorvanel::Common
