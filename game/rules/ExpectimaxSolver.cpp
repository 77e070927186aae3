/*
 * Values one turn backwards, from the card it leaves to the first throw. Process runs the chain:
 * ExpectationExit values the open boxes for each final roll as points plus the table value of the
 * resulting card, ExpectationKeep averages roll values into keep values, and BestKeeps picks the
 * best keep per roll; the last two then run again for the earlier reroll. Data passes through the
 * caller's ProcessResult, while the shared tables supply outcome indices, probabilities and batch
 * layouts. A missing table entry ends the chain with an exception in its first step.
 */
#include "game/rules/ExpectimaxSolver.h"

#include "engine/core/Exceptions.h"
#include "game/rules/Category.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quorvanel::Zolto {
namespace {

// All bits set when value replaces best (value >= best), none otherwise: selects by mask rather
// than by branch, as the comparisons are unpredictable and the masks vectorize.
inline std::int32_t TakeMask(float value, float best) { return -static_cast<std::int32_t>(!(value < best)); }

#if defined(__SSE2__)
// Four values gathered by index, in lane order.
inline __m128 Gather4(const float* values, const std::int16_t* index) {
    // setr puts its first argument in the lowest lane, so lane b holds values[index[b]] and a
    // later store writes the lanes back in index order.
    return _mm_setr_ps(values[index[0]], values[index[1]], values[index[2]], values[index[3]]);
}
#endif

[[noreturn]] void ThrowMissingExpectation(ExpectimaxSolver::State state, int outcome, int code,
                                          ExpectimaxSolver::State next) {
    throw Engine::InvalidOperationException(fmt::format(
        "next_exp_score == -1 (current_state: ({0}, {1}), roll: {2}, category: {3}, next_state: ({4}, {5})). "
        "Action: check GetExpectedScore()",
        state.mask, state.upperScore, ExpectimaxTables::Instance().ALL_DICE_OUTCOMES[outcome].ToString(),
        Category::CATEGORY_ID_TO_NAME[code], next.mask, next.upperScore));
}

} // namespace

ExpectimaxSolver::ExpectimaxSolver(std::shared_ptr<const ExpectationTable> withoutZolthee,
                                   std::shared_ptr<const ExpectationTable> withZolthee,
                                   MissingEntryObserver onMissingEntry)
    : withoutZolthee_(std::move(withoutZolthee)),
      withZolthee_(std::move(withZolthee)),
      onMissingEntry_(std::move(onMissingEntry)) {}

// Applies one scoring move to the card. The box is assumed open: a filled one would leave the mask
// unchanged yet add its points to the upper score again.
ExpectimaxSolver::NextState ExpectimaxSolver::GetNextState(State state, int outcome, int code, bool flag) {
    const auto& tables = ExpectimaxTables::Instance();
    const int points = tables.evalPoints[code][outcome];
    NextState next{state, flag};
    // Lower boxes leave the upper score alone. The cap merges all sums from 63 up into one state:
    // 60 plus 12 points is stored as 63.
    if (Category::IsUpperCategory(code))
        next.state.upperScore = std::min(UPPER_POINTS_THRESHOLD, state.upperScore + points);
    // Once set, the flag stays set. Otherwise it takes a scoring entry in the five-of-a-kind box,
    // or five alike rolled when that box was already filled. The test reads the old mask, so this
    // move's own box doesn't count as filled.
    next.flag = flag || (code == Category::ZOLTO_ID && points >= 1) ||
                (tables.isZolthee[outcome] && (state.mask & (1 << Category::ZOLTO_ID)) != 0);
    next.state.mask = SetBit(state.mask, code);
    return next;
}

ExpectimaxSolver::NextState ExpectimaxSolver::GetNextState(State state, const DiceSet& roll, int code,
                                                           bool flag) {
    const int outcome = ExpectimaxTables::Instance().OutcomeIndex(roll);
    if (outcome < 0)
        throw Engine::ArgumentException(fmt::format("{0} is not a roll of five dice", roll.ToString()));
    return GetNextState(state, outcome, code, flag);
}

float ExpectimaxSolver::GetExpectedScore(State state, bool flag) const {
    const auto& table = flag ? withZolthee_ : withoutZolthee_;
    const float value = table ? table->Get(state.upperScore, state.mask) : ExpectationTable::Missing();
    if (std::isnan(value)) {
        // The observer hears of the state before the caller sees -1. A stored value of -1 is
        // returned without that call, and callers can't tell it from a missing entry.
        if (onMissingEntry_)
            onMissingEntry_(state);
        return -1;
    }
    return value;
}

int ExpectimaxSolver::GetScoreForDiceSetAndCategory(const DiceSet& dice, int code) {
    // Scores without the joker rule, so a full house or straight has to be really there. An id
    // outside the list makes at() throw.
    return CombinationUtils::GetScore(
        dice.Dice(), Category::ID_TO_DICE_COMBINATION_TYPE.at(static_cast<std::size_t>(code)), false);
}

