#pragma once

#include "framework/sounds/SoundSettings.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Quorvanel::Common {

// A sound settings asset (under the resources folder "Sounds/"): a clip and how to play it.
class Sound {
public:
    const SoundSettings& Settings() const { return _settings; }

    std::string Play(const glm::vec3& position = glm::vec3(0.0F), float fadeInDuration = 0.0F) const;
    // The variant index does not change what is played.
    std::string PlayWithPitch(float pitch, int variantIndex = -1, const glm::vec3& position = glm::vec3(0.0F),
                              float fadeInDuration = 0.0F) const;
    bool Stop(const std::string& soundInstanceID, float fadeOutDuration = 0.0F) const;

    static std::shared_ptr<Sound> CreateInstance(const SoundSettings& settings);
    // A missing sound logs "Implicit conversion of null sound" and gives the empty settings.
    static SoundSettings ToSettings(const Sound* sound);

    SoundSettings _settings = SoundSettings::Default();
};

void from_json(const nlohmann::json& json, Sound& sound);

} // namespace Quorvanel::Common
