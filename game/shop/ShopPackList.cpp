/*
 * Picks the packs of one kind out of the store's catalogue, puts them in display order with their
 * icon indexes, and makes the icon names and titles that go with them. The order rests on the
 * parsed amount of a pack's first reward, so a pack whose reward cannot be read sorts as 0.
 */
#include "game/shop/ShopPackList.h"

#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"

#include <algorithm>

namespace Quorvanel::Zolto {

std::vector<ShopPackSlot> ShopPackList::PacksOf(const std::vector<IAPConfig>& catalogue,
                                                const std::string& id) {
    // The amount is kept beside its entry, so each reward is parsed once and not at every
    // comparison of the sort.
    std::vector<std::pair<int, IAPConfig>> found;
    for (const auto& entry : catalogue)
        if (entry.Id.find(id) != std::string::npos)
            found.emplace_back(FirstRewardAmount(entry), entry);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    const int firstIndex = id == DICE_PACK_ID ? 1 : 0;
    std::vector<ShopPackSlot> slots;
    for (std::size_t i = 0; i < found.size(); ++i)
        slots.push_back({found[i].second, firstIndex + static_cast<int>(i)});
    return slots;
}

std::string ShopPackList::IconName(const std::string& packID, int index) {
    // "dicepack_small" with index 2 gives "Icon_dicepack_2"; without an underscore the whole id is
    // kept.
    return "Icon_" + packID.substr(0, packID.find('_')) + "_" + std::to_string(index);
}

std::string ShopPackList::TitleWithoutGameName(const std::string& title) {
    const std::string suffix = GAME_NAME_SUFFIX;
    // The size is compared first because the unsigned subtraction would wrap round for a title
    // shorter than the suffix.
    if (title.size() >= suffix.size() &&
        title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0)
        return title.substr(0, title.size() - suffix.size());
    return title;
}

int ShopPackList::FirstRewardAmount(const IAPConfig& config) {
    if (config.Rewards.empty())
        return 0;
    try {
        return Common::RewardsManager::Instance().ParseReward(config.Rewards.front()).amount;
    } catch (const std::exception& failure) {
        Common::Log::Warning("Unreadable first reward of the pack " + config.Id + ": " + failure.what());
        return 0;
    }
}

} // namespace Quorvanel::Zolto
