/*
 * Keeps a tree of named groups beside a map of decibel parameters, and turns a group into one
 * linear gain by walking up its parents. Groups refer to their volume by parameter name, so a
 * changed value takes effect at the next Gain call. Adding a group or setting a parameter raises
 * the version that callers compare to spot stale gains.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/ServiceResets.h"

#include <cmath>

namespace Engine {

namespace {

std::unique_ptr<AudioMixer> MakeMain() {
    auto mixer = std::make_unique<AudioMixer>("MainMixer");
    // Master comes first because the other two groups need its pointer as their parent.
    auto* master = mixer->AddGroup("Master", nullptr, "Master/Volume");
    mixer->AddGroup("Music", master, "Music/Volume");
    mixer->AddGroup("SFX", master, "SFX/Volume");
    return mixer;
}

std::unique_ptr<AudioMixer>& MainSlot() {
    static std::unique_ptr<AudioMixer> main = MakeMain();
    // a test that only touched the mixer still finds a fresh one in the next test
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&AudioMixer::ResetMainForTests);
    return main;
}

} // namespace

AudioMixer& AudioMixer::Main() { return *MainSlot(); }

// Destroys the previous mixer with its groups, so group pointers obtained earlier must not be used
// afterwards.
void AudioMixer::ResetMainForTests() { MainSlot() = MakeMain(); }

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent,
                                      const std::string& volumeParameter, float decibels) {
    // Each group has its own allocation, so returned pointers and parent links stay valid when the
    // vector grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(name, parent, volumeParameter));
    if (!volumeParameter.empty()) {
        _parameters[volumeParameter] = decibels;
    }
    ++_version;
    return _groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : _groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

// Leaves value untouched when the parameter is unknown.
bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        return false;
    }
    value = it->second;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        return false;
    }
    it->second = value;
    ++_version;
    return true;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The floor gives true silence instead of 0.0001; above it, -20 dB gives 0.1.
    return decibels <= SILENT_DECIBELS ? 0.0F : std::pow(10.0F, decibels / 20.0F);
}

float AudioMixer::Gain(const AudioMixerGroup* group) const {
    float gain = 1.0F;
    for (; group != nullptr; group = group->Parent()) {
        float decibels = 0.0F;
        if (GetFloat(group->VolumeParameter(), decibels)) {
            // Multiplying linear gains adds decibels: -20 dB under a parent at -20 dB gives 0.1 *
            // 0.1 = 0.01. A group without an exposed parameter leaves the gain unchanged.
            gain *= DecibelsToLinear(decibels);
        }
    }
    return gain;
}

} // namespace Engine
