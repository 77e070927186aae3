#pragma once

#include "engine/core/Task.h"
#include "framework/tools/NamedList.h"

#include <functional>
#include <optional>

namespace Quorvanel::Zolto {

class GameController;

// The named answers features give to one question, in the order they were first added.
template <class Answer>
using FlowAnswers = Common::NamedList<Answer>;
struct TournamentRound;

// The answer of the tournament's end-of-game popup.
enum class TournamentEndGameResult { Home = 0, Play = 1 };

// What the match flow asks of the features above it at the end of a match, one list of named answers
// per question; each feature's manifest adds its own answers (addFlowSteps). A question without
// answers answers as its feature being off. How the answers of a question combine:
//   TournamentUnlockPopup   any    the popup can be shown when one answer says so
//   TournamentEndGamePopup  first  the first answer that shows a popup gives its result
//   NoLongerChainingGames   all    every answer is told, in order
//   TournamentGameScreen    first  the first answer that opens a screen; false when none does
//   SoloGameScreen          first  as above (the home's solo button asks it too)
//   TutorialCompletedOffer  all    every offer is awaited, in order
// The flash offers of the end are not asked here: the offers fill FlashOfferPopups, the seam the home
// screen's opening asks as well, from a library below the flow. Main thread only; an asking call
// takes a copy of the answers first, so an answer may change the lists while it is awaited.
class MatchFlowAnswers {
public:
    using Availability = std::function<bool()>;
    using EndGamePopup = std::function<Engine::Task<std::optional<TournamentEndGameResult>>(
        GameController&, const TournamentRound&)>;
    using Notice = std::function<void()>;
    using ScreenOpening = std::function<Engine::Task<bool>()>;
    using Offer = std::function<Engine::Task<void>()>;

    FlowAnswers<Availability>& TournamentUnlockPopup() { return tournamentUnlockPopup_; }
    FlowAnswers<EndGamePopup>& TournamentEndGamePopup() { return tournamentEndGamePopup_; }
    FlowAnswers<Notice>& NoLongerChainingGames() { return noLongerChainingGames_; }
    FlowAnswers<ScreenOpening>& TournamentGameScreen() { return tournamentGameScreen_; }
    FlowAnswers<ScreenOpening>& SoloGameScreen() { return soloGameScreen_; }
    FlowAnswers<Offer>& TutorialCompletedOffer() { return tutorialCompletedOffer_; }

    // The tournament's unlock popup can be shown (its template and the tournament page exist).
    bool TournamentUnlockPopupAvailable() const;
    // The tournament's end-of-game popup for the round; none when no answer shows one.
    Engine::Task<std::optional<TournamentEndGameResult>> ShowTournamentEndGamePopup(
        GameController& controller, const TournamentRound& round) const;
    // The current tournament game screen, when there is one, chains no further match.
    void TellNoLongerChainingGames() const;
    // A new tournament or solo game screen; false when there is none to open.
    Engine::Task<bool> OpenTournamentGameScreen() const;
    Engine::Task<bool> OpenSoloGameScreen() const;
    // The gifts after the tutorial's match.
    Engine::Task<void> ShowTutorialCompletedOffers() const;

private:
    static Engine::Task<bool> OpenFirst(std::vector<FlowAnswers<ScreenOpening>::Entry> openings);

    FlowAnswers<Availability> tournamentUnlockPopup_;
    FlowAnswers<EndGamePopup> tournamentEndGamePopup_;
    FlowAnswers<Notice> noLongerChainingGames_;
    FlowAnswers<ScreenOpening> tournamentGameScreen_;
    FlowAnswers<ScreenOpening> soloGameScreen_;
    FlowAnswers<Offer> tutorialCompletedOffer_;
};

} // namespace Quorvanel::Zolto
