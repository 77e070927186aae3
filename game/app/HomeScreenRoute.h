#pragma once

#include "engine/core/Task.h"
#include "game/app/HomeScreenTargetParams.h"

namespace Quorvanel::Zolto {

// The one way back to the first screen of the app, answered by the start-up above this library. The
// default, a game without that start-up, completes at once and changes nothing.
class HomeScreenRoute {
public:
    virtual ~HomeScreenRoute() = default;

    // Completes when the home screen is current with the target shown. customRedirection: the caller
    // opens a target of its own above the home screen.
    [[nodiscard]] virtual Engine::Task<void> Open(HomeScreenTargetParams targetParams,
                                                  bool customRedirection);

    static constexpr const char* SLOT_NAME = "HomeScreenRoute";
    static constexpr const char* INSTALLED_BY = "CoreManifest";

    // The installed route; a route replaced while it runs finishes its move.
    static Engine::Task<void> GoToHomeScreen(HomeScreenTargetParams targetParams,
                                             bool customRedirection = false);
    // A plain call, not a coroutine: a defaulted record argument of a coroutine is not safe with the
    // compilers the project supports.
    static Engine::Task<void> GoToHomeScreen() { return GoToHomeScreen(HomeScreenTargetParams{}); }
};

} // namespace Quorvanel::Zolto
