/*
 * Connects a match to the features around it. Install creates one flow and puts it both in the
 * meta-game slot and behind Instance(), so features add their steps to the same object the match
 * calls. Each moment before the first turn wraps the controller in a new MatchStart and awaits its
 * own step list; MatchEnded passes the controller and the answers on to EndOfMatchSequence. The
 * league questions and popups are handed straight to their own classes.
 */
#include "game/matchflow/MatchFlow.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "framework/ui/UIManager.h"
#include "game/debug/DebugButton.h"
#include "game/home/PausePopup.h"
#include "game/leagues/DoubleCrownsPeriodEnabledPopup.h"
#include "game/leagues/DoubleCrownsPeriodExpiredPopup.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenTemplate.h"
#include "game/matchengine/GameScreenWidgets.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/matchflow/EndGamePopup.h"
#include "game/matchflow/EndOfMatchSequence.h"
#include "game/matchflow/UsersCatalogueCosmetics.h"
#include "game/rewards/CongratsLevelPopup.h"
#include "game/rewards/LevelUpPopup.h"

namespace Quorvanel::Zolto {

namespace {

// Built on first use, so it does not depend on the order in which statics are initialised. Empty
// until Install() runs.
std::shared_ptr<MatchFlow>& Installed() {
    static std::shared_ptr<MatchFlow> flow;
    return flow;
}

// After this Instance() throws until Install() runs again.
void ResetInstalled() { Installed().reset(); }

} // namespace

void MatchFlow::Install() {
    // A static local, so the reset is registered once however often Install() runs.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetInstalled);
    // A second Install() starts with empty lists: steps and answers added to the earlier flow are
    // not carried over, so features must add theirs again.
    auto flow = std::make_shared<MatchFlow>();
    Installed() = flow;
    Common::Slot<MatchMetaGame>::Fill(flow);
    Common::Slot<MatchCosmetics>::Fill(std::make_shared<UsersCatalogueCosmetics>());
    AddTestersButton();
    RegisterTemplates();
}

MatchFlow& MatchFlow::Instance() {
    if (!Installed())
        throw Engine::InvalidOperationException(
            "The match flow is not installed. Action: call MatchFlow::Install() at start-up");
    return *Installed();
}

void MatchFlow::AddTestersButton() {
    GameScreenWidgets::Install(
        TESTERS_BUTTON_WIDGET,
        [](Engine::SceneObject* bar) { GameScreenTemplate::PlaceInTopBarSlot(DebugButton::Build(bar)); },
        {.parentPath = GameScreenTemplate::TOP_BAR_PATH, .screens = GameScreenWidgets::Screens::EveryMatch});
}

void MatchFlow::RegisterTemplates() {
    PausePopup::RegisterTemplate();
    DoubleCrownsPeriodEnabledPopup::RegisterTemplate();
    DoubleCrownsPeriodExpiredPopup::RegisterTemplate();
    EndGamePopup::RegisterTemplates();
    LevelUpPopup::RegisterTemplate();
    CongratsLevelPopup::RegisterTemplate();
}

bool MatchFlow::LeaguesEnabled() { return LeaguesManager::Enabled(); }

std::string MatchFlow::CurrentLeagueID() { return LeaguesManager::CurrentLeague().id; }

bool MatchFlow::DoubleCrownsApply(std::chrono::system_clock::time_point startTime) {
    return DoubleCrownsPeriodManager::ShouldApplyDoubleCrownsBonus(startTime);
}

// The opponent stays null in this moment, so a step that needs one belongs in the opponent choice.
Engine::Task<void> MatchFlow::BeforeNewMatch(GameController& controller) {
    MatchStart start(controller);
    co_await beforeSetUp_.RunAll(start);
}

Engine::Task<void> MatchFlow::ChooseOpponent(GameController& controller, User& opponentUser) {
    MatchStart start(controller);
    // Steps write the chosen opponent through this pointer, so the caller's user must live until
    // the task ends.
    start.opponentUser = &opponentUser;
    co_await opponentChoice_.RunAll(start);
}

Engine::Task<std::string> MatchFlow::AfterSidesStarted(GameController& controller) {
    MatchStart start(controller);
    co_await afterSidesStarted_.RunAll(start);
    // With no step that sets it, this is still NO_XP_BONUS. If the match's screen goes away
    // midway, the remaining steps are skipped and the value reached so far is returned.
    co_return start.xpBonus;
}

void MatchFlow::MatchEnded(GameController& controller) { EndOfMatchSequence::Start(controller, answers_); }

Engine::Task<void> MatchFlow::OpenPauseMenu() {
    auto* popup = Common::UIManager::AddPopup<PausePopup>(PausePopup::TEMPLATE_PATH);
    co_await popup->OpenAndWaitClose();
}

Engine::Task<void> MatchFlow::ShowLevelUpPopup(int level) {
    co_await LevelUpPopup::Show(level, LevelUpOpeningContext::EndGame);
}

} // namespace Quorvanel::Zolto
