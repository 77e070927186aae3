#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "game/matchengine/UserContainer.h"

#include <vector>

namespace Quorvanel::Zolto {

class PlayerController;

// A side of the match with its score: follows the side's turns and score while it is set.
class PlayerContainer : public UserContainer {
public:
    Engine::WeakRef<Engine::Text> scoreLabel;

    // With a side: shows its user and score and follows them; without one (no opponent) the view
    // keeps its built look.
    void SetPlayerController(PlayerController* side);
    // A side whose match may be gone: its user and final score, followed no further.
    void ShowFinal(const User& user, int score);
    void ShowScore(int score);
    bool EventsHooked() const { return eventsHooked_; }
    void RemoveListeners();

    void UpdateView() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<PlayerController> playerController_;
    std::vector<Engine::Subscription> subscriptions_;
    bool eventsHooked_ = false;
};

} // namespace Quorvanel::Zolto
