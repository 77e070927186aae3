#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <random>

namespace Engine {

// The shared random generator of the program (main thread). Seedable so that tests replay.
class Random {
public:
    static void Seed(std::uint32_t seed);

    // An integer in [min, max): the maximum is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max]: both ends are included.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float Value();
    // A point inside (or on) the circle of radius 1.
    static glm::vec2 InsideUnitCircle();

    static std::mt19937& Generator();
};

} // namespace Engine
