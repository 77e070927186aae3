#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Zolto::Tools {

// The game's built-in sound clips, synthesised: short effects and one seamless music loop.
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;

    struct Clip {
        std::string name;
        std::vector<float> samples; // mono, -1 .. 1
    };

    static std::vector<Clip> AllClips();
    // 16-bit PCM mono WAV.
    static void WriteWave(const std::filesystem::path& file, const std::vector<float>& samples);

private:
    static Clip ButtonClick();
    static Clip ToggleSwitch();
    static Clip DiceRoll();
    static Clip DiceLock();
    static Clip Reward();
    static Clip Victory();
    static Clip Defeat();
    static Clip MainMusic();
};

} // namespace Zolto::Tools
