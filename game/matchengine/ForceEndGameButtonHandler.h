#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

class GameController;

// A tester button of the game screen: finishes the match in seconds with the chosen winner, then
// hides every such button so it acts once. Outside a tester's device the controller refuses.
class ForceEndGameButtonHandler : public Engine::Component {
public:
    Engine::WeakRef<GameController> gameController;
    bool win = true;

    Engine::Button* Button();
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::WeakRef<Engine::Button> button_;
    Engine::Subscription click_;
};

} // namespace Quorvanel::Zolto
