/*
 * Drives an animation step by step from the game clock until its duration has passed.
 */
#include "game/tournament/screens/TournamentTimeline.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"

#include <algorithm>

namespace Quorvanel::Zolto {

Engine::Task<void> TournamentTimeline::Ratio(double seconds, Engine::CancellationToken token,
                                             std::function<void(float)> step) {
    const double start = Engine::Application::Instance().Time();
    for (;;) {
        token.ThrowIfCancellationRequested();
        const double elapsed = Engine::Application::Instance().Time() - start;
        // A zero or negative duration goes straight to 1, which also avoids dividing by zero. A
        // late frame is clamped: 0.52 s of 0.5 s still gives 1.
        const double ratio = seconds <= 0 ? 1.0 : std::clamp(elapsed / seconds, 0.0, 1.0);
        step(static_cast<float>(ratio));
        if (ratio >= 1.0)
            co_return;
        co_await Engine::NextFrame(token);
    }
}

} // namespace Quorvanel::Zolto
