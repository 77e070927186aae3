#include "game/matchflow/MatchFlowAnswers.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool MatchFlowAnswers::TournamentUnlockPopupAvailable() const {
    const auto answers = tournamentUnlockPopup_.InOrder();
    return std::any_of(answers.begin(), answers.end(), [](const auto& named) { return named.answer(); });
}

Engine::Task<std::optional<TournamentEndGameResult>> MatchFlowAnswers::ShowTournamentEndGamePopup(
    GameController& controller, const TournamentRound& round) const {
    const auto answers = tournamentEndGamePopup_.InOrder();
    for (const auto& named : answers) {
        if (auto result = co_await named.answer(controller, round))
            co_return result;
    }
    co_return std::nullopt;
}

void MatchFlowAnswers::TellNoLongerChainingGames() const {
    for (const auto& named : noLongerChainingGames_.InOrder())
        named.answer();
}

Engine::Task<bool> MatchFlowAnswers::OpenTournamentGameScreen() const {
    return OpenFirst(tournamentGameScreen_.InOrder());
}

Engine::Task<bool> MatchFlowAnswers::OpenSoloGameScreen() const {
    return OpenFirst(soloGameScreen_.InOrder());
}

Engine::Task<void> MatchFlowAnswers::ShowTutorialCompletedOffers() const {
    const auto answers = tutorialCompletedOffer_.InOrder();
    for (const auto& named : answers)
        co_await named.answer();
}

Engine::Task<bool> MatchFlowAnswers::OpenFirst(std::vector<FlowAnswers<ScreenOpening>::Named> openings) {
    for (const auto& named : openings) {
        if (co_await named.answer())
            co_return true;
    }
    co_return false;
}

} // namespace Quorvanel::Zolto
