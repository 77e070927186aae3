#pragma once

#include "engine/core/Task.h"

namespace Quorvanel::Zolto {

// The way to the tournament page of the home screen, for the tournament's own popups, answered by the
// home screen above this library. The default, a game without that home screen, completes at once and
// changes nothing.
class TournamentPageRoute {
public:
    virtual ~TournamentPageRoute() = default;

    // Completes when the tournament page is shown.
    [[nodiscard]] virtual Engine::Task<void> Open();

    static constexpr const char* SLOT_NAME = "TournamentPageRoute";
    static constexpr const char* INSTALLED_BY = "HomeManifest";

    // The installed route; a route replaced while it runs finishes its move.
    static Engine::Task<void> OpenTournamentPage();
};

} // namespace Quorvanel::Zolto
