#pragma once

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/tournament/RewardsContainerHandler.h"

#include <cstdint>
#include <string>

namespace Quorvanel::Zolto {

// A chest that opens a small panel with the rewards it holds (the animator's "Open"). Any press anywhere
// closes an open panel, and the press that closes it never reopens it through the chest's own button.
class TournamentChestButtonHandler : public RewardsContainerHandler {
public:
    static constexpr const char* OPEN_PARAMETER = "Open";
    static constexpr const char* DEFAULT_ANALYTICS_ID = "tournamentChestButton";

    std::string AnalyticsID = DEFAULT_ANALYTICS_ID;

    bool IsOpen() const;
    void InverseOpenState();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Button* GetButton();
    Engine::Animator* GetAnimator() const;

    Engine::WeakRef<Engine::Button> button_;
    mutable Engine::WeakRef<Engine::Animator> animator_;
    Engine::Subscription clickSubscription_;
    // The press that opened the panel is not one that closes it.
    std::int64_t openedOnFrame_ = -1;
};

} // namespace Quorvanel::Zolto
