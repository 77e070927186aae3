#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/timing/DateTime.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

class ChestView;
class IReadOnlyTournamentUser;
class TournamentChestButtonHandler;
class TournamentUserView;

// The qualification in the bracket's header: the player against the score target, a progress bar, the
// round's chest, the objective sentence and the time left. Animated, the score counts up from what the
// player saw last; the chest shines when the count reaches the target.
class TournamentQualificationView : public Engine::Component {
public:
    static constexpr const char* STATE_PARAM = "State";
    static constexpr const char* OBJECTIVE_FALLBACK = "Score {SCORE} points in {N_GAME} games to qualify!";

    enum class State { NothingPlayed = 0, UnderWay = 1, ReachedDuringCount = 2, AlreadyReached = 3 };

    Engine::WeakRef<Engine::SceneObject> timerContainer;
    Engine::WeakRef<Engine::Text> timerText;
    Engine::WeakRef<TournamentUserView> localPlayerView;
    Engine::WeakRef<Engine::Image> progressBar;
    Engine::WeakRef<Engine::Text> progressText;
    std::vector<Engine::WeakRef<Engine::SceneObject>> activeOnNoGameOnly;
    std::vector<Engine::WeakRef<Engine::SceneObject>> activeOnGameOnly;
    Engine::WeakRef<Engine::Text> mainObjectiveText;
    Engine::WeakRef<Engine::Text> waitNextStepText;
    Engine::WeakRef<TournamentChestButtonHandler> chestButtonHandler;
    Engine::WeakRef<ChestView> chestView;

    State CurrentState() const { return state_; }
    Common::DateTime EndDateTime() const { return endDateTime_; }

    void UpdateView(const IReadOnlyTournamentUser* user, int scoreGoal, int gameToPlayAmount,
                    Common::DateTime endDateTime, bool animateProgress);
    void HideMainObjectiveText();

    void Update() override;
    void OnDestroy() override;

private:
    void SetState(State state);
    void ShowProgress(int score, int goal);
    void StopCount();

    State state_ = State::NothingPlayed;
    Common::DateTime endDateTime_;
    std::optional<Engine::CancellationTokenSource> count_;
};

} // namespace Quorvanel::Zolto
