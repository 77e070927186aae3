#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <random>

namespace Engine {

// The shared random generator of the program (main thread). Each process starts it from the system's
// entropy, so no two launches draw the same dice; tests seed it to replay. Not for secrets or ids that
// must not collide (those come from OpenSSL's generator, Engine::NewGuid).
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Seeds the whole generator state from the system's entropy, as at the start of a process.
    static void SeedFromEntropy();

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
