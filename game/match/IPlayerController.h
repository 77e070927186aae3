#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/match/IDeterministicDie.h"
#include "game/rules/CombinaisonScore.h"
#include "game/rules/DiceCombinationType.h"
#include "game/rules/RollType.h"

#include <memory>
#include <span>
#include <vector>

namespace Quorvanel::Zolto {

// One side of a running match, as the dice sources and the bots see it. The match engine's player
// controller implements it; a bot never reads the other side.
class IPlayerController {
public:
    // What the bot bound to a side keeps between the side's events. The side holds it, so a bot asset that
    // several sides share (one object per asset path: both sides of a bot-against-bot match, one match
    // after another) carries no state of any match or side.
    struct BotTurnState {
        // Set while the turn-start pause runs: a turn start meanwhile is ignored.
        bool awaitingDelayForRoll = false;
    };

    virtual ~IPlayerController() = default;

    // Shared so that a bot routine still running when the side goes away (it ends at its next resumption)
    // never reaches a freed side for it.
    const std::shared_ptr<BotTurnState>& BotState() const { return botState_; }

    // Raised by the side when its turn starts, and when every rolling die of the side has stopped.
    Engine::EventSource<IPlayerController&>& OnTurnStarted() { return turnStarted_; }
    Engine::EventSource<IPlayerController&>& OnRollsCompleted() { return rollsCompleted_; }

    // The side's five dice, in the fixed order of every per-die array.
    virtual std::span<IDeterministicDie* const> Dices() const = 0;
    // Cancelled when the side goes away: bots pass it to every pause so that a routine of a
    // destroyed side ends at its next resumption.
    virtual Engine::CancellationToken AliveToken() const = 0;

    // Rolls made in the current turn; the side counts a roll before it asks its dice source.
    virtual int GetCurrentRoll() const = 0;
    // Boxes filled (0 to 13).
    virtual int GetCurrentTurn() const = 0;
    // The five values of the last roll, in dice order.
    virtual std::vector<int> GetDiceAsInts() const = 0;
    virtual bool HasAlreadySaved(DiceCombinationType type) const = 0;
    // When filled: the box's record and whether it was the last box filled; otherwise an empty
    // record and false.
    virtual bool IsSaved(DiceCombinationType type, CombinaisonScore& score, bool& isLast) const = 0;
    virtual bool CanSelect(DiceCombinationType type) const = 0;
    virtual bool CanRoll(RollType& rollType) = 0;
    // Pays and throws a roll; true when the roll was paid. Bots pass false and do not await it.
    virtual Engine::Task<bool> StartRolls(bool waitBeforeRollDice) = 0;
    // forceSaveScore -1: the score is computed from the dice. Nothing happens when the side may
    // not fill a box now.
    virtual void SelectAndSaveCombination(DiceCombinationType type, int forceSaveScore) = 0;
    // Accepted only for the side's scripted bot.
    virtual void OverrideMaxRegularRolls(int maxRegularRolls) = 0;

protected:
    Engine::Event<IPlayerController&> turnStarted_;
    Engine::Event<IPlayerController&> rollsCompleted_;

private:
    std::shared_ptr<BotTurnState> botState_ = std::make_shared<BotTurnState>();
};

} // namespace Quorvanel::Zolto
