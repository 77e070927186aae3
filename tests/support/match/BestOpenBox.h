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

} // namespace ZoltoTest
