/*
 * Synthesises the whole set of clips, then writes each into the given folder under its own name,
 * replacing an existing file of that name.
 */
#include "tools/sounds/SoundSynth.h"

#include <filesystem>
#include <iostream>

// zolto-sounds OUTPUT_DIR: writes the built-in clips as WAV files.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zolto-sounds OUTPUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // Needed before the loop, since opening an output stream does not create missing folders.
        std::filesystem::create_directories(folder);
        for (const auto& clip : Zolto::Tools::SoundSynth::AllClips()) {
            Zolto::Tools::SoundSynth::WriteWave(folder / (clip.name + ".wav"), clip.samples);
        }
    } catch (const std::exception& error) {
        std::cerr << "zolto-sounds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
