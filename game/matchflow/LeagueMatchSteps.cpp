/*
 * Prepares a league match: one step may announce a double-crowns period, the other decides what
 * plays the opponent's side. ChooseLeagueOpponent sets the match's difficulty first, then either
 * passes a recorded game to ReplayRecordedGame or gives the opponent a dice roller and a bot. The
 * analytics setting "botBehavior" tells the two apart, as "realgame" or "ai".
 */
#include "game/matchflow/LeagueMatchSteps.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/RuntimeTypeName.h"
#include "framework/ui/UIManager.h"
#include "game/app/GameState.h"
#include "game/bots/BotDifficulty.h"
#include "game/collection/UsersLoader.h"
#include "game/leagues/DoubleCrownsPeriodEnabledPopup.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"

#include <fmt/format.h>

#include <optional>

namespace Quorvanel::Zolto {

namespace {

std::string DiceSourceName(const std::shared_ptr<DiceRollSO>& source) {
    return source ? Common::RuntimeTypeNameOf(*source) : "none";
}

} // namespace

Engine::Task<void> LeagueMatchSteps::AnnounceDoubleCrownsPeriod(MatchStart& start) {
    if (!start.controller->IsLeagues())
        co_return;
    // A failure to start the period is logged and counts as not started, so the match goes on
    // without the popup.
    bool started = false;
    try {
        started = DoubleCrownsPeriodManager::TryStartDoubleCrownsPeriod();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    if (!started)
        co_return;
    Common::Log::Info("Double crowns period started.");
    auto* popup = Common::UIManager::AddPopup<DoubleCrownsPeriodEnabledPopup>(
        DoubleCrownsPeriodEnabledPopup::TEMPLATE_PATH);
    co_await popup->Initialize()->OpenAndWaitClose();
}

Engine::Task<void> LeagueMatchSteps::ChooseLeagueOpponent(MatchStart& start) {
    GameController& controller = *start.controller;
    // The user is set only by MatchFlow::ChooseOpponent; in the other moments it is null and this
    // step does nothing.
    if (!controller.IsLeagues() || start.opponentUser == nullptr)
        co_return;
    User& opponentUser = *start.opponentUser;
    PlayerController& opponent = *controller.opponent;
    // A league whose opponents replay recorded games keeps NoAI (-1) even with no recorded game left:
    // the match then plays the easy bot (GetDifficultySO) and -1 stays its difficulty in the save and
    // the analytics. The leagues manager's own answer for that case (Normal) is not taken.
    const bool replaysRecordedGames =
        LeaguesManager::CurrentLeague().opponentDifficulty == BotDifficulty::NoAI;
    // Must come before both paths below, since GetDifficultySO is asked for the bot in each of
    // them.
    controller.SetDifficulty(replaysRecordedGames
                                 ? static_cast<int>(BotDifficulty::NoAI)
                                 : static_cast<int>(LeaguesManager::GetOpponentDifficulty()));
    std::optional<GameState> recentGame;
    // The difficulty is tested first, so a league that plays a bot takes no recorded game. At -1
    // with no game to take, control falls through to the bot below.
    if (controller.Difficulty() == static_cast<int>(BotDifficulty::NoAI) &&
        LeaguesManager::TryPopRecentGame(recentGame) && recentGame) {
        ReplayRecordedGame(controller, *recentGame, opponentUser);
        co_return;
    }
    // Without an asset the opponent keeps the dice roller and bot it already had, and the
    // analytics still say "ai".
    if (const auto asset = controller.GetDifficultySO()) {
        opponent.SetDiceRoller(asset->BotDiceRoll());
        opponent.SetBot(asset->Bot());
        Common::Log::Info("League: Setting opponent dice roller as " + DiceSourceName(asset->BotDiceRoll()) +
                          " and AI as " +
                          (asset->Bot() ? Common::RuntimeTypeNameOf(*asset->Bot()) : std::string("none")) +
                          " from difficulty: " + fmt::format("Difficulty {0}", controller.Difficulty()));
    }
    Common::AnalyticsManager::SetGameSettingValue("botBehavior", "ai");
}

// The recorded game's player 1 takes the opponent's side here. The user is written through the
// reference, so the caller of ChooseOpponent sees the change.
void LeagueMatchSteps::ReplayRecordedGame(GameController& controller, const GameState& recentGame,
                                          User& opponentUser) {
    // a recorded game that ends early is finished by the bot of the match's difficulty
    controller.opponent->SetScenario(recentGame.Player1AsGameScenario(true), controller.GetDifficultySO());
    const std::string recordedName = recentGame.player1.user.displayName.value_or("");
    // The whole recorded user is copied, then only the display name is replaced. Its seed comes
    // from the id, so the same id gives the same seed; a missing or empty id gives seed 0.
    opponentUser = recentGame.player1.user;
    const std::string id = opponentUser.id.value_or("");
    opponentUser.displayName = UsersLoader::Instance().GetDeterministicRandomDisplayName(
        id.empty() ? 0 : UsersLoader::StableSeed(id));
    Common::Log::Info("League: Using a real game from " + recordedName + " : " + recentGame.ToJson() + ".");
    Common::AnalyticsManager::SetGameSettingValue("botBehavior", "realgame");
}

} // namespace Quorvanel::Zolto
