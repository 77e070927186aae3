#pragma once

#include "framework/progression/XpElements.h"
#include "game/match/GameMode.h"
#include "game/match/PlayerState.h"
#include "game/rules/DiceCombinationType.h"

#include <vector>

namespace Quorvanel::Zolto {

// The XP of a finished match: a fixed amount per box in which the player scored at least as much as
// the opponent, a perfect bonus when that holds for all 13 boxes, or a fixed amount per game mode
// without opponent. Both scorecards must be complete; a missing box raises.
class ZoltoXPCalculator {
public:
    static constexpr int XP_WITH_ABSENT_OPPONENT = 3;
    static constexpr int BOXES = 13;

    // playerA null raises; playerB null gives the XP of an absent opponent.
    static Common::XpElements CalculateXPForPlayer(const std::vector<SavedCombination>* playerA,
                                                   const std::vector<SavedCombination>* playerB,
                                                   int xpPerCategoryWonOrEquals, int perfectBonus);
    static int CalculateXPForPlayerNoOpponent(GameMode gameMode);
    // The boxes in which A scored at least B, in box order; false (and none) without B.
    static bool TryGetWonCombinations(const std::vector<SavedCombination>* playerA,
                                      const std::vector<SavedCombination>* playerB,
                                      std::vector<DiceCombinationType>& wonCombinations);
};

} // namespace Quorvanel::Zolto
