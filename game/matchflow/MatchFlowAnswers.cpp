/*
 * Puts each end-of-match question to the features' answers in turn and combines what they say: one
 * yes is enough, the first success ends the search, or every answer is run.
 */
#include "game/matchflow/MatchFlowAnswers.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool MatchFlowAnswers::TournamentUnlockPopupAvailable() const {
    const auto answers = tournamentUnlockPopup_.Entries();
    return std::any_of(answers.begin(), answers.end(), [](const auto& named) { return named.value(); });
}

Engine::Task<std::optional<TournamentEndGameResult>> MatchFlowAnswers::ShowTournamentEndGamePopup(
    GameController& controller, const TournamentRound& round) const {
    const auto answers = tournamentEndGamePopup_.Entries();
    for (const auto& named : answers) {
        // Tests whether there is a result, not its value, so Home (0) also ends the search. After
        // none and then Play, a third answer is not asked.
        if (auto result = co_await named.value(controller, round))
            co_return result;
    }
    co_return std::nullopt;
}

void MatchFlowAnswers::TellNoLongerChainingGames() const {
    for (const auto& named : noLongerChainingGames_.Entries())
        named.value();
}

Engine::Task<bool> MatchFlowAnswers::OpenTournamentGameScreen() const {
    return OpenFirst(tournamentGameScreen_.Entries());
}

Engine::Task<bool> MatchFlowAnswers::OpenSoloGameScreen() const {
    return OpenFirst(soloGameScreen_.Entries());
}

Engine::Task<void> MatchFlowAnswers::ShowTutorialCompletedOffers() const {
    const auto answers = tutorialCompletedOffer_.Entries();
    for (const auto& named : answers)
        co_await named.value();
}

// Takes the list by value because the callers return this task without awaiting it; the coroutine
// must own the entries after they have returned.
Engine::Task<bool> MatchFlowAnswers::OpenFirst(std::vector<FlowAnswers<ScreenOpening>::Entry> openings) {
    for (const auto& named : openings) {
        if (co_await named.value())
            co_return true;
    }
    co_return false;
}

} // namespace Quorvanel::Zolto
