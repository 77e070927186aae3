#pragma once

#include "engine/core/Task.h"

#include <string>

namespace Quorvanel::Zolto {

// Brings the bonus won before a match to the top bar's bonus label: the popup's display itself when
// rerolls exist, else a burst of sparkles. Nothing flies for "x1"; both complete when the flight
// has landed (at once without a top bar) and never leave the display behind.
class XpBonusTopBarFlight {
public:
    static constexpr float FLIGHT_SECONDS = 0.8f;
    static constexpr int SPARKLE_COUNT = 8;

    static Engine::Task<void> MoveDisplay(std::string xpMultiplier);
    static Engine::Task<void> MoveParticles(std::string xpMultiplier);
};

} // namespace Quorvanel::Zolto
