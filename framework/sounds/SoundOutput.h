#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// The mixer outputs. Their names start the volume keys; in lower case they name the analytics settings.
enum class SoundOutput : int32_t { Master = 0, Music = 1, SFX = 2 };

inline constexpr std::array<SoundOutput, 3> ALL_SOUND_OUTPUTS{SoundOutput::Master, SoundOutput::Music,
                                                              SoundOutput::SFX};

inline std::string ToString(SoundOutput output) {
    switch (output) {
        case SoundOutput::Master:
            return "Master";
        case SoundOutput::Music:
            return "Music";
        case SoundOutput::SFX:
            return "SFX";
    }
    return std::to_string(static_cast<int32_t>(output));
}

} // namespace Quorvanel::Common
