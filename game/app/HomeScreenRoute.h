#pragma once

#include "engine/core/Task.h"

#include <functional>

namespace Quorvanel::Zolto {

// The one way back to the first screen of the app. The start-up installs the route; without one the
// task completes at once and nothing changes.
class HomeScreenRoute {
public:
    using Route = std::function<Engine::Task<void>()>;

    static void SetRoute(Route route) { route_ = std::move(route); }
    static Engine::Task<void> GoToHomeScreen();

private:
    static inline Route route_;
};

} // namespace Quorvanel::Zolto
