/*
 * Supplies the default route, which is complete at once, and forwards page requests to the route
 * the slot holds at the time of the call.
 */
#include "game/tournament/TournamentPageRoute.h"

#include "framework/tools/Slot.h"

#include <memory>

namespace Quorvanel::Zolto {

Engine::Task<void> TournamentPageRoute::Open() { return Engine::Task<void>::CompletedTask(); }

Engine::Task<void> TournamentPageRoute::OpenTournamentPage() {
    // The local shared_ptr lives in the coroutine frame and keeps the route alive across the
    // await, even if the slot is given another one.
    const std::shared_ptr<TournamentPageRoute> route = Common::Slot<TournamentPageRoute>::Shared();
    co_await route->Open();
}

} // namespace Quorvanel::Zolto
