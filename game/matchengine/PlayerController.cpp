/*
 * Runs one side of a match, human or bot: its dice, rolls, box choice and score. A turn goes from
 * StartTurn to StartRolls, which checks CanRoll, charges for the roll and normally calls RollDice;
 * when the last die stops, the rolls-completed event fires. ToggleLock, Select and Save follow,
 * and Save records the box and ends the turn. These steps share state_, which ResumeTurn can
 * redraw, and the flags for rolling and moving dice, which refuse steps that come too early. A bot
 * is attached through the turn-started and rolls-completed events.
 */
#include "game/matchengine/PlayerController.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tweens.h"
#include "framework/ads/AdsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/tools/Log.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/app/ZoltoServer.h"
#include "game/bots/DifficultySO.h"
#include "game/match/RollUtils.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

std::string DisplayName(const User& user) { return user.displayName.value_or(""); }

// Passed to InvokeEach, so that a listener that throws is logged and the others still run.
void LogViewFailure(const std::exception_ptr& failure) { Common::Log::Exception(failure); }

// Copies the entries from an index on: with five rolls and from = 3 it returns the last two, and
// with from at or past the end an empty list.
std::vector<std::vector<int>> Tail(const std::vector<std::vector<int>>& list, std::size_t from) {
    if (from >= list.size())
        return {};
    return {list.begin() + static_cast<std::ptrdiff_t>(from), list.end()};
}

} // namespace

