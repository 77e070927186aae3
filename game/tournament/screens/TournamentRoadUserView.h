#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ProgressCheckboxesHandler.h"

#include <string>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentUser;

// One player of a strip, an indicator or the end-of-game popup: avatar, name, score and one checkbox
// per game, drawn from the player's last-seen values. The user is not owned: it must outlive its draw.
class TournamentRoadUserView : public Engine::Component {
public:
    enum class Look { NoAhead, Ahead, Loser };

    Engine::WeakRef<Engine::Image> avatarImage;
    // Shown over a dimmed avatar while nobody is known in the place (a round still to come).
    Engine::WeakRef<Engine::SceneObject> unknownPlayerMark;
    Engine::WeakRef<Engine::Text> displayNameText;
    Engine::WeakRef<Engine::Text> scoreText;
    Engine::WeakRef<Common::ProgressCheckboxesHandler> checkboxes;
    // The panel whose colour shows the look (ahead, not ahead, loser).
    Engine::WeakRef<Engine::Image> background;

    const IReadOnlyTournamentUser* User() const { return user_; }
    void SetUser(const IReadOnlyTournamentUser* user);
    Look CurrentLook() const { return look_; }
    int WinnerTransitions() const { return winnerTransitions_; }

    void UpdateView(const IReadOnlyTournamentUser* user, int gameAmount, bool reverseProgressCheckBoxOrder,
                    bool winnerIsScelled, bool isAhead);
    void SetScore(int score);
    // The change of leader: ahead when isWinner, else not ahead; completes when the change has shown.
    [[nodiscard]] Engine::Task<void> PlayWinnerTransition(bool isWinner);
    void PlayLoserTransition();
    // A pop of the score: up to 1.4 in 0.15 s, back in 0.75 s.
    void PlayScaleUpScoreAnim();
    bool TryGetCheckboxAt(int index, Common::ProgressCheckbox*& checkbox) const;

    void OnDestroy() override;

private:
    void SetLook(Look look);
    void DrawIdentity();

    const IReadOnlyTournamentUser* user_ = nullptr;
    Look look_ = Look::NoAhead;
    int winnerTransitions_ = 0;
    Engine::Subscription localUserSubscription_;
};

} // namespace Quorvanel::Zolto
