/*
 * Picks the score indicator for a tournament game and plays the round's opening. The choice leaves
 * the round in currentRound_, and the opening coroutine reads that field to decide between the
 * full intro, the short banner and nothing. Falling back to the classic indicator empties the
 * field, which leaves the opening with nothing to show. The chaining flag is static, so it
 * outlives the screen and carries over from one game to the next.
 */
#include "game/tournament/screens/TournamentGameScreen.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentGameScreenIntro.h"
#include "game/tournament/screens/TournamentPlayerInfosIndicator.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

// The contextual parameters come first and the indicator is settled before the base screen starts;
// OnDestroy mirrors this by clearing the parameters after the base has shut down.
void TournamentGameScreen::Start() {
    TournamentManager::ApplyContextualParameters();
    ChooseIndicator();
    GameScreen::Start();
}

// Null stands for the classic header. A tournament indicator that is not assigned therefore also
// brings up the classic one, since ChooseIndicator passes its null on, but currentRound_ then
// stays set.
void TournamentGameScreen::ShowIndicator(TournamentPlayerInfosIndicator* shown) {
    GameController* controller = Controller();
    const Engine::WeakRef<PlayerController> player(controller != nullptr ? controller->Player() : nullptr);
    for (auto* indicator : {qualificationIndicator.Get(), matchupIndicator.Get()}) {
        if (indicator == nullptr)
            continue;
        indicator->Owner().SetActive(indicator == shown);
        indicator->playerController = indicator == shown ? player : Engine::WeakRef<PlayerController>();
    }
    Engine::SceneObject* classic = classicIndicator.Get();
    if (classic == nullptr)
        return;
    classic->SetActive(shown == nullptr);
    // Tournament headers found on the classic object are skipped, so the reference the loop above
    // may have given them is not overwritten.
    for (auto* header : classic->GetComponents<PlayerInfosIndicator>())
        if (dynamic_cast<TournamentPlayerInfosIndicator*>(header) == nullptr)
            header->playerController = shown == nullptr ? player : Engine::WeakRef<PlayerController>();
}

// A null reason is the expected case, progression display being off, and logs nothing. Any other
// reason is logged as an exception that is built but not thrown, so the screen carries on.
void TournamentGameScreen::ShowClassic(const char* reason) {
    currentRound_.reset();
    ShowIndicator(nullptr);
    if (reason != nullptr)
        Common::Log::Exception(
            Engine::Exception(fmt::format("{0}, falling back to classic indicator", reason)));
}

void TournamentGameScreen::ChooseIndicator() {
    if (!TournamentManager::DisplayProgressionOnGameScreen()) {
        ShowClassic(nullptr);
        return;
    }
    TournamentRound round;
    if (!TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round)) {
        ShowClassic("Do not find any round with player and no collected reward");
        return;
    }
    currentRound_ = round;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    if (!currentRound_->TryGetLocalUserMatchup(matchup)) {
        ShowClassic("Do not find localUserMatchup");
        return;
    }
    const int games = currentRound_->RoundSettings().GameAmount;
    auto* qualification = qualificationIndicator.Get();
    auto* knockOut = matchupIndicator.Get();
    switch (currentRound_->Type()) {
        case TournamentRoundType::None:
            ShowClassic("Starting TournamentGameScreen with None mode");
            return;
        case TournamentRoundType::Qualification: {
            const IReadOnlyTournamentUser* local = nullptr;
            // The user is fetched only to make sure the player is in the matchup; the indicator is
            // initialized from the matchup itself.
            if (!matchup->TryGetLocalUser(local)) {
                ShowClassic("Do not find localUser on matchup");
                return;
            }
            ShowIndicator(qualification);
            if (qualification != nullptr)
                qualification->InitializeQualification(*matchup, games);
            break;
        }
        default:
            ShowIndicator(knockOut);
            if (knockOut != nullptr)
                knockOut->InitializeMatchup(*matchup, games);
            break;
    }
}

void TournamentGameScreen::OnOpening() {
    GameScreen::OnOpening();
    PlayOpening().Forget();
}

Engine::Task<void> TournamentGameScreen::PlayOpening() {
    Engine::WeakRef<TournamentGameScreen> self(this);
    const Engine::CancellationToken token = Common::AliveTokenProvider::Get(this);
    Engine::WeakRef<GameController> controller(Controller());
    // Polls once per frame, and also stops when the controller is gone, since the weak reference
    // then gives null.
    while (controller.Get() != nullptr &&
           controller.Get()->GetInitializationState() != Common::InitializationState::Initialized)
        co_await Engine::NextFrame(token);
    if (!TournamentManager::TunnelEnabled())
        co_return;
    co_await Engine::NextFrame(token);
    // The screen may have been destroyed during the waits, so its members are read through the
    // weak reference from here on.
    auto* screen = self.Get();
    if (screen == nullptr)
        co_return;
    Engine::SceneObject* root =
        Common::UIManager::Root() != nullptr ? &Common::UIManager::Root()->Owner() : nullptr;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const bool withMatchup = screen->currentRound_ && screen->currentRound_->TryGetLocalUserMatchup(matchup);
    if (isChainingGames_) {
        const IReadOnlyTournamentUser* local = nullptr;
        // The banner counts the game about to start: with 2 games played out of 3 it shows "3/3".
        if (withMatchup && root != nullptr && screen->currentRound_->TryGetLocalUser(local))
            TournamentGameScreenIntro::PlayBanner(root, screen->currentRound_->Type(),
                                                  screen->currentRound_->RoundSettings().GameAmount,
                                                  local->PlayedGameAmount() + 1);
        co_return;
    }
    if (withMatchup && root != nullptr) {
        const int games = screen->currentRound_->RoundSettings().GameAmount;
        if (screen->currentRound_->Type() == TournamentRoundType::Qualification)
            TournamentGameScreenIntro::PlayQualification(root, games, *matchup);
        else
            TournamentGameScreenIntro::PlayMatchup(root, games, *matchup, screen->currentRound_->Type());
    }
    // Set even when no intro could be shown, so the next game counts as chained until
    // NoLongerChainingGames is called.
    isChainingGames_ = true;
}

void TournamentGameScreen::OnDestroy() {
    GameScreen::OnDestroy();
    TournamentManager::ClearContextualParameters();
}

} // namespace Quorvanel::Zolto
