/*
 * Numbers the five-dice rolls and the dice that can be held from them, then links the two with
 * throw probabilities in flat arrays. The constructor runs the build steps in dependency order:
 * outcomes and their hash table, keeps, edges from keep to outcome, the same edges reversed,
 * points, then batched copies of both edge directions. Two tables addressed by hash turn a DiceSet
 * into its index, and the later steps work on those indices. The batched steps throw
 * std::logic_error when the counts do not fit the header's constants.
 */
#include "game/rules/ExpectimaxTables.h"

#include "game/rules/Category.h"
#include "game/rules/CombinationUtils.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace Quorvanel::Zolto {
namespace {

constexpr int kMaxHash = 66667; // above the hash of 6,6,6,6,6

// A negative length accepts a set of any size. Faces are checked before hashing, so a set with a
// value outside 1 to 6 cannot land on another set's entry; a valid hash that was never registered
// still reads the table's initial -1.
int Lookup(const std::vector<std::int16_t>& byHash, const DiceSet& dice, int length) {
    if (dice.Length() != length && length >= 0)
        return -1;
    for (int value : dice.Dice()) {
        if (value < 1 || value > 6)
            return -1;
    }
    const int hash = dice.GetHashCode();
    return hash >= 0 && hash < kMaxHash ? byHash[hash] : -1;
}

} // namespace

// The tables are built on the first call, and C++ makes concurrent first callers wait for that
// build. If the constructor throws, the exception reaches the caller and the next call builds
// again.
const ExpectimaxTables& ExpectimaxTables::Instance() {
    static const ExpectimaxTables tables;
    return tables;
}

// outcomeByHash_ has to be filled before anything calls OutcomeIndex, which the single-throw loop
// and BuildEdges both do. The int16 indices are wide enough for 252 outcomes and 462 keeps.
ExpectimaxTables::ExpectimaxTables() : outcomeByHash_(kMaxHash, -1), keepByHash_(kMaxHash, -1) {
    ALL_DICE_OUTCOMES = DiceSet::AsDiceSets(GenerateCombinations(DICE_VALUES, 5));
    for (int i = 0; i < N_OUTCOMES_ROLL; ++i)
        outcomeByHash_[ALL_DICE_OUTCOMES[i].GetHashCode()] = static_cast<std::int16_t>(i);
    SINGLE_THROW_PROBABILITIES.assign(N_OUTCOMES_ROLL, 0.0f);
    // Nothing is kept, so all 6^5 = 7776 ordered throws are counted: 1,1,1,1,1 gets 1/7776 and
    // 1,2,3,4,5 gets 120/7776.
    for (const auto& [dice, probability] : ThrowProbabilities({}))
        SINGLE_THROW_PROBABILITIES[OutcomeIndex(dice)] = probability;
    BuildKeeps();
    BuildEdges();
    BuildReverseEdges();
    BuildPoints();
    BuildBatchedKeeps();
    BuildBatchedOutcomes();
}

int ExpectimaxTables::OutcomeIndex(const DiceSet& dice) const { return Lookup(outcomeByHash_, dice, 5); }

int ExpectimaxTables::KeepIndex(const DiceSet& dice) const {
    return dice.Length() > 5 ? -1 : Lookup(keepByHash_, dice, -1);
}

