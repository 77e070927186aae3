#pragma once

#include "engine/scene/WeakRef.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

namespace Quorvanel::Zolto {

class LeagueAndGlobalLeaderboardView;

// The home screen's leaderboard page: the league and global boards behind their switch. The
// league board loads at the first arrival, and again at each arrival until it has loaded.
class LeaderboardHomePage : public BaseAsyncHomeScreenPage {
public:
    Engine::WeakRef<LeagueAndGlobalLeaderboardView> boards;

    // Builds the page's content under `page` and answers the page component.
    static BaseAsyncHomeScreenPage* Build(Engine::SceneObject* page);

    void OnPageSelectTransitionEndAsync() override;

private:
    bool switchStarted_ = false;
};

} // namespace Quorvanel::Zolto
