/*
 * Decides whether a saved match can be played on, and converts its start time to and from text.
 * The checks are small functions that return a message for the first fault they meet, or nothing,
 * and the callers pass that message straight up. They run from the single side (boxes, counters,
 * rolls, locks) to the pair of sides and then the recorded game, so the later ones can rely on the
 * bounds set earlier. The date reader moves one shared position through the text, and each helper
 * either advances it or throws.
 */
#include "game/match/GameSave.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Guid.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Quorvanel::Zolto {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Takes the whole text, not the piece that failed, so the message shows the full value that was
// read.
[[noreturn]] void ThrowBadDate(const std::string& text) {
    throw Engine::FormatException(fmt::format("String '{0}' was not recognized as a valid DateTime.", text));
}

// Reads exactly `count` digits and leaves `at` just behind them. With a count of 4, "2026-01"
// builds 2, 20, 202, 2026 and stops at the dash. The length is tested first, so the loop cannot
// index past the end.
int ReadDigits(const std::string& text, std::size_t& at, std::size_t count) {
    if (at + count > text.size())
        ThrowBadDate(text);
    int value = 0;
    for (std::size_t i = 0; i < count; ++i, ++at) {
        // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            ThrowBadDate(text);
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

void Expect(const std::string& text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted)
        ThrowBadDate(text);
    ++at;
}

constexpr std::size_t DICE_PER_ROLL = 5;
constexpr std::size_t REGULAR_ROLLS_PER_TURN = 3;
// The upper-section bonus once and a further five of a kind in each of the twelve other turns.
constexpr int MAX_BONUS_SCORE = 35 + 100 * (DICE_COMBINATION_TYPE_COUNT - 1);

using Fault = std::optional<std::string>;

bool IsFace(int value) { return value >= 1 && value <= 6; }

// The most any box gives (the five of a kind's 50). Every box is held to this one bound: it keeps the
// sums far from overflow, and a box score its own box could not give does not stop the match.
int MaxBoxScore() {
    int highest = 0;
    for (int box = 1; box <= DICE_COMBINATION_TYPE_COUNT; ++box)
        highest = std::max(highest,
                           CombinationUtils::GetMaxScoreOfCombination(static_cast<DiceCombinationType>(box)));
    return highest;
}

// `where` begins the message and names the side, box or turn, so the one check serves both the
// saved rolls and the scripted ones.
Fault FindRollFault(const std::vector<int>& faces, const std::string& where) {
    if (faces.size() != DICE_PER_ROLL || !std::all_of(faces.begin(), faces.end(), IsFace))
        return where + " does not hold five faces from 1 to 6";
    return std::nullopt;
}

// An empty list passes, so a box or turn without recorded rolls is no fault. Rolls are numbered
// from 0 in the message.
Fault FindRollsFault(const std::vector<std::vector<int>>& rolls, const std::string& where) {
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        if (auto fault = FindRollFault(rolls[i], fmt::format("{0} roll {1}", where, i)))
            return fault;
    }
    return std::nullopt;
}

// An empty inner list is fine and means no lock is recorded for that roll. Six indexes are refused
// even when each lies within 0 to 4.
Fault FindLocksFault(const std::vector<std::vector<int>>& locks, const std::string& where) {
    for (std::size_t i = 0; i < locks.size(); ++i) {
        const auto& indexes = locks[i];
        const bool inRange = std::all_of(indexes.begin(), indexes.end(), [](int index) {
            return index >= 0 && index < static_cast<int>(DICE_PER_ROLL);
        });
        if (!inRange || indexes.size() > DICE_PER_ROLL)
            return fmt::format("{0} locks of roll {1} are not dice indexes from 0 to 4", where, i);
    }
    return std::nullopt;
}

Fault FindBoxesFault(const std::vector<SavedCombination>& boxes, const std::string& side) {
    if (boxes.size() > static_cast<std::size_t>(DICE_COMBINATION_TYPE_COUNT))
        return fmt::format("{0} holds {1} boxes", side, boxes.size());
    // Indexed by the box number itself, 1 to 13, so slot 0 stays unused.
    std::array<bool, DICE_COMBINATION_TYPE_COUNT + 1> filled{};
    for (const auto& [box, record] : boxes) {
        const int number = static_cast<int>(box);
        // Has to come before `filled[number]`: the number comes from the record and could
        // otherwise index outside the array.
        if (number < 1 || number > DICE_COMBINATION_TYPE_COUNT)
            return fmt::format("{0} holds the box {1}, which is not on the scorecard", side, number);
        if (filled[number])
            return fmt::format("{0} fills the box {1} twice", side, ToString(box));
        filled[number] = true;
        if (record.score < 0 || record.score > MaxBoxScore())
            return fmt::format("{0} scores {1} in the box {2}", side, record.score, ToString(box));
        const std::string where = side + " box " + ToString(box);
        if (auto fault = FindRollsFault(record.rollsToDiceValues, where))
            return fault;
        if (auto fault = FindLocksFault(record.rollsToLockedDiceIndexes, where))
            return fault;
    }
    return std::nullopt;
}

