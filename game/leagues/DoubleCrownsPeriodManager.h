#pragma once

#include <chrono>

namespace Quorvanel::Zolto {

// The double-crowns periods of the leagues. None is ever stored yet, so no period is running and
// none starts.
class DoubleCrownsPeriodManager {
public:
    static bool ShouldApplyDoubleCrownsBonus(std::chrono::system_clock::time_point /*time*/) { return false; }
    static bool IsDoubleCrownsPeriodOnGoing(std::chrono::system_clock::duration& delayUntilNext) {
        delayUntilNext = {};
        return false;
    }
    static bool TryStartDoubleCrownsPeriod() { return false; }
};

} // namespace Quorvanel::Zolto
