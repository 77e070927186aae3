#include "game/tournament/screens/TournamentPage.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/screens/BaseTournamentView.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"
#include "game/tournament/screens/TournamentRoadView.h"

namespace Quorvanel::Zolto {

void TournamentPage::Start() {
    if (TournamentTrophiesManager::Enabled())
        tournamentVersion_ = TournamentVersion::RoadAndTrophies;
    else if (TournamentManager::RoadMode())
        tournamentVersion_ = TournamentVersion::Road;
    else
        tournamentVersion_ = TournamentVersion::Tree;
}

void TournamentPage::OnPageSelect() {
    isSelected_ = true;
    if (auto* view = tournamentView_.Get())
        view->OnPageSelect();
    BaseAsyncHomeScreenPage::OnPageSelect();
}

void TournamentPage::OnPageUnselect() {
    isSelected_ = false;
    if (auto* view = tournamentView_.Get())
        view->OnPageUnselect();
    BaseAsyncHomeScreenPage::OnPageUnselect();
}

void TournamentPage::ScrollToCurrentMatchup() { scrollToCurrentMatchup_ = true; }

void TournamentPage::OnPageSelectTransitionEndAsync() { LoadAndForward().Forget(); }

Engine::Task<void> TournamentPage::LoadAndForward() {
    Engine::WeakRef<TournamentPage> self(this);
    if (tournamentView_.Get() == nullptr) {
        const char* path = nullptr;
        switch (tournamentVersion_) {
            case TournamentVersion::Road:
                path = TournamentRoadView::TEMPLATE_PATH;
                break;
            case TournamentVersion::Tree:
                path = "TournamentTreeView";
                break;
            case TournamentVersion::RoadAndTrophies:
                path = "TournamentRoadAndTrophiesView";
                break;
            default:
                throw Engine::ArgumentOutOfRangeException("tournamentVersion");
        }
        auto load = LoadContentAsync<BaseTournamentView>(
            path, std::make_shared<Engine::TaskCompletionSource<BaseTournamentView*>>(), true);
        if (!load) {
            Common::Log::Warning(std::string("Failed to load ") + path);
        } else {
            BaseTournamentView* view = co_await *load;
            if (self.Get() == nullptr || view == nullptr)
                co_return;
            tournamentView_ = Engine::WeakRef<BaseTournamentView>(view);
            view->Initialize();
            if (isSelected_)
                view->OnPageSelect();
            if (scrollToCurrentMatchup_) {
                scrollToCurrentMatchup_ = false;
                if (auto* road = dynamic_cast<TournamentRoadView*>(view))
                    road->ScrollToCurrentMatchup();
                else if (auto* both = dynamic_cast<TournamentRoadAndTrophiesView*>(view))
                    both->ScrollToCurrentMatchup();
            }
            co_await Engine::Delay(0.5, Common::AliveTokenProvider::Get(this));
        }
    }
    if (self.Get() == nullptr || !isSelected_)
        co_return;
    if (auto* view = tournamentView_.Get())
        view->OnPageSelectTransitionEndAsync();
}

} // namespace Quorvanel::Zolto
