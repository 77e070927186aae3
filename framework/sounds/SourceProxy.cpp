/*
 * Moves a voice's volume over time and ends its play. FadeTo stores the single fade, Update steps
 * it once per frame, and a fading Stop passes Release as the end callback. Replacing or stopping a
 * fade drops its callback uncalled.
 */
#include "framework/sounds/SourceProxy.h"

#include "engine/core/Application.h"

#include <algorithm>

namespace Quorvanel::Common {

void SourceProxy::Stop(float fadeOutDuration) {
    if (fadeOutDuration > 0.0F) {
        FadeTo(0.0F, fadeOutDuration, [this] { Release(); });
    } else {
        Release();
    }
}

void SourceProxy::Release() {
    StopFade();
    InternalRelease();
    released_.Invoke(*this);
}

bool SourceProxy::StopFade() {
    const bool wasFading = _fade.has_value();
    _fade.reset();
    return wasFading;
}

void SourceProxy::FadeTo(float to, float duration, std::function<void()> onEnded) {
    StopFade();
    if (duration <= 0.0F) {
        SetVolume(to);
        if (onEnded) {
            onEnded();
        }
        return;
    }
    _fade = Fade{to, duration, false, 0.0, 0.0F, std::move(onEnded)};
    // The first value is set in the frame the fade starts.
    StepFade();
}

void SourceProxy::StepFade() {
    if (!_fade) {
        return;
    }
    const double now = Engine::Application::Instance().UnscaledTime();
    if (!_fade->started) {
        _fade->started = true;
        _fade->end = now + _fade->duration;
        _fade->start = Volume();
    }
    if (now < _fade->end) {
        // Fading from 0.8 to 0 over 2 s, 0.5 s in: remaining is 0.75, so the volume is 0.8 + 0.25
        // * -0.8 = 0.6.
        const auto remaining = static_cast<float>((_fade->end - now) / _fade->duration);
        SetVolume(_fade->start + std::clamp(1.0F - remaining, 0.0F, 1.0F) * (_fade->target - _fade->start));
        return;
    }
    SetVolume(_fade->target);
    // The fade is cleared before its callback runs, since the callback may start a new fade, which
    // a later reset would destroy.
    auto onEnded = std::move(_fade->onEnded);
    _fade.reset();
    if (onEnded) {
        onEnded();
    }
}

void SourceProxy::Update() { StepFade(); }

void SourceProxy::OnDestroy() { released_.Clear(); }

} // namespace Quorvanel::Common
