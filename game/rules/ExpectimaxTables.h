#pragma once

#include "game/rules/DiceSet.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// The expectimax bot's dice model, built once and shared: the 252 results of five dice, the 462
// keeps (multisets of 0 to 5 dice), the probability of reaching each result from each keep, and
// the points of every result in every category. Flat arrays: a keep's edges and a result's
// sub-keeps are contiguous runs.
class ExpectimaxTables {
public:
    static constexpr int N_OUTCOMES_ROLL = 252;
    static constexpr int N_OUTCOMES_KEEP = 462;
    static constexpr int N_CATEGORIES = 13;
    // Edges from the keeps to the outcomes they reach; as many (outcome, sub-keep) pairs.
    static constexpr int N_EDGES = 4368;
    // The most sub-keeps of one outcome (five distinct faces: every subset).
    static constexpr int MAX_SUB_KEEPS = 32;
    // Classes of the transition after the final roll: dice of the box's face (0 to 5) times 2, plus
    // the five-of-a-kind flag candidate.
    static constexpr int N_EXIT_CLASSES = 12;

    // Lanes of a batch: items of equal width evaluated side by side.
    static constexpr int LANES = 8;
    // LANES items of equal width laid out entry by entry: lane b's entry j is at
    // offset + j * LANES + b. Lanes from `lanes` on are padding (entry 0, probability 0).
    struct Batch {
        int first = 0;  // slot of lane 0
        int lanes = 0;  // items in the batch
        int width = 0;  // entries per item
        int offset = 0; // first entry
    };

    static const ExpectimaxTables& Instance();

    std::vector<int> DICE_VALUES{1, 2, 3, 4, 5, 6};
    // Sorted values, lexicographic from 1,1,1,1,1 to 6,6,6,6,6.
    std::vector<DiceSet> ALL_DICE_OUTCOMES;
    std::vector<float> SINGLE_THROW_PROBABILITIES;
    // The keeps by index; the empty keep is index 0.
    std::vector<DiceSet> indexToKept;

    // Edges of keep k: entries edgeBegin[k] to edgeBegin[k + 1] of edgeOutcome / edgeProb.
    std::vector<int> edgeBegin;
    std::vector<std::int16_t> edgeOutcome;
    std::vector<float> edgeProb;
    // Sub-keeps of outcome r, in keep-index order: entries reverseBegin[r] to reverseBegin[r + 1].
    std::vector<int> reverseBegin;
    std::vector<std::int16_t> reverseKeep;
    // Points of each outcome in each category id, without joker.
    std::array<std::array<int, N_OUTCOMES_ROLL>, N_CATEGORIES> evalPoints{};
    // Outcomes that are five of a kind.
    std::array<bool, N_OUTCOMES_ROLL> isZolthee{};

    // The solver's read order. Keeps batched by size (equal sizes have equal edge counts), each
    // keep's edges in the order of edgeOutcome, so sums add in the same order.
    std::vector<Batch> keepBatches;
    std::array<std::int16_t, N_OUTCOMES_KEEP> keepBySlot{};
    std::vector<std::int16_t> batchedEdgeOutcome;
    std::vector<float> batchedEdgeProb;
    // Outcomes batched by their number of sub-keeps, each outcome's sub-keeps in keep-index order.
    std::vector<Batch> outcomeBatches;
    std::array<std::int16_t, N_OUTCOMES_ROLL> outcomeBySlot{};
    std::vector<std::int16_t> batchedSubKeep;
    // Outcome r's j-th sub-keep is batchedSubKeep[subKeepFirst[r] + j * LANES], j below
    // subKeepCount[r].
    std::array<int, N_OUTCOMES_ROLL> subKeepFirst{};
    std::array<int, N_OUTCOMES_ROLL> subKeepCount{};
    // evalPoints as floats, and the transition class of each outcome in each box.
    std::array<std::array<float, N_OUTCOMES_ROLL>, N_CATEGORIES> pointsAsFloat{};
    std::array<std::array<std::uint8_t, N_OUTCOMES_ROLL>, N_CATEGORIES> exitClass{};
    // Bit c set when some outcome has class c in the box.
    std::array<std::uint16_t, N_CATEGORIES> exitClassesReached{};

    // -1 when the set is not an outcome (not five values 1 to 6) or not a keep.
    int OutcomeIndex(const DiceSet& dice) const;
    int KeepIndex(const DiceSet& dice) const;
    int EdgeCount() const { return static_cast<int>(edgeOutcome.size()); }

    // Every ordered n-tuple of values, the last position varying fastest.
    static std::vector<std::vector<int>> CartesianProduct(const std::vector<int>& values, int n);
    // The outcomes reachable by throwing the other dice with these kept, with their probability
    // (32-bit counts over 6 to the power of the dice thrown), in order of first occurrence.
    static std::vector<std::pair<DiceSet, float>> ThrowProbabilities(const std::vector<int>& kept);
    // Every multiset of length elements of numbers, each in the order of numbers, lexicographic.
    static std::vector<std::vector<int>> GenerateCombinations(const std::vector<int>& numbers, int length);

private:
    ExpectimaxTables();
    void BuildKeeps();
    void BuildEdges();
    void BuildReverseEdges();
    void BuildPoints();
    void BuildBatchedKeeps();
    void BuildBatchedOutcomes();

    std::vector<std::int16_t> outcomeByHash_;
    std::vector<std::int16_t> keepByHash_;
};

} // namespace Quorvanel::Zolto
