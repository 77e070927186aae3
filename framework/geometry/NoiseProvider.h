#pragma once

#include <glm/glm.hpp>

namespace Quorvanel::Common {

// A source of 2D and 3D noise values for procedural geometry.
class NoiseProvider {
public:
    virtual ~NoiseProvider() = default;

    virtual int Seed() const = 0;
    virtual void SetSeed(int seed) = 0;
    virtual float GetNoise(float x, float y) const = 0;
    virtual float GetNoise(float x, float y, float z) const = 0;
    // Unchanged unless the provider perturbs.
    virtual glm::vec3 Perturb(const glm::vec3& position) const { return position; }
    virtual glm::vec2 Perturb(const glm::vec2& position) const { return position; }

    float GetNoise(const glm::vec3& position) const { return GetNoise(position.x, position.y, position.z); }
    float GetNoise(const glm::vec2& position) const { return GetNoise(position.x, position.y); }
};

} // namespace Quorvanel::Common
