#include "game/app/HomeScreenRoute.h"

namespace Quorvanel::Zolto {

Engine::Task<void> HomeScreenRoute::GoToHomeScreen() {
    if (!route_)
        co_return;
    const Route route = route_;
    co_await route();
}

} // namespace Quorvanel::Zolto
