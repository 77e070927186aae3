#pragma once

#include "engine/core/Application.h"
#include "platform/http/HttpClient.h"

#include <chrono>
#include <functional>

namespace ZoltoTest {

// Runs frames of zero length while real sockets are busy, until done() holds. The virtual clock
// does not move, so a test's delays and time-outs fire only when the test advances time itself.
// The wall-clock bound only stops a broken test from hanging.
inline bool PumpHttpUntil(const std::function<bool()>& done, double maxWallSeconds = 10.0) {
    auto& app = Engine::Application::Instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Platform::HttpClient::Instance().WaitForActivity(5);
        app.RunFrame(0.0);
    }
    return true;
}

// Pumps until no transfer is running any more.
inline bool PumpHttpUntilIdle(double maxWallSeconds = 10.0) {
    return PumpHttpUntil([] { return Platform::HttpClient::Instance().ActiveCount() == 0; },
                         maxWallSeconds) &&
           (Engine::Application::Instance().RunFrame(0.0), true);
}

// Runs frames of `step` virtual seconds, serving the sockets between them, until done() holds or
// `seconds` of virtual time pass; answers done().
inline bool RunServingHttp(const std::function<bool()>& done, double seconds, double step = 0.05) {
    for (double elapsed = 0; elapsed <= seconds; elapsed += step) {
        PumpHttpUntilIdle();
        if (done())
            return true;
        Engine::Application::Instance().AdvanceSeconds(step);
    }
    return done();
}

} // namespace ZoltoTest