ExpectimaxSolver::ExpectationsExit::OptionList ExpectimaxSolver::ExpectationsExit::Options(
    int outcome) const {
    OptionList options;
    for (int code = 0; code < N_CATEGORIES; ++code) {
        // Rows of filled boxes must be skipped, as a reused result may still hold values from an
        // earlier state in them.
        if (!(mask & (1 << code)))
            options.Add(code, full[code][outcome]);
    }
    return options;
}

ExpectimaxSolver::Expectations::OptionList ExpectimaxSolver::Expectations::Options(int outcome) const {
    const auto& tables = ExpectimaxTables::Instance();
    OptionList options;
    // The sub-keeps of one outcome lie LANES entries apart, because the table interleaves the
    // outcomes of a batch; hence the stride on e.
    for (int j = 0, e = tables.subKeepFirst[outcome]; j < tables.subKeepCount[outcome];
         ++j, e += ExpectimaxTables::LANES) {
        const int keep = tables.batchedSubKeep[e];
        options.Add(keep, keepValues[keep]);
    }
    return options;
}

const DiceSet& ExpectimaxSolver::Expectations::Action(int outcome) const {
    // The action is a keep index, valid only after BestKeeps has filled actions.
    return ExpectimaxTables::Instance().indexToKept[actions[outcome]];
}

// Fails the evaluation of box code the way a plain walk over the outcomes would: at the first
// outcome whose next state has no entry, after telling the observer of it.
void ExpectimaxSolver::ThrowFirstMissing(State state, int code) const {
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
        // Starting from a clear flag matches ExpectationExit, which also derives the flag from the
        // roll and the card alone.
        const NextState next = GetNextState(state, r, code, false);
        const ExpectationTable* table = next.flag ? withZolthee_.get() : withoutZolthee_.get();
        float future =
            table ? table->Get(next.state.upperScore, next.state.mask) : ExpectationTable::Missing();
        // The table was already read directly, so GetExpectedScore is called here for its side
        // effect of telling the observer; it returns -1 again and leads to the throw below.
        if (std::isnan(future))
            future = GetExpectedScore(next.state, next.flag);
        if (future == -1)
            ThrowMissingExpectation(state, r, code, next.state);
    }
    // Reached only if the transition classes and GetNextState disagree about which states the
    // outcomes lead to.
    throw Engine::InvalidOperationException("ExpectationExit found a missing entry that no outcome reaches");
}

void ExpectimaxSolver::ExpectationExit(State state, ExpectationsExit& result) const {
    const auto& tables = ExpectimaxTables::Instance();
    // Indexed by the flag, clear at 0 and set at 1. Either pointer may be null, which the lookup
    // below treats as missing entries.
    const ExpectationTable* byFlag[2] = {withoutZolthee_.get(), withZolthee_.get()};
    const bool zoltoFilled = (state.mask & (1 << Category::ZOLTO_ID)) != 0;
    result.mask = state.mask;
    std::array<float, N_OUTCOMES_ROLL> best;
    // Starting at 0 with code -1 means that a full card, or an outcome with no value of at least
    // 0, ends with expectation 0 and action -1.
    best.fill(0.0f);
    std::array<std::int32_t, N_OUTCOMES_ROLL> bestCode;
    bestCode.fill(-1);
    for (int code = 0; code < N_CATEGORIES; ++code) {
        if (state.mask & (1 << code))
            continue;
        const int nextMask = SetBit(state.mask, code);
        // The flag candidate counts for the five-of-a-kind box itself (then open, so the card's
        // five of a kind is not yet filled) or once that box is filled.
        const bool flagCounts = code == Category::ZOLTO_ID || zoltoFilled;
        // Upper ids start at 0, so the id plus 1 is the face. A face of 0 makes the sum below add
        // nothing for lower boxes.
        const int face = Category::IsUpperCategory(code) ? code + 1 : 0;
        // Each transition class reaches one next state: look up once each class some outcome reaches.
        std::array<float, ExpectimaxTables::N_EXIT_CLASSES> futures{};
        bool missing = false;
        for (int c = 0; c < ExpectimaxTables::N_EXIT_CLASSES; ++c) {
            // A class that no outcome reaches is skipped, so that a missing entry behind it can't
            // fail the evaluation.
            if (!(tables.exitClassesReached[code] & (1 << c)))
                continue;
            // Bit 0 of the class is the flag candidate and the rest counts the dice showing the
            // face. Class 6 in the box for fours means three fours and no candidate: an upper
            // score of 20 becomes 20 + 4 * 3 = 32.
            const bool flag = (c & 1) != 0 && flagCounts;
            const int upper = std::min(UPPER_POINTS_THRESHOLD, state.upperScore + face * (c / 2));
            const ExpectationTable* table = byFlag[flag];
            const float future = table ? table->Get(upper, nextMask) : ExpectationTable::Missing();
            futures[c] = future;
            missing |= std::isnan(future) || future == -1;
        }
        // Classes are visited in class order, so the failure is only noted above; the walk over
        // outcomes then finds the one to report.
        if (missing)
            ThrowFirstMissing(state, code);
        const auto& classes = tables.exitClass[code];
        const auto& points = tables.pointsAsFloat[code];
        auto& values = result.full[code];
        // The row first receives the future value of each outcome's class, and the next loop adds
        // the points: 25 points with a future of 100 gives 125.
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r)
            values[r] = futures[classes[r]];
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r)
            values[r] += points[r];
        // Codes come in id order: the later of two equal values wins.
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
            // The mask must be taken before best changes, or the comparison would see the new
            // value and the code would be replaced even by a worse box.
            const std::int32_t take = TakeMask(values[r], best[r]);
            best[r] = values[r] < best[r] ? best[r] : values[r];
            // take is either all ones, which selects code, or zero, which keeps the earlier
            // choice.
            bestCode[r] = (code & take) | (bestCode[r] & ~take);
        }
    }
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
        result.exps[r] = best[r];
        result.actions[r] = static_cast<std::int8_t>(bestCode[r]);
    }
}

