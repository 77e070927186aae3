/*
 * Probes a URL again and again and keeps the outcome as one connected flag. Initialize makes the
 * first probe, then starts a loop in which each run pauses, probes and launches the next. Every
 * probe ends in SetConnected, which stores the flag and raises the event only on a change. The
 * flag, URL, pause length and loop lifetime share one static state, which a test reset replaces as
 * a whole.
 */
#include "framework/server/NetworkChecker.h"

#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "framework/server/Request.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "platform/http/NetworkSettings.h"

namespace Quorvanel::Common {

namespace {

// Held apart from CheckerState, so a reset that replaces the state clears the subscribers but
// leaves the event object in place.
Engine::Event<>& IsConnectedUpdatedEvent() {
    static Engine::Event<> event;
    return event;
}

constexpr int START_CHECK_FREQUENCY = 15;

struct CheckerState {
    std::optional<std::string> url; // read from the settings on first use
    int checkFrequency = START_CHECK_FREQUENCY;
    bool isConnected = false;
    InitializationState initializationState = InitializationState::None;
    Engine::CancellationTokenSource loopLifetime;
};

// The first call creates the state and registers the reset hook once; later calls only return the
// state.
CheckerState& State() {
    static CheckerState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&NetworkChecker::ResetForTests);
    return state;
}

void SetConnected(bool connected) {
    if (State().isConnected == connected)
        return;
    // The flag starts as false, so a first probe that fails raises no event, while one that
    // succeeds does.
    State().isConnected = connected;
    IsConnectedUpdatedEvent().Invoke();
}

// Each run waits, probes, then starts the next run: the period is the pause plus the probe.
Engine::Task<void> CheckConnectionLoop(Engine::CancellationToken token) {
    try {
        // A zero pause still yields a frame: an offline probe finishes at once, and back-to-back
        // runs would otherwise never return to the frame loop.
        if (State().checkFrequency > 0) {
            // With a pause of 15 seconds and a probe that takes 2, probes start 17 seconds apart.
            // The frequency is read once per run, so a change made during a pause counts from the
            // next one.
            co_await Engine::Delay(State().checkFrequency, token, Engine::TimeKind::Unscaled);
        } else {
            co_await Engine::NextFrame(token);
        }
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled pause ends the chain here: no probe is made and no further run is started.
        co_return;
    }
    co_await NetworkChecker::UpdateIsConnectedState();
    CheckConnectionLoop(token).Forget();
}

} // namespace

Engine::Task<void> NetworkChecker::Initialize() {
    auto& state = State();
    if (state.initializationState != InitializationState::None) {
        Log::Warning(
            "You're trying to initialize twice time. Action: ensure you call Initialize only one time");
        co_return;
    }
    // Set before the first await, so a second call made while the first probe is still running is
    // turned away too.
    state.initializationState = InitializationState::IsInitializing;
    co_await UpdateIsConnectedState();
    // The application's token ends the loop with the app; the checker's own source ends it on a test reset.
    auto loopToken = Engine::CancellationTokenSource::CreateLinked(
                         {ApplicationPlayToken::Token(), state.loopLifetime.Token()})
                         .Token();
    CheckConnectionLoop(loopToken).Forget();
    state.initializationState = InitializationState::Initialized;
}

// Only the None state is refused. While Initialize is still waiting for its first probe, this
// returns the stored flag without logging.
bool NetworkChecker::IsConnected() {
    if (State().initializationState == InitializationState::None) {
        Log::Exception(
            std::string_view("Is not initialized (returning false by default). Action: call Initialize "
                             "before using this property"));
        return false;
    }
    return State().isConnected;
}

// A URL given through SetUrl before the first use keeps the setting from being read at all; after
// a reset it is read again.
std::string NetworkChecker::Url() {
    if (!State().url)
        State().url = Platform::NetworkSettings::GetString("probeUrl");
    return *State().url;
}

void NetworkChecker::SetUrl(const std::string& url) {
    if (url.empty())
        throw Engine::ArgumentNullException("Cannot be null or empty (Parameter 'Url')");
    State().url = url;
}

int NetworkChecker::CheckFrequency() { return State().checkFrequency; }

// Zero is allowed and makes the loop wait one frame between probes.
void NetworkChecker::SetCheckFrequency(int seconds) {
    if (seconds < 0)
        throw Engine::ArgumentOutOfRangeException("Cannot be less than 0 (Parameter 'CheckFrequency')");
    State().checkFrequency = seconds;
}

InitializationState NetworkChecker::GetInitializationState() { return State().initializationState; }

Engine::Task<void> NetworkChecker::UpdateIsConnectedState() {
    // Without a reachable network the flag drops at once and no request is sent.
    if (!Platform::NetworkReachability::IsReachable()) {
        SetConnected(false);
        co_return;
    }
    auto result = co_await Request::Get(Url());
    // Any request error counts as not connected, including an answer with an HTTP error status
    // such as 404.
    SetConnected(!result.error.hasError);
}

void NetworkChecker::ResetForTests() {
    // Cancel comes first: the next line replaces the source, and the running loop could then no
    // longer be stopped through it.
    State().loopLifetime.Cancel();
    State() = CheckerState{};
    IsConnectedUpdatedEvent().Clear();
}

Engine::EventSource<>& NetworkChecker::IsConnectedUpdated() { return IsConnectedUpdatedEvent(); }

} // namespace Quorvanel::Common
