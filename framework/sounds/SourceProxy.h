#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// One voice of the sound manager, on its own hidden object that lives as long as the process.
// It carries the play id of the last play started on it and at most one running fade.
class SourceProxy : public Engine::Component {
public:
    Engine::EventSource<SourceProxy&>& Released() { return released_; }
    std::string ID;

    virtual std::shared_ptr<Engine::AudioClip> AudioClip() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float PanStereo() const = 0;
    virtual void SetPanStereo(float pan) = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Play(float targetedVolume, float fadeInDuration = 0.0F) = 0;
    // Fades to 0 over the fade-out (when above 0), then releases.
    virtual void Stop(float fadeOutDuration = 0.0F);

    // Stops the fade and the voice, then raises released_.
    void Release();
    // Stops the running fade; whether there was one.
    bool StopFade();
    // A duration of 0 or less sets the volume at once; otherwise one step per frame on unscaled time.
    void FadeTo(float to, float duration, std::function<void()> onEnded = {});
    bool IsFading() const { return _fade.has_value(); }

    void Update() override;
    void OnDestroy() override;

protected:
    virtual void InternalRelease() = 0;

private:
    Engine::Event<SourceProxy&> released_;
    struct Fade {
        float target = 0.0F;
        float duration = 0.0F;
        bool started = false;
        double end = 0.0;
        float start = 0.0F;
        std::function<void()> onEnded;
    };
    void StepFade();

    std::optional<Fade> _fade;
};

} // namespace Quorvanel::Common
