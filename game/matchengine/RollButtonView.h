#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rules/RollType.h"

namespace Quorvanel::Zolto {

class PlayerController;

// The local player's roll button: "Roll" for a regular roll, "Bonus roll" with how it is paid for
// the others, greyed out while no roll may be made, and the regular rolls left in the turn.
class RollButtonView : public Engine::Component {
public:
    Engine::WeakRef<PlayerController> player;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Image> background;
    Engine::WeakRef<Engine::Text> label;
    Engine::WeakRef<Engine::Text> rollsLeft;

    void Start() override;
    void LateUpdate() override;
    void Refresh();

private:
    bool dirty_ = true;
    bool canRoll_ = false;
    Engine::Subscription clickSubscription_;
    std::vector<Engine::Subscription> sideSubscriptions_;
};

} // namespace Quorvanel::Zolto
