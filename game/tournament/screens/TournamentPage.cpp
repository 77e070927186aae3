#include "game/tournament/screens/TournamentPage.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/screens/BaseTournamentView.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesContent.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentTreeView.h"

namespace Quorvanel::Zolto {

namespace {

constexpr double SETTLE_SECONDS = 0.5;

} // namespace

TournamentPage::TournamentVersion TournamentPage::ChooseVersion() {
    if (TournamentTrophiesManager::Enabled()) {
        if (Engine::Resources::HasTemplate(TournamentRoadAndTrophiesContent::TEMPLATE_PATH))
            return TournamentVersion::RoadAndTrophies;
        Common::Log::Info(
            "The road-and-trophies content is not available: the tournament page shows the road");
        return TournamentVersion::Road;
    }
    return TournamentManager::RoadMode() ? TournamentVersion::Road : TournamentVersion::Tree;
}

void TournamentPage::Start() { tournamentVersion_ = ChooseVersion(); }

void TournamentPage::OnPageSelect() {
    isSelected_ = true;
    if (auto* view = tournamentView_.Get())
        view->OnPageSelect();
    if (auto* view = roadAndTrophiesView_.Get())
        view->OnPageSelect();
    BaseAsyncHomeScreenPage::OnPageSelect();
}

void TournamentPage::OnPageUnselect() {
    isSelected_ = false;
    if (auto* view = tournamentView_.Get())
        view->OnPageUnselect();
    if (auto* view = roadAndTrophiesView_.Get())
        view->OnPageUnselect();
    BaseAsyncHomeScreenPage::OnPageUnselect();
}

void TournamentPage::ScrollToCurrentMatchup() { scrollToCurrentMatchup_ = true; }

void TournamentPage::OnPageSelectTransitionEndAsync() { LoadAndForward().Forget(); }

void TournamentPage::ForwardScrollRequest() {
    if (!scrollToCurrentMatchup_)
        return;
    scrollToCurrentMatchup_ = false;
    if (auto* content = roadAndTrophiesView_.Get())
        content->ScrollToCurrentMatchup();
    else if (auto* road = dynamic_cast<TournamentRoadView*>(tournamentView_.Get()))
        road->ScrollToCurrentMatchup();
}

Engine::Task<void> TournamentPage::LoadRoadAndTrophies() {
    Engine::WeakRef<TournamentPage> self(this);
    auto load = LoadContentAsync<TournamentRoadAndTrophiesContent>(
        TournamentRoadAndTrophiesContent::TEMPLATE_PATH,
        std::make_shared<Engine::TaskCompletionSource<TournamentRoadAndTrophiesContent*>>(), true);
    if (!load) {
        Common::Log::Warning(std::string("Failed to load ") +
                             TournamentRoadAndTrophiesContent::TEMPLATE_PATH);
        co_return;
    }
    TournamentRoadAndTrophiesContent* content = co_await *load;
    if (self.Get() == nullptr || content == nullptr)
        co_return;
    roadAndTrophiesView_ = Engine::WeakRef<TournamentRoadAndTrophiesContent>(content);
    content->Initialize();
    if (isSelected_)
        content->OnPageSelect();
    ForwardScrollRequest();
    co_await Engine::Delay(SETTLE_SECONDS, Common::AliveTokenProvider::Get(this));
}

Engine::Task<void> TournamentPage::LoadTournamentView() {
    Engine::WeakRef<TournamentPage> self(this);
    const char* path = tournamentVersion_ == TournamentVersion::Tree ? TournamentTreeView::TEMPLATE_PATH
                                                                     : TournamentRoadView::TEMPLATE_PATH;
    auto load = LoadContentAsync<BaseTournamentView>(
        path, std::make_shared<Engine::TaskCompletionSource<BaseTournamentView*>>(), true);
    if (!load) {
        Common::Log::Warning(std::string("Failed to load ") + path);
        co_return;
    }
    BaseTournamentView* view = co_await *load;
    if (self.Get() == nullptr || view == nullptr)
        co_return;
    tournamentView_ = Engine::WeakRef<BaseTournamentView>(view);
    view->Initialize();
    if (isSelected_)
        view->OnPageSelect();
    // the bracket shows every round at once: it has nothing to scroll to
    ForwardScrollRequest();
    scrollToCurrentMatchup_ = false;
    co_await Engine::Delay(SETTLE_SECONDS, Common::AliveTokenProvider::Get(this));
}

Engine::Task<void> TournamentPage::LoadAndForward() {
    Engine::WeakRef<TournamentPage> self(this);
    switch (tournamentVersion_) {
        case TournamentVersion::RoadAndTrophies:
            if (roadAndTrophiesView_.Get() == nullptr)
                co_await LoadRoadAndTrophies();
            break;
        case TournamentVersion::Road:
        case TournamentVersion::Tree:
            if (tournamentView_.Get() == nullptr)
                co_await LoadTournamentView();
            break;
        default:
            throw Engine::ArgumentOutOfRangeException("tournamentVersion");
    }
    if (self.Get() == nullptr || !isSelected_)
        co_return;
    if (auto* view = tournamentView_.Get())
        view->OnPageSelectTransitionEndAsync();
    if (auto* view = roadAndTrophiesView_.Get())
        view->OnPageSelectTransitionEndAsync();
}

} // namespace Quorvanel::Zolto
