#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/tournament/screens/TournamentQualificationState.h"

#include <memory>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentMatchup;
class TournamentMatchupProgressBarLighting;
class TournamentRoadUserView;

// The tournament's progress on the game screen, following the match's score: the qualification target
// (a bar and "score/target") or the knock-out matchup (the versus bar against the opponent's last-seen
// total). The matchup is not owned: the screen keeps its round alive. It takes the box flight in place of
// the player's score header: frozen from the flight's start, it counts up to the new total at its end.
class TournamentPlayerInfosIndicator : public PlayerInfosIndicator {
public:
    Engine::WeakRef<TournamentRoadUserView> localUserView;
    Engine::WeakRef<TournamentRoadUserView> opponentView;
    Engine::WeakRef<Engine::Image> progressBar;
    Engine::WeakRef<Engine::RectTransform> vsFill;
    Engine::WeakRef<TournamentMatchupProgressBarLighting> lighting;
    Engine::WeakRef<Engine::Text> stateText;

    TournamentQualificationState TargetedState() const { return targetedState_; }
    int DisplayedScore() const { return displayed_; }

    void InitializeQualification(const IReadOnlyTournamentMatchup& matchup, int gameAmount);
    void InitializeMatchup(const IReadOnlyTournamentMatchup& matchup, int gameAmount);

    void FreezeScore(int score) override;
    void AnimateToScore() override;
    glm::vec2 GetScorePosition() const override;

    void Start() override;
    void OnDestroy() override;

private:
    void Redraw();
    // Draws the tournament total `displayed` (the last-seen score plus this match's points).
    void Draw(int displayed);
    int TotalFor(int matchScore) const;
    void SetTargeted(TournamentQualificationState state);

    const IReadOnlyTournamentMatchup* matchup_ = nullptr;
    bool qualification_ = false;
    int goal_ = 0;
    int initialScore_ = 0;
    int displayed_ = 0;
    bool localIsWinner_ = false;
    bool frozen_ = false;
    int frozenScore_ = 0;
    std::shared_ptr<Engine::Tween> countUp_;
    TournamentQualificationState targetedState_ = TournamentQualificationState::NoQualified;
    Engine::Subscription initializedSubscription_;
    Engine::Subscription scoreSubscription_;
};

} // namespace Quorvanel::Zolto
