/*
 * Shows a loading text, then swaps in the league and global boards and decides when the league
 * board may play its ranking movement. RegisterTemplate has to run before an arrival can load the
 * boards from CONTENT_TEMPLATE. Arrive runs as a detached task: it reuses the stored boards or
 * loads them, waits for a freshly loaded league board, then releases the movement. OnPageUnselect
 * clears the flag that Arrive checks last, so an arrival does not release the movement after the
 * player has left.
 */
#include "game/leagues/views/LeaderboardHomePage.h"

#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "game/leagues/views/LeagueAndGlobalLeaderboardView.h"
#include "game/leagues/views/LeagueLeaderboardView.h"
#include "game/leagues/views/LeagueViewKit.h"

#include <exception>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

// The league board starts held: its movement waits for the page to release it.
constexpr float HELD_MOVEMENT = -1;

} // namespace

BaseAsyncHomeScreenPage* LeaderboardHomePage::Build(Engine::SceneObject* page) {
    auto* component = page->AddComponent<LeaderboardHomePage>();
    Engine::SceneObject* loading = Engine::UIFactory::CreateStretched("Loading", page);
    LeagueViewKit::AddLabel(loading, "Text", "Loading...", 56, LeagueViewKit::Soft(), {0.5f, 0.5f}, {0, 0},
                            {800, 120}, true);
    component->homePageLoadingIndicatorGo = Engine::WeakRef<Engine::SceneObject>(loading);
    return component;
}

void LeaderboardHomePage::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(CONTENT_TEMPLATE, [](Engine::SceneObject* parent) {
        LeagueAndGlobalLeaderboardView* boards =
            LeagueAndGlobalLeaderboardView::Create(parent, HELD_MOVEMENT);
        // A positive lower offset and a negative upper one both move the edge inwards, so the
        // boards end 10 units short of their anchors at the top and bottom.
        auto* rect = boards->Owner().GetComponent<Engine::RectTransform>();
        rect->SetOffsetMin({0, 10});
        rect->SetOffsetMax({0, -10});
        return &boards->Owner();
    });
}

void LeaderboardHomePage::OnPageSelectTransitionEndAsync() { Arrive().Forget(); }

// Clearing the flag does not stop a running Arrive. The boards still load and are stored, and only
// the final release is skipped.
void LeaderboardHomePage::OnPageUnselect() {
    showShowLeaguesMovement_ = false;
    BaseAsyncHomeScreenPage::OnPageUnselect();
}

Engine::Task<void> LeaderboardHomePage::Arrive() {
    // The page can be destroyed while this coroutine is suspended, so the weak reference and the
    // token are taken before the first wait. After it, the page is reached only through self.
    Engine::WeakRef<LeaderboardHomePage> self(this);
    const Engine::CancellationToken alive = AliveToken();
    showShowLeaguesMovement_ = true;
    if (LeagueAndGlobalLeaderboardView* boards = Boards()) {
        // a league board that failed loads again at each arrival
        if (LeagueLeaderboardView* league = boards->LeagueBoard();
            league != nullptr && league->Owner().ActiveSelf() && league->CanBeInitialized())
            league->Initialize(HELD_MOVEMENT);
    } else {
        auto tcs = std::make_shared<Engine::TaskCompletionSource<LeagueAndGlobalLeaderboardView*>>();
        auto load = LoadContentAsync<LeagueAndGlobalLeaderboardView>(CONTENT_TEMPLATE, tcs, false);
        LeagueAndGlobalLeaderboardView* loaded = nullptr;
        if (!load) {
            Common::Log::Warning("Failed to load LeagueAndGlobalLeaderboardView", this);
        } else {
            try {
                loaded = co_await *load;
            } catch (...) {
                // the page logged the failure and loads again at the next arrival
            }
        }
        LeaderboardHomePage* page = self.Get();
        if (page == nullptr)
            co_return;
        // a second arrival during the load finds the view its first arrival stored
        if (loaded != nullptr && page->Boards() == nullptr) {
            page->leagueAndGlobalLeaderboardView_ = Engine::WeakRef<LeagueAndGlobalLeaderboardView>(loaded);
            page->SwitchToContent(loaded->Owner());
            loaded->Initialize();
        }
        // Checks once per frame until the league board has loaded. It also stops when the page is
        // gone, the token is cancelled or there is no league board, so a failed load does not wait
        // here.
        while (self.Get() != nullptr && !alive.IsCancellationRequested()) {
            LeagueAndGlobalLeaderboardView* boards = self.Get()->Boards();
            LeagueLeaderboardView* league = boards != nullptr ? boards->LeagueBoard() : nullptr;
            if (league == nullptr || league->HasLoaded())
                break;
            co_await Engine::NextFrame(alive);
        }
    }
    LeaderboardHomePage* page = self.Get();
    if (page == nullptr || !page->showShowLeaguesMovement_)
        co_return;
    // Zero replaces the -1 the board was created with.
    if (LeagueAndGlobalLeaderboardView* boards = page->Boards())
        if (LeagueLeaderboardView* league = boards->LeagueBoard())
            league->SetWaitForMovement(0);
}

} // namespace Quorvanel::Zolto
