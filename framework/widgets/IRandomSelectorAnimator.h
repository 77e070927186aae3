/*
 * Plays the animation towards a selected index as an awaitable task; RandomSelectorView waits for
 * it but ignores the bool.
 */
#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"

namespace Quorvanel::Common {

class IRandomSelectorAnimator {
public:
    virtual ~IRandomSelectorAnimator() = default;
    virtual Engine::Task<bool> AnimToSelectedAsync(int selected,
                                                   Engine::CancellationToken cancellationToken) = 0;
};

} // namespace Quorvanel::Common
