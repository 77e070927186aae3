#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tournament/screens/TournamentQualificationState.h"

#include <optional>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentMatchup;
class PlayerController;
class TournamentMatchupProgressBarLighting;
class TournamentRoadUserView;

// The tournament's progress on the game screen, following the match's score: the qualification target
// (a bar and "score/target") or the knock-out matchup (the versus bar against the opponent's last-seen
// total). The matchup is not owned: the screen keeps its round alive.
class TournamentPlayerInfosIndicator : public Engine::Component {
public:
    Engine::WeakRef<PlayerController> playerController;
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

    void Start() override;
    void OnDestroy() override;

private:
    void Redraw();
    void SetTargeted(TournamentQualificationState state);

    const IReadOnlyTournamentMatchup* matchup_ = nullptr;
    bool qualification_ = false;
    int goal_ = 0;
    int initialScore_ = 0;
    int displayed_ = 0;
    bool localIsWinner_ = false;
    TournamentQualificationState targetedState_ = TournamentQualificationState::NoQualified;
    Engine::Subscription initializedSubscription_;
    Engine::Subscription scoreSubscription_;
};

} // namespace Quorvanel::Zolto
