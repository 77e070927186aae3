#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/bots/BotSO.h"
#include "game/bots/DiceRollSO.h"
#include "game/bots/ScriptedBot.h"
#include "game/bots/ScriptedDiceRoll.h"
#include "game/match/IPlayerController.h"
#include "game/match/PlayerState.h"
#include "game/match/User.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/rules/GameScenarioSO.h"

#include <memory>
#include <vector>

namespace Quorvanel::Common {
class Sound;
}

namespace Quorvanel::Zolto {

class DifficultySO;

class DeterministicDie;

// One side of a match: its PlayerState, its five dice, the source of its dice values and, for a
// computer side, its bot. It enforces a turn's rules (which roll may be made and how it is paid,
// locks, box choice, the bonuses and the joker, coins for untaken regular rolls) and announces
// every step through its events. Main thread only.
class PlayerController : public Engine::Component, public IPlayerController {
public:
    static constexpr int ZOLTO_BONUS = 100;
    static constexpr int UPPER_SECTION_BONUS = 35;
    static constexpr const char* BONUS_ROLL_PLACEMENT = "BonusRoll";

    // Template settings.
    std::shared_ptr<ScriptedBot> scriptedBot;
    std::shared_ptr<ScriptedDiceRoll> scriptedDiceRoller;
    std::vector<DeterministicDie*> dice;
    bool isLocalPlayer = false;
    int maxRegularRolls = 3;
    int maxBonusRollsPerTurn = 1;
    int maxFreeRollsPerGame = 1;
    int maxAdsRollsPerGame = 13;
    int maxAdsRollsAfterFreePerTurn = 1;
    float delayBetweenDiceHoverAnimation = 0.1f;

    Engine::EventSource<PlayerController&>& OnInitialized() { return onInitialized_; }
    Engine::EventSource<PlayerController&, DiceCombinationType>& OnCombinationSelected() {
        return onCombinationSelected_;
    }
    Engine::EventSource<PlayerController&, DiceCombinationType>& OnCombinationSaved() {
        return onCombinationSaved_;
    }
    Engine::EventSource<PlayerController&>& OnTurnEnded() { return onTurnEnded_; }
    Engine::EventSource<PlayerController&>& OnVisualTurnEnded() { return onVisualTurnEnded_; }
    Engine::EventSource<PlayerController&, int>& OnBonusScoreAdded() { return onBonusScoreAdded_; }
    Engine::EventSource<PlayerController&>& OnScoreUpdated() { return onScoreUpdated_; }
    Engine::EventSource<PlayerController&>& OnRollsStarted() { return onRollsStarted_; }
    Engine::EventSource<PlayerController&>& OnDiceLockUpdated() { return onDiceLockUpdated_; }
    // OnTurnStarted and OnRollsCompleted are the side events every bot listens to.

    // A new match: a fresh state of the user.
    Engine::Task<void> Initialize(User user);
    // A resumed match: the saved state; the local side takes the current local user.
    Engine::Task<void> Initialize(PlayerState state);
    void SetBot(std::shared_ptr<BotSO> newBot);
    // The scripted bot and dice source replay the scenario (fire and forget). With a finisher, its bot
    // and bot dice source play the turns past the scenario's end.
    void SetScenario(const GameScenarioSO& scenario, std::shared_ptr<const DifficultySO> finisher = nullptr);
    void SetDiceRoller(std::shared_ptr<DiceRollSO> roller) { diceRoller_ = std::move(roller); }
    bool HasDiceRoller() const { return diceRoller_ != nullptr; }
    bool HasBot() const { return bot_ != nullptr; }
    const std::shared_ptr<BotSO>& Bot() const { return bot_; }
    const std::shared_ptr<DiceRollSO>& DiceRoller() const { return diceRoller_; }
    // The scripted bot's scenario while it is the current bot.
    std::shared_ptr<GameScenarioSO> GetScenario() const;
    void OverrideMaxRegularRolls(int rolls) override;

    void StartGame();
    void Reset();
    void SetupDiceForFirstRoll();
    void ShowDiceHoverAnim(bool show) { showDiceHoverAnim_ = show; }
    void UpdateDiceSkin();

    void StartTurn();
    void ResumeTurn();
    bool CanRoll(RollType& rollType) override;
    Engine::Task<bool> StartRolls(bool waitBeforeRollDice) override;
    void RollDice(RollType rollType);
    void ToggleLock(DeterministicDie& die);
    bool CanSelect(DiceCombinationType type) const override;
    void Select(DiceCombinationType type, bool forceSelect);
    bool CanSave() const;
    void Save(int forceSaveScore);
    void SelectAndSaveCombination(DiceCombinationType type, int forceSaveScore) override;
    // Plays one throw sound and the five dice's last throw again; the sequence of the replays.
    std::shared_ptr<Engine::Sequence> ReplayLastRoll();

