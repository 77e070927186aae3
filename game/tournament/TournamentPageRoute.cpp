#include "game/tournament/TournamentPageRoute.h"

namespace Quorvanel::Zolto {

Engine::Task<void> TournamentPageRoute::OpenTournamentPage() {
    if (!route_)
        return Engine::Task<void>::CompletedTask();
    return route_();
}

} // namespace Quorvanel::Zolto
