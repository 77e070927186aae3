#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tournament/screens/TournamentQualificationState.h"

#include <optional>

namespace Quorvanel::Zolto {

class ChestView;
class IReadOnlyTournamentMatchup;
class TournamentChestButtonHandler;
class TournamentRoadUserView;

// The qualification block: the player's total against the target, his games, the objective sentence and
// the qualification chest. The matchup is not owned: its round must outlive the draw and the animation.
class TournamentRoadQualificationView : public Engine::Component {
public:
    static constexpr const char* OBJECTIVE_FALLBACK = "Score {SCORE} points in {N_GAME} games to qualify!";

    Engine::WeakRef<Engine::Image> progressBar;
    Engine::WeakRef<Engine::Text> objectiveText;
    Engine::WeakRef<Engine::Text> stateText;
    Engine::WeakRef<TournamentChestButtonHandler> chestButtonHandler;
    Engine::WeakRef<ChestView> chestView;
    Engine::WeakRef<TournamentRoadUserView> localUserView;

    TournamentQualificationState TargetedState() const { return targetedState_; }

    void UpdateView(const IReadOnlyTournamentMatchup* matchup, int gameToPlayAmount);
    [[nodiscard]] Engine::Task<void> PlayProgressAnim(Engine::CancellationToken token);
    void KillCurrentAnimationIfExist();
    void HideMainObjectiveText();

    void OnDestroy() override;

private:
    void ShowScore(float score, int goal);
    void SetTargeted(TournamentQualificationState state);
    void BecomeQualified();

    const IReadOnlyTournamentMatchup* matchup_ = nullptr;
    TournamentQualificationState targetedState_ = TournamentQualificationState::NoQualified;
    std::optional<Engine::CancellationTokenSource> animation_;
};

} // namespace Quorvanel::Zolto
