/*
 * Plays the timed part of a bot's turn as coroutines and builds bots from JSON settings. A
 * turn-start event leads through a pause to the first roll; later rolls-completed events go to the
 * derived bot's RollsCompletedAsync, which can use the delayed roll, lock and box-fill helpers
 * here. Those helpers all wait through Pause with a cancellation token, so a routine ends there
 * instead of touching a side that has gone away. Loaded bots stay in one map by path until
 * UnloadAssets.
 */
#include "game/bots/BotSO.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "game/bots/RandomPlayingBot.h"
#include "game/bots/ScriptedBot.h"
#include "game/bots/SmartPlayingBot.h"
#include "game/match/IPlayerController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

namespace Quorvanel::Zolto {
namespace {

// Built on first use and keyed by the exact path text. There is no lock around it.
std::map<std::string, std::shared_ptr<BotSO>>& LoadedAssets() {
    static std::map<std::string, std::shared_ptr<BotSO>> assets;
    return assets;
}

// Marks a side's turn-start pause as running for the life of the object.
class TurnStartPause {
public:
    explicit TurnStartPause(IPlayerController::BotTurnState& state) : state_(state) {
        state_.awaitingDelayForRoll = true;
    }
    ~TurnStartPause() { state_.awaitingDelayForRoll = false; }
    TurnStartPause(const TurnStartPause&) = delete;
    TurnStartPause& operator=(const TurnStartPause&) = delete;

private:
    IPlayerController::BotTurnState& state_;
};

} // namespace

// The base bot has nothing to load, so the state is set before the call returns and the task is
// already complete.
Engine::Task<void> BotSO::Initialize() {
    InitializationState = Common::InitializationState::Initialized;
    return Engine::Task<void>::CompletedTask();
}

// TurnStartedAsync is a coroutine, so even its exception for a side that cannot roll lands in the
// task and not in the code that raised the event.
void BotSO::TurnStarted(IPlayerController& playerController) { TurnStartedAsync(playerController).Forget(); }

void BotSO::RollsCompleted(IPlayerController& playerController) {
    RollsCompletedAsync(playerController).Forget();
}

Engine::Task<void> BotSO::TurnStartedAsync(IPlayerController& playerController) {
    RollType rollType = RollType::Regular;
    if (!playerController.CanRoll(rollType)) {
        throw Engine::InvalidOperationException(
            "Bot received turn start event but cannot roll. Action: check why CanRoll returns false");
    }
    // The shared pointer is held across the pause, so the flag can still be cleared if the side is
    // destroyed meanwhile. It is declared before the guard and therefore outlives it.
    const std::shared_ptr<IPlayerController::BotTurnState> state = playerController.BotState();
    // A second turn-start event during the pause ends here, so one turn start leads to one roll.
    if (state->awaitingDelayForRoll)
        co_return;
    // Cleared however the pause ends: at its end, cut short by the side going away, or with its routine
    // destroyed unresumed; a flag left set would make the side ignore every later turn start.
    const TurnStartPause running(*state);
    co_await Pause(_turnStartedDelayRange, playerController.AliveToken());
    playerController.StartRolls(false).Forget();
}

// Completes once the roll has been started, not when it is finished; a caller that needs the
// outcome uses TryStartRollsWithDelay.
Engine::Task<void> BotSO::StartRollsWithDelay(IPlayerController& playerController) {
    co_await Pause(_lockSaveAndRollDelayRange, playerController.AliveToken());
    playerController.StartRolls(false).Forget();
}

Engine::Task<bool> BotSO::TryStartRollsWithDelay(IPlayerController& playerController) {
    // Copied before the first wait, because the side may no longer exist when the routine resumes
    // and its token could not be fetched then.
    const Engine::CancellationToken alive = playerController.AliveToken();
    co_await Pause(_lockSaveAndRollDelayRange, alive);
    const bool rolled = co_await playerController.StartRolls(false);
    // The roll can end because the side went away. Throwing here keeps the caller from taking the
    // result as a cue to go on using that side.
    alive.ThrowIfCancellationRequested();
    co_return rolled;
}

Engine::Task<void> BotSO::SetLockedWithDelay(IDeterministicDie& die, bool locked, bool animated,
                                             Engine::CancellationToken token) {
    // A die already in the wanted state costs no pause, so a bot can pass every die and wait only
    // for those that change.
    if (die.IsLocked() == locked)
        co_return;
    co_await Pause(_lockSaveAndRollDelayRange, token);
    die.SetLocked(locked, animated, nullptr);
}

Engine::Task<void> BotSO::SelectAndSaveCombinationWithDelay(IPlayerController& playerController,
                                                            DiceCombinationType combination) {
    co_await Pause(_lockSaveAndRollDelayRange, playerController.AliveToken());
    playerController.SelectAndSaveCombination(combination, -1);
}

// Not a coroutine: the range is read before the call returns, so the reference need not outlive
// it. A draw of 0.7318 becomes 731 milliseconds and a delay of 0.731 seconds.
Engine::Task<void> BotSO::Pause(const Common::Range& range, Engine::CancellationToken token) {
    const int milliseconds = static_cast<int>(range.Random() * 1000.0f);
    return Engine::Delay(milliseconds / 1000.0, token);
}

// Each range is optional on its own; a missing key leaves the default of 0.25 to 1 second.
void BotSO::ReadBaseFields(const nlohmann::json& json) {
    if (const auto range = json.find("_turnStartedDelayRange"); range != json.end())
        _turnStartedDelayRange = range->get<Common::Range>();
    if (const auto range = json.find("_lockSaveAndRollDelayRange"); range != json.end()) {
        _lockSaveAndRollDelayRange = range->get<Common::Range>();
    }
}

std::shared_ptr<BotSO> BotSO::FromJson(const nlohmann::json& json, const std::string& name) {
    // A missing type reads as an empty string, matches no bot and ends in the FormatException
    // below.
    const std::string type = json.value("type", std::string());
    std::shared_ptr<BotSO> bot;
    if (type == "RandomPlayingBot") {
        bot = std::make_shared<RandomPlayingBot>();
    } else if (type == "ScriptedBot") {
        auto scripted = std::make_shared<ScriptedBot>();
        // A missing scenario and an explicit null are treated alike: the bot is made without
        // SetScenario being called.
        if (const auto scenario = json.find("scenario"); scenario != json.end() && !scenario->is_null()) {
            scripted->SetScenario(std::make_shared<GameScenarioSO>(scenario->get<GameScenarioSO>()));
        }
        bot = scripted;
    } else if (type == "SmartPlayingBot") {
        auto smart = std::make_shared<SmartPlayingBot>();
        smart->strength = json.value("strength", 5);
        bot = smart;
    } else {
        throw Engine::FormatException(fmt::format("Bot asset {0} has the unknown type \"{1}\"", name, type));
    }
    // Done after the type is chosen, so every kind of bot takes the same two pause settings.
    bot->ReadBaseFields(json);
    return bot;
}

std::shared_ptr<BotSO> BotSO::LoadAsset(const std::string& path) {
    auto& assets = LoadedAssets();
    if (const auto found = assets.find(path); found != assets.end())
        return found->second;
    const auto json = Engine::Resources::LoadJson(path);
    if (!json)
        throw Engine::IOException(fmt::format("Bot asset {0} not found", path));
    auto bot = FromJson(*json, path);
    // Stored only after parsing succeeded, so a failed load leaves no entry and the next call
    // tries again.
    assets.emplace(path, bot);
    return bot;
}

// Bots still held elsewhere live on, but the next LoadAsset of their path makes a separate object.
void BotSO::UnloadAssets() { LoadedAssets().clear(); }

} // namespace Quorvanel::Zolto
