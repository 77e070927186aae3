#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter)
        : _name(std::move(name)), _parent(parent), _volumeParameter(std::move(volumeParameter)) {}

    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }
    const std::string& VolumeParameter() const { return _volumeParameter; }

private:
    std::string _name;
    AudioMixerGroup* _parent;
    std::string _volumeParameter;
};

// A tree of output groups whose volumes are exposed float parameters in decibels. A voice routed
// to a group is attenuated by its group and every parent group.
class AudioMixer {
public:
    static constexpr float SILENT_DECIBELS = -80.0F;

    explicit AudioMixer(std::string name) : _name(std::move(name)) {}

    // The process's mixer: Master with Music and SFX under it, exposing "Master/Volume",
    // "Music/Volume" and "SFX/Volume" (0 dB each).
    static AudioMixer& Main();
    static void ResetMainForTests();

    const std::string& Name() const { return _name; }
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent,
                              const std::string& volumeParameter, float decibels = 0.0F);
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // False when no such parameter is exposed.
    bool GetFloat(const std::string& parameter, float& value) const;
    bool SetFloat(const std::string& parameter, float value);

    // Linear gain of a group through its parents (1 without a group).
    float Gain(const AudioMixerGroup* group) const;
    // Changes whenever a parameter changes, so voices know when to refresh their gain.
    uint64_t Version() const { return _version; }

    static float DecibelsToLinear(float decibels);

private:
    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, float> _parameters;
    uint64_t _version = 0;
};

} // namespace Engine
