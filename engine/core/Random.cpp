/*
 * Supplies random numbers from one process-wide Mersenne Twister, created from system entropy on
 * first use. Integer, float and circle draws take from the same stream, so after Seed() a replay
 * matches only if the calls come in the same order.
 */
#include "engine/core/Random.h"

#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// The generator's whole state from the system's entropy; the clock stands in when the system has
// none to give (std::random_device may throw where no source exists).
std::mt19937 FromEntropy() {
    std::array<std::uint32_t, std::mt19937::state_size> words{};
    try {
        std::random_device device;
        for (auto& word : words)
            word = device();
    } catch (const std::exception&) {
        // Two clocks are mixed, then stretched over the words by a 64-bit linear congruential
        // step. The upper half of each step is kept because the low bits of such a generator
        // repeat after short periods.
        auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        for (auto& word : words) {
            ticks = ticks * 6364136223846793005ULL + 1442695040888963407ULL;
            word = static_cast<std::uint32_t>(ticks >> 32);
        }
    }
    std::seed_seq sequence(words.begin(), words.end());
    return std::mt19937(sequence);
}

} // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator = FromEntropy();
    return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

void Random::SeedFromEntropy() { Generator() = FromEntropy(); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both ends, so the maximum is lowered by one: Range(0, 3) draws 0,
    // 1 or 2.
    std::uniform_int_distribution<long long> distribution(min, static_cast<long long>(max) - 1);
    return static_cast<int>(distribution(Generator()));
}

float Random::Value() {
    // Dividing a full 32-bit draw by its maximum reaches both 0 and 1.
    constexpr double maxDraw = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(Generator()()) / maxDraw);
}

float Random::Range(float min, float max) {
    const double t = Value();
    // Worked out in double because the span may not fit a float: from -3e38 to 3e38 it is 6e38.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return static_cast<float>(value);
}

glm::vec2 Random::InsideUnitCircle() {
    const double angle = Value() * 2.0 * std::numbers::pi;
    // The square root spreads points evenly over the area: a quarter of the draws land within
    // radius 0.5, which holds a quarter of the disc.
    const double radius = std::sqrt(static_cast<double>(Value()));
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

} // namespace Engine