Fault FindSideFault(const PlayerState& state, const std::string& side) {
    if (auto fault = FindBoxesFault(state.savedCombinations, side))
        return fault;
    if (state.bonusScore < 0 || state.bonusScore > MAX_BONUS_SCORE)
        return fmt::format("{0} has a bonus score of {1}", side, state.bonusScore);
    // The remaining counters may be -1, the value PlayerState::Default gives them, while the used
    // counters start at 0 and may not go below it.
    const bool negativeCounter = state.usedExtraRolls < 0 || state.usedFreeRolls < 0 ||
                                 state.usedAdsRolls < 0 || state.remainingBonusRollsPerTurn < -1 ||
                                 state.remainingFreeRolls < -1 || state.remainingAdsRolls < -1;
    if (negativeCounter)
        return side + " has a negative roll counter";
    // The sign is tested first, since a negative roll cast to size_t would turn into a huge
    // number. Roll 2 with one roll thrown is refused; roll 1 with two thrown passes.
    if (state.currentRoll < 0 || static_cast<std::size_t>(state.currentRoll) > state.rollsToDiceValues.size())
        return fmt::format("{0} is at roll {1} of its turn with {2} rolls thrown", side, state.currentRoll,
                           state.rollsToDiceValues.size());
    if (auto fault = FindRollsFault(state.rollsToDiceValues, side))
        return fault;
    return FindLocksFault(state.lockedDiceIndexes, side);
}

// The most rolls the opponent throws in a turn: its bot knows the regular rolls only, and a
// recorded game replays as many as its longest turn holds.
int OpponentRollsPerTurn(const std::optional<GameScenarioSO>& scenario) {
    // The regular three are the floor: a recorded game whose longest turn has two rolls still
    // gives 3, one with a turn of five gives 5. Only list sizes are read, so this can run before
    // the scenario's own contents are checked.
    std::size_t most = REGULAR_ROLLS_PER_TURN;
    if (scenario) {
        for (const auto& turn : scenario->Turns())
            most = std::max(most, turn.diceValues.size());
    }
    return static_cast<int>(most);
}

// A full scorecard is a fault only while the side is in its turn; with all 13 boxes filled and no
// turn running, the side passes.
Fault FindTurnFault(const PlayerState& state, const std::string& side) {
    if (state.isMyTurn &&
        state.savedCombinations.size() >= static_cast<std::size_t>(DICE_COMBINATION_TYPE_COUNT))
        return side + " is in its turn with every box filled";
    return std::nullopt;
}

// Both sides play each turn at once: between turns they hold as many boxes, and within one a side
// that has filled its box holds one more than the side still in its turn. Any other pair of counts
// would start a turn for a side with no open box, or end the match with one still open.
Fault FindStepFault(const PlayerState& player, const PlayerState& opponent) {
    const std::size_t p = player.savedCombinations.size();
    const std::size_t o = opponent.savedCombinations.size();
    // With both sides in their turn, 4 and 4 boxes pass. With only the player in its turn, 4
    // against the opponent's 5 passes and 4 against 4 does not.
    const bool inStep = player.isMyTurn == opponent.isMyTurn ? p == o
                        : player.isMyTurn                    ? o == p + 1
                                                             : p == o + 1;
    if (inStep)
        return std::nullopt;
    return fmt::format("the player holds {0} boxes{1} and the opponent {2}{3}: the sides are not in step", p,
                       player.isMyTurn ? " in its turn" : "", o, opponent.isMyTurn ? " in its turn" : "");
}

