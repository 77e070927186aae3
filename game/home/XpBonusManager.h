#pragma once

#include "engine/core/Task.h"
#include "game/match/GameMode.h"

#include <string>

namespace Quorvanel::Zolto {

// The XP multiplier offered before a match. Its popup does not exist yet, so the offer always
// answers "x1"; the multiplier itself applies as its texts say.
class XpBonusManager {
public:
    struct DisplayConfig {
        bool reRollEnabled = false;
    };
    struct XpBonusResult {
        std::string xpMultiplier = "x1";
        // The popup's bonus display; none while there is no popup.
        const void* xpBonusDisplay = nullptr;
    };

    static const DisplayConfig& displayConfig();
    static Engine::Task<XpBonusResult> TryShowXpBonusPopup(GameMode mode);
    // "x" and a factor multiplies, "+" and a number adds; anything else gives playerXp, logged.
    static int GetFinalXp(int playerXp, const std::string& xpBonus);
};

} // namespace Quorvanel::Zolto
