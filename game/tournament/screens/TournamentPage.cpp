/*
 * Chooses one of three tournament contents at start, loads it when a selection transition ends and
 * relays the page's events to it. Events can come before the content exists, so the selection and
 * a wish to scroll are kept in flags that the load reads once the view is there. The loading
 * coroutines can outlast the page, so they hold a weak reference and test it after waiting, before
 * touching any member.
 */
#include "game/tournament/screens/TournamentPage.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/FeatureSwitch.h"
#include "framework/tools/Log.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/screens/BaseTournamentView.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentTreeView.h"

namespace Quorvanel::Zolto {

namespace {

constexpr double SETTLE_SECONDS = 0.5;

const Common::TemplateKey& TemplatePath(TournamentPage::TournamentVersion version) {
    switch (version) {
        case TournamentPage::TournamentVersion::Tree:
            return TournamentTreeView::TEMPLATE_PATH;
        case TournamentPage::TournamentVersion::Road:
            return TournamentRoadView::TEMPLATE_PATH;
        case TournamentPage::TournamentVersion::RoadAndTrophies:
            return TournamentRoadAndTrophiesView::TEMPLATE_PATH;
    }
    throw Engine::ArgumentOutOfRangeException("tournamentVersion");
}

using RoadAndTrophies = Common::FeatureSwitch<struct RoadAndTrophiesTag>;

} // namespace

void TournamentPage::SetRoadAndTrophiesEnabled(bool enabled) { RoadAndTrophies::Set(enabled); }

bool TournamentPage::RoadAndTrophiesEnabled() { return RoadAndTrophies::IsOn(); }

TournamentPage::TournamentVersion TournamentPage::ChooseVersion() {
    if (TournamentTrophiesManager::Enabled()) {
        if (RoadAndTrophiesEnabled())
            return TournamentVersion::RoadAndTrophies;
        Common::Log::Info(
            "The road-and-trophies content is switched off: the tournament page shows the road");
        return TournamentVersion::Road;
    }
    return TournamentManager::RoadMode() ? TournamentVersion::Road : TournamentVersion::Tree;
}

// LoadTournamentView takes its template from this field, so a switch changed after this point does
// not alter the page.
void TournamentPage::Start() { tournamentVersion_ = ChooseVersion(); }

void TournamentPage::OnPageSelect() {
    // Set even when there is no content yet: LoadTournamentView reads it to give a late view the
    // selection it missed.
    isSelected_ = true;
    if (auto* view = tournamentView_.Get())
        view->OnPageSelect();
    BaseAsyncHomeScreenPage::OnPageSelect();
}

void TournamentPage::OnPageUnselect() {
    // Also keeps LoadAndForward from announcing the end of a transition when the player left
    // during the load.
    isSelected_ = false;
    if (auto* view = tournamentView_.Get())
        view->OnPageUnselect();
    BaseAsyncHomeScreenPage::OnPageUnselect();
}

void TournamentPage::ScrollToCurrentMatchup() { scrollToCurrentMatchup_ = true; }

void TournamentPage::OnPageSelectTransitionEndAsync() { LoadAndForward().Forget(); }

void TournamentPage::ForwardScrollRequest() {
    if (!scrollToCurrentMatchup_)
        return;
    // Cleared before forwarding, so one request scrolls once.
    scrollToCurrentMatchup_ = false;
    if (auto* road = dynamic_cast<TournamentRoadView*>(tournamentView_.Get()))
        road->ScrollToCurrentMatchup();
    else if (auto* both = dynamic_cast<TournamentRoadAndTrophiesView*>(tournamentView_.Get()))
        both->ScrollToCurrentMatchup();
}

Engine::Task<void> TournamentPage::LoadTournamentView() {
    Engine::WeakRef<TournamentPage> self(this);
    const std::string path = TemplatePath(tournamentVersion_);
    auto load = LoadContentAsync<BaseTournamentView>(
        path, std::make_shared<Engine::TaskCompletionSource<BaseTournamentView*>>(), true);
    // tournamentView_ stays empty on a failed load, so the next transition end tries again.
    if (!load) {
        Common::Log::Warning("Failed to load " + path);
        co_return;
    }
    BaseTournamentView* view = co_await *load;
    // The page may have been destroyed during the wait; the members below must not be touched
    // then.
    if (self.Get() == nullptr || view == nullptr)
        co_return;
    tournamentView_ = Engine::WeakRef<BaseTournamentView>(view);
    // Initialize comes before any page event reaches the view.
    view->Initialize();
    if (isSelected_)
        view->OnPageSelect();
    // the bracket shows every round at once: it has nothing to scroll to
    ForwardScrollRequest();
    scrollToCurrentMatchup_ = false;
    // Holds back LoadAndForward, so a freshly loaded view hears of the transition's end half a
    // second after it was set up, while one already loaded hears at once.
    co_await Engine::Delay(SETTLE_SECONDS, Common::AliveTokenProvider::Get(this));
}

Engine::Task<void> TournamentPage::LoadAndForward() {
    Engine::WeakRef<TournamentPage> self(this);
    if (tournamentView_.Get() == nullptr)
        co_await LoadTournamentView();
    // The order matters: isSelected_ can be read only once the page is known to exist.
    if (self.Get() == nullptr || !isSelected_)
        co_return;
    if (auto* view = tournamentView_.Get())
        view->OnPageSelectTransitionEndAsync();
}

} // namespace Quorvanel::Zolto
