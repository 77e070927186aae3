#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <string>

namespace Quorvanel::Zolto {

// One bonus of the XP multiplier die: its text ("x2" multiplies, "+5" adds), its quality (1 is the
// best) and its draw weight.
struct XpBonusConfig {
    int id = 0;
    std::string bonusName;
    int qualityRank = 0;
    int weight = 0;

    QUORVANEL_SERIALIZE_FIELDS(XpBonusConfig, id, bonusName, qualityRank, weight)
};

// When the XP multiplier popup shows and what it offers.
struct XpBonusDisplayConfig {
    int nGameForUnlock = 0;
    int displayFrequency = 0;
    bool freeSpinEnabled = false;
    int nDisplayBeforeFreeSpin = 0;
    bool reRollEnabled = false;
    int weightDivider = 0;

    QUORVANEL_SERIALIZE_FIELDS(XpBonusDisplayConfig, nGameForUnlock, displayFrequency, freeSpinEnabled,
                               nDisplayBeforeFreeSpin, reRollEnabled, weightDivider)
};

} // namespace Quorvanel::Zolto
