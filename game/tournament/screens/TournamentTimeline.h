#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"

#include <functional>

namespace Quorvanel::Zolto {

// The timed steps of the tournament animations, on the scaled game clock.
struct TournamentTimeline {
    // Calls step with a ratio going from 0 to 1 over the duration, once a frame and once at 1 exactly.
    // A cancelled token ends it with Engine::OperationCanceledException before the next step.
    [[nodiscard]] static Engine::Task<void> Ratio(double seconds, Engine::CancellationToken token,
                                                  std::function<void(float)> step);
};

} // namespace Quorvanel::Zolto