void PlayerController::Awake() {
    BindDice();
    // The match can run without sounds. If a lookup throws, the lists not yet assigned stay empty,
    // and the code that plays sounds checks for that.
    try {
        const SoundsList& sounds = SoundsList::Instance();
        playerRollSounds_ = {sounds.SNDThrowDicePlayer1(), sounds.SNDThrowDicePlayer2(),
                             sounds.SNDThrowDicePlayer3(), sounds.SNDThrowDicePlayer4(),
                             sounds.SNDThrowDicePlayer5(), sounds.SNDThrowDicePlayer6(),
                             sounds.SNDThrowDicePlayer7(), sounds.SNDThrowDicePlayer8(),
                             sounds.SNDThrowDicePlayer9(), sounds.SNDThrowDicePlayer10()};
        opponentRollSounds_ = {sounds.SNDThrowDiceOpponent1(), sounds.SNDThrowDiceOpponent2(),
                               sounds.SNDThrowDiceOpponent3(), sounds.SNDThrowDiceOpponent4(),
                               sounds.SNDThrowDiceOpponent5(), sounds.SNDThrowDiceOpponent6(),
                               sounds.SNDThrowDiceOpponent7(), sounds.SNDThrowDiceOpponent8(),
                               sounds.SNDThrowDiceOpponent9(), sounds.SNDThrowDiceOpponent10()};
        pickDiceSounds_ = {sounds.SNDPickDice0(), sounds.SNDPickDice1(), sounds.SNDPickDice2(),
                           sounds.SNDPickDice3(), sounds.SNDPickDice4(), sounds.SNDPickDice5()};
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    if (!scriptedBot) {
        if (const auto json = Engine::Resources::LoadJson("Bots/ScriptedBot")) {
            // The cast gives null when the JSON describes another kind of bot; the plain
            // ScriptedBot below then steps in, because SetScenario uses the pointer without a
            // check.
            scriptedBot = std::dynamic_pointer_cast<ScriptedBot>(BotSO::FromJson(*json, "ScriptedBot"));
        }
        if (!scriptedBot)
            scriptedBot = std::make_shared<ScriptedBot>();
    }
    if (!scriptedDiceRoller)
        scriptedDiceRoller = std::make_shared<ScriptedDiceRoll>();
    // Passes the current bot through SetBot again, so that one assigned earlier is subscribed to
    // the events.
    SetBot(bot_);
}

void PlayerController::BindDice() {
    // Dropping the old subscriptions first lets BindDice run again without a die reporting the end
    // of its roll twice.
    dieSubscriptions_.clear();
    diceInterfaces_.clear();
    for (DeterministicDie* die : dice) {
        diceInterfaces_.push_back(die);
        die->Hide();
        die->SetLocked(false, false, nullptr);
        dieSubscriptions_.push_back(
            die->OnRollEnd().Subscribe([this](DeterministicDie&) { OnDieRollEnd(); }));
    }
}

void PlayerController::OnDestroy() {
    potentiallyRunningTweens_.clear();
    for (DeterministicDie* die : dice) {
        // The dice are objects of their own and may already be gone when the side is destroyed.
        if (!die->IsDestroyed())
            die->StopHoverAnimation();
    }
    // Detaches the bot before the events are cleared, as its subscriptions belong to two of them.
    SetBot(nullptr);
    for (auto* event : {&onInitialized_, &onTurnEnded_, &onVisualTurnEnded_, &onScoreUpdated_,
                        &onRollsStarted_, &onDiceLockUpdated_})
        event->Clear();
    onCombinationSelected_.Clear();
    onCombinationSaved_.Clear();
    onBonusScoreAdded_.Clear();
    turnStarted_.Clear();
    rollsCompleted_.Clear();
}

Engine::Task<void> PlayerController::Initialize(User user) {
    Engine::WeakRef<PlayerController> self(this);
    // The local copy keeps the bot alive during the wait even if SetBot replaces it meanwhile.
    if (auto bot = bot_)
        co_await bot->Initialize();
    // The side may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    state_ = PlayerState::Default(user);
    UpdateDiceSkin();
    onInitialized_.Invoke(*this);
}

// Starts from a saved state instead of a fresh one. The state is stored before the bot
// initialises, so the bot already finds it in place.
Engine::Task<void> PlayerController::Initialize(PlayerState state) {
    state_ = std::move(state);
    Engine::WeakRef<PlayerController> self(this);
    if (auto bot = bot_)
        co_await bot->Initialize();
    if (!self)
        co_return;
    // The saved copy of the local user can be out of date, so the current one replaces it.
    if (isLocalPlayer)
        state_.user = ZoltoServer::GetLocalUser();
    UpdateDiceSkin();
    onInitialized_.InvokeEach(LogViewFailure, *this);
}

void PlayerController::SetBot(std::shared_ptr<BotSO> newBot) {
    // The listeners hold a raw pointer to the bot, so they must go before bot_ lets go of its
    // owner reference.
    botTurnStarted_.Reset();
    botRollsCompleted_.Reset();
    bot_ = std::move(newBot);
    if (!bot_)
        return;
    BotSO* bot = bot_.get();
    botTurnStarted_ = OnTurnStarted().Subscribe([bot](IPlayerController& side) { bot->TurnStarted(side); });
    botRollsCompleted_ =
        OnRollsCompleted().Subscribe([bot](IPlayerController& side) { bot->RollsCompleted(side); });
}

void PlayerController::SetScenario(const GameScenarioSO& scenario,
                                   std::shared_ptr<const DifficultySO> finisher) {
    // The bot and the dice roller get the same copy, so the moves and the dice follow one
    // scenario.
    auto shared = std::make_shared<GameScenarioSO>(scenario);
    scriptedBot->SetScenario(shared);
    scriptedDiceRoller->SetScenario(shared);
    // A null finisher clears the one from an earlier scenario, in the bot and in the roller alike.
    scriptedBot->SetFinisher(finisher ? finisher->Bot() : nullptr);
    scriptedDiceRoller->SetFinisher(finisher ? finisher->BotDiceRoll() : nullptr);
    SetBot(scriptedBot);
    diceRoller_ = scriptedDiceRoller;
    // Not awaited: SetScenario can return before the bot has finished initialising.
    scriptedBot->Initialize().Forget();
}

std::shared_ptr<GameScenarioSO> PlayerController::GetScenario() const {
    // A scenario counts only while the scripted bot is the active one; with another bot, or none,
    // the answer is null.
    if (!bot_ || bot_ != scriptedBot)
        return nullptr;
    return scriptedBot->Scenario();
}

void PlayerController::OverrideMaxRegularRolls(int rolls) {
    if (!bot_ || bot_ != scriptedBot) {
        Common::Log::Warning(
            "PlayerController: OverrideMaxRegularRolls is only allowed for the scripted bot.");
        return;
    }
    Common::Log::Info(
        fmt::format("PlayerController: Overriding maxRegularRolls to {0} for the scripted bot.", rolls));
    // CanRoll reads this limit, and Save uses it to count the rolls left untaken.
    maxRegularRolls = rolls;
}

void PlayerController::StartGame() {
    Reset();
    SetupDiceForFirstRoll();
}

void PlayerController::Reset() {
    state_.Reset(maxBonusRollsPerTurn, maxFreeRollsPerGame, maxAdsRollsPerGame);
    isRolling_ = false;
    // Announces a change of selection only if a box was selected, whereas the score event below
    // fires on each reset.
    SetSelected(DiceCombinationType::None);
    onScoreUpdated_.Invoke(*this);
}

void PlayerController::SetupDiceForFirstRoll() {
    for (std::size_t i = 0; i < dice.size(); ++i) {
        DeterministicDie* die = dice[i];
        die->Hide();
        die->SetLocked(false, false, nullptr);
        // The delays grow with the index so that the dice start one after another: with a delay of
        // 0.1 the third die starts at 0.2.
        if (isLocalPlayer && showDiceHoverAnim_)
            die->StartHoverAnimation(static_cast<float>(i) * delayBetweenDiceHoverAnimation);
    }
}

void PlayerController::UpdateDiceSkin() {
    // A user without a skin asks with an empty id; a null answer keeps the dice's own colours.
    diceSkin_ = Common::Slot<MatchCosmetics>::Get().DiceLookOf(GetUser().diceSkinID.value_or(""));
}

void PlayerController::StartTurn() {
    state_.currentRoll = 0;
    // Sets how many bonus rolls this turn may use. With 2 free rolls left and
    // maxAdsRollsAfterFreePerTurn at 1 the turn allows 3; with no free rolls left it allows
    // maxBonusRollsPerTurn.
    state_.remainingBonusRollsPerTurn = state_.remainingFreeRolls > 0
                                            ? state_.remainingFreeRolls + maxAdsRollsAfterFreePerTurn
                                            : maxBonusRollsPerTurn;
    state_.isMyTurn = true;
    isRolling_ = false;
    SetSelected(DiceCombinationType::None);
    // Fired last, because a bot may act on it straight away and needs the turn's state complete.
    turnStarted_.Invoke(*this);
}

// A resumed turn redraws every view of the side from its saved state: a view that fails is logged
// and the others, the other side and the match still resume.
void PlayerController::ResumeTurn() {
    SetSelected(DiceCombinationType::None);
    isRolling_ = false;
    if (state_.isMyTurn) {
        Common::Log::Info(fmt::format("PlayerController: Resuming turn for {0} with {1} rolls.",
                                      DisplayName(GetUser()), state_.currentRoll));
        // Nothing was rolled yet in this turn, so it resumes as a turn that is just starting.
        if (state_.currentRoll <= 0 || state_.rollsToDiceValues.empty()) {
            SetupDiceForFirstRoll();
            turnStarted_.InvokeEach(LogViewFailure, *this);
        } else {
            // A reference, so a face replaced below is also corrected in the saved state and the
            // score matches the dice on screen.
            auto& last = state_.rollsToDiceValues.back();
            const std::vector<int> locked = state_.LastLockedDiceIndexes();
            for (std::size_t i = 0; i < last.size() && i < dice.size(); ++i) {
                if (last[i] < 1 || last[i] > 6) {
                    Common::Log::Warning(
                        fmt::format("PlayerController: when resuming turn state.LastRollDiceValues[{0}]={1} "
                                    "is not valid. Action: we will use a random value instead.",
                                    i, last[i]));
                    // The upper bound is exclusive, so this gives 1 to 6.
                    last[i] = Engine::Random::Range(1, 7);
                }
                dice[i]->SetImmedateTargetValue(last[i]);
                const bool isLocked =
                    std::find(locked.begin(), locked.end(), static_cast<int>(i)) != locked.end();
                dice[i]->SetLocked(isLocked, false, nullptr);
            }
            // Tells the views, and a bot if there is one, that the roll is over, so the turn goes
            // on from the restored dice.
            rollsCompleted_.InvokeEach(LogViewFailure, *this);
        }
    } else {
        SetupDiceForFirstRoll();
        // The selection was cleared above, so the listeners get None here: a request to redraw,
        // not a new box.
        onCombinationSaved_.InvokeEach(LogViewFailure, *this, selected_);
    }
    onScoreUpdated_.InvokeEach(LogViewFailure, *this);
}

bool PlayerController::InfiniteExtraRolls() const {
    return Wallet::GetInfiniteConsumable(Consumable::ExtraRoll);
}

// The roll type is an output: HasRemainingRolls is handed it by reference, and StartRolls then
// charges for that type. The other conditions refuse a roll out of turn, during another roll,
// while the dice move after a save, or with all dice locked, when nothing could change.
bool PlayerController::CanRoll(RollType& rollType) {
    const bool infinite = InfiniteExtraRolls();
    const int extraRolls = infinite ? Wallet::INFINITE_AMOUNT : Wallet::GetAmount(Consumable::ExtraRoll);
    const bool hasRemaining =
        RollUtils::HasRemainingRolls(maxRegularRolls, isLocalPlayer, infinite, extraRolls, state_, rollType);
    const bool anyRolling = IsAnyRolling();
    const bool allLocked = AllLocked();
    Common::Log::Info(
        fmt::format("PlayerController {0}: hasRemainingRolls={1} IsMyTurn={2} IsRolling={3} IsAnyRolling={4} "
                    "IsMovingDice={5} AllLocked={6} {7}.",
                    DisplayName(GetUser()), hasRemaining, state_.isMyTurn, isRolling_, anyRolling,
                    isMovingDice_, allLocked, ToString(rollType)));
    return hasRemaining && state_.isMyTurn && !isRolling_ && !anyRolling && !isMovingDice_ && !allLocked;
}

// Answers false when the roll is refused or its ad does not succeed, and true once it is paid for.
// With waitBeforeRollDice the dice are not thrown here, so the caller has to follow with RollDice.
Engine::Task<bool> PlayerController::StartRolls(bool waitBeforeRollDice) {
    RollType kind = RollType::Regular;
    const std::string name = DisplayName(GetUser());
    if (!CanRoll(kind)) {
        Common::Log::Info("PlayerController: Cannot roll for " + name +
                          ". Action: check if the player can roll before calling StartRolls.");
        co_return false;
    }
    Common::Log::Info(
        fmt::format("PlayerController: Starting rolls for {0}. RollType={1}.", name, ToString(kind)));
    switch (kind) {
        case RollType::Free:
            if (state_.remainingFreeRolls <= 0) {
                throw Engine::InvalidOperationException(
                    "PlayerController: remainingFreeRolls <= 0. Action: check if the player can roll before "
                    "calling StartRolls.");
            }
            // A free roll counts twice: against the side's remaining free rolls and against this
            // turn's limit on bonus rolls.
            --state_.remainingFreeRolls;
            --state_.remainingBonusRollsPerTurn;
            ++state_.usedFreeRolls;
            break;
        case RollType::Extra:
            // While extra rolls are infinite, neither the wallet nor the turn's limit nor the
            // usage count changes.
            if (!InfiniteExtraRolls()) {
                if (Wallet::GetAmount(Consumable::ExtraRoll) <= 0) {
                    throw Engine::InvalidOperationException(
                        "PlayerController: Consumable.ExtraRoll <= 0. Action: check if the player can roll "
                        "before calling StartRolls.");
                }
                --state_.remainingBonusRollsPerTurn;
                ++state_.usedExtraRolls;
                Wallet::Remove(Consumable::ExtraRoll, 1, Common::SinkType::BoosterUsage, "ExtraRoll");
            }
            break;
        case RollType::Ads: {
            if (state_.remainingAdsRolls <= 0) {
                throw Engine::InvalidOperationException(
                    "PlayerController: remainingAdsRolls <= 0. Action: check if the player can roll before "
                    "calling StartRolls.");
            }
            // Set before the ad opens, so that no second roll, selection or save gets through
            // while it plays; each failure path on a living side clears it again.
            isRolling_ = true;
            Engine::WeakRef<PlayerController> self(this);
            const auto result = co_await Common::AdsManager::TryShowRewardedAd(BONUS_ROLL_PLACEMENT);
            if (!self)
                co_return false;
            if (result != Common::AdShowRequestResult::Success) {
                isRolling_ = false;
                co_return false;
            }
            // The balance ends where it began: the pair books the roll as earned from the ad and
            // then spent.
            Wallet::Add(Consumable::ExtraRoll, 1, Common::SourceType::Ads, "BonusRollButton");
            Wallet::Remove(Consumable::ExtraRoll, 1, Common::SinkType::BoosterUsage, "BonusRollButton");
            --state_.remainingAdsRolls;
            --state_.remainingBonusRollsPerTurn;
            ++state_.usedAdsRolls;
            break;
        }
        // A regular roll costs nothing here; RollDice raises currentRoll, which counts it.
        default:
            break;
    }
    if (!waitBeforeRollDice)
        RollDice(kind);
    co_return true;
}

// Picks the values, records them in the state and then throws the dice that are not locked. The
// result is fixed before the animation begins, so the dice on screen only play out what state_
// already holds.
void PlayerController::RollDice(RollType rollType) {
    ++state_.currentRoll;
    SetSelected(DiceCombinationType::None);
    std::vector<int> values =
        diceRoller_ ? diceRoller_->PickDiceValues(*this, rollType) : DiceRollSO::UniformRoll();
    // Fits the result to the number of dice: extra values are cut, and missing ones become 0,
    // which the loop below replaces with a random face.
    values.resize(dice.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 1 || values[i] > 6) {
            Common::Log::Warning(
                fmt::format("PlayerController: diceValues[{0}]={1} is not valid. Action: we will use a "
                            "random value instead.",
                            i, values[i]));
            values[i] = Engine::Random::Range(1, 7);
        }
    }
    std::vector<int> locked;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (dice[i]->IsLocked()) {
            // A locked die keeps its face whatever was picked: picks of 3 5 2 6 1 with the second
            // die locked on 4 are recorded as 3 4 2 6 1.
            if (dice[i]->TargetValue() >= 1)
                values[i] = dice[i]->TargetValue();
            locked.push_back(static_cast<int>(i));
        }
    }
    // With infinite extra rolls the local player's dice jump to their values without an animation.
    const bool instant = InfiniteExtraRolls() && isLocalPlayer;
    isRolling_ = !instant;
    // Each roll adds one entry to both lists, which keeps them parallel; Save later cuts this
    // turn's part out of each. Both are filled before the event, so its listeners can read the new
    // roll.
    state_.rollsToDiceValues.push_back(values);
    state_.lockedDiceIndexes.push_back(locked);
    onRollsStarted_.Invoke(*this);
    if (isLocalPlayer) {
        if (const Common::Sound* sound = RandomThrowSound())
            sound->Play();
    }
    bool anyThrown = false;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (dice[i]->IsLocked())
            continue;
        if (instant) {
            dice[i]->SetImmedateTargetValue(values[i]);
        } else if (dice[i]->Roll(values[i], state_.currentRoll)) {
            anyThrown = true;
        }
    }
    // If no die was thrown, no end of a roll will be reported, so the roll has to be completed
    // here or the turn would hang.
    if (instant || !anyThrown) {
        isRolling_ = false;
        rollsCompleted_.Invoke(*this);
    }
}

