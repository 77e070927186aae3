/*
 * Builds sound settings in code or from JSON. Reading starts from the defaults, overrides the
 * fields that are present and finally adjusts the clip's load type. Problems are treated by
 * weight: an unknown output throws, while a missing clip or an unusable pitch range logs a warning
 * and leaves settings that can still be passed around.
 */
#include "framework/sounds/SoundSettings.h"

#include "engine/audio/PcmResampler.h"
#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

SoundSettings SoundSettings::Default(std::shared_ptr<Engine::AudioClip> clip) {
    SoundSettings settings;
    settings.clip = std::move(clip);
    return settings;
}

SoundSettings SoundSettings::Empty() {
    SoundSettings settings;
    // The member initializers are not all zero (priority 128, ranges at 1, output SFX), so those
    // fields are cleared one by one.
    settings.output = SoundOutput::Master;
    settings.priority = 0;
    settings.volumeRange = Range(0.0F, 0.0F);
    settings.pitchRange = Range(0.0F, 0.0F);
    return settings;
}

namespace {

SoundOutput ReadOutput(const nlohmann::json& json) {
    // The number 1 and the text "Music" both give Music. Names must match in case, so "music"
    // throws, as do 7 and the fractional number 1.0.
    if (json.is_number_integer()) {
        const int value = json.get<int>();
        if (value >= 0 && value <= 2) {
            return static_cast<SoundOutput>(value);
        }
    } else if (json.is_string()) {
        for (const auto output : ALL_SOUND_OUTPUTS) {
            if (ToString(output) == json.get<std::string>()) {
                return output;
            }
        }
    }
    throw Engine::FormatException("SoundSettings: unknown output " + json.dump() +
                                  ". Action: use Master, Music or SFX");
}

// A pitch range beyond what a voice can play (or not numbers) plays the clip as it is.
Range ReadPitchRange(const nlohmann::json& json) {
    const auto range = json.get<Range>();
    // Written as a test for being inside the bounds, so a NaN, which fails the comparisons, ends
    // in the fallback. A range that is partly outside is replaced as a whole, not clamped.
    if (range.Min() >= Engine::PcmResampler::MIN_PITCH && range.Max() <= Engine::PcmResampler::MAX_PITCH) {
        return range;
    }
    Log::Warning(
        fmt::format("SoundSettings: the pitch range {} is not within {}..{}; the sound plays at pitch 1. "
                    "Action: set a pitch range within those bounds",
                    json.dump(), Engine::PcmResampler::MIN_PITCH, Engine::PcmResampler::MAX_PITCH));
    return Range(1.0F, 1.0F);
}

} // namespace

void from_json(const nlohmann::json& json, SoundSettings& settings) {
    // Clears whatever the target held before, so an omitted field gets its default and not an old
    // value.
    settings = SoundSettings::Default();
    if (const auto clip = json.find("clip");
        clip != json.end() && clip->is_string() && !clip->get<std::string>().empty()) {
        settings.clip = Engine::AudioClip::LoadResource(clip->get<std::string>());
        // The clip stays null after this warning, and SoundsManager::Play later refuses such
        // settings.
        if (!settings.clip) {
            Log::Warning("SoundSettings: no clip \"" + clip->get<std::string>() +
                         "\" in the resources. Action: add the WAV or OGG file or fix the path");
        }
    }
    if (const auto output = json.find("output"); output != json.end()) {
        settings.output = ReadOutput(*output);
    }
    // A default is used when the key is absent; a value of the wrong type makes the JSON library
    // throw.
    settings.loop = json.value("loop", settings.loop);
    settings.priority = json.value("priority", settings.priority);
    if (const auto range = json.find("volumeRange"); range != json.end()) {
        settings.volumeRange = range->get<Range>();
    }
    if (const auto range = json.find("pitchRange"); range != json.end()) {
        settings.pitchRange = ReadPitchRange(*range);
    }
    settings.panStereo = json.value("panStereo", settings.panStereo);
    settings.spatialBlend = json.value("spatialBlend", settings.spatialBlend);
    settings.lowLatencyWithNativePlayer =
        json.value("lowLatencyWithNativePlayer", settings.lowLatencyWithNativePlayer);
    // SoundsManager::LoadNativeClip turns away clips that are not DecompressOnLoad, so flagged
    // clips get that type here. Without the flag the clip is given back the type it already has.
    if (settings.clip) {
        // Clips of the low-latency player are decompressed when loaded; the others stream.
        settings.clip->SetLoadType(settings.lowLatencyWithNativePlayer
                                       ? Engine::AudioClipLoadType::DecompressOnLoad
                                       : settings.clip->LoadType());
    }
}

} // namespace Quorvanel::Common