void ExpectimaxTables::BuildKeeps() {
    // Registers a keep the first time its hash is seen and ignores repeats, so indices follow
    // discovery order. The index is the list size before the push. Repeats are common: 1,1,2,3,4
    // yields the keep 1 from two positions.
    auto add = [&](const std::vector<int>& values) {
        DiceSet keep(values);
        if (keepByHash_[keep.GetHashCode()] >= 0)
            return;
        keepByHash_[keep.GetHashCode()] = static_cast<std::int16_t>(indexToKept.size());
        indexToKept.push_back(std::move(keep));
    };
    add({});
    // Every selection of each size of each outcome's dice, by ascending positions.
    for (const auto& outcome : ALL_DICE_OUTCOMES) {
        const auto& dice = outcome.Dice();
        for (int size = 0; size <= 5; ++size) {
            std::vector<int> positions(size);
            std::function<void(int, int)> select = [&](int slot, int from) {
                if (slot == size) {
                    std::vector<int> values;
                    for (int p : positions)
                        values.push_back(dice[p]);
                    add(values);
                    return;
                }
                // The bound leaves enough positions for the slots still to fill: with size 3, slot
                // 0 stops at position 2, leaving 3 and 4 for the others.
                for (int p = from; p <= 5 - (size - slot); ++p) {
                    positions[slot] = p;
                    select(slot + 1, p + 1);
                }
            };
            select(0, 0);
        }
    }
}

// Each keep gets one edge per multiset of the dice still to throw, so a keep of two dice has 56
// edges and a full keep has one, to itself. edgeBegin starts with 0 and gains an end mark per
// keep, which lets edgeBegin[k + 1] work for the last keep too.
void ExpectimaxTables::BuildEdges() {
    edgeBegin.assign(1, 0);
    for (const auto& keep : indexToKept) {
        const auto probabilities = ThrowProbabilities(keep.Dice());
        for (const auto& rest : GenerateCombinations(DICE_VALUES, 5 - keep.Length())) {
            // Kept dice come first, so values need not be ascending (5 kept, then 1,1,1,1). The
            // search relies on DiceSet comparing this equal to the sorted set from
            // ThrowProbabilities.
            std::vector<int> values = keep.Dice();
            values.insert(values.end(), rest.begin(), rest.end());
            const DiceSet outcome(values);
            const auto found = std::find_if(probabilities.begin(), probabilities.end(),
                                            [&](const auto& p) { return p.first == outcome; });
            edgeOutcome.push_back(static_cast<std::int16_t>(OutcomeIndex(outcome)));
            edgeProb.push_back(found->second);
        }
        edgeBegin.push_back(static_cast<int>(edgeOutcome.size()));
    }
}

// Inverts the edges by collecting the keeps per outcome and then flattening the lists. Walking k
// upwards is what puts each outcome's sub-keeps in keep-index order.
void ExpectimaxTables::BuildReverseEdges() {
    std::vector<std::vector<std::int16_t>> byOutcome(N_OUTCOMES_ROLL);
    for (int k = 0; k < N_OUTCOMES_KEEP; ++k) {
        for (int e = edgeBegin[k]; e < edgeBegin[k + 1]; ++e)
            byOutcome[edgeOutcome[e]].push_back(static_cast<std::int16_t>(k));
    }
    reverseBegin.assign(1, 0);
    for (const auto& keeps : byOutcome) {
        reverseKeep.insert(reverseKeep.end(), keeps.begin(), keeps.end());
        reverseBegin.push_back(static_cast<int>(reverseKeep.size()));
    }
}

void ExpectimaxTables::BuildPoints() {
    for (int code = 0; code < N_CATEGORIES; ++code) {
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
            evalPoints[code][r] = CombinationUtils::GetScore(
                ALL_DICE_OUTCOMES[r].Dice(), Category::ID_TO_DICE_COMBINATION_TYPE[code], false);
        }
    }
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r)
        isZolthee[r] = CombinationUtils::IsZolthee(ALL_DICE_OUTCOMES[r].Dice());
    for (int code = 0; code < N_CATEGORIES; ++code) {
        const bool upper = Category::IsUpperCategory(code);
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
            const int points = evalPoints[code][r];
            pointsAsFloat[code][r] = static_cast<float>(points);
            // The flag candidate: filling five of a kind with points sets the flag; any other box
            // sets it for a five of a kind once the five-of-a-kind box is filled.
            const bool flag = code == Category::ZOLTO_ID ? points >= 1 : isZolthee[r];
            // Upper points are count times face, so dividing by code + 1 recovers the count: 12
            // points in code 3 is three dice, class 6 without the flag, and 20 points with the
            // flag is class 11. Class 11 is the highest, so the mask fits in 16 bits.
            const int dice = upper ? points / (code + 1) : 0;
            exitClass[code][r] = static_cast<std::uint8_t>(dice * 2 + (flag ? 1 : 0));
            exitClassesReached[code] |= static_cast<std::uint16_t>(1 << exitClass[code][r]);
        }
    }
}

