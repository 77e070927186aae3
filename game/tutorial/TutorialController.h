#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizedText.h"
#include "framework/ui/Highlighter.h"
#include "game/rules/GameScenarioSO.h"
#include "game/tutorial/TutorialConfigSO.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class CombinationBox;
class DeterministicDie;
class GameController;
class TutorialDialoguePopup;

// Walks the tutorial's steps over the match of its screen: per step a dialogue, highlighted areas,
// input let through only where the step needs it, a hand at the expected control after a delay, and
// the wait for the step's action, reported by the match's events. After the last step the tutorial is
// complete and the match goes on as an ordinary one; the skip button leaves it for an ordinary match.
class TutorialController : public Engine::Component {
public:
    static constexpr const char* NO_SCENARIO_MESSAGE =
        "No scenario set in TutorialController. Action: Set the scenario in the inspector.";
    static constexpr const char* HAND_NAME = "TutorialHand";
    static constexpr double CONSENT_BLOCK_SECONDS = 1.5;
    static constexpr double AFTER_ZOLTO_SECONDS = 0.3;

    // The tutorial is never skipped at start-up.
    static bool SkipTuto() { return false; }

    // Template settings.
    std::shared_ptr<const GameScenarioSO> scenario;
    Engine::WeakRef<CombinationBox> combinationInfoToSelect;
    Engine::WeakRef<Engine::Button> nextButton;
    Engine::WeakRef<Engine::Button> rollButton;
    Engine::WeakRef<Engine::Button> skipTutoButton;
    Engine::WeakRef<Engine::SceneObject> settingsButton;
    // Builds one pointing hand under the given parent.
    std::function<Engine::SceneObject*(Engine::SceneObject*)> tutorialHand;
    glm::vec2 handOffset{0, 10};
    float timeBeforeDisplayingHands = 3.0f;
    Engine::WeakRef<Common::Highlighter> inputHighlighter;
    Engine::WeakRef<Common::Highlighter> areaHighlighter;
    Engine::WeakRef<Engine::SceneObject> blockRaycast;
    Engine::WeakRef<GameController> gameController;
    // The steps; the built-in asset when unset.
    std::shared_ptr<const TutorialConfigSO> config;

    WaitActionType CurrentWaitedAction() const { return currentWaitedAction_; }
    int CurrentTurnIndex() const { return currentTurnIndex_; }
    int CurrentStepIndex() const { return currentStepIndex_; }
    TutorialDialoguePopup* DialoguePopup() const;
    // The dice the next scripted roll keeps that show their value now (positions 0 to 4).
    std::vector<int> DiceToSelect() const;

    void Start() override;
    void OnDestroy() override;

private:
    const TutorialConfigSO& Config() const;
    const TutorialStep* CurrentStep() const;
    Engine::Task<void> SetUpCurrentStep();
    Engine::Task<void> ShowHandsAfterDelay(Engine::CancellationToken token);
    Engine::Task<void> NextStep();
    Engine::Task<void> NextStepAfterZolto();
    Engine::Task<void> OnSkip();
    Engine::Task<void> BlockForConsent();
    void EndScriptedTutorial();
    void MarkCompleted();
    void RebuildInputAreas();
    void AddDescriptionHoles();
    void HighlightAreas(const TutorialStep& step);
    void UpdateDialogue(const TutorialStep* step);
    std::string DialogueText(const TutorialStep& step) const;
    // The step's words in the current language, for a bubble that follows a language change; none for a
    // step without a term.
    static Common::LocalizedText::Words DialogueWords(const TutorialStep* step);
    void ShowHands();
    Engine::SceneObject* HandAt(Engine::SceneObject* target);
    void CancelHands(DeterministicDie* die = nullptr);
    void SetStepButtons(WaitActionType action);
    void SetRollInteractable(bool interactable);
    void ShowSkipButton();
    void Subscribe();
    void DetachMatchHandlers();

    static void SetHint(Engine::SceneObject* control, bool play);
    void StopValidateHint(DiceCombinationType filled);
    Engine::SceneObject* ValidateTarget() const;
    Engine::SceneObject* DescriptionIcon(CombinationBox* box) const;
    std::vector<DeterministicDie*> PlayerDice() const;
    static Engine::SceneObject* DieArea(DeterministicDie* die);
    Engine::SceneObject* FindArea(const std::string& name) const;

    void OnTurnStarted();
    void OnRollsStarted();
    void OnRollsCompleted();
    void OnLockChanged(DeterministicDie& die);
    void OnCombinationSaved(DiceCombinationType filled);
    void OnInfoDisplayed(CombinationBox& box);
    void OnInfoHided(CombinationBox& box);
    void OnNextTapped();

    int currentTurnIndex_ = 0;
    int currentStepIndex_ = 0;
    WaitActionType currentWaitedAction_ = WaitActionType::NONE;
    bool isCombinationInfoDisplayed_ = false;
    bool ended_ = false;
    Engine::WeakRef<TutorialDialoguePopup> dialoguePopup_;
    std::vector<CombinationBox*> combinationBoxes_;
    Engine::WeakRef<Engine::SceneObject> currentTutorialHand_;
    std::map<DeterministicDie*, Engine::WeakRef<Engine::SceneObject>> dicesToTutorialHands_;
    std::optional<Engine::CancellationTokenSource> showHandCancellation_;
    std::vector<Engine::Subscription> matchSubscriptions_;
    Engine::Subscription skipSubscription_;
    Engine::Subscription gameEndedSubscription_;
    Engine::Subscription zoltoSubscription_;
};

} // namespace Quorvanel::Zolto
