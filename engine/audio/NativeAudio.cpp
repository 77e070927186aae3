/*
 * Maps a small fixed range of source indices to backend voices. Load wraps a ready clip in a
 * numbered pointer, Play puts it on a source in place of whatever was there, and the remaining
 * calls look up the voice by index. Out-of-range indices do nothing and read as silent.
 */
#include "engine/audio/NativeAudio.h"

#include "engine/audio/Audio.h"
#include "engine/core/ServiceResets.h"

#include <array>

namespace Engine {

namespace {

struct NativeState {
    bool initialized = false;
    // Starts at 1 because id 0 marks a failed load.
    int nextPointer = 1;
    std::array<VoiceId, NativeAudio::SOURCE_COUNT> voices{};
};

NativeState& State() {
    static NativeState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&NativeAudio::ResetForTests);
    return state;
}

} // namespace

void NativeAudio::Initialize() { State().initialized = true; }

bool NativeAudio::IsInitialized() { return State().initialized; }

bool NativeAudio::ValidSource(int sourceIndex) { return sourceIndex >= 0 && sourceIndex < SOURCE_COUNT; }

NativeAudioPointer NativeAudio::Load(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->LoadState() != AudioDataLoadState::Loaded) {
        return {};
    }
    // Every successful load takes a new id, even for the same clip, and the pointer shares
    // ownership of the clip.
    return {State().nextPointer++, clip->Length(), clip};
}

void NativeAudio::Play(const NativeAudioPointer& pointer, int sourceIndex, const NativePlayOptions& options) {
    // Rejected before Stop, so a failed pointer leaves the source's current sound running.
    if (!ValidSource(sourceIndex) || pointer.id == 0) {
        return;
    }
    Stop(sourceIndex);
    VoiceParameters parameters;
    // The volume goes to the backend directly, with no mixer gain, and pitch stays at its default
    // of 1.
    parameters.gain = options.volume;
    parameters.pan = options.pan;
    parameters.loop = options.loop;
    parameters.startOffset = options.offsetSeconds;
    // If the backend cannot start the voice, the stored 0 leaves the source empty.
    State().voices[static_cast<size_t>(sourceIndex)] = Audio::Backend().Start(pointer.clip, parameters);
}

void NativeAudio::SetVolume(int sourceIndex, float volume) {
    if (ValidSource(sourceIndex)) {
        // A source that holds no voice passes id 0 on, so a backend has to tolerate that id here;
        // SetPan and IsPlaying do the same.
        Audio::Backend().SetGain(State().voices[static_cast<size_t>(sourceIndex)], volume);
    }
}

void NativeAudio::SetPan(int sourceIndex, float pan) {
    if (ValidSource(sourceIndex)) {
        Audio::Backend().SetPan(State().voices[static_cast<size_t>(sourceIndex)], pan);
    }
}

double NativeAudio::GetPlaybackTime(int sourceIndex) {
    if (!ValidSource(sourceIndex) || State().voices[static_cast<size_t>(sourceIndex)] == 0) {
        return 0.0;
    }
    return Audio::Backend().PlaybackTime(State().voices[static_cast<size_t>(sourceIndex)]);
}

bool NativeAudio::IsPlaying(int sourceIndex) {
    return ValidSource(sourceIndex) &&
           Audio::Backend().IsPlaying(State().voices[static_cast<size_t>(sourceIndex)]);
}

void NativeAudio::Stop(int sourceIndex) {
    if (!ValidSource(sourceIndex)) {
        return;
    }
    auto& voice = State().voices[static_cast<size_t>(sourceIndex)];
    if (voice != 0) {
        Audio::Backend().Stop(voice);
        // Clearing the id makes GetPlaybackTime return 0 and a second Stop do nothing.
        voice = 0;
    }
}

// Empties the sources and restarts ids at 1 without sending any Stop to the backend.
void NativeAudio::ResetForTests() { State() = NativeState{}; }

} // namespace Engine
