/*
 * Picks how the next roll is paid through a chain of early returns, so the order of the tests is
 * the order of priority; the state is only read, and no counter is spent here.
 */
#include "game/match/RollUtils.h"

namespace Quorvanel::Zolto {

bool RollUtils::HasRemainingRolls(int maxRegularRolls, bool isLocalPlayer, bool infiniteExtraRolls,
                                  int remainingExtraRolls, const PlayerState& state, RollType& rollType) {
    rollType = RollType::Regular;
    if (state.currentRoll < maxRegularRolls)
        return true;
    if (!isLocalPlayer || state.remainingBonusRollsPerTurn <= 0)
        return false;
    if (state.remainingFreeRolls > 0) {
        rollType = RollType::Free;
        return true;
    }
    // The infinite flag stands in for stock: with 0 extra rolls left it still answers Extra, ahead
    // of the ads.
    if (remainingExtraRolls > 0 || infiniteExtraRolls) {
        rollType = RollType::Extra;
        return true;
    }
    if (state.remainingAdsRolls > 0) {
        rollType = RollType::Ads;
        return true;
    }
    rollType = RollType::Regular;
    return false;
}

} // namespace Quorvanel::Zolto
