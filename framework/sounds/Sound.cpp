/*
 * Ties a sound asset to the sound manager: playing hands the stored settings to SoundsManager,
 * which returns the ID that Stop takes later. The asset itself keeps no record of what it started.
 */
#include "framework/sounds/Sound.h"

#include "framework/sounds/SoundsManager.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

std::string Sound::Play(const glm::vec3& position, float fadeInDuration) const {
    return SoundsManager::Instance().Play(_settings, position, fadeInDuration);
}

std::string Sound::PlayWithPitch(float pitch, int /*variantIndex*/, const glm::vec3& position,
                                 float fadeInDuration) const {
    // Works on a copy so that the asset keeps its own pitch range. A range from pitch to pitch
    // leaves the random draw a single value.
    SoundSettings settings = _settings;
    settings.pitchRange = Range(pitch, pitch);
    return SoundsManager::Instance().Play(settings, position, fadeInDuration);
}

bool Sound::Stop(const std::string& soundInstanceID, float fadeOutDuration) const {
    return SoundsManager::Instance().Stop(soundInstanceID, fadeOutDuration);
}

std::shared_ptr<Sound> Sound::CreateInstance(const SoundSettings& settings) {
    auto sound = std::make_shared<Sound>();
    sound->_settings = settings;
    return sound;
}

SoundSettings Sound::ToSettings(const Sound* sound) {
    if (sound == nullptr) {
        Log::Warning("Implicit conversion of null sound");
        return SoundSettings::Empty();
    }
    return sound->_settings;
}

void from_json(const nlohmann::json& json, Sound& sound) {
    // Accepts both layouts: the fields wrapped in a "_settings" object, or placed directly at the
    // top level.
    sound._settings =
        json.contains("_settings") ? json.at("_settings").get<SoundSettings>() : json.get<SoundSettings>();
}

} // namespace Quorvanel::Common