namespace {

// Lays out items of equal width in batches of LANES, each item's entries in their order; entryOf(item, j)
// gives an entry. Appends to batches and entries and returns nothing else.
template <class Entry, class EntryOf>
void AddBatches(const std::vector<int>& items, int firstSlot, int width, EntryOf entryOf,
                std::vector<ExpectimaxTables::Batch>& batches, std::vector<Entry>& entries) {
    constexpr int lanes = ExpectimaxTables::LANES;
    for (std::size_t start = 0; start < items.size(); start += lanes) {
        ExpectimaxTables::Batch batch{firstSlot + static_cast<int>(start),
                                      static_cast<int>(std::min<std::size_t>(lanes, items.size() - start)),
                                      width, static_cast<int>(entries.size())};
        // A short last batch still takes all the lanes, which keeps the stride constant: 10 items
        // of width 3 make two batches of 24 entries, the second with lanes = 2.
        entries.resize(entries.size() + static_cast<std::size_t>(width) * lanes, Entry{});
        for (int b = 0; b < batch.lanes; ++b) {
            for (int j = 0; j < width; ++j)
                entries[batch.offset + j * lanes + b] = entryOf(items[start + b], j);
        }
        batches.push_back(batch);
    }
}

} // namespace

void ExpectimaxTables::BuildBatchedKeeps() {
    // By keep size from 0 to 5 the edges add up to 252 + 6*126 + 21*56 + 56*21 + 126*6 + 252 =
    // 4368.
    if (EdgeCount() != N_EDGES)
        throw std::logic_error("ExpectimaxTables: unexpected number of edges");
    int slot = 0;
    for (int size = 0; size <= 5; ++size) {
        std::vector<int> keeps;
        for (int k = 0; k < N_OUTCOMES_KEEP; ++k) {
            if (indexToKept[k].Length() == size)
                keeps.push_back(k);
        }
        const int width = edgeBegin[keeps.front() + 1] - edgeBegin[keeps.front()];
        // A batch has a single width, so every keep of this size must share the edge count of the
        // first one.
        for (int k : keeps) {
            if (edgeBegin[k + 1] - edgeBegin[k] != width)
                throw std::logic_error("ExpectimaxTables: keeps of one size with unequal edge counts");
        }
        const int first = slot;
        for (int k : keeps)
            keepBySlot[slot++] = static_cast<std::int16_t>(k);
        const std::size_t before = keepBatches.size();
        AddBatches(
            keeps, first, width, [&](int k, int j) { return edgeOutcome[edgeBegin[k] + j]; }, keepBatches,
            batchedEdgeOutcome);
        // The second pass appends the same batch descriptors again, so those of the first are
        // dropped. One offset serves both arrays because they grow by equal amounts.
        keepBatches.resize(before);
        AddBatches(
            keeps, first, width, [&](int k, int j) { return edgeProb[edgeBegin[k] + j]; }, keepBatches,
            batchedEdgeProb);
    }
}

