/*
 * Turns the stopwatch's running count into periodic ticks. Start subscribes CheckTick to the
 * elapsed-seconds event, so an elapsed time stored by a frame or by a setter is compared with the
 * period. Once the period is reached, the count restarts and then tick_ is raised.
 */
#include "framework/timing/Metronome.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/timing/InvariantNumber.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

void Metronome::SetTickFrequence(float tickFrequence, bool conserveTickRatioProgress) {
    if (tickFrequence <= 0.0f)
        throw Engine::ArgumentOutOfRangeException("tickFrequence must be more than 0");
    const float previous = _tickFrequence;
    // Stored before the rescale, because SetElapsedSeconds raises the event on which CheckTick
    // compares with the new period. From period 2 at 0.5 seconds to period 4: 4 - (1 - 0.25) * 4 =
    // 1 second.
    _tickFrequence = tickFrequence;
    if (conserveTickRatioProgress) {
        SetElapsedSeconds(tickFrequence - (1.0 - ExactElapsedSeconds() / previous) * tickFrequence);
    }
}

void Metronome::SetTickRatioProgress(float ratio) {
    SetElapsedSeconds(_tickFrequence - (1.0 - ratio) * _tickFrequence);
}

void Metronome::Start() {
    SetTickFrequence(_tickFrequence, false);
    if (!tickCheck_.Connected())
        tickCheck_ = OnElapsedSecondsUpdated().Subscribe([this](IReadOnlyStopwatch&) { CheckTick(); });
}

void Metronome::CheckTick() {
    if (ExactElapsedSeconds() < _tickFrequence)
        return;
    // The reset comes first, so a handler that pauses or moves the metronome is not undone. A 3.5
    // second frame on a period of 1 ticks once.
    ResetAndPlay();
    tick_.Invoke(*this);
}

void Metronome::OnDestroy() {
    Stopwatch::OnDestroy();
    tick_.Clear();
}

Metronome* Metronome::CreateInstance(float tickFrequence, bool dontDestroyOnLoad,
                                     std::optional<std::string> name) {
    Engine::SceneObject* object = Engine::SceneObject::Create(
        name.value_or(fmt::format("{0}_{1}s", "Metronome", InvariantNumber::FormatFloat(tickFrequence))));
    if (dontDestroyOnLoad)
        object->DontDestroyOnLoad();
    Metronome* metronome = object->AddComponent<Metronome>();
    metronome->_tickFrequence = tickFrequence;
    return metronome;
}

} // namespace Quorvanel::Common
