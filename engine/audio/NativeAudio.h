#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace Engine {

// A clip loaded into the low-latency player, uncompressed; carries the clip's length.
struct NativeAudioPointer {
    int id = 0;
    double length = 0.0;
    std::shared_ptr<AudioClip> clip;
};

struct NativePlayOptions {
    float volume = 1.0F;
    float pan = 0.0F;
    double offsetSeconds = 0.0;
    bool loop = false;
};

// The low-latency player: a fixed set of native sources that bypass the mixer (their volume is
// the one given, linear). Over the process's audio backend, so it is heard in the window and
// recorded in headless runs.
class NativeAudio {
public:
    static constexpr int SOURCE_COUNT = 8;

    static bool IsSupported() { return true; }
    static void Initialize();
    static bool IsInitialized();
    static int GetNativeSourceCount() { return SOURCE_COUNT; }
    // Nullptr-free: fails (returns a pointer of id 0) when the clip's data is not loaded.
    static NativeAudioPointer Load(const std::shared_ptr<AudioClip>& clip);
    static void Play(const NativeAudioPointer& pointer, int sourceIndex, const NativePlayOptions& options);
    static void SetVolume(int sourceIndex, float volume);
    static void SetPan(int sourceIndex, float pan);
    // Seconds since the source started its clip; 0 when it plays nothing.
    static double GetPlaybackTime(int sourceIndex);
    static bool IsPlaying(int sourceIndex);
    static void Stop(int sourceIndex);
    static void ResetForTests();

private:
    static bool ValidSource(int sourceIndex);
};

} // namespace Engine
