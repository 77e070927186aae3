#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"

namespace Engine {

// The process's audio output. Headless by default: voices go to the silent recorder until the app
// opts in to the window's sound with UseSdlMixer().
class Audio {
public:
    static AudioBackend& Backend();
    // Switches to SDL2_mixer; false (and the recorder stays) when no audio device opens.
    static bool UseSdlMixer();
    static void UseSilentRecorder();
    // The recorder when it is the backend, else nullptr.
    static SilentAudioBackend* Recorder();
    static AudioMixer& Mixer() { return AudioMixer::Main(); }
    // A fresh recorder, a fresh mixer, no cached clips.
    static void ResetForTests();
};

} // namespace Engine
