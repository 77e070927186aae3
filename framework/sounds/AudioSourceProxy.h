#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/WeakRef.h"
#include "framework/sounds/SoundSettings.h"
#include "framework/sounds/SourceProxy.h"

#include <glm/glm.hpp>

#include <vector>

namespace Quorvanel::Common {

// A voice over one engine audio source, from a pool that grows to the most sounds heard at once.
class AudioSourceProxy : public SourceProxy {
public:
    // Every such voice ever created, in creation order.
    static std::vector<Engine::WeakRef<AudioSourceProxy>>& Sources();
    static AudioSourceProxy* CreateInstance(const std::string& id, const SoundSettings& soundSettings,
                                            const glm::vec3& position, float fadeInDuration = 0.0F);

    std::shared_ptr<Engine::AudioClip> AudioClip() const override { return Source().Clip(); }
    float Volume() const override { return Source().Volume(); }
    void SetVolume(float volume) override { Source().SetVolume(volume); }
    float Pitch() const override { return Source().Pitch(); }
    void SetPitch(float pitch) override { Source().SetPitch(pitch); }
    float PanStereo() const override { return Source().PanStereo(); }
    void SetPanStereo(float pan) override { Source().SetPanStereo(pan); }
    bool IsPlaying() const override { return Source().IsPlaying(); }
    void Play(float targetedVolume, float fadeInDuration = 0.0F) override;

    Engine::AudioSource& Source() const;

protected:
    void InternalRelease() override { Source().Stop(); }

private:
    mutable Engine::AudioSource* _source = nullptr;
};

} // namespace Quorvanel::Common
