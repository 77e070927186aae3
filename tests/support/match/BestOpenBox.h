#pragma once

#include "game/matchengine/PlayerController.h"

namespace ZoltoTest {

// The open box that scores most for the side's dice, as a greedy player picks it; None when no box is
// open. The scripted matches of the tests and the benchmarks play the local side with it.
inline Quorvanel::Zolto::DiceCombinationType BestOpenBox(const Quorvanel::Zolto::PlayerController& side) {
    using Quorvanel::Zolto::DiceCombinationType;
    DiceCombinationType best = DiceCombinationType::None;
    int bestScore = -1;
    for (int box = 1; box <= 13; ++box) {
        const auto type = static_cast<DiceCombinationType>(box);
        if (!side.CanSelect(type))
            continue;
        if (const int score = side.GetPotentialScoreForCombination(type); score > bestScore) {
            bestScore = score;
            best = type;
        }
    }
    return best;
}

// One step of the local side as the views drive it, for a frame loop: roll while rolls remain, then fill
// the best open box; nothing while it is not the side's turn or its dice are still moving.
inline void PlayLocalSideStep(Quorvanel::Zolto::PlayerController& side) {
    if (!side.IsMyTurn() || side.IsRolling() || side.IsAnyRolling() || side.IsMovingDice())
        return;
    if (side.GetCurrentRoll() < side.GetMaxRegularRolls()) {
        side.StartRolls(false).Forget();
        return;
    }
    side.SelectAndSaveCombination(BestOpenBox(side), -1);
}

} // namespace ZoltoTest
