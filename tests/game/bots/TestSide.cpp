/*
 * Simulates one side of a match so that bots and dice sources run without the real match engine.
 * StartTurn raises the turn event and a bound bot answers with StartRolls. Each landed roll raises
 * the completed event, to which the bot answers by rolling again or filling a box.
 * SelectAndSaveCombination ends the turn by clearing isMyTurn, which PlayMatch waits for. The
 * number of saved boxes doubles as the turn index.
 */
#include "TestSide.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/TaskUtils.h"
#include "game/match/RollUtils.h"
#include "game/rules/CombinationUtils.h"

#include <algorithm>

namespace Quorvanel::Zolto::Testing {

// Returns whether the state changed, and lockChanges counts those changes alone.
bool TestDie::SetLocked(bool wanted, bool, const Common::Sound*) {
    if (locked == wanted)
        return false;
    locked = wanted;
    ++lockChanges;
    return true;
}

TestSide::TestSide(std::shared_ptr<DiceRollSO> diceSource) : source(std::move(diceSource)) {
    // The pointers refer to dice inside this object, so a side must stay where it was built and
    // not be copied or moved.
    for (std::size_t i = 0; i < dice.size(); ++i)
        pointers_[i] = &dice[i];
    state.Reset(1, 1, 13);
}

// Ends the pauses that wait on this side's token, so that a suspended routine does not carry on
// with a destroyed side.
TestSide::~TestSide() { alive.Cancel(); }

// The handlers hold the bot by reference, so it must be alive whenever this side raises an event.
void TestSide::Bind(BotSO& bot) {
    subscriptions_.push_back(
        OnTurnStarted().Subscribe([&bot](IPlayerController& side) { bot.TurnStarted(side); }));
    subscriptions_.push_back(
        OnRollsCompleted().Subscribe([&bot](IPlayerController& side) { bot.RollsCompleted(side); }));
}

void TestSide::StartTurn() {
    state.currentRoll = 0;
    isMyTurn = true;
    rolling = false;
    // Raised last, so a handler already finds the new turn open for rolling.
    turnStarted_.Invoke(*this);
}

void TestSide::ShowDice(const std::vector<int>& faces, int currentRoll) {
    // Target and value are set together, as after a landing. Locks stay as they are, no event is
    // raised and lockedDiceIndexes gets no entry.
    for (std::size_t i = 0; i < dice.size(); ++i)
        dice[i].target = dice[i].value = faces[i];
    state.rollsToDiceValues.push_back(faces);
    state.currentRoll = currentRoll;
    isMyTurn = true;
}

void TestSide::Fill(DiceCombinationType box, int score) {
    // Skips the checks, the bonuses and fillOrder of a real fill, but still advances the turn
    // index.
    state.savedCombinations.push_back({box, CombinaisonScore{score, false, {}, {}}});
}

bool TestSide::PlayMatch(double secondsPerTurn) {
    for (int turn = 0; turn < 13; ++turn) {
        StartTurn();
        // The time limit applies to a single turn, and the first turn that overruns it ends the
        // match.
        if (!Engine::Application::Instance().RunUntil([&] { return !isMyTurn; }, secondsPerTurn))
            return false;
    }
    return true;
}

std::vector<int> TestSide::GetDiceAsInts() const {
    std::vector<int> values;
    for (const auto& die : dice)
        values.push_back(die.value);
    return values;
}

bool TestSide::HasAlreadySaved(DiceCombinationType type) const {
    // None counts as not saved even if an entry carried it.
    return type != DiceCombinationType::None &&
           std::any_of(state.savedCombinations.begin(), state.savedCombinations.end(),
                       [&](const SavedCombination& saved) { return saved.key == type; });
}

bool TestSide::IsSaved(DiceCombinationType type, CombinaisonScore& score, bool& isLast) const {
    for (std::size_t i = 0; i < state.savedCombinations.size(); ++i) {
        if (state.savedCombinations[i].key != type)
            continue;
        score = state.savedCombinations[i].value;
        // True when the box is the one filled most recently.
        isLast = i + 1 == state.savedCombinations.size();
        return true;
    }
    score = CombinaisonScore::Default();
    isLast = false;
    return false;
}

bool TestSide::CanSelect(DiceCombinationType type) const {
    return isMyTurn && state.currentRoll >= 1 && !rolling && type != DiceCombinationType::None &&
           !HasAlreadySaved(type);
}

bool TestSide::CanRoll(RollType& rollType) {
    const bool remaining =
        RollUtils::HasRemainingRolls(maxRegularRolls, offersAdRolls, false, 0, state, rollType);
    // With all five dice kept there is nothing left to roll, even if rolls remain.
    const bool allLocked =
        std::all_of(dice.begin(), dice.end(), [](const TestDie& die) { return die.locked; });
    return remaining && isMyTurn && !rolling && !allLocked;
}

Engine::Task<bool> TestSide::StartRolls(bool) {
    RollType rollType = RollType::Regular;
    if (!CanRoll(rollType))
        co_return false;
    if (rollType == RollType::Ads) {
        rolling = true;
        ++adsShown;
        co_await Engine::Delay(1.0, alive.Token());
        rolling = false;
        // A failed ad ends here, before the roll count and the ad counters change.
        if (!adsSucceed)
            co_return false;
        --state.remainingAdsRolls;
        --state.remainingBonusRollsPerTurn;
    }
    // Counted before the pick, because the dice sources read currentRoll as the number of the roll
    // being made.
    ++state.currentRoll;
    auto values = source->PickDiceValues(*this, rollType);
    // Values missing from the source become 0, which the range check below replaces with a random
    // face.
    values.resize(dice.size(), 0);
    std::vector<int> locked;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (dice[i].locked) {
            values[i] = dice[i].target;
            locked.push_back(static_cast<int>(i));
        } else {
            if (values[i] < 1 || values[i] > 6)
                values[i] = Engine::Random::Range(1, 7);
            dice[i].target = values[i];
        }
    }
    state.rollsToDiceValues.push_back(values);
    state.lockedDiceIndexes.push_back(locked);
    // From here until the landing the targets are new while the values still show the old faces.
    rolling = true;
    co_await Engine::Delay(rollSeconds, alive.Token());
    for (auto& die : dice)
        die.value = die.target;
    // Cleared before the event, because CanSelect and CanRoll refuse while it is set and a handler
    // may act at once.
    rolling = false;
    rollsCompleted_.Invoke(*this);
    co_return true;
}