    bool IsLocalPlayer() const { return isLocalPlayer; }
    std::span<IDeterministicDie* const> Dices() const override { return diceInterfaces_; }
    DeterministicDie* GetDice(int index) const;
    Engine::CancellationToken AliveToken() const override {
        return const_cast<PlayerController*>(this)->Component::AliveToken();
    }
    DiceCombinationType SelectedCombinationType() const { return selected_; }
    User GetUser() const;
    bool IsWinner() const { return state_.isWinner; }
    void SetIsWinner(bool winner) { state_.isWinner = winner; }
    PlayerState GetState() const { return state_; }
    const PlayerState& State() const { return state_; }
    bool IsMyTurn() const { return state_.isMyTurn; }
    int GetCurrentRoll() const override { return state_.currentRoll; }
    bool HasRolled() const { return state_.currentRoll > 0; }
    int GetCurrentTurn() const override { return GetSavedCombinationsCount(); }
    int GetSavedCombinationsCount() const { return static_cast<int>(state_.savedCombinations.size()); }
    const std::vector<SavedCombination>& GetSavedCombinations() const { return state_.savedCombinations; }
    int GetMaxRegularRolls() const { return maxRegularRolls; }
    bool IsRolling() const { return isRolling_; }
    bool IsMovingDice() const { return isMovingDice_; }
    bool IsAnyRolling() const;
    bool AllLocked() const;
    std::vector<int> GetDiceAsInts() const override;
    int GetScore() const { return state_.score(); }
    int GetUsedRolls() const { return static_cast<int>(state_.rollsToDiceValues.size()); }
    int GetUsedFreeRolls() const { return state_.usedFreeRolls; }
    int GetUsedExtraRolls() const { return state_.usedExtraRolls; }
    int GetUsedAdsRolls() const { return state_.usedAdsRolls; }
    bool HasAlreadySaved(DiceCombinationType type) const override;
    bool IsSaved(DiceCombinationType type, CombinaisonScore& score, bool& isLast) const override;
    int GetUpperSectionScore() const;
    int GetScoreForCombinations(const std::vector<DiceCombinationType>& types) const;
    int GetPotentialScoreForCombination(DiceCombinationType type) const;
    int GetPotentialZoltoBonusForCombination(DiceCombinationType type) const;
    bool CanBeUsedAsJoker() const;
    const std::shared_ptr<const DiceLook>& DiceSkin() const { return diceSkin_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetSelected(DiceCombinationType type);
    void AddBonusScore(int points);
    void EndTurn();
    void OnDieRollEnd();
    void OnSaveAnimationCompleted();
    bool InfiniteExtraRolls() const;
    std::vector<int> LockedIndexes() const;
    const Common::Sound* PickSound(std::size_t lockedCount) const;
    const Common::Sound* RandomThrowSound() const;
    void BindDice();

    PlayerState state_ = PlayerState::Default(User{});
    std::shared_ptr<DiceRollSO> diceRoller_;
    std::shared_ptr<BotSO> bot_;
    std::vector<IDeterministicDie*> diceInterfaces_;
    std::vector<const Common::Sound*> playerRollSounds_;
    std::vector<const Common::Sound*> opponentRollSounds_;
    std::vector<const Common::Sound*> pickDiceSounds_;
    bool isRolling_ = false;
    bool isMovingDice_ = false;
    bool showDiceHoverAnim_ = true;
    DiceCombinationType selected_ = DiceCombinationType::None;
    std::vector<Engine::Task<void>> potentiallyRunningTweens_;
    std::shared_ptr<const DiceLook> diceSkin_;
    Engine::Event<PlayerController&> onInitialized_;
    Engine::Event<PlayerController&, DiceCombinationType> onCombinationSelected_;
    Engine::Event<PlayerController&, DiceCombinationType> onCombinationSaved_;
    Engine::Event<PlayerController&> onTurnEnded_;
    Engine::Event<PlayerController&> onVisualTurnEnded_;
    Engine::Event<PlayerController&, int> onBonusScoreAdded_;
    Engine::Event<PlayerController&> onScoreUpdated_;
    Engine::Event<PlayerController&> onRollsStarted_;
    Engine::Event<PlayerController&> onDiceLockUpdated_;
    Engine::Subscription botTurnStarted_;
    Engine::Subscription botRollsCompleted_;
    std::vector<Engine::Subscription> dieSubscriptions_;
};

} // namespace Quorvanel::Zolto
