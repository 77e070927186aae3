#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace Engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(0);
    return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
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
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return static_cast<float>(value);
}

glm::vec2 Random::InsideUnitCircle() {
    const double angle = Value() * 2.0 * std::numbers::pi;
    const double radius = std::sqrt(static_cast<double>(Value()));
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

} // namespace Engine
