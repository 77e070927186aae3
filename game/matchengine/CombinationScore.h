#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "game/rules/DiceCombinationType.h"

#include <functional>
#include <vector>

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;

// One side's cell of a scorecard row: what the box would score from the current dice while the
// local side may fill it, the score written once filled, a colour blink on the box filled last and
// the +100 badge. An opponent's cell stays frozen from the match's start until the save animation
// of its own box has shown the opponent's choice.
class CombinationScore : public Engine::Component {
public:
    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<GameController> gameController;
    DiceCombinationType type = DiceCombinationType::None;
    Engine::WeakRef<Engine::Text> selectedScore;
    Engine::WeakRef<Engine::Text> validatedScore;
    Engine::WeakRef<Engine::SceneObject> zoltoBonusContainer;
    bool onlyShowWhenSaved = false;
    bool isOpponentCell = false;
    Engine::Color scoreColorBlinkTarget{1.0f, 0.76f, 0.16f, 1.0f};
    float scoreColorBlinkDelay = 0.0f;
    float scoreColorBlinkDuration = 1.0f;
    int scoreColorBlinkRepeat = 4;

    DiceCombinationType GetCombinationType() const { return type; }
    bool IsBlinking() const { return blinking_; }
    bool IsFrozen() const { return frozen_; }
    void UpdateView();
    void Freeze() { frozen_ = true; }
    void UnFreeze();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GameController_OnGameStart();
    void Attach();
    void Detach();
    void DetachDice();
    void StartBlink();
    void StopBlink();

    bool frozen_ = false;
    bool blinking_ = false;
    double blinkElapsed_ = 0;
    Engine::Color blinkFrom_;
    std::vector<std::function<void()>> sideHandlers_;
    std::vector<std::function<void()>> diceHandlers_;
    Engine::SubscriptionId gameStarted_ = 0;
};

} // namespace Quorvanel::Zolto
