/*
 * Decides whether a frame left the app idle and how long to sleep before the next one, less the
 * time already spent.
 */
#include "engine/sdl/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool FramePacing::IsAtRest(const FrameFacts& facts) {
    return !facts.inputArrived && !facts.drawChanged && facts.playingTweens == 0 &&
           !(facts.secondsUntilDue < facts.framePeriod);
}

double FramePacing::WaitAfter(const FrameFacts& facts) {
    const double period = std::isfinite(facts.framePeriod) && facts.framePeriod > 0 ? facts.framePeriod : 0.0;
    const double elapsed = std::max(0.0, facts.elapsed);
    if (!IsAtRest(facts)) {
        return std::max(0.0, period - elapsed);
    }
    const double due = std::isnan(facts.secondsUntilDue) ? 0.0 : facts.secondsUntilDue;
    // With due 0.05, period 0.016 and elapsed 0.004 the wait is 0.046 seconds; a due of 3 is
    // capped at 0.1.
    const double rest = std::min(IdleTickSeconds, due);
    return std::max(0.0, std::max(rest, period) - elapsed);
}

} // namespace Engine
