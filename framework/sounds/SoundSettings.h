#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/sounds/SoundOutput.h"
#include "framework/timing/Range.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Quorvanel::Common {

// How one sound plays; copied whenever passed.
struct SoundSettings {
    std::shared_ptr<Engine::AudioClip> clip;
    SoundOutput output = SoundOutput::SFX;
    bool loop = false;
    int32_t priority = 128;
    Range volumeRange{1.0F, 1.0F};
    Range pitchRange{1.0F, 1.0F};
    float panStereo = 0.0F;
    float spatialBlend = 0.0F;
    bool lowLatencyWithNativePlayer = false;

    static SoundSettings Default(std::shared_ptr<Engine::AudioClip> clip = nullptr);
    // Every field zero and no clip: what a missing sound converts to (a play of it is refused).
    static SoundSettings Empty();
    std::string ClipName() const { return clip ? clip->Name() : std::string(); }
};

// "clip" is the resource path of a WAV or OGG clip ("Sounds/Clips/ButtonClick"); "output" is the
// output's value or name; the ranges are "min-max" texts; omitted fields keep the defaults.
void from_json(const nlohmann::json& json, SoundSettings& settings);

} // namespace Quorvanel::Common
