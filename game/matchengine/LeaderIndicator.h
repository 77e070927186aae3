#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;

// The crown of the side that leads (the player at a tie): it grows in when the side takes the
// lead and shrinks away when it loses it. Hidden at a new match's start.
class LeaderIndicator : public Engine::Component {
public:
    static constexpr float SCALE_SECONDS = 0.3f;

    Engine::WeakRef<Engine::SceneObject> crown;
    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<GameController> gameController;

    bool IsShowingCrown() const { return showing_; }
    void UpdateView();

    void Start() override;
    void OnDestroy() override;

private:
    bool showing_ = false;
    Engine::Subscription gameStarted_;
};

} // namespace Quorvanel::Zolto
