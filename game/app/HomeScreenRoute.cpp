#include "game/app/HomeScreenRoute.h"

namespace Quorvanel::Zolto {

Engine::Task<void> HomeScreenRoute::GoToHomeScreen(HomeScreenTargetParams targetParams,
                                                   bool customRedirection) {
    if (!route_)
        co_return;
    const Route route = route_;
    co_await route(std::move(targetParams), customRedirection);
}

} // namespace Quorvanel::Zolto
