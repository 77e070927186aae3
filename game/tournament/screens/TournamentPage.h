#pragma once

#include "engine/core/Task.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"

#include <cstdint>

namespace Quorvanel::Zolto {

class BaseTournamentView;

// The home screen's tournament page: it loads its content on the first arrival (the road, the bracket or
// the road with the monthly trophies, fixed when the page starts) and forwards the page hooks to it.
// With the trophies on but the road-and-trophies content not switched on, the page shows the road.
class TournamentPage : public BaseAsyncHomeScreenPage {
public:
    enum class TournamentVersion : std::int32_t { Tree = 0, Road = 1, RoadAndTrophies = 2 };

    // The switch of the road-and-trophies content: the tournament's manifest turns it on and lists its
    // template among those it opens, so a missing template fails the start-up check. Off at start and at
    // the test resets.
    static void SetRoadAndTrophiesEnabled(bool enabled);
    static bool RoadAndTrophiesEnabled();

    TournamentVersion Version() const { return tournamentVersion_; }
    BaseTournamentView* Content() const { return tournamentView_.Get(); }
    // The form the switches ask for: trophies over road mode, the bracket when both are off.
    static TournamentVersion ChooseVersion();

    void Start() override;
    void OnPageSelect() override;
    void OnPageUnselect() override;
    void OnPageSelectTransitionEndAsync() override;
    // Centres the road on the current matchup once the content has loaded.
    void ScrollToCurrentMatchup();

private:
    Engine::Task<void> LoadAndForward();
    Engine::Task<void> LoadTournamentView();
    void ForwardScrollRequest();

    TournamentVersion tournamentVersion_ = TournamentVersion::Road;
    Engine::WeakRef<BaseTournamentView> tournamentView_;
    bool isSelected_ = false;
    bool scrollToCurrentMatchup_ = false;
};

} // namespace Quorvanel::Zolto