// Runs for each die that stops. Completion waits until none is rolling, and clearing isRolling_
// makes it fire once per roll.
void PlayerController::OnDieRollEnd() {
    if (IsAnyRolling() || !isRolling_)
        return;
    isRolling_ = false;
    rollsCompleted_.Invoke(*this);
}

void PlayerController::ToggleLock(DeterministicDie& die) {
    const bool ours = std::find(dice.begin(), dice.end(), &die) != dice.end();
    if (!IsAnyRolling() && state_.currentRoll >= 1 && ours) {
        const std::size_t lockedNow = LockedIndexes().size();
        // The sound depends on the count after the toggle: with two dice locked, locking another
        // asks for sound 3 and unlocking one asks for sound 1.
        const std::size_t after = die.IsLocked() ? lockedNow - 1 : lockedNow + 1;
        die.SetLocked(!die.IsLocked(), true, PickSound(after));
    }
    // Rewrites the latest roll's entry, so the state holds the locks as they are now and a resumed
    // turn restores them.
    if (!state_.lockedDiceIndexes.empty())
        state_.lockedDiceIndexes.back() = LockedIndexes();
    onDiceLockUpdated_.Invoke(*this);
}

bool PlayerController::CanSelect(DiceCombinationType type) const {
    return state_.isMyTurn && state_.currentRoll >= 1 && !isRolling_ && type != DiceCombinationType::None &&
           !IsAnyRolling() && !HasAlreadySaved(type);
}

