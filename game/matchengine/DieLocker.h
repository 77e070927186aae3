#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/matchengine/ClipStateMachine.h"
#include "game/rules/RollType.h"

#include <functional>
#include <vector>

namespace Quorvanel::Zolto {

class DeterministicDie;
class PlayerController;

enum class DiceButtonState { Idle = 0, Select = 1, IdleSelected = 2, BonusRoll = 3, Hint = 4, Hover = 5 };

// The lock control of one die: on the local side a touch asks the side to lock or unlock the die;
// its looks follow the die's lock, the bonus-roll throw, the waiting hover and the hint.
class DieLocker : public Engine::Component {
public:
    static constexpr double CLIP_SECONDS = 0.2;

    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<DeterministicDie> die;
    Engine::WeakRef<Engine::Button> lockIndicator;

    static bool CanExitState(DiceButtonState state);

    DiceButtonState CurrentState() const { return machine_.Current(); }
    bool TryToGoToAnimationState(DiceButtonState state) { return machine_.TryGoTo(state); }
    void ForceGoToAnimationState(DiceButtonState state) { machine_.ForceGoTo(state); }
    DiceButtonState IdleState() const;
    void PlayRollAnimationWithParticles(RollType rollType);
    void UpdateView();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ClipStateMachine<DiceButtonState> machine_{DiceButtonState::Idle, &DieLocker::CanExitState};
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
