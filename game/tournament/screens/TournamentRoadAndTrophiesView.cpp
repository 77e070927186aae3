/*
 * Shows one of two sides, the road or the months of trophies, and passes the page's hooks to the
 * side shown. Slider_PositionWillChange is the one place that switches: it leaves the old side,
 * changes currentMode_, swaps the active objects and initializes the new side. Clicks and
 * DisplayTrophiesInMonths only ask the slider to move. focused_ tells the switch whether the new
 * side must also receive the page's selection hooks.
 */
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentAllTrophiesInMonthsView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentTabAnimations.h"

namespace Quorvanel::Zolto {

// Always writes the argument, null when it returns false. The instance is registered by
// Initialize, so a view that has not been initialized is not found.
bool TournamentRoadAndTrophiesView::TryGetInstance(TournamentRoadAndTrophiesView*& view) {
    view = instance_.Get();
    return view != nullptr;
}

const IReadOnlyTournamentRound* TournamentRoadAndTrophiesView::CurrentDisplayedRound() const {
    auto* road = tournamentView.Get();
    return road != nullptr ? road->CurrentDisplayedRound() : nullptr;
}

// May be called again: the Connected() test keeps the handlers from being subscribed twice. They
// are attached before the slider is sent left, so that they are in place for that first move;
// currentMode_ is None until the position handler runs.
void TournamentRoadAndTrophiesView::Initialize() {
    instance_ = Engine::WeakRef<TournamentRoadAndTrophiesView>(this);
    auto* slider = modeSlider.Get();
    if (slider != nullptr && !clickSubscription_.Connected()) {
        clickSubscription_ = slider->Clicked().Subscribe(
            [this](Common::SliderPosition position) { Slider_Clicked(position); });
        positionSubscription_ = slider->PositionWillChange().Subscribe(
            [this](Common::SliderPosition position) { Slider_PositionWillChange(position); });
    }
    if (auto* road = tournamentView.Get())
        road->SetTitlesVisible(false);
    if (slider != nullptr)
        slider->MoveTo(Common::SliderPosition::Left, false);
}

void TournamentRoadAndTrophiesView::OnStartButtonFailFeedback() {
    if (auto* road = tournamentView.Get())
        road->OnStartButtonFailFeedback();
}

// Goes to the road whichever side is shown, and gives false without one.
bool TournamentRoadAndTrophiesView::UpdateView(bool animateProgress) {
    auto* road = tournamentView.Get();
    return road != nullptr && road->UpdateView(animateProgress);
}

// Any mode other than TrophiesInMonths goes to the road, None included.
void TournamentRoadAndTrophiesView::OnPageSelect() {
    IsFocused = true;
    if (currentMode_ == Mode::TrophiesInMonths) {
        if (auto* months = trophiesInMonthsView.Get())
            months->OnPageSelect();
    } else if (auto* road = tournamentView.Get()) {
        road->OnPageSelect();
    }
}

void TournamentRoadAndTrophiesView::OnPageSelectTransitionEndAsync() {
    // Set here and not in OnPageSelect: from the end of the transition on, a switch of side passes
    // both selection hooks to the side it opens.
    focused_ = true;
    if (currentMode_ == Mode::TrophiesInMonths) {
        if (auto* months = trophiesInMonthsView.Get())
            months->OnPageSelectTransitionEndAsync();
    } else if (auto* road = tournamentView.Get()) {
        road->OnPageSelectTransitionEndAsync();
    }
}

void TournamentRoadAndTrophiesView::OnPageUnselect() {
    focused_ = false;
    IsFocused = false;
    if (auto* tab = tournamentTabAnimation.Get(); tab != nullptr && tab->Owner().ActiveInHierarchy())
        tab->ResetState();
    LeaveCurrentSide();
}

void TournamentRoadAndTrophiesView::ScrollToCurrentMatchup() {
    if (auto* road = tournamentView.Get())
        road->ScrollToCurrentMatchup();
}

// Moves the slider directly, so the unlock check and the tracking in Slider_Clicked do not apply.
// The result is null when there is no trophies view.
TournamentAllTrophiesInMonthsView* TournamentRoadAndTrophiesView::DisplayTrophiesInMonths() {
    if (auto* slider = modeSlider.Get())
        slider->MoveTo(Common::SliderPosition::Right, true);
    return trophiesInMonthsView.Get();
}

// Completes without waiting when there is no tab animation.
Engine::Task<void> TournamentRoadAndTrophiesView::PlayTournamentTabHighlightAnimation() {
    if (auto* tab = tournamentTabAnimation.Get())
        co_await tab->PlayHighlightAnimation();
}

// While the tournament is locked a click is neither tracked nor followed by a move. A click to the
// left is tracked as "tourn_page_slider_to_tournament".
void TournamentRoadAndTrophiesView::Slider_Clicked(Common::SliderPosition position) {
    if (!TournamentManager::IsUnlocked())
        return;
    Common::AnalyticsManager::TrackUIInteraction(
        std::string("tourn_page_slider_to_") +
        (position == Common::SliderPosition::Left ? "tournament" : "trophiesinmonths"));
    if (auto* slider = modeSlider.Get())
        slider->MoveTo(position, true);
}

// In mode None no side has been opened yet, so nobody is told.
void TournamentRoadAndTrophiesView::LeaveCurrentSide() {
    if (currentMode_ == Mode::TrophiesInMonths) {
        if (auto* months = trophiesInMonthsView.Get())
            months->OnPageUnselect();
    } else if (currentMode_ == Mode::Tournament) {
        if (auto* road = tournamentView.Get())
            road->OnPageUnselect();
    }
}

void TournamentRoadAndTrophiesView::Slider_PositionWillChange(Common::SliderPosition position) {
    // Has to run before currentMode_ changes, since that field decides which side gets
    // OnPageUnselect. Going from road to trophies, the road is told first, then hidden.
    LeaveCurrentSide();
    auto* road = tournamentView.Get();
    auto* months = trophiesInMonthsView.Get();
    if (position == Common::SliderPosition::Right) {
        currentMode_ = Mode::TrophiesInMonths;
        if (road != nullptr)
            road->Owner().SetActive(false);
        if (months != nullptr)
            months->Owner().SetActive(true);
        if (auto* tab = tournamentTabAnimation.Get())
            tab->ResetState();
        if (months == nullptr)
            return;
        // Runs on every arrival at this side, after its object is active, so the side's Initialize
        // must bear repeated calls; the same holds for the road below.
        months->Initialize();
        if (focused_) {
            months->OnPageSelect();
            months->OnPageSelectTransitionEndAsync();
        }
        return;
    }
    currentMode_ = Mode::Tournament;
    if (road != nullptr)
        road->Owner().SetActive(true);
    if (months != nullptr)
        months->Owner().SetActive(false);
    if (road == nullptr)
        return;
    road->Initialize();
    // Out of focus the road is only prepared; its selection hooks then come from the page's own.
    if (focused_) {
        road->OnPageSelect();
        road->OnPageSelectTransitionEndAsync();
    }
}

// The handlers capture this, so both subscriptions are released here. The static instance is
// cleared only if it still points to this view: if a second view has run Initialize since, its
// registration must survive the first one's destruction.
void TournamentRoadAndTrophiesView::OnDestroy() {
    clickSubscription_ = {};
    positionSubscription_ = {};
    if (instance_.Get() == this)
        instance_ = {};
}

} // namespace Quorvanel::Zolto
