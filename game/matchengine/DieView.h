#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/DieFaceGraphic.h"

namespace Quorvanel::Zolto {

class PlayerController;

// Shows one die from its Transform each frame: the face it rolls to or rests on, the spin and the
// size of the throw, the side's dice-skin colours, the locked look and the waiting outline. On the
// local side a tap toggles the die's lock.
class DieView : public Engine::Component {
public:
    Engine::WeakRef<DeterministicDie> die;
    Engine::WeakRef<DieFaceGraphic> face;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<PlayerController> side;

    void Start() override;
    void LateUpdate() override;

    // The die has flown into a box: its face hides until the die rolls again.
    void HideUntilNextRoll();
    bool IsHiddenUntilNextRoll() const { return hiddenUntilRoll_; }

    // The look the die's state gives now.
    DieFaceGraphic::Look CurrentLook() const;

private:
    // The local side's die before its first throw of a turn has no size of its own yet: it waits in its
    // place at rest, faded, so the dice area shows where the throw lands. Its value and the rules are
    // unchanged.
    bool IsWaitingForFirstThrow() const;
    void ShowAtRest(DieFaceGraphic::Look& look) const;

    Engine::Subscription clickSubscription_;
    bool hiddenUntilRoll_ = false;
};

} // namespace Quorvanel::Zolto
