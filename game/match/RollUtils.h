#pragma once

#include "game/match/PlayerState.h"
#include "game/rules/RollType.h"

namespace Quorvanel::Zolto {

class RollUtils {
public:
    // Whether the side may roll again and how that roll is paid. The regular rolls come first;
    // beyond them only the local player, and only while bonus rolls remain in this turn, gets a
    // free roll, then an extra-roll booster, then a rewarded ad. rollType stays Regular when no
    // roll remains.
    static bool HasRemainingRolls(int maxRegularRolls, bool isLocalPlayer, bool infiniteExtraRolls,
                                  int remainingExtraRolls, const PlayerState& state, RollType& rollType);
};

} // namespace Quorvanel::Zolto
