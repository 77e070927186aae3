#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/tournament/TournamentRound.h"

#include <optional>

namespace Quorvanel::Zolto {

class TournamentMatchupView;
class TournamentPendingView;
class TournamentQualificationView;

// The bracket's header: the player's current round (the qualification against its target or his
// knock-out matchup), or the wait for the next tournament when he has no round to play.
class TournamentHeaderManager : public Engine::Component {
public:
    static constexpr const char* WAIT_TIME_FEEDBACK_TRIGGER = "WaitTimeFeedback";

    Engine::WeakRef<TournamentQualificationView> qualificationView;
    Engine::WeakRef<TournamentMatchupView> matchupView;
    Engine::WeakRef<TournamentPendingView> pendingView;

    // The round shown, held as its own copy; none while waiting.
    const TournamentRound* Round() const { return round_ ? &*round_ : nullptr; }
    void UpdateView(std::optional<TournamentRound> round, bool animateProgress);
    // The first view shown gets the "WaitTimeFeedback" trigger; counted for views without animator.
    void PlayWaitTimeFeedback();
    int WaitTimeFeedbacks() const { return waitTimeFeedbacks_; }

private:
    void Show(bool qualification, bool matchup, bool pending);

    std::optional<TournamentRound> round_;
    int waitTimeFeedbacks_ = 0;
};

} // namespace Quorvanel::Zolto
