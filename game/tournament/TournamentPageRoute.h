#pragma once

#include "engine/core/Task.h"

#include <functional>

namespace Quorvanel::Zolto {

// The way to the tournament page of the home screen, for the tournament's own popups. The home screen
// installs it; without one the task completes at once and nothing changes.
class TournamentPageRoute {
public:
    using Route = std::function<Engine::Task<void>()>;

    static void SetRoute(Route route) { route_ = std::move(route); }
    static bool HasRoute() { return static_cast<bool>(route_); }
    static Engine::Task<void> OpenTournamentPage();

private:
    static inline Route route_;
};

} // namespace Quorvanel::Zolto
