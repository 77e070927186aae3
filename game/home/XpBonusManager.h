#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Sprite.h"
#include "framework/tools/InitializationState.h"
#include "game/home/XpBonusConfig.h"
#include "game/match/GameMode.h"

#include <span>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class XpBonusDisplay;

// The XP multiplier offered before a versus, leagues or solo match: the remote bonuses with their
// weights and ranks, the display rules, the saved unlock flag and counters, the weighted draw with
// the odds lowered after each roll of one popup, and the final XP formula.
class XpBonusManager {
public:
    using DisplayConfig = XpBonusDisplayConfig;
    struct XpBonusResult {
        std::string xpMultiplier = "x1";
        // The popup's display of the bonus, moved under the UI root; none for "x1" or a destroyed popup.
        Engine::WeakRef<XpBonusDisplay> xpBonusDisplay;
    };

    static constexpr const char* BONUSES_REMOTE_CONFIG_KEY = "xpMultiplierConfig";
    static constexpr const char* DISPLAY_REMOTE_CONFIG_KEY = "xpMultiplierDisplayConfig";
    static constexpr const char* ENABLED_REMOTE_CONFIG_KEY = "xpMultiplierEnabled";
    static constexpr const char* N_XP_BONUS_POPUP_DISPLAYED = "nXpMultiplierPopupDisplayed";
    static constexpr const char* IS_FIRST_XP_BONUS_POPUP_DISPLAY = "IsFirstXpMultiplierPopupDisplay";
    static constexpr const char* NO_BONUS = "x1";

    // Reads the two remote configs once; a missing or bad one is logged and keeps the popup off until
    // the next launch.
    static void Initialize();
    static Common::InitializationState GetInitializationState() { return state_; }
    static bool IsAvailable();

    static const DisplayConfig& displayConfig() { return displayConfig_; }
    static std::span<const XpBonusConfig> BonusConfig() { return bonusConfigs_; }

    // Opens the popup when the feature is on, unlocked and due for this mode; else {"x1", none} at once.
    static Engine::Task<XpBonusResult> TryShowXpBonusPopup(GameMode mode);
    // "x" and a factor multiplies, "+" and a number adds, saturating at the 32-bit bounds; anything
    // else gives playerXp, logged unless the rest after "x" or "+" is simply not a number.
    static int GetFinalXp(int playerXp, const std::string& xpBonus);
    // The bonus a match holds when it is one the remote bonuses offer, else "x1" (logged): a saved match
    // cannot carry a bonus of its own making.
    static std::string OfferedBonus(const std::string& xpBonus);

    static int NXpBonusPopupDisplayed();
    static void SetNXpBonusPopupDisplayed(int value);
    static bool IsFirstXpBonusPopupDisplay();
    static void SetIsFirstXpBonusPopupDisplay(bool value);

    // True once ever: the very first popup, whose spin is free and cannot be declined.
    static bool IsTuto();
    static bool IsFreeSpin(bool countThisDisplay);
    static void ResetBonusConfigToInitialValues();
    // Empty without bonuses.
    static std::string GetRandomBonus();
    // Empty when no bonus has rank 1.
    static std::string GetHighestBonus();
    static void RecalculateOdds(const std::string& lastBonusWon);
    static Engine::SpritePtr GetSprite(const std::string& bonusName);

    static void ResetForTests();

private:
    static bool ShouldShowPopup(GameMode mode);
    static bool TryReadBonuses();
    static bool TryReadDisplayConfig();

    static inline Common::InitializationState state_ = Common::InitializationState::None;
    static inline std::vector<XpBonusConfig> bonusConfigs_;
    static inline std::vector<XpBonusConfig> initialBonusConfig_;
    static inline DisplayConfig displayConfig_;
};

} // namespace Quorvanel::Zolto
