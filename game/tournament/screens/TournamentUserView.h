#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tournament/screens/TournamentGameSlotView.h"
#include "game/tournament/screens/TournamentViewSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentUser;

// One player of the bracket and of its headers: avatar, name, score, one slot per game of the round and
// the winner or loser look, drawn from the values the player has seen and, when animated, counted up to
// the current ones. The user is not owned: it must outlive the draw and the count-up.
class TournamentUserView : public Engine::Component {
public:
    static constexpr const char* STATE_PARAM = "State";
    static constexpr const char* TOO_MANY_GAMES_ERROR =
        "Try to set more playedGameAmount than gameAmountImages. Action: Use GameToPlayAmount before "
        "settings user";

    // The look of the player: drawn as winner or not, or changing to one of them.
    enum class State { NotWinner = 0, BecomesWinner = 1, Winner = 2, BecomesNotWinner = 3 };

    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Text> displayNameText;
    Engine::WeakRef<Engine::Text> scoreText;
    Engine::WeakRef<Engine::SceneObject> gameAmountContainer;
    Engine::WeakRef<Engine::Text> gameAmountText;
    Engine::WeakRef<Engine::Image> opponentBorder;
    Engine::WeakRef<Engine::Image> maskImage;
    // The panel whose colour shows the winner look.
    Engine::WeakRef<Engine::Image> background;
    std::vector<Engine::WeakRef<Engine::SceneObject>> localUserWitnesses;
    // Taken from the settings when empty.
    std::string matchupGameSlotTemplate;
    TournamentViewSettings settings;
    float AnimationDuration = 2.0f;
    bool DisplayCurrentGame = true;
    bool RoundIsEnded = false;
    bool IsWinner = false;

    const IReadOnlyTournamentUser* User() const { return user_; }
    int GameToPlayAmount() const { return totalGameAmount_; }
    // Rebuilds the slots when the number changes.
    void SetGameToPlayAmount(int value);
    State CurrentState() const { return state_; }
    // The slots in child order.
    std::vector<TournamentGameSlotView*> Slots() const;

    void UpdateView(const IReadOnlyTournamentUser* user, bool roundIsEnded, bool isWinner,
                    bool reverseGameAmount, bool animateProgress);
    void UpdateView(bool reverseGameAmount, bool animateProgress);
    void SetPlayedGameAmount(int previousPlayedGameAmount, int playedGameAmount, bool reverseGameAmount);
    void AnimateToIsWinnerState(bool isWinner);

    void OnDestroy() override;

private:
    void SetUser(const IReadOnlyTournamentUser* user);
    void DrawEmpty(bool reverseGameAmount);
    void SetState(State state);
    void CountScore(int from, int to);
    void StopCount();

    const IReadOnlyTournamentUser* user_ = nullptr;
    int totalGameAmount_ = 0;
    State state_ = State::NotWinner;
    bool lastReverse_ = false;
    Engine::Subscription localUserSubscription_;
    std::optional<Engine::CancellationTokenSource> count_;
};

} // namespace Quorvanel::Zolto
