#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <string>

namespace Quorvanel::Zolto {

// One bonus of the XP multiplier die: its text ("x2" multiplies, "+5" adds), its quality (1 is the
// best) and its draw weight.
struct XpBonusConfig {
    // A bonus outside these bounds is left out of the list.
    static constexpr Common::Bound<int> ID{"id", 0, 0, 2'147'483'647};
    static constexpr Common::Bound<int> QUALITY_RANK{"qualityRank", 1, 1, 1000};
    static constexpr Common::Bound<int> WEIGHT{"weight", 0, 0, 1'000'000};

    int id = 0;
    std::string bonusName;
    int qualityRank = 0;
    int weight = 0;

    QUORVANEL_SERIALIZE_FIELDS(XpBonusConfig, id, bonusName, qualityRank, weight)
};

// When the XP multiplier popup shows and what it offers.
struct XpBonusDisplayConfig {
    static constexpr Common::Bound<int> GAMES_FOR_UNLOCK{"nGameForUnlock", 0, 0, 1000};
    static constexpr Common::Bound<int> DISPLAY_FREQUENCY{"displayFrequency", 0, 0, 1000};
    static constexpr Common::Bound<int> DISPLAYS_BEFORE_FREE_SPIN{"nDisplayBeforeFreeSpin", 0, 0, 1000};
    static constexpr Common::Bound<int> WEIGHT_DIVIDER{"weightDivider", 0, 0, 1000};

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
