#pragma once

#include "framework/timing/APlayableBehaviour.h"
#include "framework/timing/IReadOnlyStopwatch.h"

#include <optional>
#include <string>

namespace Quorvanel::Common {

// Counts seconds while it plays, once per frame, on scaled or unscaled frame time.
class Stopwatch : public APlayableBehaviour, public IReadOnlyStopwatch {
public:
    bool playOnStart = false;
    bool useUnscaledDeltaTime = false;

    float ElapsedSeconds() const override { return static_cast<float>(_elapsedSeconds); }
    // Stores the value and raises OnElapsedSecondsUpdated.
    void SetElapsedSeconds(double seconds);
    StopwatchEventHandler& OnElapsedSecondsUpdated() override { return elapsedSecondsUpdated_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A new scene object named `name` (default "Stopwatch") carrying a stopwatch, kept across scene loads
    // when asked.
    static Stopwatch* CreateInstance(bool dontDestroyOnLoad, std::optional<std::string> name = std::nullopt);

protected:
    // Counted in double: a float sum of frame times drifts by seconds over an hour of frames.
    double ExactElapsedSeconds() const { return _elapsedSeconds; }

    void Initialize() override {}
    void OnReset() override { SetElapsedSeconds(0.0); }

private:
    double _elapsedSeconds = 0.0;
    Engine::Event<IReadOnlyStopwatch&> elapsedSecondsUpdated_;
};

} // namespace Quorvanel::Common
