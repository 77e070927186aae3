/*
 * Keeps a noise generator in step with a set of stored settings and answers noise queries through
 * it. A setter stores its value, hands it to the generator and then raises the change event, while
 * a JSON read fills the fields directly and pushes them in one go at the end. The scale is the
 * exception: the generator is not given it, and it multiplies the noise results here instead.
 */
#include "framework/geometry/FastNoiseProvider.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

// The field initialisers have all run before this body, so PushSettings sends the defaults from
// the header.
FastNoiseProvider::FastNoiseProvider() : fastNoise(std::make_unique<NoiseGenerator>(1337)) { PushSettings(); }

// A new generator setting must be added here as well as in its setter, or a JSON read would leave
// the generator on its old value. _cellularLookup is not sent: it reaches the generator only
// through SetCellularLookup.
void FastNoiseProvider::PushSettings() {
    fastNoise->SetCellularDistance2Indices(_cellularDistanceIndex0, _cellularDistanceIndex1);
    fastNoise->SetCellularDistanceFunction(_cellularDistanceFunction);
    fastNoise->SetCellularJitter(_cellularJitter);
    fastNoise->SetCellularReturnType(_cellularReturnType);
    fastNoise->SetFractalGain(_fractalGain);
    fastNoise->SetFractalLacunarity(_fractalLacunarity);
    fastNoise->SetFractalOctaves(_fractalOctave);
    fastNoise->SetFractalType(_fractalType);
    fastNoise->SetGradientPerturbAmp(_gradientPerturbationAmplitude);
    fastNoise->SetFrequency(_frequency);
    fastNoise->SetInterp(_interpolationMethod);
    fastNoise->SetNoiseType(_noiseType);
    fastNoise->SetSeed(_seed);
}

void FastNoiseProvider::OnAfterDeserialize() {
    // An existing generator is kept and overwritten setting by setting; one is made only when the
    // pointer is empty.
    if (!fastNoise) {
        fastNoise = std::make_unique<NoiseGenerator>(1337);
    }
    PushSettings();
}

// With _scale 4, a generator value of 0.5 comes back as 2. Perturb does not use _scale.
float FastNoiseProvider::GetNoise(float x, float y) const { return fastNoise->GetNoise(x, y) * _scale; }

float FastNoiseProvider::GetNoise(float x, float y, float z) const {
    return fastNoise->GetNoise(x, y, z) * _scale;
}

glm::vec3 FastNoiseProvider::Perturb(const glm::vec3& position) const {
    glm::vec3 p = position;
    // The generator moves the coordinates in place, so it works on a copy and the caller's
    // position stays as it was.
    fastNoise->GradientPerturb(p.x, p.y, p.z);
    return p;
}

glm::vec2 FastNoiseProvider::Perturb(const glm::vec2& position) const {
    glm::vec2 p = position;
    fastNoise->GradientPerturb(p.x, p.y);
    return p;
}

void FastNoiseProvider::SetSeed(int seed) {
    _seed = seed;
    fastNoise->SetSeed(seed);
    // Raised last, so the field and the generator already agree when listeners are called. The
    // setters do not compare with the old value: writing the same value again raises the event
    // again.
    Changed();
}

void FastNoiseProvider::SetScale(float value) {
    _scale = value;
    Changed();
}

void FastNoiseProvider::SetFrequency(float value) {
    _frequency = value;
    fastNoise->SetFrequency(value);
    Changed();
}

void FastNoiseProvider::SetInterpolationMethod(Interp value) {
    _interpolationMethod = value;
    fastNoise->SetInterp(value);
    Changed();
}

void FastNoiseProvider::SetNoiseType(NoiseType value) {
    _noiseType = value;
    fastNoise->SetNoiseType(value);
    Changed();
}

void FastNoiseProvider::SetFractalOctave(int value) {
    _fractalOctave = value;
    fastNoise->SetFractalOctaves(value);
    Changed();
}

void FastNoiseProvider::SetFractalGain(float value) {
    _fractalGain = value;
    fastNoise->SetFractalGain(value);
    Changed();
}

void FastNoiseProvider::SetFractalLacunarity(float value) {
    _fractalLacunarity = value;
    fastNoise->SetFractalLacunarity(value);
    Changed();
}

void FastNoiseProvider::SetFractalType(FractalType value) {
    _fractalType = value;
    fastNoise->SetFractalType(value);
    Changed();
}

void FastNoiseProvider::SetGradientPerturbationAmplitude(float value) {
    _gradientPerturbationAmplitude = value;
    fastNoise->SetGradientPerturbAmp(value);
    Changed();
}

void FastNoiseProvider::SetCellularDistanceIndex0(int value) {
    _cellularDistanceIndex0 = value;
    // The generator takes both indices in one call, so changing one sends the other again from its
    // field.
    fastNoise->SetCellularDistance2Indices(_cellularDistanceIndex0, _cellularDistanceIndex1);
    Changed();
}

void FastNoiseProvider::SetCellularDistanceIndex1(int value) {
    _cellularDistanceIndex1 = value;
    fastNoise->SetCellularDistance2Indices(_cellularDistanceIndex0, _cellularDistanceIndex1);
    Changed();
}

void FastNoiseProvider::SetCellularDistanceFunction(CellularDistanceFunction value) {
    _cellularDistanceFunction = value;
    fastNoise->SetCellularDistanceFunction(value);
    Changed();
}

void FastNoiseProvider::SetCellularJitter(float value) {
    _cellularJitter = value;
    fastNoise->SetCellularJitter(value);
    Changed();
}

void FastNoiseProvider::SetCellularReturnType(CellularReturnType value) {
    _cellularReturnType = value;
    fastNoise->SetCellularReturnType(value);
    Changed();
}

void FastNoiseProvider::SetCellularLookup(const FastNoiseProvider* value) {
    _cellularLookup = value;
    // The generator is handed a raw pointer into the other provider, hence the lifetime rule; null
    // disconnects the lookup. Nothing here listens to that provider, so a later change to it does
    // not raise this provider's event.
    fastNoise->SetCellularNoiseLookup(value != nullptr ? value->fastNoise.get() : nullptr);
    Changed();
}

void from_json(const nlohmann::json& json, FastNoiseProvider& provider) {
    const auto read = [&json](const char* key, auto& field) {
        const auto it = json.find(key);
        // A missing or null key leaves the field at its present value, which is the default only
        // if nothing has set it before. A string where a number is expected makes get_to throw.
        if (it != json.end() && !it->is_null()) {
            it->get_to(field);
        }
    };
    read("_seed", provider._seed);
    read("_scale", provider._scale);
    read("_frequency", provider._frequency);
    read("_interpolationMethod", provider._interpolationMethod);
    read("_noiseType", provider._noiseType);
    read("_fractalOctave", provider._fractalOctave);
    read("_fractalGain", provider._fractalGain);
    read("_fractalLacunarity", provider._fractalLacunarity);
    read("_fractalType", provider._fractalType);
    read("_gradientPerturbationAmplitude", provider._gradientPerturbationAmplitude);
    read("_cellularDistanceIndex0", provider._cellularDistanceIndex0);
    read("_cellularDistanceIndex1", provider._cellularDistanceIndex1);
    read("_cellularDistanceFunction", provider._cellularDistanceFunction);
    read("_cellularJitter", provider._cellularJitter);
    read("_cellularReturnType", provider._cellularReturnType);
    // The reads above bypassed the setters, so the generator catches up here. No change event is
    // raised by a read.
    provider.OnAfterDeserialize();
}

} // namespace Quorvanel::Common
