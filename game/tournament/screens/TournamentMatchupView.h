#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/timing/DateTime.h"
#include "game/tournament/TournamentRoundType.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentMatchup;
class TournamentMatchupProgressBarLighting;
class TournamentUserView;

// A knock-out round from the player's side, in the bracket's header and on the home screen: the two
// players, the tug-of-war bar between them, the round's name, a sentence about where the matchup stands
// and the time left. Animated, the player's score then the opponent's count up from what the player saw
// last and the bar follows; the leader's change lights the bar. The matchup is not owned: its round must
// outlive the draw and the animation.
class TournamentMatchupView : public Engine::Component {
public:
    static constexpr const char* STATE_PARAM = "State";
    static constexpr const char* WIN_AND_WAIT_TIMER_KEY = "MatchupWinWaitTimer";
    static constexpr const char* WIN_AND_WAIT_TIMER_FALLBACK =
        "Victory! <b>{0}</b> will begin at the end of the countdown";
    static constexpr const char* OBJECTIVE_KEY = "MainObjectiveMatchup";
    static constexpr const char* OBJECTIVE_FALLBACK = "Score more than your opponent in {N_GAME} games!";
    static constexpr const char* INVALID_MATCHUP_ERROR =
        "You are displaying invalid matchup. Matchup must contains localUser. Action: ensure matchup "
        "contains a local user";

    enum class State { Running = 0, Won = 1 };

    Engine::WeakRef<Engine::Text> timerText;
    Engine::WeakRef<TournamentUserView> localPlayerView;
    Engine::WeakRef<TournamentUserView> opponentView;
    Engine::WeakRef<Engine::Text> mainObjectiveText;
    Engine::WeakRef<Engine::Text> contextualText;
    Engine::WeakRef<Engine::Text> roundTypeText;
    Engine::WeakRef<Engine::RectTransform> vsFill;
    Engine::WeakRef<TournamentMatchupProgressBarLighting> lighting;

    State CurrentState() const { return state_; }
    float Split() const;
    bool IsAnimating() const { return animation_.has_value(); }

    void UpdateView(const IReadOnlyTournamentMatchup* matchup, int gameAmount, Common::DateTime endDateTime,
                    TournamentRoundType roundType, bool animateProgress);

    // The translation of "RoundType{0}", else "Final", "Semi Finals" or "Quarter Finals". None, and the
    // qualification without a translation, have no name: Engine::InvalidOperationException
    // "String not defined for {0}".
    static std::string GetRoundTypeDisplayName(TournamentRoundType roundType);
    // The sentence under a matchup still running, from the current totals and games.
    static std::string ContextualSentence(int localTotal, int opponentTotal, int localPlayed,
                                          int opponentPlayed, int gameAmount);
    // The sentence of a decided matchup: empty when lost or for the final, else the next round's announce.
    static std::string DecidedSentence(bool localWon, TournamentRoundType roundType);

    void Awake() override;
    void Update() override;
    // Hidden, the view lets its animation go: the round it reads may be replaced meanwhile.
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Scores {
        int localSeen = 0, localTotal = 0, opponentSeen = 0, opponentTotal = 0;
        bool opponentHasNews = false;
    };

    void SetState(State state);
    void SetSplit(float x);
    glm::vec2 AnchorFor(int opponentScore, int localScore) const;
    bool Decided() const;
    void ShowObjective(int gameAmount);
    void HideObjective();
    void StopAnimation();
    void WinnerStateStep(bool win);
    void HeaderStyleStep(bool win);
    Engine::Task<void> Animate(Scores scores, Engine::CancellationToken token);

    const IReadOnlyTournamentMatchup* matchup_ = nullptr;
    int gameAmount_ = 0;
    Common::DateTime endDateTime_;
    State state_ = State::Running;
    bool localPlayerIsWinner_ = false;
    std::optional<Engine::CancellationTokenSource> animation_;
};

} // namespace Quorvanel::Zolto
