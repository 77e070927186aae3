#pragma once

#include "game/store/IAPConfig.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One pack of a shop category and the index that picks its icon.
struct ShopPackSlot {
    IAPConfig config;
    int iconIndex = 0;
};

// How the shop lists the packs of a kind: by the amount of their first reward, ascending (equal
// amounts keep catalogue order). Extra-roll packs count from icon 1, as icon 0 is the free pack's.
class ShopPackList {
public:
    static constexpr const char* DICE_PACK_ID = "dicepack";
    static constexpr const char* COIN_PACK_ID = "coinpack";
    static constexpr const char* GAME_NAME_SUFFIX = "(Zolto Mirest)";

    static std::vector<ShopPackSlot> PacksOf(const std::vector<IAPConfig>& catalogue, const std::string& id);
    // "Icon_{id up to its first underscore}_{index}".
    static std::string IconName(const std::string& packID, int index);
    // The store's title without a trailing game name (a blank before it stays).
    static std::string TitleWithoutGameName(const std::string& title);
    // The amount of the entry's first reward; 0 when it has none or it cannot be read.
    static int FirstRewardAmount(const IAPConfig& config);
};

} // namespace Quorvanel::Zolto