Fault FindScenarioFault(const GameScenarioSO& scenario) {
    const auto& turns = scenario.Turns();
    for (std::size_t turn = 0; turn < turns.size(); ++turn) {
        const int box = static_cast<int>(turns[turn].combinationType);
        if (box < 1 || box > DICE_COMBINATION_TYPE_COUNT)
            return fmt::format("the scenario's turn {0} fills the box {1}", turn, box);
        for (std::size_t roll = 0; roll < turns[turn].diceValues.size(); ++roll) {
            const std::string where = fmt::format("the scenario's turn {0} roll {1}", turn, roll);
            std::vector<int> faces;
            // Reading the roll may throw on malformed content; the exception becomes a fault
            // message, so the caller gets the same kind of answer as for other faults.
            try {
                faces = scenario.GetDiceValues(static_cast<int>(turn), static_cast<int>(roll));
            } catch (const std::exception&) {
                return where + " is not a list of numbers";
            }
            if (auto fault = FindRollFault(faces, where))
                return fault;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> GameSave::FindFault() const {
    // The isfinite test is needed beside the comparison, because NaN < 0 is false and would pass.
    if (!std::isfinite(ElapsedSeconds) || ElapsedSeconds < 0)
        return fmt::format("the match has lasted {0} seconds", ElapsedSeconds);
    if (auto fault = FindSideFault(playerState, "the player"))
        return fault;
    if (auto fault = FindTurnFault(playerState, "the player"))
        return fault;
    if (opponentState) {
        if (auto fault = FindSideFault(*opponentState, "the opponent"))
            return fault;
        if (auto fault = FindTurnFault(*opponentState, "the opponent"))
            return fault;
        // Without a scenario, roll 4 is refused; with a recorded turn of four rolls or more it is
        // accepted.
        if (opponentState->currentRoll > OpponentRollsPerTurn(scenario))
            return fmt::format("the opponent is at roll {0} of its turn, beyond the {1} it may throw",
                               opponentState->currentRoll, OpponentRollsPerTurn(scenario));
        if (auto fault = FindStepFault(playerState, *opponentState))
            return fault;
    }
    // Checked even when there is no opponent state.
    if (scenario)
        return FindScenarioFault(*scenario);
    return std::nullopt;
}

std::optional<std::string> GameSave::FindFaultFor(bool withOpponent) const {
    // Only a missing opponent is refused here; a state that is present though no opponent is
    // wanted is still checked by FindFault.
    if (withOpponent && !opponentState)
        return std::string("the match has an opponent but the record holds no opponent state");
    return FindFault();
}

std::string GameSave::NewGameID() {
    // Ids reach the server and must not collide between installs.
    return Engine::NewGuid();
}

std::string FormatIsoDateTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounds down to steps of 100 nanoseconds, also before 1970, so the time of day below is never
    // negative: one step before the epoch gives 1969-12-31T23:59:59.9999999Z. The step size also
    // makes the subseconds a count of seven digits.
    const auto ticks = floor<Ticks>(time);
    const auto day = floor<days>(ticks);
    const year_month_day date{day};
    const hh_mm_ss clock{ticks - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

// Reads from left to right and judges the ranges only once the whole text is read. Date, time and
// separators are required; the fraction and the zone are optional.
std::chrono::system_clock::time_point ParseIsoDateTime(const std::string& text) {
    using namespace std::chrono;
    std::size_t at = 0;
    const int y = ReadDigits(text, at, 4);
    Expect(text, at, '-');
    const int mo = ReadDigits(text, at, 2);
    Expect(text, at, '-');
    const int d = ReadDigits(text, at, 2);
    Expect(text, at, 'T');
    const int h = ReadDigits(text, at, 2);
    Expect(text, at, ':');
    const int mi = ReadDigits(text, at, 2);
    Expect(text, at, ':');
    const int s = ReadDigits(text, at, 2);
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // Digits after the seventh are consumed but dropped, so ".123456789" gives 1234567.
            if (digits < 7)
                fraction = fraction * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0)
            ThrowBadDate(text);
        // Scales a short fraction to seven digits: ".5" is read as 5 and becomes 5000000 steps,
        // half a second.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    minutes offset{0};
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        const int oh = ReadDigits(text, at, 2);
        Expect(text, at, ':');
        const int om = ReadDigits(text, at, 2);
        // The sign covers hours and minutes alike: "+02:30" gives 150 minutes and "-05:00" gives
        // -300.
        offset = minutes{sign * (oh * 60 + om)};
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches leftover characters and impossible dates. It must precede the conversion to
    // sys_days, which would turn February 30 of 2026 into March 2 without complaint. A 60th second
    // is refused too.
    if (at != text.size() || !date.ok() || h > 23 || mi > 59 || s > 59)
        ThrowBadDate(text);
    const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + Ticks{fraction};
    // The offset is subtracted to reach UTC: 12:00 at +02:00 becomes 10:00.
    return time_point_cast<system_clock::duration>(local - offset);
}

} // namespace Quorvanel::Zolto
