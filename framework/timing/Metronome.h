#pragma once

#include "framework/timing/Stopwatch.h"

#include <optional>
#include <string>

namespace Quorvanel::Common {

// Ticks every period of play. The time beyond a period is not carried into the next one.
class Metronome : public Stopwatch, public IReadOnlyMetronome {
public:
    MetronomeEventHandler& OnTick() override { return tick_; }

    float TickFrequence() const override { return _tickFrequence; }
    // A period of 0 or less raises Engine::ArgumentOutOfRangeException. With conserveTickRatioProgress, the
    // elapsed seconds are rescaled to keep the fraction of the period.
    void SetTickFrequence(float tickFrequence, bool conserveTickRatioProgress);

    float TickRatioProgress() const override {
        return static_cast<float>(ExactElapsedSeconds() / _tickFrequence);
    }
    void SetTickRatioProgress(float ratio);

    // Validates the period again and starts watching for ticks.
    void Start() override;
    void OnDestroy() override;

    // A new scene object named `name` (default "Metronome_{period}s") with a metronome of that period.
    static Metronome* CreateInstance(float tickFrequence, bool dontDestroyOnLoad,
                                     std::optional<std::string> name = std::nullopt);

private:
    void CheckTick();

    float _tickFrequence = 1.0f;
    Engine::Event<IReadOnlyMetronome&> tick_;
    Engine::Subscription tickCheck_;
};

} // namespace Quorvanel::Common