std::array<float, ExpectimaxSolver::N_OUTCOMES_KEEP> ExpectimaxSolver::ExpectationKeep(
    std::span<const float, N_OUTCOMES_ROLL> values) {
    // Left unset here, so the batches have to cover each keep index for the returned array to be
    // fully written.
    std::array<float, N_OUTCOMES_KEEP> keep;
    ExpectationKeep(values, keep);
    return keep;
}

// The vector paths do, lane by lane, the same multiplications, additions and comparisons in the
// same order as the plain loops, so both give equal results bit for bit.
void ExpectimaxSolver::ExpectationKeep(std::span<const float, N_OUTCOMES_ROLL> values,
                                       std::array<float, N_OUTCOMES_KEEP>& keep) {
    constexpr int lanes = ExpectimaxTables::LANES;
    const auto& tables = ExpectimaxTables::Instance();
    // The keeps of a batch side by side: each keep's sum adds its edges in their order.
    for (const auto& batch : tables.keepBatches) {
        alignas(16) std::array<float, lanes> sums{};
        // Row j of a batch holds edge j of each of its keeps side by side. A keep with fewer edges
        // than the batch width relies on padding that adds nothing to its sum.
        const std::int16_t* outcomes = tables.batchedEdgeOutcome.data() + batch.offset;
        const float* probabilities = tables.batchedEdgeProb.data() + batch.offset;
#if defined(__SSE2__)
        __m128 low = _mm_setzero_ps();
        __m128 high = _mm_setzero_ps();
        for (int j = 0; j < batch.width; ++j, outcomes += lanes, probabilities += lanes) {
            // Each edge adds probability times roll value: edges of 0.5 to rolls worth 10 and 20
            // give a keep worth 15. low carries lanes 0 to 3 and high lanes 4 to 7.
            low = _mm_add_ps(low, _mm_mul_ps(_mm_loadu_ps(probabilities), Gather4(values.data(), outcomes)));
            high = _mm_add_ps(
                high, _mm_mul_ps(_mm_loadu_ps(probabilities + 4), Gather4(values.data(), outcomes + 4)));
        }
        // The aligned store needs the 16-byte alignment declared on sums.
        _mm_store_ps(sums.data(), low);
        _mm_store_ps(sums.data() + 4, high);
#else
        for (int j = 0; j < batch.width; ++j, outcomes += lanes, probabilities += lanes) {
            for (int b = 0; b < lanes; ++b)
                sums[b] += probabilities[b] * values[outcomes[b]];
        }
#endif
        // A batch may use fewer lanes than it has room for, so just the used ones are written.
        // keepBySlot turns the batch position back into the keep index.
        for (int b = 0; b < batch.lanes; ++b)
            keep[tables.keepBySlot[batch.first + b]] = sums[b];
    }
}

void ExpectimaxSolver::ExpectationRoll(const std::array<float, N_OUTCOMES_KEEP>& keepValues,
                                       Expectations& result) {
    // BestKeeps reads its input from the result itself, so the values have to be copied in first;
    // Options later reads them there too.
    result.keepValues = keepValues;
    BestKeeps(result);
}

