#pragma once

#include "engine/core/Task.h"
#include "game/app/HomeScreenTargetParams.h"

#include <functional>

namespace Quorvanel::Zolto {

// The one way back to the first screen of the app. The start-up installs the route; without one the
// task completes at once and nothing changes.
class HomeScreenRoute {
public:
    // customRedirection: the caller opens a target of its own above the home screen.
    using Route = std::function<Engine::Task<void>(HomeScreenTargetParams, bool customRedirection)>;

    static void SetRoute(Route route) { route_ = std::move(route); }
    static Engine::Task<void> GoToHomeScreen(HomeScreenTargetParams targetParams,
                                             bool customRedirection = false);
    // A plain call, not a coroutine: a defaulted record argument of a coroutine is not safe with the
    // compilers the project supports.
    static Engine::Task<void> GoToHomeScreen() { return GoToHomeScreen(HomeScreenTargetParams{}); }

private:
    static inline Route route_;
};

} // namespace Quorvanel::Zolto