void PlayerController::Select(DiceCombinationType type, bool forceSelect) {
    // Forcing skips all of CanSelect's conditions, but it works only while the cheat is active.
    if (CanSelect(type) || (forceSelect && Common::CheatButton::CheatIsActive()))
        SetSelected(type);
}

// Repeats the checks made at selection, because a new roll or a forced selection may have come in
// between.
bool PlayerController::CanSave() const {
    return state_.isMyTurn && state_.currentRoll >= 1 && !isRolling_ && !IsAnyRolling() &&
           selected_ != DiceCombinationType::None && !HasAlreadySaved(selected_);
}

// Records the selected box with its score and rolls, grants the bonuses it earns, starts the
// animation and ends the turn. A negative forceSaveScore means that none is forced. The turn ends
// in the state at once, while OnSaveAnimationCompleted reports the visual end later.
void PlayerController::Save(int forceSaveScore) {
    const bool forced = forceSaveScore >= 0 && Common::CheatButton::CheatIsActive();
    if (!CanSave() && !forced)
        return;
    const DiceCombinationType box = selected_;
    // Asked before the box is recorded, since the answer comes from state_, which the save
    // changes.
    const bool zoltoBonus = state_.HasZoltoBonus();
    if (zoltoBonus)
        AddBonusScore(ZOLTO_BONUS);
    // Must also come before the box is recorded: the joker test asks which boxes are saved, and
    // would otherwise find this one.
    const int score = forceSaveScore >= 0 ? forceSaveScore : GetPotentialScoreForCombination(box);
    std::size_t rolls = 0;
    std::size_t locks = 0;
    // The lists cover the whole game, so the entries held by saved boxes mark where this turn
    // begins: with boxes of 3 and 2 rolls and 8 rolls in all, this turn owns the last three.
    for (const auto& saved : state_.savedCombinations) {
        rolls += saved.value.rollsToDiceValues.size();
        locks += saved.value.rollsToLockedDiceIndexes.size();
    }
    // A forced save may come before any roll of the turn; a filler entry keeps the record from
    // being empty.
    if (forced) {
        if (rolls >= state_.rollsToDiceValues.size())
            state_.rollsToDiceValues.push_back({1, 2, 3, 4, 5});
        if (locks >= state_.lockedDiceIndexes.size())
            state_.lockedDiceIndexes.push_back({0});
    }
    CombinaisonScore record;
    record.score = score;
    record.hasZoltoBonus = zoltoBonus;
    record.rollsToDiceValues = Tail(state_.rollsToDiceValues, rolls);
    record.rollsToLockedDiceIndexes = Tail(state_.lockedDiceIndexes, locks);
    state_.savedCombinations.push_back({box, std::move(record)});
    int addedPoints = score + (zoltoBonus ? ZOLTO_BONUS : 0);
    // Checked after the box is recorded so that its score counts, and the flag grants the bonus
    // once per game.
    if (!state_.hasUpperSectionBonus &&
        GetUpperSectionScore() >= CombinationUtils::UPPER_SECTION_BONUS_THRESHOLD) {
        state_.hasUpperSectionBonus = true;
        AddBonusScore(UPPER_SECTION_BONUS);
        addedPoints += UPPER_SECTION_BONUS;
    }
    onCombinationSaved_.Invoke(*this, box);
    // Blocks CanRoll until the animation is over, even if the next turn starts in the meantime.
    isMovingDice_ = true;
    Engine::WeakRef<PlayerController> self(this);
    potentiallyRunningTweens_.push_back(
        GameScreenUtils::CreateCombinaisonSavedAnimation(*this, addedPoints, box, [self] {
            if (auto* side = self.Get())
                side->OnSaveAnimationCompleted();
        }));
    // Each regular roll left untaken pays the local player one coin: with a limit of 3, saving a
    // positive score after 1 roll pays 2. It has to run before EndTurn, which sets currentRoll to
    // 0.
    if (isLocalPlayer && score >= 1 && state_.currentRoll < maxRegularRolls) {
        const int untaken = maxRegularRolls - state_.currentRoll;
        Common::Log::Info(fmt::format(
            "Player ends the turn with {0} remaining roll and a positive score ({1}), winning {2} coins.",
            untaken, score, untaken));
        Wallet::Add(Consumable::Coin, untaken, Common::SourceType::Reward, "UnusedRolls");
    }
    EndTurn();
}

