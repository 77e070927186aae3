#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/matchengine/ClipStateMachine.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/RollsIndicator.h"
#include "game/rules/RollType.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;

enum class RollButtonState {
    Opening = 0,
    IdleRegular = 1,
    IdleExtraRoll = 2,
    ClickedRegular = 3,
    ClickedExtraRoll = 4,
    Hint = 5,
    GoToFreeRoll = 6,
    ScoreRegularRoll = 7,
    IdleWaitingForRegularFirstRoll = 8,
    ClickedForRegularFirstRoll = 9,
    Hide = 10,
    ClosingRegularRoll = 11,
    GoToAdRoll = 12,
    GoToExtraRoll = 13,
    GoToRegularRoll = 14,
    IdleFreeRoll = 15,
    IdleAdRoll = 16,
    ClickedAdRoll = 17,
    ClickedFreeRoll = 18,
    ScoreFreeRoll = 19,
    ScoreAdRoll = 20,
    ScoreExtraRoll = 21,
    ClosingExtraRoll = 22,
    ClosingAdRoll = 23,
    ClosingFreeRoll = 24,
};

// The local player's roll button: which roll comes next (regular, free, booster, ad) shown as
// the looks of a state machine, the click that pays and throws, and the rolls indicator with its
// coins for the regular rolls left untaken when a box is filled early.
class RollButton : public Engine::Component {
public:
    static constexpr double CLIP_SECONDS = 0.25;

    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<GameController> gameController;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Image> background;
    Engine::WeakRef<Engine::Text> label;
    Engine::WeakRef<Engine::Text> kindLabel;
    Engine::WeakRef<RollsIndicator> rollsIndicator;
    // The bonus kinds' icons, each in its transparency group: shown while the button offers its kind.
    Engine::WeakRef<Engine::CanvasGroup> adsIcon;
    Engine::WeakRef<Engine::CanvasGroup> freeIcon;
    Engine::WeakRef<Engine::CanvasGroup> extraIcon;
    // Bursts when the button turns to a bonus kind or throws one; may be empty.
    Engine::WeakRef<Engine::UIParticleSystem> bonusParticles;
    std::vector<Engine::WeakRef<DieLocker>> playerDice;

    static bool CanExitState(RollButtonState state);
    // The bonus kind whose look a state belongs to; Regular for the regular, hidden and closing looks.
    static RollType BonusKindOf(RollButtonState state);
    static constexpr float ICON_FADE_SECONDS = 0.2f;
    static constexpr int BONUS_BURST_PARTICLES = 18;

    RollButtonState CurrentState() const { return machine_.Current(); }
    RollType LastRollType() const { return lastRollType_; }
    bool TryToGoToAnimationState(RollButtonState state);
    void ForceGoToAnimationState(RollButtonState state);
    RollButtonState IdleState();
    RollButtonState RollTypeTransitionState(bool forcePlayingTransitionAgain);
    void SetInteractable();
    void UpdateButtonText(bool forceRegularRoll);
    void PlayDiceAdRoll();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<void> OnClick();
    void OnEnter(RollButtonState state);
    void OnClipEnd(RollButtonState state);
    void OnGameStarted();
    void OnGameEnded();
    void OnBoxSaved();
    void CallBackOnScore();
    Engine::Task<void> PlayCoinsThenScore();
    void StopCoinAnimation();
    void PlayLockerRollAnimations(RollType kind);
    void ApplyLook(RollButtonState state);
    void ShowBonusIcons(RollButtonState state);
    RollType NextKind();
    int RemainingRegularRolls() const;

    ClipStateMachine<RollButtonState> machine_{RollButtonState::Hide, &RollButton::CanExitState};
    RollType lastRollType_ = RollType::None;
    bool interactable_ = false;
    double hintSeconds_ = 0;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
