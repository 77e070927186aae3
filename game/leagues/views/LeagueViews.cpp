/*
 * Connects the league screens to the rest of the game. One entry point registers the templates of
 * the popups, the animation and the home page, gives the home screen a builder for its leaderboard
 * page, and fills the slot for the league views of the end-of-match popup. The object put in that
 * slot keeps no state: each call searches the object it is given, so what that object holds is the
 * only record of what was already added.
 */
#include "game/leagues/views/LeagueViews.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Slot.h"
#include "game/home/screen/HomePageContents.h"
#include "game/leagues/views/AllLeaguesPopup.h"
#include "game/leagues/views/ButtonLeagueInformationLayer.h"
#include "game/leagues/views/GlobalLeaderboardView.h"
#include "game/leagues/views/LeaderboardHomePage.h"
#include "game/leagues/views/LeagueLeaderboardView.h"
#include "game/leagues/views/LeagueNewSeasonPopup.h"
#include "game/leagues/views/LeagueRankUpAnimation.h"
#include "game/matchflow/EndGameLeagueViews.h"
#include "game/rewards/ChestInfoPopup.h"

namespace Quorvanel::Zolto {
namespace {

// The end popup's board: compact, loaded at once and held until the crowns step.
class EndGameBoards : public IEndGameLeagueViews {
public:
    void AddButtonLayer(Engine::SceneObject& layer) override {
        if (layer.GetComponentInChildren<ButtonLeagueInformationLayer>(true) == nullptr)
            ButtonLeagueInformationLayer::Create(&layer);
    }
    void AddBoard(Engine::SceneObject& host) override {
        // A repeated call for the same host neither adds a second board nor initializes the first
        // one again.
        if (host.GetComponentInChildren<LeagueLeaderboardView>(true) == nullptr)
            LeagueLeaderboardView::Create(&host, true)->Initialize(-1);
    }
    void AddGlobalBoard(Engine::SceneObject& host) override {
        if (host.GetComponentInChildren<GlobalLeaderboardView>(true) != nullptr)
            return;
        // The board is created first and then asked whether it can be initialized; on a no it
        // stays in the host as created.
        if (auto* board = GlobalLeaderboardView::Create(&host); board->CanBeInitialized())
            board->Initilialize();
    }
    void ReleaseMovement(Engine::SceneObject& host, float seconds) override {
        // A host without a board is left alone, so the caller need not know whether one was added.
        if (auto* board = host.GetComponentInChildren<LeagueLeaderboardView>(true))
            board->SetWaitForMovement(seconds);
    }
};

} // namespace

void LeagueViews::RegisterAll() {
    ChestInfoPopup::RegisterTemplate();
    AllLeaguesPopup::RegisterTemplate();
    LeagueNewSeasonPopup::RegisterTemplate();
    LeagueRankUpAnimation::RegisterTemplate();
    LeaderboardHomePage::RegisterTemplate();
    HomePageContents::Install(BaseHomeScreen::Page::Leaderboard, &LeaderboardHomePage::Build);
    Common::Slot<IEndGameLeagueViews>::Fill(std::make_shared<EndGameBoards>());
}

} // namespace Quorvanel::Zolto
