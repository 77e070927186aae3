#pragma once

#include "engine/scene/WeakRef.h"
#include "framework/progression/ProgressBar.h"
#include "game/leagues/LeagueRemoteSetting.h"
#include "game/leagues/views/LeaderboardUserView.h"

namespace Quorvanel::Zolto {

// The league board's row: the base row, and the crowns against the next league's threshold in a
// progress bar. A hidden row keeps its place but shows nothing (the board's animations).
class LeagueLeaderboardUserView : public LeaderboardUserView {
public:
    Engine::WeakRef<Engine::SceneObject> globalContainer;
    Engine::WeakRef<Engine::SceneObject> containerWhenNoNextLeague;
    Engine::WeakRef<Engine::SceneObject> containerWhenNextLeague;
    Engine::WeakRef<Common::ProgressBar> progressBar;
    Engine::WeakRef<Engine::Text> scoreProgressText;
    Engine::WeakRef<Engine::SceneObject> fxContainer;
    int crownsForNextLeague = 0;

    void UpdateView() override;
    void SetLeague(const LeagueRemoteSetting& league);
    static constexpr int CONFETTI_BURST = 60;

    // Bursts the confetti of the row.
    void PlayConfetti();
    int ConfettiPlays() const { return confettiPlays_; }

    void Wire(Engine::SceneObject& row) override;

private:
    int confettiPlays_ = 0;
};

} // namespace Quorvanel::Zolto