void PlayerController::OnSaveAnimationCompleted() {
    isMovingDice_ = false;
    onVisualTurnEnded_.Invoke(*this);
    // This hides and unlocks the dice, so it waits until the animation no longer needs them.
    SetupDiceForFirstRoll();
}

void PlayerController::SelectAndSaveCombination(DiceCombinationType type, int forceSaveScore) {
    Select(type, forceSaveScore >= 0);
    Save(forceSaveScore);
}

// Updates the state before firing any event, so listeners find the turn over; the turn-ended event
// comes last, after the views have the final score.
void PlayerController::EndTurn() {
    state_.currentRoll = 0;
    state_.isMyTurn = false;
    SetSelected(DiceCombinationType::None);
    for (DeterministicDie* die : dice)
        die->SetLocked(false, false, nullptr);
    onScoreUpdated_.Invoke(*this);
    onTurnEnded_.Invoke(*this);
}

// Plays the side's dice again as one sequence with all the dice moving together. State and score
// stay untouched.
std::shared_ptr<Engine::Sequence> PlayerController::ReplayLastRoll() {
    const auto& sounds = isLocalPlayer ? playerRollSounds_ : opponentRollSounds_;
    if (!sounds.empty()) {
        if (const Common::Sound* sound =
                sounds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sounds.size())))])
            sound->Play();
    }
    auto sequence = Engine::Tweens::CreateSequence();
    std::vector<Engine::WeakRef<DeterministicDie>> replayed;
    for (DeterministicDie* die : dice) {
        // A die with nothing to replay is left out, and the sequence's link does not depend on it
        // either.
        if (auto replay = die->ReplayRoll(1)) {
            sequence->Join(replay);
            replayed.emplace_back(die);
        }
    }
    // the nested dice tweens no longer check their own links: the replay dies with any of its dice
    Engine::WeakRef<PlayerController> self(this);
    sequence->SetLink([self, replayed] {
        return static_cast<bool>(self) && std::all_of(replayed.begin(), replayed.end(),
                                                      [](const auto& die) { return static_cast<bool>(die); });
    });
    return sequence;
}