void ExpectimaxTables::BuildBatchedOutcomes() {
    int slot = 0;
    // An outcome's width is the product of (count + 1) over its faces: 6 for 1,1,1,1,1 and 3*2*2*2
    // = 24 for 1,1,2,3,4. Widths that no outcome has are skipped.
    for (int width = 1; width <= MAX_SUB_KEEPS; ++width) {
        std::vector<int> outcomes;
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
            if (reverseBegin[r + 1] - reverseBegin[r] == width)
                outcomes.push_back(r);
        }
        if (outcomes.empty())
            continue;
        const std::size_t before = outcomeBatches.size();
        AddBatches(
            outcomes, slot, width, [&](int r, int j) { return reverseKeep[reverseBegin[r] + j]; },
            outcomeBatches, batchedSubKeep);
        for (std::size_t b = before; b < outcomeBatches.size(); ++b) {
            const Batch& batch = outcomeBatches[b];
            for (int lane = 0; lane < batch.lanes; ++lane) {
                // batch.first counts over all groups while outcomes holds only this one, so the
                // group's start is subtracted. slot must therefore not advance until this loop is
                // done.
                const int r = outcomes[batch.first - slot + lane];
                outcomeBySlot[batch.first + lane] = static_cast<std::int16_t>(r);
                subKeepFirst[r] = batch.offset + lane;
                subKeepCount[r] = width;
            }
        }
        slot += static_cast<int>(outcomes.size());
    }
    if (slot != N_OUTCOMES_ROLL)
        throw std::logic_error("ExpectimaxTables: an outcome has more sub-keeps than expected");
}

std::vector<std::vector<int>> ExpectimaxTables::CartesianProduct(const std::vector<int>& values, int n) {
    // Starting from one empty tuple makes n = 0 return that tuple rather than nothing, so five
    // kept dice give a single outcome with probability 1.
    std::vector<std::vector<int>> tuples{{}};
    for (int position = 0; position < n; ++position) {
        std::vector<std::vector<int>> longer;
        longer.reserve(tuples.size() * values.size());
        for (const auto& tuple : tuples) {
            for (int value : values) {
                auto next = tuple;
                next.push_back(value);
                longer.push_back(std::move(next));
            }
        }
        tuples = std::move(longer);
    }
    return tuples;
}

// Counts ordered throws and merges those that sort to the same dice: with 1,1,1 kept, throws 2,3
// and 3,2 both reach 1,1,1,2,3, giving 2/36. Counts stay at or below 7776, which a float holds
// exactly.
std::vector<std::pair<DiceSet, float>> ExpectimaxTables::ThrowProbabilities(const std::vector<int>& kept) {
    const int thrown = 5 - static_cast<int>(kept.size());
    std::vector<std::pair<DiceSet, float>> counts;
    std::vector<int> byHash(kMaxHash, -1);
    float total = 0;
    for (const auto& tuple : CartesianProduct({1, 2, 3, 4, 5, 6}, thrown)) {
        std::vector<int> values = kept;
        values.insert(values.end(), tuple.begin(), tuple.end());
        std::sort(values.begin(), values.end());
        DiceSet dice(std::move(values));
        // Refers into byHash, whose size is fixed, so it stays valid when counts grows.
        int& slot = byHash[dice.GetHashCode()];
        if (slot < 0) {
            slot = static_cast<int>(counts.size());
            counts.emplace_back(std::move(dice), 0.0f);
        }
        counts[slot].second += 1.0f;
        total += 1.0f;
    }
    for (auto& entry : counts)
        entry.second /= total;
    return counts;
}

std::vector<std::vector<int>> ExpectimaxTables::GenerateCombinations(const std::vector<int>& numbers,
                                                                     int length) {
    std::vector<std::vector<int>> result;
    // A negative length would turn into a huge vector size below. Length 0 passes and yields one
    // empty combination.
    if (length < 0)
        return result;
    std::vector<int> current(length);
    std::function<void(int, std::size_t)> fill = [&](int position, std::size_t from) {
        if (position == length) {
            result.push_back(current);
            return;
        }
        for (std::size_t i = from; i < numbers.size(); ++i) {
            current[position] = numbers[i];
            // Passing i rather than i + 1 lets a number repeat while keeping the order, so two
            // dice give 21 combinations.
            fill(position + 1, i);
        }
    };
    fill(0, 0);
    return result;
}

} // namespace Quorvanel::Zolto
