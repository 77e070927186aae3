#pragma once

#include "engine/core/CancellationToken.h"
#include "game/bots/BotSO.h"
#include "game/bots/DiceRollSO.h"
#include "game/match/IPlayerController.h"
#include "game/match/PlayerState.h"

#include <array>
#include <memory>
#include <vector>

namespace Quorvanel::Zolto::Testing {

class TestDie : public IDeterministicDie {
public:
    bool locked = false;
    int target = 0;
    int value = 0;
    int lockChanges = 0;

    bool IsLocked() const override { return locked; }
    int TargetValue() const override { return target; }
    int Value() const override { return value; }
    bool SetLocked(bool wanted, bool, const Common::Sound*) override;
};

// A side of a match with the rules the bots rely on: regular rolls (and ad rolls when offered), dice
// that land after rollSeconds of virtual time, box fills with the joker, the +100 and the upper
// bonus. It binds a bot to its own events as the match engine does.
class TestSide : public IPlayerController {
public:
    explicit TestSide(std::shared_ptr<DiceRollSO> source = std::make_shared<DiceRollSO>());
    ~TestSide() override;

    std::array<TestDie, 5> dice;
    PlayerState state = PlayerState::Default(User{"bot", "Bot", {}, {}});
    int maxRegularRolls = 3;
    bool acceptsRollOverride = false;
    bool isMyTurn = false;
    bool rolling = false;
    double rollSeconds = 0.5;
    // A side that may also roll for a rewarded ad once its regular rolls are spent (as a player's side may;
    // state.remainingAdsRolls and remainingBonusRollsPerTurn say how many), and whether its ads succeed.
    bool offersAdRolls = false;
    bool adsSucceed = true;
    int adsShown = 0;
    std::shared_ptr<DiceRollSO> source;
    Engine::CancellationTokenSource alive;
    std::vector<DiceCombinationType> fillOrder;

    void Bind(BotSO& bot);
    void StartTurn();
    // Puts the dice on these faces as if a roll had just landed.
    void ShowDice(const std::vector<int>& faces, int currentRoll);
    void Fill(DiceCombinationType box, int score);
    // Plays 13 turns on the virtual clock; false when a turn did not end within its time.
    bool PlayMatch(double secondsPerTurn = 120);

    std::span<IDeterministicDie* const> Dices() const override { return pointers_; }
    Engine::CancellationToken AliveToken() const override { return alive.Token(); }
    int GetCurrentRoll() const override { return state.currentRoll; }
    int GetCurrentTurn() const override { return static_cast<int>(state.savedCombinations.size()); }
    std::vector<int> GetDiceAsInts() const override;
    bool HasAlreadySaved(DiceCombinationType type) const override;
    bool IsSaved(DiceCombinationType type, CombinaisonScore& score, bool& isLast) const override;
    bool CanSelect(DiceCombinationType type) const override;
    bool CanRoll(RollType& rollType) override;
    Engine::Task<bool> StartRolls(bool waitBeforeRollDice) override;
    void SelectAndSaveCombination(DiceCombinationType type, int forceSaveScore) override;
    void OverrideMaxRegularRolls(int value) override;

private:
    std::array<IDeterministicDie*, 5> pointers_{};
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto::Testing
