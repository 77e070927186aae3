/*
 * Adds frame time to a counter while playing and announces the new value. Update, OnReset and
 * callers go through SetElapsedSeconds, so subscribers hear of a jump or a reset just as they hear
 * of a frame.
 */
#include "framework/timing/Stopwatch.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void Stopwatch::SetElapsedSeconds(double seconds) {
    // Stored before the event, so handlers read the new value.
    _elapsedSeconds = seconds;
    elapsedSecondsUpdated_.Invoke(*this);
}

void Stopwatch::Start() {
    if (playOnStart)
        Play();
}

void Stopwatch::Update() {
    if (!IsPlaying())
        return;
    const auto& app = Engine::Application::Instance();
    const double frame = useUnscaledDeltaTime ? app.UnscaledDeltaTime() : app.DeltaTime();
    SetElapsedSeconds(_elapsedSeconds + frame);
}

void Stopwatch::OnDestroy() {
    // Subscribers are dropped last, so an elapsed time stored during the base's teardown is still
    // announced.
    APlayableBehaviour::OnDestroy();
    elapsedSecondsUpdated_.Clear();
}

Stopwatch* Stopwatch::CreateInstance(bool dontDestroyOnLoad, std::optional<std::string> name) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name.value_or("Stopwatch"));
    if (dontDestroyOnLoad)
        object->DontDestroyOnLoad();
    return object->AddComponent<Stopwatch>();
}

} // namespace Quorvanel::Common
