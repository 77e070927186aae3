/*
 * Works out match experience by comparing two scorecards box by box. TryGetWonCombinations
 * collects the boxes where A is level or ahead, and CalculateXPForPlayer turns their number into
 * experience and a possible bonus. Matches without an opponent use a fixed amount per mode
 * instead.
 */
#include "game/rewards/ZoltoXPCalculator.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// Finds a box by linear search and returns a reference into the caller's vector, valid while that
// vector is unchanged. The side is used just for the error text.
const CombinaisonScore& ScoreOf(const std::vector<SavedCombination>& boxes, DiceCombinationType box,
                                const char* side) {
    const auto found = std::find_if(boxes.begin(), boxes.end(),
                                    [box](const SavedCombination& saved) { return saved.key == box; });
    if (found == boxes.end()) {
        throw Engine::InvalidOperationException(
            fmt::format("Combination {0} is null for {1}. Action: check that we are calculating the Won "
                        "Combination at the end of the game.",
                        ToString(box), side));
    }
    return found->value;
}

void ThrowIfAbsent(const std::vector<SavedCombination>* playerA) {
    if (playerA == nullptr)
        throw Engine::ArgumentNullException("Player A is null. Action: check caller logic.");
}

} // namespace

bool ZoltoXPCalculator::TryGetWonCombinations(const std::vector<SavedCombination>* playerA,
                                              const std::vector<SavedCombination>* playerB,
                                              std::vector<DiceCombinationType>& wonCombinations) {
    ThrowIfAbsent(playerA);
    // Cleared before the opponent check, so a false result never leaves boxes from an earlier
    // call.
    wonCombinations.clear();
    if (playerB == nullptr)
        return false;
    // The loop relies on DiceCombinationType numbering the boxes from 1 to 13 without gaps.
    for (int value = 1; value <= BOXES; ++value) {
        const auto box = static_cast<DiceCombinationType>(value);
        const int scoreA = ScoreOf(*playerA, box, "A").score;
        const int scoreB = ScoreOf(*playerB, box, "B").score;
        // A tie counts as won, so a box scored 20 by both is credited to either player when their
        // own experience is calculated.
        if (scoreA >= scoreB)
            wonCombinations.push_back(box);
    }
    return true;
}

Common::XpElements ZoltoXPCalculator::CalculateXPForPlayer(const std::vector<SavedCombination>* playerA,
                                                           const std::vector<SavedCombination>* playerB,
                                                           int xpPerCategoryWonOrEquals, int perfectBonus) {
    ThrowIfAbsent(playerA);
    std::vector<DiceCombinationType> won;
    if (!TryGetWonCombinations(playerA, playerB, won))
        return {XP_WITH_ABSENT_OPPONENT, 0};
    const int count = static_cast<int>(won.size());
    // At 10 per box, 7 boxes give 70 and no bonus; 13 give 130 plus the bonus, kept as a separate
    // element.
    return {xpPerCategoryWonOrEquals * count, count == BOXES ? perfectBonus : 0};
}

int ZoltoXPCalculator::CalculateXPForPlayerNoOpponent(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Normal:
            return 3;
        case GameMode::Tournament:
            return 4;
        case GameMode::Solo:
            return 8;
    }
    // Reached by a value outside the modes above, such as a bad cast from an integer.
    throw Engine::ArgumentOutOfRangeException(fmt::format(
        "GameMode {0} is not supported. Action: check caller logic.", static_cast<int>(gameMode)));
}

} // namespace Quorvanel::Zolto
