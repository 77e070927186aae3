#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

namespace Quorvanel::Zolto {

class LeagueAndGlobalLeaderboardView;

// The home screen's leaderboard page: the league and global boards behind their switch, loaded from their
// template at the first arrival on the page. The league board's ranking movement holds until the page
// releases it: once the board has loaded while the player is still on the page.
class LeaderboardHomePage : public BaseAsyncHomeScreenPage {
public:
    static inline const Common::TemplateKey CONTENT_TEMPLATE{"LeagueAndGlobalLeaderboardView"};

    // The page before its content: a loading text.
    static BaseAsyncHomeScreenPage* Build(Engine::SceneObject* page);
    // The content's template at CONTENT_TEMPLATE.
    static void RegisterTemplate();

    LeagueAndGlobalLeaderboardView* Boards() const { return leagueAndGlobalLeaderboardView_.Get(); }
    // True from an arrival on the page until the page is left.
    bool ShowsLeaguesMovement() const { return showShowLeaguesMovement_; }

    void OnPageSelectTransitionEndAsync() override;
    void OnPageUnselect() override;

private:
    Engine::Task<void> Arrive();

    Engine::WeakRef<LeagueAndGlobalLeaderboardView> leagueAndGlobalLeaderboardView_;
    bool showShowLeaguesMovement_ = false;
};

} // namespace Quorvanel::Zolto
