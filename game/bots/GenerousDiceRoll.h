#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/bots/DiceRollSO.h"

#include <functional>
#include <string>

namespace Quorvanel::Zolto {

// A biased source: from the second roll of a turn, unlocked dice follow a destiny (one of the best
// multisets for the open boxes) with a running chance that grows with every miss.
class GenerousDiceRoll : public DiceRollSO {
public:
    int topCombinaisonsToSelectFrom = 5;
    int oddsPerDieBase = 20;
    int oddsPerFreeOrStoredDieBase = 20;
    int oddsPerAdsDieBase = 20;
    int oddsPerDieInc = 2;
    int oddsPerFreeOrStoredDieInc = 2;
    int oddsPerAdsDieInc = 2;
    // The running chance, in percent points; 0 means not yet set. Kept while the asset is loaded
    // and shared by every side that uses it.
    int chancesForDestiny = 0;

    std::vector<int> PickDiceValues(IPlayerController& playerController, RollType rollType) override;

    // "roll_excludePreviousValuesOn{0}Roll" with the roll type's name.
    static std::string ExclusionSwitchKey(RollType rollType);
    // Whether the roll type's exclusion switch is on; a failing read is logged and counts as off.
    static bool IsExclusionSwitchOn(RollType rollType);
    // The remote configuration's boolean getter, replaceable in tests.
    static std::function<bool(const std::string& key)> ReadRemoteBool;
};

// A missing member keeps the default above.
QUORVANEL_SERIALIZE_RECORD(GenerousDiceRoll, topCombinaisonsToSelectFrom, oddsPerDieBase,
                           oddsPerFreeOrStoredDieBase, oddsPerAdsDieBase, oddsPerDieInc,
                           oddsPerFreeOrStoredDieInc, oddsPerAdsDieInc, chancesForDestiny)

} // namespace Quorvanel::Zolto
