#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "framework/timing/Range.h"
#include "framework/tools/InitializationState.h"
#include "game/rules/DiceCombinationType.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

class IPlayerController;
class IDeterministicDie;

// A computer player. It plays one side through the side's own operations, answering the side's
// turn-started and rolls-completed events, and waits a random human-like pause before every action.
// Its routines take the side's alive token, so they end when the side goes away.
class BotSO {
public:
    virtual ~BotSO() = default;

    Common::InitializationState InitializationState = Common::InitializationState::None;
    // The pause before the first roll of a turn, in seconds.
    Common::Range _turnStartedDelayRange{0.25f, 1.0f};
    // The pause before every later roll, every lock change and every box fill, in seconds.
    Common::Range _lockSaveAndRollDelayRange{0.25f, 1.0f};
    // The asset holds settings only: what a bot keeps during a match (the turn-start pause running) is the
    // side's (IPlayerController::BotState), since one asset may play several sides at once.

    virtual Engine::Task<void> Initialize();

    // Handlers of the side's events; fire-and-forget, failures are logged by the task runner.
    void TurnStarted(IPlayerController& playerController);
    void RollsCompleted(IPlayerController& playerController);

    Engine::Task<void> StartRollsWithDelay(IPlayerController& playerController);
    // The same, awaiting the roll: false when the side did not make it (a rewarded-ad roll whose ad failed or
    // was closed early), so the bot can go on without the rolls-completed event that will not come. Ends
    // with Engine::OperationCanceledException when the side goes away meanwhile.
    Engine::Task<bool> TryStartRollsWithDelay(IPlayerController& playerController);
    Engine::Task<void> SetLockedWithDelay(IDeterministicDie& die, bool locked, bool animated,
                                          Engine::CancellationToken token);
    Engine::Task<void> SelectAndSaveCombinationWithDelay(IPlayerController& playerController,
                                                         DiceCombinationType combination);

    // The routines behind the handlers; awaitable for callers that want their outcome.
    Engine::Task<void> TurnStartedAsync(IPlayerController& playerController);
    virtual Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) = 0;

    // The bot asset at a resource path ("Bots/SmartPlayingBot_Hard"), made once and shared while
    // loaded. Its "type" names the bot ("RandomPlayingBot", "ScriptedBot", "SmartPlayingBot").
    // Throws Engine::IOException for a missing asset and Engine::FormatException for a bad one.
    static std::shared_ptr<BotSO> LoadAsset(const std::string& path);
    static std::shared_ptr<BotSO> FromJson(const nlohmann::json& json, const std::string& name);
    // Drops every loaded asset; their initialization state is lost with them.
    static void UnloadAssets();

protected:
    // A draw from the range in seconds, truncated to whole milliseconds, awaited on the game clock.
    static Engine::Task<void> Pause(const Common::Range& range, Engine::CancellationToken token);
    void ReadBaseFields(const nlohmann::json& json);
};

} // namespace Quorvanel::Zolto
