/*
 * Sends a return to the home screen through the route installed in the slot, or through the
 * default that finishes at once.
 */
#include "game/app/HomeScreenRoute.h"

#include "framework/tools/Slot.h"

#include <memory>

namespace Quorvanel::Zolto {

Engine::Task<void> HomeScreenRoute::Open(HomeScreenTargetParams /*targetParams*/,
                                         bool /*customRedirection*/) {
    return Engine::Task<void>::CompletedTask();
}

Engine::Task<void> HomeScreenRoute::GoToHomeScreen(HomeScreenTargetParams targetParams,
                                                   bool customRedirection) {
    // Held in the coroutine frame, so the route outlives the await even if the slot is refilled
    // meanwhile.
    const std::shared_ptr<HomeScreenRoute> route = Common::Slot<HomeScreenRoute>::Shared();
    co_await route->Open(std::move(targetParams), customRedirection);
}

} // namespace Quorvanel::Zolto
