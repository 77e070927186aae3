#pragma once

#include "engine/core/Event.h"
#include "framework/geometry/NoiseGenerator.h"
#include "framework/geometry/NoiseProvider.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Quorvanel::Common {

// A serialisable noise settings object over a NoiseGenerator: every write stores the setting,
// passes it to the generator and raises OnChanged, so a geometry that listens can rebuild.
// Noise values are the generator's times Scale.
class FastNoiseProvider : public NoiseProvider {
public:
    using Interp = NoiseGenerator::Interp;
    using NoiseType = NoiseGenerator::NoiseType;
    using FractalType = NoiseGenerator::FractalType;
    using CellularDistanceFunction = NoiseGenerator::CellularDistanceFunction;
    using CellularReturnType = NoiseGenerator::CellularReturnType;

    FastNoiseProvider();
    FastNoiseProvider(const FastNoiseProvider&) = delete;
    FastNoiseProvider& operator=(const FastNoiseProvider&) = delete;

    int Seed() const override { return _seed; }
    void SetSeed(int seed) override;
    float GetNoise(float x, float y) const override;
    float GetNoise(float x, float y, float z) const override;
    glm::vec3 Perturb(const glm::vec3& position) const override;
    glm::vec2 Perturb(const glm::vec2& position) const override;
    using NoiseProvider::GetNoise;

    float Scale() const { return _scale; }
    void SetScale(float value);
    float Frequency() const { return _frequency; }
    void SetFrequency(float value);
    Interp InterpolationMethod() const { return _interpolationMethod; }
    void SetInterpolationMethod(Interp value);
    NoiseType GetNoiseType() const { return _noiseType; }
    void SetNoiseType(NoiseType value);
    int FractalOctave() const { return _fractalOctave; }
    void SetFractalOctave(int value);
    float FractalGain() const { return _fractalGain; }
    void SetFractalGain(float value);
    float FractalLacunarity() const { return _fractalLacunarity; }
    void SetFractalLacunarity(float value);
    FractalType GetFractalType() const { return _fractalType; }
    void SetFractalType(FractalType value);
    float GradientPerturbationAmplitude() const { return _gradientPerturbationAmplitude; }
    void SetGradientPerturbationAmplitude(float value);
    int CellularDistanceIndex0() const { return _cellularDistanceIndex0; }
    void SetCellularDistanceIndex0(int value);
    int CellularDistanceIndex1() const { return _cellularDistanceIndex1; }
    void SetCellularDistanceIndex1(int value);
    CellularDistanceFunction GetCellularDistanceFunction() const { return _cellularDistanceFunction; }
    void SetCellularDistanceFunction(CellularDistanceFunction value);
    float CellularJitter() const { return _cellularJitter; }
    void SetCellularJitter(float value);
    CellularReturnType GetCellularReturnType() const { return _cellularReturnType; }
    void SetCellularReturnType(CellularReturnType value);
    // The lookup must outlive this provider's use of it; not owned.
    const FastNoiseProvider* CellularLookup() const { return _cellularLookup; }
    void SetCellularLookup(const FastNoiseProvider* value);

    // The serialisation hooks: nothing before writing; after reading, every setting is pushed to a
    // fresh generator (the cellular lookup is connected again only when written again).
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    Engine::EventSource<FastNoiseProvider&>& OnChanged() { return onChanged_; }

private:
    Engine::Event<FastNoiseProvider&> onChanged_;
    friend void from_json(const nlohmann::json& json, FastNoiseProvider& provider);

    void PushSettings();
    void Changed() { onChanged_.Invoke(*this); }

    std::unique_ptr<NoiseGenerator> fastNoise;
    int _seed = 1337;
    float _scale = 1.0F;
    float _frequency = 0.01F;
    Interp _interpolationMethod = Interp::Quintic;
    NoiseType _noiseType = NoiseType::Simplex;
    int _fractalOctave = 3;
    float _fractalGain = 0.5F;
    float _fractalLacunarity = 2.0F;
    FractalType _fractalType = FractalType::FBM;
    float _gradientPerturbationAmplitude = 1.0F;
    int _cellularDistanceIndex0 = 0;
    int _cellularDistanceIndex1 = 1;
    CellularDistanceFunction _cellularDistanceFunction = CellularDistanceFunction::Euclidean;
    float _cellularJitter = 0.45F;
    CellularReturnType _cellularReturnType = CellularReturnType::CellValue;
    const FastNoiseProvider* _cellularLookup = nullptr;
};

// Reads the settings by their field names ("_seed", "_frequency", ...; enums as numbers), missing
// ones keeping their defaults, then runs OnAfterDeserialize.
void from_json(const nlohmann::json& json, FastNoiseProvider& provider);

} // namespace Quorvanel::Common
