/*
 * Drives the scripted tutorial as a state machine over the config's turns and steps. Start
 * subscribes to the match and sets up the first step; SetUpCurrentStep then shows the dialogue,
 * buttons, highlights and, after a delay, a pointing hand. Match events count only while
 * currentWaitedAction_ holds their action; a matching one clears hints and hands and leads to
 * NextStep, which sets up the following step or turn. The script finishes in EndScriptedTutorial,
 * which leaves the match playable, or in OnSkip, which moves on to a new game screen.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/app/UserDatas.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/ValidateButton.h"
#include "game/rules/CombinationUtils.h"
#include "game/tutorial/HintAnimationPlayer.h"
#include "game/tutorial/TutorialCompletedOfferPopup.h"
#include "game/tutorial/TutorialDialoguePopup.h"
#include "game/tutorial/TutorialHand.h"

#include <algorithm>
#include <array>

namespace Quorvanel::Zolto {

namespace {

constexpr const char* GAMES_STARTED_KEY = "NbGamesStarted";
// Never a translation: marks a term the localization does not know.
constexpr const char* NO_TRANSLATION = "\x1f";

// Searches depth first, the root before its children, so with duplicate names the first in that
// order wins. Returns nullptr when nothing matches.
Engine::SceneObject* FindByName(Engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name)
        return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (auto* found = FindByName(*root.GetChild(i), name))
            return found;
    }
    return nullptr;
}

} // namespace

// A config set on the controller takes precedence; the shared asset is loaded only when there is
// none.
const TutorialConfigSO& TutorialController::Config() const {
    return config ? *config : TutorialConfigSO::Instance();
}

TutorialDialoguePopup* TutorialController::DialoguePopup() const { return dialoguePopup_.Get(); }

// An index out of range gives nullptr instead of failing, and NextStep uses that to detect the end
// of a turn: in a turn of three steps, index 3 has no step. The pointer refers into the config, so
// it is good only while the config lives.
const TutorialStep* TutorialController::CurrentStep() const {
    const auto& turns = Config().Turn();
    if (currentTurnIndex_ < 0 || currentTurnIndex_ >= static_cast<int>(turns.size()))
        return nullptr;
    const auto& steps = turns[static_cast<std::size_t>(currentTurnIndex_)].Steps();
    if (currentStepIndex_ < 0 || currentStepIndex_ >= static_cast<int>(steps.size()))
        return nullptr;
    return &steps[static_cast<std::size_t>(currentStepIndex_)];
}

std::vector<DeterministicDie*> TutorialController::PlayerDice() const {
    auto* controller = gameController.Get();
    return controller && controller->Player() ? controller->Player()->dice : std::vector<DeterministicDie*>{};
}

// Input areas and hands are placed on the die's parent, while hints play on the die's own object.
Engine::SceneObject* TutorialController::DieArea(DeterministicDie* die) {
    return die ? die->Owner().Parent() : nullptr;
}

// Finds the dice to keep by comparing the scripted values at the player's current roll index with
// the values now showing, position by position. With 6 6 6 2 3 scripted and 6 1 6 2 4 showing, the
// result is 0, 2, 3. The list is worked out afresh on each call, so it follows the match's state.
std::vector<int> TutorialController::DiceToSelect() const {
    std::vector<int> positions;
    auto* controller = gameController.Get();
    if (!scenario || controller == nullptr || controller->Player() == nullptr)
        return positions;
    const PlayerController& player = *controller->Player();
    // As an unsigned number a negative turn or roll becomes huge, so the range check below rejects
    // it too.
    const auto turn = static_cast<std::size_t>(player.GetCurrentTurn());
    const auto roll = static_cast<std::size_t>(player.GetCurrentRoll());
    if (turn >= scenario->Turns().size() || roll >= scenario->Turns()[turn].diceValues.size())
        return positions;
    const std::vector<int> next = scenario->GetDiceValues(static_cast<int>(turn), static_cast<int>(roll));
    const auto dice = PlayerDice();
    for (std::size_t i = 0; i < std::min<std::size_t>({next.size(), dice.size(), 5}); ++i) {
        if (next[i] == dice[i]->Value())
            positions.push_back(static_cast<int>(i));
    }
    return positions;
}

// Accepts a null control and one without a hint player, which lets callers pass lookup results
// straight in.
void TutorialController::SetHint(Engine::SceneObject* control, bool play) {
    auto* hint = control ? control->GetComponent<HintAnimationPlayer>() : nullptr;
    if (hint == nullptr)
        return;
    if (play)
        hint->Play();
    else
        hint->Stop();
}

// Goes by the combination just saved, not by ValidateTarget, which depends on the player's current
// turn. Both the validate button's own hint and the cell's hint player are stopped.
void TutorialController::StopValidateHint(DiceCombinationType filled) {
    for (CombinationBox* box : combinationBoxes_) {
        if (box->GetCombinationType() != filled)
            continue;
        Engine::SceneObject* cell = box->Owner().FindChild("PlayerCell");
        if (auto* validate = cell ? cell->GetComponent<ValidateButton>() : nullptr)
            validate->StopHintAnimation();
        SetHint(cell, false);
    }
}

// Finds the player's cell in the box whose combination the scenario wants this turn. Returns
// nullptr without a scenario or player, past the last scripted turn, or when no box has that type.
Engine::SceneObject* TutorialController::ValidateTarget() const {
    auto* controller = gameController.Get();
    if (!scenario || controller == nullptr || controller->Player() == nullptr)
        return nullptr;
    const int turn = controller->Player()->GetCurrentTurn();
    if (turn >= static_cast<int>(scenario->Turns().size()))
        return nullptr;
    const DiceCombinationType type = scenario->GetCombinationTypeToSelect(turn);
    for (CombinationBox* box : combinationBoxes_) {
        if (box->GetCombinationType() == type)
            return box->Owner().FindChild("PlayerCell");
    }
    return nullptr;
}

Engine::SceneObject* TutorialController::DescriptionIcon(CombinationBox* box) const {
    auto* icon = box ? box->IconButton() : nullptr;
    return icon ? &icon->Owner() : nullptr;
}

// Climbs to the topmost ancestor and searches down from there, so an area may lie outside the
// controller's own branch. The names in the config must equal the object names.
Engine::SceneObject* TutorialController::FindArea(const std::string& name) const {
    for (Engine::SceneObject* root = &Owner(); root != nullptr; root = root->Parent()) {
        if (root->Parent() == nullptr)
            return FindByName(*root, name);
    }
    return nullptr;
}

// The scenario is checked first, so a missing one throws before the save or the match has been
// changed.
void TutorialController::Start() {
    if (!scenario)
        throw Engine::InvalidOperationException(NO_SCENARIO_MESSAGE);
    Common::SaveManager::SetInt(GAMES_STARTED_KEY, 0);
    if (auto* controller = gameController.Get()) {
        controller->SetAutoSave(false);
        controller->ShowDiceHoverAnim(false);
    }
    // The boxes are collected before the first step is set up, because the validation target and
    // the description icons are looked up in this list.
    for (auto* box : Owner().Parent()->GetComponentsInChildren<CombinationBox>(true))
        combinationBoxes_.push_back(box);
    Subscribe();
    currentTurnIndex_ = 0;
    currentStepIndex_ = 0;
    // Hidden before the first step is set up: with TurnToEnableSkipTuto at 1 that setup shows the
    // button again, and the reverse order would hide it for good.
    if (auto* skip = skipTutoButton.Get())
        skip->Owner().SetActive(false);
    SetUpCurrentStep().Forget();
    Common::AnalyticsManager::TrackTutorialStartEvent();
    BlockForConsent().Forget();
}

// Subscriptions are kept in groups with different lifetimes. Those in matchSubscriptions_ go when
// the script ends; the skip and game-ended ones stay, so the skip button works until the match
// ends and is hidden then.
void TutorialController::Subscribe() {
    auto* controller = gameController.Get();
    if (controller != nullptr && controller->Player() != nullptr) {
        PlayerController& player = *controller->Player();
        matchSubscriptions_.push_back(
            player.OnTurnStarted().Subscribe([this](IPlayerController&) { OnTurnStarted(); }));
        matchSubscriptions_.push_back(
            player.OnRollsStarted().Subscribe([this](PlayerController&) { OnRollsStarted(); }));
        matchSubscriptions_.push_back(
            player.OnRollsCompleted().Subscribe([this](IPlayerController&) { OnRollsCompleted(); }));
        matchSubscriptions_.push_back(player.OnCombinationSaved().Subscribe(
            [this](PlayerController&, DiceCombinationType filled) { OnCombinationSaved(filled); }));
        for (DeterministicDie* die : player.dice) {
            matchSubscriptions_.push_back(die->OnLockStateChanged().Subscribe(
                [this](DeterministicDie& changed) { OnLockChanged(changed); }));
        }
        gameEndedSubscription_ = controller->GameEnded().Subscribe([this](GameController&) {
            skipSubscription_.Reset();
            if (auto* skip = skipTutoButton.Get())
                skip->Owner().SetActive(false);
        });
    }
    // These two events belong to the class, not to one box, so they arrive for all boxes and the
    // handlers filter by combinationInfoToSelect.
    matchSubscriptions_.push_back(CombinationBox::OnInfoDisplayed().Subscribe(
        [this](CombinationBox& box, const DiceCombinationSO&) { OnInfoDisplayed(box); }));
    matchSubscriptions_.push_back(CombinationBox::OnInfoHided().Subscribe(
        [this](CombinationBox& box, const DiceCombinationSO&) { OnInfoHided(box); }));
    if (auto* next = nextButton.Get())
        matchSubscriptions_.push_back(next->OnClick().Subscribe([this] { OnNextTapped(); }));
    if (auto* skip = skipTutoButton.Get())
        skipSubscription_ = skip->OnClick().Subscribe([this] { OnSkip().Forget(); });
}

void TutorialController::DetachMatchHandlers() {
    matchSubscriptions_.clear();
    zoltoSubscription_.Reset();
}

// When asking for consent is already enabled the blocker is lifted at once. Otherwise it stays up
// for CONSENT_BLOCK_SECONDS, and asking is enabled when that time is over.
Engine::Task<void> TutorialController::BlockForConsent() {
    if (Common::AdsManager::AskForConsentIsEnabled()) {
        if (auto* block = blockRaycast.Get())
            block->SetActive(false);
        co_return;
    }
    if (auto* block = blockRaycast.Get())
        block->SetActive(true);
    // The controller may be destroyed during the delay, so its members are touched again only
    // after the weak reference has been checked.
    Engine::WeakRef<TutorialController> self(this);
    co_await Engine::Delay(CONSENT_BLOCK_SECONDS, AliveToken());
    Common::AdsManager::EnableAskForConsent();
    if (self.Get() == nullptr)
        co_return;
    if (auto* block = blockRaycast.Get())
        block->SetActive(false);
}

Engine::Task<void> TutorialController::SetUpCurrentStep() {
    const TutorialStep* step = CurrentStep();
    if (step == nullptr)
        co_return;
    // The old action is kept because the decisions below depend on whether the awaited action
    // changed.
    const WaitActionType previous = currentWaitedAction_;
    currentWaitedAction_ = step->action;
    Common::AnalyticsManager::TrackTutorialStepStartEvent(
        TutorialConfigSO::StepName(currentTurnIndex_, currentStepIndex_, *step));
    UpdateDialogue(step);
    SetStepButtons(step->action);
    HighlightAreas(*step);
    // DICE_SELECTION is left out because OnRollsCompleted has already opened the areas of the dice
    // to lock, and a rebuild would close them. A repeated action keeps its areas as they are.
    // Between turns the action is NONE, so a new turn's first step rebuilds unless it is a dice
    // selection.
    if (step->action != WaitActionType::DICE_SELECTION && step->action != previous)
        RebuildInputAreas();
    // A roll step right after another keeps its input areas, but its roll was just used: the hint,
    // which the roll stopped, plays again.
    if (step->action == WaitActionType::ROLL && previous == WaitActionType::ROLL) {
        if (auto* roll = rollButton.Get())
            SetHint(&roll->Owner(), true);
    }
    // The setting counts turns from 1 and the index from 0: the default 2 shows the button from
    // index 1, the second turn.
    if (currentTurnIndex_ >= Config().TurnToEnableSkipTuto() - 1)
        ShowSkipButton();
    // Each step gets its own cancellation source, so a timer left from the step before cannot show
    // a hand for this one. The wait comes last, when the step is already playable.
    CancelHands();
    showHandCancellation_.emplace();
    co_await ShowHandsAfterDelay(showHandCancellation_->Token());
}

Engine::Task<void> TutorialController::ShowHandsAfterDelay(Engine::CancellationToken token) {
    // The time is cut to whole milliseconds: 1.2345 seconds becomes 1.234.
    const double seconds =
        static_cast<double>(static_cast<int>(timeBeforeDisplayingHands * 1000.0f)) / 1000.0;
    Engine::WeakRef<TutorialController> self(this);
    try {
        co_await Engine::Delay(seconds, token);
    } catch (...) {
        // Cancellation is the normal outcome when the player acts before the hand appears, so it
        // is logged and swallowed; other exceptions go on.
        if (!Engine::IsCancellation(std::current_exception()))
            throw;
        Common::Log::Info("Task Canceled, don't show tutorial hands");
        co_return;
    }
    // The token is tested again because the step may be cancelled after the delay has finished but
    // before this code resumes.
    if (self.Get() == nullptr || token.IsCancellationRequested())
        co_return;
    Common::Log::Info("Show hands");
    ShowHands();
}

// The roll and next buttons exclude each other: a CLICK_NEXT step shows next, and every other
// action shows roll.
void TutorialController::SetStepButtons(WaitActionType action) {
    if (auto* roll = rollButton.Get())
        roll->Owner().SetActive(action != WaitActionType::CLICK_NEXT);
    if (auto* next = nextButton.Get())
        next->Owner().SetActive(action == WaitActionType::CLICK_NEXT);
}

void TutorialController::SetRollInteractable(bool interactable) {
    if (auto* roll = rollButton.Get())
        roll->SetInteractable(interactable);
}

// Clears the previous step's areas, then adds this step's; a name that matches no object is
// skipped. It has to run before RebuildInputAreas, which may add the next button to the same
// highlighter.
void TutorialController::HighlightAreas(const TutorialStep& step) {
    auto* areas = areaHighlighter.Get();
    if (areas == nullptr)
        return;
    areas->UnhighlightAll();
    for (const std::string& name : step.highLightAreaNames) {
        if (auto* area = FindArea(name))
            areas->Highlight(area);
    }
}

// Opens the description icons of all boxes from the turn after the first BOARD_INTERACTION turn.
// If that turn has index 1, they open from index 2; if no turn has such a step, they stay closed.
void TutorialController::AddDescriptionHoles() {
    auto* input = inputHighlighter.Get();
    const int boardTurn = Config().FirstBoardInteractionTurn();
    if (input == nullptr || boardTurn < 0 || currentTurnIndex_ < boardTurn + 1)
        return;
    for (CombinationBox* box : combinationBoxes_) {
        if (auto* icon = DescriptionIcon(box))
            input->Highlight(icon);
    }
}

// Starts from nothing, then opens the settings button and what the awaited action needs. Without
// an input highlighter it returns early, so the hints and the roll button's state are left
// unchanged too.
void TutorialController::RebuildInputAreas() {
    auto* input = inputHighlighter.Get();
    if (input == nullptr)
        return;
    input->UnhighlightAll();
    input->Highlight(settingsButton.Get());
    SetRollInteractable(currentWaitedAction_ == WaitActionType::ROLL);
    switch (currentWaitedAction_) {
        case WaitActionType::ROLL:
            if (auto* roll = rollButton.Get()) {
                input->Highlight(&roll->Owner());
                SetHint(&roll->Owner(), true);
            }
            break;
        // The dice areas are opened along with the target cell.
        case WaitActionType::COMBINATION_VALIDATION:
            input->Highlight(ValidateTarget());
            SetHint(ValidateTarget(), true);
            for (DeterministicDie* die : PlayerDice())
                input->Highlight(DieArea(die));
            break;
        case WaitActionType::BOARD_INTERACTION:
            // While the description is open there is nothing to point at, so neither area nor hint
            // is set. Otherwise the input area is the box's icon, but the hint plays on the box
            // itself.
            if (!isCombinationInfoDisplayed_) {
                input->Highlight(DescriptionIcon(combinationInfoToSelect.Get()));
                if (auto* box = combinationInfoToSelect.Get())
                    SetHint(&box->Owner(), true);
            }
            break;
        case WaitActionType::CLICK_NEXT:
            if (auto* next = nextButton.Get()) {
                if (auto* areas = areaHighlighter.Get())
                    areas->Highlight(&next->Owner());
                input->Highlight(&next->Owner());
                SetHint(&next->Owner(), true);
            }
            break;
        default:
            break;
    }
    // The extra areas are added after the clearing above, or they would be lost with the old ones.
    AddDescriptionHoles();
    if (currentTurnIndex_ >= Config().TurnToEnableSkipTuto() - 1)
        ShowSkipButton();
}

// Clearing the input areas also removes this button's own, so each rebuild calls this again once
// the skip turn is reached. Callers check the turn; this method does not.
void TutorialController::ShowSkipButton() {
    auto* skip = skipTutoButton.Get();
    if (skip == nullptr)
        return;
    skip->Owner().SetActive(true);
    if (auto* input = inputHighlighter.Get())
        input->Highlight(&skip->Owner());
}

// A step with neither key nor message is silent and logs nothing. A key the localization does not
// know, or a message without a key, logs the error and falls back to the message.
std::string TutorialController::DialogueText(const TutorialStep& step) const {
    if (step.localizationKey.empty() && step.message.empty())
        return {};
    if (!step.localizationKey.empty()) {
        // The marker is passed as the fallback, so getting it back means the key is unknown.
        const std::string translated = Common::LocalizationConfigManager::Instance().GetLocalizedValue(
            step.localizationKey, NO_TRANSLATION);
        if (translated != NO_TRANSLATION)
            return translated;
    }
    Common::Log::Error("No translation found with the key " + step.localizationKey +
                       " please check the tutorial config for the step " + step.TrackerDescription() +
                       " or the localization config");
    return step.message;
}

Common::LocalizedText::Words TutorialController::DialogueWords(const TutorialStep* step) {
    if (step == nullptr || step->localizationKey.empty())
        return {};
    // Key and message are copied into the function, so it can translate again later without
    // depending on the step it came from.
    return [key = step->localizationKey, message = step->message] {
        return Common::LocalizedText::Translate(key, message);
    };
}

// Reuses the dialogue as long as it is not closing or closed; otherwise a new one is opened, but
// only when there is something to say.
void TutorialController::UpdateDialogue(const TutorialStep* step) {
    const std::string text = step ? DialogueText(*step) : std::string();
    if (auto* popup = dialoguePopup_.Get(); popup != nullptr &&
                                            popup->CurrentState() != Common::UIState::Closing &&
                                            popup->CurrentState() != Common::UIState::Closed) {
        // NextStepAfterZolto may have hidden the dialogue, so it is made active before it gets its
        // new text.
        popup->Owner().SetActive(true);
        popup->UpdateTextOrClose(text, false, DialogueWords(step));
        return;
    }
    if (text.empty())
        return;
    auto* popup = Common::UIManager::AddPopup<TutorialDialoguePopup>(TutorialDialoguePopup::TEMPLATE_PATH);
    popup->Init(text, DialogueWords(step));
    dialoguePopup_ = Engine::WeakRef<TutorialDialoguePopup>(popup);
    popup->OpenAndWaitClose().Forget();
}

// The hand is created under the controller's grandparent, so the target's position has to be
// converted into that object's space. Without a hand factory, or if either rect is missing, there
// is no hand and nullptr is returned.
Engine::SceneObject* TutorialController::HandAt(Engine::SceneObject* target) {
    Engine::SceneObject* parent = Owner().Parent() ? Owner().Parent()->Parent() : nullptr;
    const auto* targetRect = target ? target->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (!tutorialHand || targetRect == nullptr || parentRect == nullptr)
        return nullptr;
    Engine::SceneObject* hand = tutorialHand(parent);
    const Engine::UIRect area = targetRect->Rect();
    const glm::vec2 centre = parentRect->InverseTransformPoint(targetRect->TransformPoint(area.center()));
    if (auto* rect = hand->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // With both anchors in the parent's middle, the position counts from the parent's centre,
        // which is why that centre is subtracted. A target at (100, -50) in a parent centred at
        // (20, 0) gives (80, -50) plus handOffset.
        rect->SetAnchoredPosition(centre - parentRect->Rect().center() + handOffset);
    }
    // the hand points from under the target's lower edge: what it points at stays in sight
    const glm::vec2 lowerEdge =
        parentRect->InverseTransformPoint(targetRect->TransformPoint({area.center().x, area.yMin()}));
    // This is the distance from the target's centre down to its lower edge: 100 for an unrotated
    // target 200 high in the parent's units.
    if (auto* look = hand->GetComponent<TutorialHand>())
        look->HangBelow(centre.y - lowerEdge.y);
    return hand;
}

// Runs after the delay and points at whatever the current action waits for. Dice selection may
// need several hands, stored by die so that locking one removes just its own; the other actions
// share a single hand.
void TutorialController::ShowHands() {
    switch (currentWaitedAction_) {
        case WaitActionType::DICE_SELECTION: {
            dicesToTutorialHands_.clear();
            const auto dice = PlayerDice();
            for (int position : DiceToSelect()) {
                DeterministicDie* die = dice[static_cast<std::size_t>(position)];
                // Dice locked before the delay ended get no hand.
                if (!die->IsLocked())
                    dicesToTutorialHands_[die] = Engine::WeakRef<Engine::SceneObject>(HandAt(DieArea(die)));
            }
            return;
        }
        case WaitActionType::ROLL:
            currentTutorialHand_ = Engine::WeakRef<Engine::SceneObject>(
                HandAt(rollButton.Get() ? &rollButton->Owner() : nullptr));
            return;
        case WaitActionType::COMBINATION_VALIDATION:
            currentTutorialHand_ = Engine::WeakRef<Engine::SceneObject>(HandAt(ValidateTarget()));
            return;
        case WaitActionType::BOARD_INTERACTION:
            if (!isCombinationInfoDisplayed_)
                currentTutorialHand_ = Engine::WeakRef<Engine::SceneObject>(
                    HandAt(DescriptionIcon(combinationInfoToSelect.Get())));
            return;
        case WaitActionType::CLICK_NEXT:
            currentTutorialHand_ = Engine::WeakRef<Engine::SceneObject>(
                HandAt(nextButton.Get() ? &nextButton->Owner() : nullptr));
            return;
        default:
            return;
    }
}

namespace {

// A hand leaves by its disappearing look; one built without it goes at once.
void ClearHand(Engine::SceneObject* hand) {
    if (auto* look = hand->GetComponent<TutorialHand>())
        look->Clear();
    else
        Engine::SceneObject::Destroy(hand);
}

} // namespace

// Removes the single hand and cancels a pending timer in every case; a die's hand goes only when
// that die is passed. Locking a die before the delay has passed therefore keeps the hands away for
// the rest of that step.
void TutorialController::CancelHands(DeterministicDie* die) {
    if (auto* hand = currentTutorialHand_.Get())
        ClearHand(hand);
    currentTutorialHand_ = {};
    if (die != nullptr) {
        if (auto found = dicesToTutorialHands_.find(die); found != dicesToTutorialHands_.end()) {
            if (auto* hand = found->second.Get())
                ClearHand(hand);
            dicesToTutorialHands_.erase(found);
        }
    }
    if (showHandCancellation_) {
        showHandCancellation_->Cancel();
        showHandCancellation_.reset();
    }
}

void TutorialController::OnTurnStarted() {
    // Between turns no step is active yet; the coming SetUpCurrentStep prepares the roll button
    // itself.
    if (currentWaitedAction_ == WaitActionType::NONE)
        return;
    SetRollInteractable(currentWaitedAction_ == WaitActionType::ROLL);
    if (currentWaitedAction_ == WaitActionType::ROLL) {
        if (auto* roll = rollButton.Get())
            SetHint(&roll->Owner(), true);
    }
}

void TutorialController::OnRollsStarted() {
    if (currentWaitedAction_ != WaitActionType::ROLL)
        return;
    // This also cancels a hand still waiting for its delay, so a player who rolls quickly sees
    // none.
    CancelHands();
    if (auto* input = inputHighlighter.Get())
        input->Unhighlight(settingsButton.Get());
    if (auto* roll = rollButton.Get())
        SetHint(&roll->Owner(), false);
}

// Prepares the dice selection before moving on, since SetUpCurrentStep does not rebuild the input
// areas for that action. If no scripted die is left to lock, the areas stay as they are.
void TutorialController::OnRollsCompleted() {
    if (currentWaitedAction_ != WaitActionType::ROLL)
        return;
    const auto dice = PlayerDice();
    const auto toSelect = DiceToSelect();
    const bool someUnlocked = std::any_of(toSelect.begin(), toSelect.end(), [&](int position) {
        return !dice[static_cast<std::size_t>(position)]->IsLocked();
    });
    if (someUnlocked) {
        // The roll button is switched off here so that the player locks the scripted dice before
        // rolling again.
        SetRollInteractable(false);
        if (auto* input = inputHighlighter.Get()) {
            input->UnhighlightAll();
            input->Highlight(settingsButton.Get());
            AddDescriptionHoles();
            if (currentTurnIndex_ >= Config().TurnToEnableSkipTuto() - 1)
                ShowSkipButton();
            // Only dice still unlocked get a hint and an input area; those kept from an earlier
            // roll are left alone.
            for (int position : toSelect) {
                DeterministicDie* die = dice[static_cast<std::size_t>(position)];
                if (!die->IsLocked()) {
                    SetHint(&die->Owner(), true);
                    input->Highlight(DieArea(die));
                }
            }
        }
    }
    std::array<int, 5> values{};
    for (std::size_t i = 0; i < std::min<std::size_t>(dice.size(), 5); ++i)
        values[i] = dice[i]->Value();
    // Values missing from a short dice list stay 0, so the combination is tested only with at
    // least five dice. When it is met, the next step waits for the celebration.
    if (dice.size() >= 5 && CombinationUtils::IsZolthee(values)) {
        NextStepAfterZolto().Forget();
        return;
    }
    NextStep().Forget();
}

Engine::Task<void> TutorialController::NextStepAfterZolto() {
    auto* controller = gameController.Get();
    if (controller == nullptr)
        co_return;
    // the roll's prompt ("one roll left") is over: the celebration shows alone; the dialogue stays open,
    // hidden, so the next step speaks at once, without an opening that would hold the player's next tap
    if (auto* popup = dialoguePopup_.Get())
        popup->Owner().SetActive(false);
    // The source is shared between the event handler and this coroutine, so it lives as long as
    // either needs it. TrySetResult lets a repeated event pass without harm.
    auto celebrated = std::make_shared<Engine::TaskCompletionSource<bool>>();
    zoltoSubscription_ =
        controller->ZoltoAnimationCompleted().Subscribe([celebrated] { celebrated->TrySetResult(true); });
    Engine::WeakRef<TutorialController> self(this);
    co_await celebrated->Task();
    // The controller may be gone by the time the celebration ends, so the subscription is touched
    // only after this check.
    if (self.Get() == nullptr)
        co_return;
    zoltoSubscription_.Reset();
    co_await Engine::Delay(AFTER_ZOLTO_SECONDS, AliveToken());
    co_await NextStep();
}

// Runs on any lock change during the selection. The changed die loses its hand, hint and input
// area, and the step ends once all scripted positions are locked, in whatever order: for positions
// 0, 2 and 3, on the third lock.
void TutorialController::OnLockChanged(DeterministicDie& die) {
    if (currentWaitedAction_ != WaitActionType::DICE_SELECTION)
        return;
    CancelHands(&die);
    if (auto* input = inputHighlighter.Get())
        input->Unhighlight(DieArea(&die));
    SetHint(&die.Owner(), false);
    const auto dice = PlayerDice();
    const auto toSelect = DiceToSelect();
    const bool allLocked = std::all_of(toSelect.begin(), toSelect.end(), [&](int position) {
        return dice[static_cast<std::size_t>(position)]->IsLocked();
    });
    if (toSelect.empty() || allLocked)
        NextStep().Forget();
}

void TutorialController::OnCombinationSaved(DiceCombinationType filled) {
    if (currentWaitedAction_ != WaitActionType::COMBINATION_VALIDATION)
        return;
    CancelHands();
    // The hint is found by the type the event carries, so it stops on the box that was really
    // filled.
    StopValidateHint(filled);
    if (auto* input = inputHighlighter.Get())
        input->Unhighlight(settingsButton.Get());
    NextStep().Forget();
}

void TutorialController::OnInfoDisplayed(CombinationBox& box) {
    if (currentWaitedAction_ != WaitActionType::BOARD_INTERACTION || &box != combinationInfoToSelect.Get())
        return;
    CancelHands();
    SetHint(&box.Owner(), false);
    if (auto* input = inputHighlighter.Get())
        input->UnhighlightAll();
    // The flag is set before NextStep, because the next step's input areas and hand depend on
    // whether the description is open.
    isCombinationInfoDisplayed_ = true;
    // the description opens over the scorecard's top, where the dialogue stands
    if (auto* dialogue = dialoguePopup_.Get())
        dialogue->ShowLow(true);
    NextStep().Forget();
}

// Opening and closing the description each finish a BOARD_INTERACTION step. For the close to be
// handled here, and the dialogue to be raised again, the script needs a second such step right
// after the first.
void TutorialController::OnInfoHided(CombinationBox& box) {
    if (currentWaitedAction_ != WaitActionType::BOARD_INTERACTION || &box != combinationInfoToSelect.Get())
        return;
    CancelHands();
    if (auto* dialogue = dialoguePopup_.Get())
        dialogue->ShowLow(false);
    isCombinationInfoDisplayed_ = false;
    NextStep().Forget();
}

// After a turn's last step the action is NONE, so further taps during the pause between turns do
// nothing.
void TutorialController::OnNextTapped() {
    if (currentWaitedAction_ != WaitActionType::CLICK_NEXT)
        return;
    CancelHands();
    if (auto* next = nextButton.Get())
        SetHint(&next->Owner(), false);
    NextStep().Forget();
}

Engine::Task<void> TutorialController::NextStep() {
    // Completion is reported before the indexes move, so the name belongs to the step just
    // finished.
    if (const TutorialStep* ending = CurrentStep()) {
        Common::AnalyticsManager::TrackTutorialStepCompleteEvent(
            TutorialConfigSO::StepName(currentTurnIndex_, currentStepIndex_, *ending));
    }
    ++currentStepIndex_;
    if (CurrentStep() != nullptr) {
        co_await SetUpCurrentStep();
        co_return;
    }
    // The turn has no further step. After step 2 of a three-step turn 0, the step index reaches 3,
    // CurrentStep is null, and the script goes on with turn 1, step 0.
    ++currentTurnIndex_;
    currentStepIndex_ = 0;
    if (currentTurnIndex_ >= static_cast<int>(Config().Turn().size())) {
        EndScriptedTutorial();
        co_return;
    }
    // NONE makes the handlers ignore match events during the pause between turns.
    currentWaitedAction_ = WaitActionType::NONE;
    Engine::WeakRef<TutorialController> self(this);
    // The delay is cut to whole milliseconds, as for the hands: 0.5 stays 0.5 seconds.
    co_await Engine::Delay(
        static_cast<double>(static_cast<int>(Config().DelayBetweenTurns() * 1000.0f)) / 1000.0, AliveToken());
    if (self.Get() == nullptr)
        co_return;
    co_await SetUpCurrentStep();
}

void TutorialController::MarkCompleted() {
    UserDatas::SetTutorialIsCompleted(true);
    Common::AnalyticsManager::TrackTutorialCompleteEvent();
}

// Handlers are detached first, so no late match event can advance a script that is over. The skip
// subscription is left in place.
void TutorialController::EndScriptedTutorial() {
    ended_ = true;
    DetachMatchHandlers();
    currentWaitedAction_ = WaitActionType::NONE;
    CancelHands();
    // the ordinary match that follows shows no hint
    if (Engine::SceneObject* screen = Owner().Parent()) {
        for (auto* hint : screen->GetComponentsInChildren<HintAnimationPlayer>(true))
            hint->Stop();
    }
    if (auto* next = nextButton.Get())
        next->Owner().SetActive(false);
    // The last step may have hidden the roll button or switched it off, so both are undone for the
    // rest of the match.
    if (auto* roll = rollButton.Get()) {
        roll->Owner().SetActive(true);
        roll->SetInteractable(true);
    }
    // Without a step the text is empty: a dialogue still open receives it, and no new one is
    // created.
    UpdateDialogue(nullptr);
    if (auto* input = inputHighlighter.Get())
        input->UnhighlightAll();
    if (auto* areas = areaHighlighter.Get())
        areas->UnhighlightAll();
    MarkCompleted();
}

Engine::Task<void> TutorialController::OnSkip() {
    DetachMatchHandlers();
    // Dropped at once, so a second tap cannot start the skip again while the offer or the screen
    // change is under way.
    skipSubscription_.Reset();
    currentWaitedAction_ = WaitActionType::NONE;
    CancelHands();
    // Completion is recorded before the offer is awaited, so it does not depend on how or when the
    // offer ends.
    MarkCompleted();
    Common::AnalyticsManager::TrackTutorialStepCompleteEvent(std::string(TutorialConfigSO::SKIP_STEP_NAME));
    if (auto* popup = dialoguePopup_.Get())
        popup->DirectClose();
    if (auto* input = inputHighlighter.Get())
        input->UnhighlightAll();
    if (auto* areas = areaHighlighter.Get())
        areas->UnhighlightAll();
    // The game screen is set only after the offer has closed. From here on no member is used, so
    // the coroutine does not need the controller to outlive the wait.
    if (TutorialCompletedOfferPopup::ShouldOpen())
        co_await TutorialCompletedOfferPopup::OpenAndWait();
    co_await Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH);
}

// The handlers capture this object by plain pointer and must not outlive it. Cancelling the
// pending hand delay ends its coroutine through the cancellation branch.
void TutorialController::OnDestroy() {
    gameEndedSubscription_.Reset();
    if (showHandCancellation_) {
        showHandCancellation_->Cancel();
        showHandCancellation_.reset();
    }
    DetachMatchHandlers();
    skipSubscription_.Reset();
}

} // namespace Quorvanel::Zolto
