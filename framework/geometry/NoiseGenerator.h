#pragma once

#include <glm/glm.hpp>

#include <array>

namespace Quorvanel::Common {

// Coherent noise in about -1 to 1: value, gradient (Perlin), simplex, cellular, white and cubic
// noise with fractal variants (FBM, billow, rigid multi) and gradient perturbation. The same
// settings and coordinates give the same values on every run. Two-dimensional noise is the
// three-dimensional noise at z = 0.
class NoiseGenerator {
public:
    enum class Interp { Linear = 0, Hermite = 1, Quintic = 2 };
    enum class NoiseType {
        Value = 0,
        ValueFractal = 1,
        Perlin = 2,
        PerlinFractal = 3,
        Simplex = 4,
        SimplexFractal = 5,
        Cellular = 6,
        WhiteNoise = 7,
        Cubic = 8,
        CubicFractal = 9
    };
    enum class FractalType { FBM = 0, Billow = 1, RigidMulti = 2 };
    enum class CellularDistanceFunction { Euclidean = 0, Manhattan = 1, Natural = 2 };
    enum class CellularReturnType {
        CellValue = 0,
        NoiseLookup = 1,
        Distance = 2,
        Distance2 = 3,
        Distance2Add = 4,
        Distance2Sub = 5,
        Distance2Mul = 6,
        Distance2Div = 7
    };

    explicit NoiseGenerator(int seed = 1337) : seed_(seed) {}

    void SetSeed(int seed) { seed_ = seed; }
    void SetFrequency(float frequency) { frequency_ = frequency; }
    void SetInterp(Interp interp) { interp_ = interp; }
    void SetNoiseType(NoiseType type) { noiseType_ = type; }
    // Octaves and gain recompute the fractal bounding that keeps fractal noise within range.
    void SetFractalOctaves(int octaves);
    void SetFractalGain(float gain);
    void SetFractalLacunarity(float lacunarity) { lacunarity_ = lacunarity; }
    void SetFractalType(FractalType type) { fractalType_ = type; }
    void SetCellularDistanceFunction(CellularDistanceFunction function) { distanceFunction_ = function; }
    void SetCellularReturnType(CellularReturnType type) { returnType_ = type; }
    // Which two of the four nearest distances the Distance2 returns combine (clamped to 0..3, first
    // below second).
    void SetCellularDistance2Indices(int index0, int index1);
    void SetCellularJitter(float jitter) { jitter_ = jitter; }
    // The generator NoiseLookup samples at the nearest cell's point; none gives 0. Not owned.
    void SetCellularNoiseLookup(const NoiseGenerator* lookup) { lookup_ = lookup; }
    void SetGradientPerturbAmp(float amplitude) { perturbAmplitude_ = amplitude; }

    float GetNoise(float x, float y) const { return GetNoise(x, y, 0.0F); }
    float GetNoise(float x, float y, float z) const;
    // Moves the coordinates by a smooth random offset of up to the perturbation amplitude.
    void GradientPerturb(float& x, float& y, float& z) const;
    void GradientPerturb(float& x, float& y) const;

private:
    float Single(NoiseType base, int seed, const glm::vec3& p) const;
    float Fractal(NoiseType base, const glm::vec3& p) const;
    float Value(int seed, const glm::vec3& p) const;
    float Perlin(int seed, const glm::vec3& p) const;
    static float Simplex(int seed, const glm::vec3& p);
    static float Cubic(int seed, const glm::vec3& p);
    static float White(int seed, const glm::vec3& p);
    float Cellular(const glm::vec3& p) const;
    float Interpolate(float t) const;
    float Distance(const glm::vec3& d) const;

    int seed_;
    float frequency_ = 0.01F;
    Interp interp_ = Interp::Quintic;
    NoiseType noiseType_ = NoiseType::Simplex;
    int octaves_ = 3;
    float lacunarity_ = 2.0F;
    float gain_ = 0.5F;
    float fractalBounding_ = 1.0F / 1.75F;
    FractalType fractalType_ = FractalType::FBM;
    CellularDistanceFunction distanceFunction_ = CellularDistanceFunction::Euclidean;
    CellularReturnType returnType_ = CellularReturnType::CellValue;
    int distanceIndex0_ = 0;
    int distanceIndex1_ = 1;
    float jitter_ = 0.45F;
    const NoiseGenerator* lookup_ = nullptr;
    float perturbAmplitude_ = 1.0F;
};

} // namespace Quorvanel::Common
