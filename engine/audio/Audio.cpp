/*
 * Owns the single audio backend and switches it between SDL mixer output and a silent one, which
 * is the default. Switching destroys the old backend, so a reference from Backend() must not be
 * kept across it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NativeAudio.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/ServiceResets.h"

#include <memory>

namespace Engine {

namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    // Runs once, on the first use of the slot.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&Audio::ResetForTests);
    return backend;
}

} // namespace

AudioBackend& Audio::Backend() { return *Slot(); }

bool Audio::UseSdlMixer() {
    if (dynamic_cast<SdlMixerBackend*>(Slot().get()) != nullptr) {
        return true;
    }
    // Opened before anything is reset, so a failure leaves the current backend in use.
    auto backend = SdlMixerBackend::Open();
    if (!backend) {
        return false;
    }
    NativeAudio::ResetForTests();
    Slot() = std::move(backend);
    return true;
}

void Audio::UseSilentRecorder() {
    NativeAudio::ResetForTests();
    Slot() = std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend* Audio::Recorder() { return dynamic_cast<SilentAudioBackend*>(Slot().get()); }

void Audio::ResetForTests() {
    UseSilentRecorder();
    AudioMixer::ResetMainForTests();
    AudioClip::ClearCache();
}

} // namespace Engine
