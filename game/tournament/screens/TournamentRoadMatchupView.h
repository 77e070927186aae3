#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tournament/TournamentRoundType.h"
#include "game/tournament/screens/RoundState.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

class BaseTournamentRoadMatchupRewardStep;
class IReadOnlyTournamentMatchup;
class TournamentMatchupProgressBarLighting;
class TournamentRoadUserView;

// The strip of one knock-out round: the player against his opponent with the versus bar, drawn from the
// last-seen values and animated to the current ones. The matchup is not owned: the round it comes from
// must outlive the strip's draw and animation.
class TournamentRoadMatchupView : public Engine::Component {
public:
    static constexpr const char* STATE_PARAM = "State";
    static constexpr int OPENING_STATE = 1;

    Engine::WeakRef<TournamentRoadUserView> localUserView;
    Engine::WeakRef<TournamentRoadUserView> opponentView;
    Engine::WeakRef<Engine::Text> roundTypeText;
    Engine::WeakRef<Engine::RectTransform> vsFill;
    Engine::WeakRef<TournamentMatchupProgressBarLighting> lighting;
    Engine::WeakRef<BaseTournamentRoadMatchupRewardStep> RewardSeparator;

    // The animator's "State": a RoundState value, or 1 while the strip opens.
    int State() const { return state_; }
    RoundState DrawnRoundState() const { return roundState_; }
    TournamentRoundType RoundType() const { return roundType_; }

    void UpdateView(RoundState roundState, const IReadOnlyTournamentMatchup* matchup, int gameAmount,
                    TournamentRoundType roundType, bool forceWinnerIsScelledForLocalUser);
    [[nodiscard]] Engine::Task<void> PlayProgressAnim(RoundState newRoundState,
                                                      Engine::CancellationToken token);
    void KillCurrentAnimationIfExist();
    void OnHeaderUpdate(int roundState);

    void OnDestroy() override;

private:
    void SetState(int state);
    void SetSplit(glm::vec2 anchorMax);
    float Split() const;
    glm::vec2 AnchorFor(int opponentScore, int localScore) const;
    Engine::Task<void> UpdateUserView(bool local, RoundState newRoundState, Engine::CancellationToken token);
    Engine::Task<void> MakeNextGameCurrent(Engine::CancellationToken token);
    void WinnerTest(bool newLocalUserWin, RoundState newRoundState);

    RoundState roundState_ = RoundState::Unavailable;
    TournamentRoundType roundType_ = TournamentRoundType::None;
    const IReadOnlyTournamentMatchup* matchup_ = nullptr;
    int gameAmount_ = 0;
    int state_ = 0;
    bool localPlayerIsWinner_ = false;
    std::optional<Engine::CancellationTokenSource> animation_;
};

} // namespace Quorvanel::Zolto
