/*
 * Maps a progress of 0 to 1 onto the fill of an image and can animate it through several full
 * fills. SetProgress only stores a value that LateUpdate shows later, while SetProgressAnimated
 * shows its start at once and hands the rest to the Animate coroutine. Animate splits the way into
 * legs and draws one value a frame. It ends without calling onComplete once the bar is gone or
 * inactive after a wait.
 */
#include "framework/progression/ProgressBar.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/sounds/Sound.h"

#include <vector>

namespace Quorvanel::Common {
namespace {

struct Leg {
    float start;
    float end;
    float duration;
};

// Splits the time evenly over nCompletion + 1 legs: the first runs up to full, the last from empty
// to the target. From 0.4 to 0.2 in 3 seconds with 2 completions gives 0.4 to 1, 0 to 1 and 0 to
// 0.2, one second each.
std::vector<Leg> LegsOf(float from, float to, float duration, int nCompletion) {
    if (nCompletion <= 0) {
        return {{from, to, duration}};
    }
    const float legDuration = duration / static_cast<float>(nCompletion + 1);
    std::vector<Leg> legs{{from, 1.0F, legDuration}};
    for (int i = 1; i < nCompletion; ++i) {
        legs.push_back({0.0F, 1.0F, legDuration});
    }
    legs.push_back({0.0F, to, legDuration});
    return legs;
}

bool Alive(const Engine::WeakRef<ProgressBar>& self) {
    auto* bar = self.Get();
    return bar != nullptr && bar->Owner().ActiveInHierarchy();
}

} // namespace

// The inverse of Show: with a startRatio of 0.2, progress 0.5 is a fill of 0.6, read back as 0.4 /
// 0.8. startRatio must stay below 1, or the division has a zero divisor.
float ProgressBar::GetProgress() const {
    const float fill = bar != nullptr ? bar->FillAmount() : 0.0F;
    return (fill - startRatio) / (1.0F - startRatio);
}

void ProgressBar::Show(float progress) {
    if (bar != nullptr) {
        bar->SetFillAmount(startRatio + (1.0F - startRatio) * progress);
    }
}

// Several calls before the next LateUpdate leave only the last value to show.
void ProgressBar::SetProgress(float progress) {
    setOnUpdate_ = true;
    setProgress_ = progress;
}

void ProgressBar::LateUpdate() {
    if (setOnUpdate_) {
        setOnUpdate_ = false;
        Show(setProgress_);
    }
}

void ProgressBar::SetProgressAnimated(float fromProgress, float toProgress, float animDuration,
                                      int nCompletion, float startDelay, const Sound* sound,
                                      std::function<void()> onComplete,
                                      std::function<void(int)> onStepComplete) {
    if (bar == nullptr || !bar->Owner().ActiveInHierarchy()) {
        return;
    }
    Show(fromProgress);
    Animate(Engine::WeakRef<ProgressBar>(this), fromProgress, toProgress, animDuration, nCompletion,
            startDelay, sound, std::move(onComplete), std::move(onStepComplete), AliveToken())
        .Forget();
}

Engine::Task<void> ProgressBar::Animate(Engine::WeakRef<ProgressBar> self, float fromProgress,
                                        float toProgress, float animDuration, int nCompletion,
                                        float startDelay, const Sound* sound,
                                        std::function<void()> onComplete,
                                        std::function<void(int)> onStepComplete,
                                        Engine::CancellationToken token) {
    auto& app = Engine::Application::Instance();
    if (startDelay > 0) {
        auto delay = Engine::Delay(startDelay, token);
        co_await delay;
        // The object may be destroyed or switched off during a wait, so self is checked after each
        // one before it is used.
        if (!Alive(self))
            co_return;
    }
    if (sound != nullptr && fromProgress < toProgress) {
        sound->Play();
    }
    // A negative count skips the animation: the target is shown at once, and onComplete still
    // runs.
    if (nCompletion < 0) {
        self.Get()->Show(toProgress);
        if (onComplete)
            onComplete();
        co_return;
    }
    const auto legs = LegsOf(fromProgress, toProgress, animDuration, nCompletion);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const Leg leg = legs[i];
        // The step is fixed from the frame time at the start of the leg; a frame of no time (a paused
        // clock) would fix it at 0 for good, so the leg waits for a frame that moves.
        float step = (leg.end - leg.start) * static_cast<float>(app.DeltaTime()) / leg.duration;
        // A flat leg has a step of 0 whatever the frame time, so it is kept out of this wait,
        // which would not end.
        while (step == 0.0F && leg.end != leg.start && leg.duration > 0) {
            auto frame = Engine::NextFrame(token);
            co_await frame;
            if (!Alive(self))
                co_return;
            step = (leg.end - leg.start) * static_cast<float>(app.DeltaTime()) / leg.duration;
        }
        // Later legs start at 0 so that the emptied bar is drawn once. A falling leg does not
        // enter the loop below and gets its target from the last Show.
        float value = i == 0 ? leg.start + step : 0.0F;
        while (value < leg.end) {
            self.Get()->Show(value);
            value += step;
            auto frame = Engine::NextFrame(token);
            co_await frame;
            if (!Alive(self))
                co_return;
        }
        // With three legs, onStepComplete gets 1 and then 2; the end of the last leg is reported
        // by onComplete alone.
        if (i + 1 < legs.size()) {
            if (onStepComplete)
                onStepComplete(static_cast<int>(i + 1));
            auto frame = Engine::NextFrame(token);
            co_await frame;
            if (!Alive(self))
                co_return;
        }
    }
    auto frame = Engine::NextFrame(token);
    co_await frame;
    if (!Alive(self))
        co_return;
    // The loop stops short of a leg's end, so the exact target is set here.
    self.Get()->Show(toProgress);
    if (onComplete)
        onComplete();
}

} // namespace Quorvanel::Common
