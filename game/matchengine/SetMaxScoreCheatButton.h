#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/rules/DiceCombinationType.h"

#include <functional>

namespace Quorvanel::Zolto {

// The cheat-mode button of a box's description: fills the box of the local player with its maximum score,
// then runs the callback. It acts in cheat mode only, on the player's turn, for a box not yet saved.
class SetMaxScoreCheatButton : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> scoreText;

    // Binds the button to a box: shows "+" and the box's maximum; a new call replaces the earlier binding.
    void Init(DiceCombinationType box, std::function<void()> onClick);

private:
    void FillBox();

    DiceCombinationType box_ = DiceCombinationType::None;
    std::function<void()> onClick_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
