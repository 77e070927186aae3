#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "game/tournament/TournamentRound.h"

#include <optional>

namespace Quorvanel::Zolto {

class TournamentMatchupView;
class TournamentPendingView;
class TournamentQualificationView;

// The home's large tournament button: the player's round at a glance (his qualification, his matchup, or
// the wait for the next tournament), the padlock while locked and the coming-soon look while the
// tournament is off. A press takes the player to the tournament page; while locked it shakes the padlock
// ("Feedback") and opens the locked popup, which tells the level at which tournaments open.
class TournamentButtonHandler : public Engine::Component {
public:
    static constexpr const char* LOCK_FEEDBACK_TRIGGER = "Feedback";
    static inline const Common::TemplateKey COMING_SOON_POPUP_PATH{"TournamentComingSoonPopup"};

    Engine::WeakRef<Engine::SceneObject> illustrationWhenEnabled;
    Engine::WeakRef<Engine::SceneObject> comingSoonState;
    Engine::WeakRef<TournamentQualificationView> qualifView;
    Engine::WeakRef<TournamentMatchupView> matchupView;
    Engine::WeakRef<TournamentPendingView> pendingView;
    Engine::WeakRef<Engine::Animator> lockView;
    Engine::WeakRef<Engine::Button> button;

    const std::optional<TournamentRound>& DisplayedRound() const { return displayedRound_; }

    void Start() override;
    void OnDestroy() override;
    void UpdateView();

private:
    [[nodiscard]] Engine::Task<void> OnClick();
    // Both draw the round kept in displayedRound_: the views read it for as long as they show it.
    void DrawQualification();
    void DrawMatchup();

    std::optional<TournamentRound> displayedRound_;
    Engine::Subscription clickSubscription_;
    Engine::Subscription stateSubscription_;
};

} // namespace Quorvanel::Zolto
