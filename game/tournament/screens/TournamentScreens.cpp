/*
 * Connects the tournament screens to the home screen and the match flow. Install registers the
 * templates and the builder of the home page's tournament tab, and AddFlowAnswers gives the match
 * flow the functions it calls to open the game screens and the end-of-game popup. Those functions
 * ask UIManager for the template paths that Install registers, so Install belongs before the first
 * of them runs.
 */
#include "game/tournament/screens/TournamentScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/HomePageContents.h"
#include "game/matchflow/MatchFlow.h"
#include "game/tournament/screens/SoloGameScreen.h"
#include "game/tournament/screens/TournamentEndGamePopup.h"
#include "game/tournament/screens/TournamentGameScreen.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tournament/screens/TournamentScreenTemplates.h"
#include "game/tournament/screens/TournamentUiKit.h"

namespace Quorvanel::Zolto {

namespace {

Engine::Task<std::optional<TournamentEndGameResult>> ShowEndGamePopup(GameController& controller,
                                                                      const TournamentRound& round) {
    auto* popup = Common::UIManager::AddPopup<TournamentEndGamePopup>(TournamentEndGamePopup::TEMPLATE_PATH);
    // The popup gets its match and round before it opens. The result is awaited but the closing is
    // not, so the flow goes on as soon as a choice is made, even while the popup is still closing.
    popup->Initialize(controller, round);
    const Engine::Task<TournamentEndGameResult> result = popup->WaitResult();
    popup->OpenAndWaitClose().Forget();
    co_return co_await result;
}

void NoLongerChainingGames() {
    TournamentGameScreen* screen = nullptr;
    // Does nothing when the lookup finds no tournament game screen, so the flow may call it from
    // any screen.
    if (Common::UIManager::TryGetScreen(screen))
        screen->NoLongerChainingGames();
}

Engine::Task<bool> OpenTournamentGameScreen() {
    co_await Common::UIManager::SetScreen<TournamentGameScreen>(TournamentGameScreen::TEMPLATE_PATH);
    // Reached only after the screen change has finished; there is no path that returns false.
    co_return true;
}

Engine::Task<bool> OpenSoloGameScreen() {
    co_await Common::UIManager::SetScreen<SoloGameScreen>(SoloGameScreen::TEMPLATE_PATH);
    co_return true;
}

BaseAsyncHomeScreenPage* BuildTournamentPage(Engine::SceneObject* page) {
    // Built before the page component so that the component can be given it as its loading
    // indicator.
    Engine::SceneObject* loading = TournamentUiKit::Box(page, "Loading", {0, 0}, {800, 120});
    Common::LocalizedText::Localize(TournamentUiKit::Label(loading, "Text", "Loading...", 56,
                                                           TournamentUiKit::Soft(), {0, 0}, {800, 120}, true),
                                    "Common/Loading");
    auto* component = page->AddComponent<TournamentPage>();
    component->homePageLoadingIndicatorGo = Engine::WeakRef<Engine::SceneObject>(loading);
    return component;
}

} // namespace

void TournamentScreens::Install() {
    TournamentScreenTemplates::RegisterAll();
    HomePageContents::Install(BaseHomeScreen::Page::Tournament, &BuildTournamentPage);
}

void TournamentScreens::AddFlowAnswers() {
    // Taken by reference, so the functions are installed in the shared flow and not in a copy.
    MatchFlowAnswers& answers = MatchFlow::Instance().Answers();
    answers.TournamentUnlockPopup().Install("TournamentUnlockPopup", [] { return true; });
    answers.TournamentEndGamePopup().Install("TournamentEndGamePopup", &ShowEndGamePopup);
    answers.NoLongerChainingGames().Install("TournamentChainedGames", &NoLongerChainingGames);
    answers.TournamentGameScreen().Install("TournamentGameScreen", &OpenTournamentGameScreen);
    answers.SoloGameScreen().Install("SoloGameScreen", &OpenSoloGameScreen);
}

} // namespace Quorvanel::Zolto