void ExpectimaxSolver::BestKeeps(Expectations& result) {
    constexpr int lanes = ExpectimaxTables::LANES;
    const auto& tables = ExpectimaxTables::Instance();
    const float* keepValues = result.keepValues.data();
    // The outcomes of a batch side by side: each walks its sub-keeps in keep-index order. The best
    // sub-keep is followed by its place j; -1 stands for none better than 0, which plays the empty
    // keep.
    for (const auto& batch : tables.outcomeBatches) {
        alignas(16) std::array<float, lanes> best{};
        alignas(16) std::array<std::int32_t, lanes> bestPlace;
        const std::int16_t* keeps = tables.batchedSubKeep.data() + batch.offset;
#if defined(__SSE2__)
        __m128 bestLow = _mm_setzero_ps();
        __m128 bestHigh = _mm_setzero_ps();
        __m128i placeLow = _mm_set1_epi32(-1);
        __m128i placeHigh = _mm_set1_epi32(-1);
        for (int j = 0; j < batch.width; ++j, keeps += lanes) {
            const __m128i place = _mm_set1_epi32(j);
            const __m128 low = Gather4(keepValues, keeps);
            const __m128 high = Gather4(keepValues, keeps + 4);
            // !(value < best), and best = value < best ? best : value.
            const __m128i takeLow = _mm_castps_si128(_mm_cmpnlt_ps(low, bestLow));
            const __m128i takeHigh = _mm_castps_si128(_mm_cmpnlt_ps(high, bestHigh));
            // The argument order matters: _mm_max_ps returns its second operand when the two are
            // equal or one is NaN, which matches the scalar choice of value over best.
            bestLow = _mm_max_ps(bestLow, low);
            bestHigh = _mm_max_ps(bestHigh, high);
            // Where the mask is set the lane takes the current place, elsewhere it keeps the
            // earlier one.
            placeLow = _mm_or_si128(_mm_and_si128(takeLow, place), _mm_andnot_si128(takeLow, placeLow));
            placeHigh = _mm_or_si128(_mm_and_si128(takeHigh, place), _mm_andnot_si128(takeHigh, placeHigh));
        }
        _mm_store_ps(best.data(), bestLow);
        _mm_store_ps(best.data() + 4, bestHigh);
        _mm_store_si128(reinterpret_cast<__m128i*>(bestPlace.data()), placeLow);
        _mm_store_si128(reinterpret_cast<__m128i*>(bestPlace.data() + 4), placeHigh);
#else
        bestPlace.fill(-1);
        for (int j = 0; j < batch.width; ++j, keeps += lanes) {
            for (int b = 0; b < lanes; ++b) {
                const float value = keepValues[keeps[b]];
                // Compares with the old best, so this has to come before best is updated.
                const std::int32_t take = TakeMask(value, best[b]);
                best[b] = value < best[b] ? best[b] : value;
                bestPlace[b] = (j & take) | (bestPlace[b] & ~take);
            }
        }
#endif
        // The loops above moved keeps past the end of the batch, so the start is computed afresh.
        const std::int16_t* first = tables.batchedSubKeep.data() + batch.offset;
        for (int b = 0; b < batch.lanes; ++b) {
            const int r = tables.outcomeBySlot[batch.first + b];
            result.exps[r] = best[b];
            // Place j of lane b sits at j * lanes + b: with eight lanes, place 2 in lane 3 is
            // entry 19. The negative place must be caught first, as it would index before the
            // batch.
            result.actions[r] = bestPlace[b] < 0 ? std::int16_t{0} : first[bestPlace[b] * lanes + b];
        }
    }
}

// Weights each roll by its chance in a single throw of all dice. Given afterFirst.exps, it yields
// the value of the card before the turn's first throw.
float ExpectimaxSolver::ExpectationEntry(std::span<const float, N_OUTCOMES_ROLL> values) {
    const auto& probabilities = ExpectimaxTables::Instance().SINGLE_THROW_PROBABILITIES;
    float total = 0;
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r)
        total += probabilities[r] * values[r];
    return total;
}

// Each step reads what the one before it wrote, so the order is fixed: final choice, second keep,
// first keep. Keep values go straight into the result, where BestKeeps expects them. If the first
// step throws, afterSecond and afterFirst still hold their previous contents.
void ExpectimaxSolver::Process(State state, ProcessResult& result) const {
    ExpectationExit(state, result.exit);
    ExpectationKeep(result.exit.exps, result.afterSecond.keepValues);
    BestKeeps(result.afterSecond);
    ExpectationKeep(result.afterSecond.exps, result.afterFirst.keepValues);
    BestKeeps(result.afterFirst);
}

std::unique_ptr<ExpectimaxSolver::ProcessResult> ExpectimaxSolver::Process(State state) const {
    // A fresh result starts zeroed, so rows of filled boxes read 0 here rather than values from an
    // earlier state.
    auto result = std::make_unique<ProcessResult>();
    Process(state, *result);
    return result;
}

} // namespace Quorvanel::Zolto