void TestSide::SelectAndSaveCombination(DiceCombinationType type, int forceSaveScore) {
    if (!CanSelect(type))
        return;
    const auto faces = GetDiceAsInts();
    const bool fiveOfAKind = CombinationUtils::IsZolthee(faces);
    // The face also names its upper box: five 4s count as a joker once Fours is filled.
    const bool joker = fiveOfAKind && HasAlreadySaved(static_cast<DiceCombinationType>(faces[0]));
    // Asked before the new box is added, so the fill being made cannot influence its own bonus.
    if (state.HasZoltoBonus())
        state.bonusScore += 100;
    // A forced score of 0 or more replaces the computed one; a negative value asks for the
    // calculation.
    const int score = forceSaveScore >= 0 ? forceSaveScore : CombinationUtils::GetScore(faces, type, joker);
    state.savedCombinations.push_back({type, CombinaisonScore{score, state.HasZoltoBonus(), {}, {}}});
    fillOrder.push_back(type);
    int upper = 0;
    for (const auto& saved : state.savedCombinations) {
        if (static_cast<int>(saved.key) <= 6)
            upper += saved.value.score;
    }
    // Three of each face make 3 * (1 + 2 + 3 + 4 + 5 + 6) = 63. The flag grants the bonus once: in
    // the scripted match Fours brings the sum to 62 and Fives to 77, where the 35 points are
    // added.
    if (!state.hasUpperSectionBonus && upper >= 63) {
        state.hasUpperSectionBonus = true;
        state.bonusScore += 35;
    }
    state.currentRoll = 0;
    // No event follows, so a caller notices the end of the turn by this flag.
    isMyTurn = false;
    for (auto& die : dice)
        die.locked = false;
}

void TestSide::OverrideMaxRegularRolls(int value) {
    // An accepted limit stays for later turns until it is overridden again.
    if (acceptsRollOverride)
        maxRegularRolls = value;
}

} // namespace Quorvanel::Zolto::Testing
