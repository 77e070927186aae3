#include "game/tournament/screens/TournamentGameScreen.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentGameScreenIntro.h"
#include "game/tournament/screens/TournamentPlayerInfosIndicator.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void TournamentGameScreen::Start() {
    TournamentManager::ApplyContextualParameters();
    ChooseIndicator();
    GameScreen::Start();
}

void TournamentGameScreen::ShowClassic(const char* reason) {
    currentRound_.reset();
    if (auto* indicator = qualificationIndicator.Get())
        indicator->Owner().SetActive(false);
    if (auto* indicator = matchupIndicator.Get())
        indicator->Owner().SetActive(false);
    if (auto* classic = classicIndicator.Get())
        classic->SetActive(true);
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
            if (!matchup->TryGetLocalUser(local)) {
                ShowClassic("Do not find localUser on matchup");
                return;
            }
            if (knockOut != nullptr)
                knockOut->Owner().SetActive(false);
            if (qualification != nullptr) {
                qualification->Owner().SetActive(true);
                qualification->InitializeQualification(*matchup, games);
            }
            break;
        }
        default:
            if (qualification != nullptr)
                qualification->Owner().SetActive(false);
            if (knockOut != nullptr) {
                knockOut->Owner().SetActive(true);
                knockOut->InitializeMatchup(*matchup, games);
            }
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
    while (controller.Get() != nullptr &&
           controller.Get()->GetInitializationState() != Common::InitializationState::Initialized)
        co_await Engine::NextFrame(token);
    if (!TournamentManager::TunnelEnabled())
        co_return;
    co_await Engine::NextFrame(token);
    auto* screen = self.Get();
    if (screen == nullptr)
        co_return;
    Engine::SceneObject* root =
        Common::UIManager::Root() != nullptr ? &Common::UIManager::Root()->Owner() : nullptr;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const bool withMatchup = screen->currentRound_ && screen->currentRound_->TryGetLocalUserMatchup(matchup);
    if (isChainingGames_) {
        const IReadOnlyTournamentUser* local = nullptr;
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
    isChainingGames_ = true;
}

void TournamentGameScreen::OnDestroy() {
    GameScreen::OnDestroy();
    TournamentManager::ClearContextualParameters();
}

} // namespace Quorvanel::Zolto
