#include "game/leagues/views/LeaderboardHomePage.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/leagues/views/LeagueAndGlobalLeaderboardView.h"
#include "game/leagues/views/LeagueLeaderboardView.h"

namespace Quorvanel::Zolto {

BaseAsyncHomeScreenPage* LeaderboardHomePage::Build(Engine::SceneObject* page) {
    auto* component = page->AddComponent<LeaderboardHomePage>();
    auto* frame = Engine::UIFactory::CreateStretched("Frame", page);
    frame->GetComponent<Engine::RectTransform>()->SetOffsetMin({0, 10});
    frame->GetComponent<Engine::RectTransform>()->SetOffsetMax({0, -10});
    component->boards =
        Engine::WeakRef<LeagueAndGlobalLeaderboardView>(LeagueAndGlobalLeaderboardView::Create(frame, 0));
    return component;
}

void LeaderboardHomePage::OnPageSelectTransitionEndAsync() {
    auto* view = boards.Get();
    if (view == nullptr)
        return;
    if (!switchStarted_) {
        switchStarted_ = true;
        view->Initialize();
        return;
    }
    auto* league = view->LeagueBoard();
    if (league != nullptr && league->Owner().ActiveSelf() && league->CanBeInitialized())
        league->Initialize(0);
}

} // namespace Quorvanel::Zolto