void PlayerController::SetSelected(DiceCombinationType type) {
    // Selecting the same box again fires no event, so callers may clear the selection freely.
    if (selected_ == type)
        return;
    selected_ = type;
    onCombinationSelected_.Invoke(*this, type);
}

void PlayerController::AddBonusScore(int points) {
    if (points <= 0)
        return;
    // Bonuses are kept apart from the boxes' scores, so they do not raise the sum that the upper
    // section bonus is checked against.
    state_.bonusScore += points;
    onBonusScoreAdded_.Invoke(*this, points);
    onScoreUpdated_.Invoke(*this);
}

DeterministicDie* PlayerController::GetDice(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < dice.size() ? dice[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

User PlayerController::GetUser() const {
    // The local user is read afresh on each call, so changes to the profile show during a match;
    // for another user the copy in the state is returned.
    return state_.user.IsLocalUser ? ZoltoServer::GetLocalUser() : state_.user;
}

bool PlayerController::IsAnyRolling() const {
    return std::any_of(dice.begin(), dice.end(),
                       [](const DeterministicDie* die) { return die->IsRolling(); });
}

bool PlayerController::AllLocked() const {
    // Without the first test a side with no dice would count as all locked, since all_of is true
    // for an empty range.
    return !dice.empty() &&
           std::all_of(dice.begin(), dice.end(), [](const DeterministicDie* die) { return die->IsLocked(); });
}

std::vector<int> PlayerController::GetDiceAsInts() const {
    return state_.rollsToDiceValues.empty() ? std::vector<int>{} : state_.LastRollDiceValues();
}

bool PlayerController::HasAlreadySaved(DiceCombinationType type) const {
    if (type == DiceCombinationType::None)
        return false;
    return std::any_of(state_.savedCombinations.begin(), state_.savedCombinations.end(),
                       [type](const SavedCombination& saved) { return saved.key == type; });
}

bool PlayerController::IsSaved(DiceCombinationType type, CombinaisonScore& score, bool& isLast) const {
    // Both outputs are reset first, so a caller that ignores a false answer does not read old
    // values.
    score = CombinaisonScore{};
    isLast = false;
    if (type == DiceCombinationType::None)
        return false;
    for (std::size_t i = 0; i < state_.savedCombinations.size(); ++i) {
        if (state_.savedCombinations[i].key != type)
            continue;
        score = state_.savedCombinations[i].value;
        // Boxes are appended as they are saved, so the one at the end of the list is the latest.
        isLast = i + 1 == state_.savedCombinations.size();
        return true;
    }
    return false;
}

int PlayerController::GetUpperSectionScore() const {
    return GetScoreForCombinations(CombinationUtils::UPPER_SECTION_COMBINATIONS);
}

int PlayerController::GetScoreForCombinations(const std::vector<DiceCombinationType>& types) const {
    int sum = 0;
    for (const auto& saved : state_.savedCombinations) {
        if (std::find(types.begin(), types.end(), saved.key) != types.end())
            sum += saved.value.score;
    }
    return sum;
}

int PlayerController::GetPotentialScoreForCombination(DiceCombinationType type) const {
    // RollDice records the values before the dice stop, so answering 0 while they roll avoids
    // giving the result away early.
    if (isRolling_ || state_.rollsToDiceValues.empty() || type == DiceCombinationType::None)
        return 0;
    return CombinationUtils::GetScore(state_.LastRollDiceValues(), type, CanBeUsedAsJoker());
}

int PlayerController::GetPotentialZoltoBonusForCombination(DiceCombinationType /*type*/) const {
    // The same for each box, as the bonus depends on the state and not on the type asked about.
    return state_.HasZoltoBonus() ? ZOLTO_BONUS : 0;
}

bool PlayerController::CanBeUsedAsJoker() const {
    if (!state_.AreCurrentDicesAZoltaze())
        return false;
    // The first die stands for the whole roll. The list of upper boxes must be in face order: a
    // face of 4 looks up index 3, and the roll is a joker if that box is already saved.
    const int face = state_.LastRollDiceValues().front();
    if (face < 1 || face > 6)
        throw Engine::NotImplementedException(fmt::format("Dice value {0} not implemented", face));
    return HasAlreadySaved(CombinationUtils::UPPER_SECTION_COMBINATIONS[static_cast<std::size_t>(face - 1)]);
}

std::vector<int> PlayerController::LockedIndexes() const {
    std::vector<int> locked;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (dice[i]->IsLocked())
            locked.push_back(static_cast<int>(i));
    }
    return locked;
}

const Common::Sound* PlayerController::PickSound(std::size_t lockedCount) const {
    // The list starts with the sound for no locked dice; a count past its end gives null, meaning
    // no sound.
    return lockedCount < pickDiceSounds_.size() ? pickDiceSounds_[lockedCount] : nullptr;
}

const Common::Sound* PlayerController::RandomThrowSound() const {
    if (playerRollSounds_.empty())
        return nullptr;
    // The exclusive upper bound keeps the index inside the list; the empty case has returned
    // already.
    return playerRollSounds_[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(playerRollSounds_.size())))];
}

} // namespace Quorvanel::Zolto
