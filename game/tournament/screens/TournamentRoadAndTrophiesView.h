#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/CustomSlider.h"
#include "game/tournament/screens/BaseTournamentView.h"

#include <cstdint>

namespace Quorvanel::Zolto {

class TournamentAllTrophiesInMonthsView;
class TournamentRoadView;
class TournamentTabAnimations;

// The tournament page with the monthly trophies: the road and the months of trophies, one shown at a
// time, switched by a two-position slider (left the road, right the trophies). The page's hooks go to
// the side shown; the player may switch once the tournament is unlocked.
class TournamentRoadAndTrophiesView : public BaseTournamentView {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"TournamentRoadAndTrophiesView"};

    enum class Mode : std::int32_t { None = 0, Tournament = 1, TrophiesInMonths = 2 };

    Engine::WeakRef<Common::CustomSlider> modeSlider;
    Engine::WeakRef<TournamentRoadView> tournamentView;
    Engine::WeakRef<TournamentAllTrophiesInMonthsView> trophiesInMonthsView;
    Engine::WeakRef<TournamentTabAnimations> tournamentTabAnimation;

    static bool TryGetInstance(TournamentRoadAndTrophiesView*& view);

    Mode CurrentMode() const { return currentMode_; }
    bool Focused() const { return focused_; }

    const IReadOnlyTournamentRound* CurrentDisplayedRound() const override;
    void Initialize() override;
    void OnStartButtonFailFeedback() override;
    void TournamentManager_StateUpdated() override {}
    bool UpdateView(bool animateProgress) override;
    void OnPageSelect() override;
    void OnPageUnselect() override;
    void OnPageSelectTransitionEndAsync() override;
    void ScrollToCurrentMatchup();
    // Slides to the trophies (starting the month's animation there when the page is focused).
    TournamentAllTrophiesInMonthsView* DisplayTrophiesInMonths();
    [[nodiscard]] Engine::Task<void> PlayTournamentTabHighlightAnimation();

    void OnDestroy() override;

private:
    void Slider_Clicked(Common::SliderPosition position);
    void Slider_PositionWillChange(Common::SliderPosition position);
    void LeaveCurrentSide();

    static inline Engine::WeakRef<TournamentRoadAndTrophiesView> instance_;

    Mode currentMode_ = Mode::None;
    bool focused_ = false;
    Engine::Subscription clickSubscription_;
    Engine::Subscription positionSubscription_;
};

} // namespace Quorvanel::Zolto
