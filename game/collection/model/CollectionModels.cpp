/*
 * Answers what the player owns, can buy and can claim, for single collection items and for whole
 * themes. Items ask the unlocked set and the coin balance; themes count over their items. An item
 * reaches its theme by name through CollectionUtils, so questions about its theme find one only
 * once the collection is built. Claiming a theme reward is the one asynchronous step.
 */
#include "game/collection/model/CollectionModels.h"

#include "framework/consumables/ConsumablesManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/collection/model/CollectionUtils.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using Consumables = Common::ConsumablesManager<Consumable>;

// An unregistered coin counts as 0 held, so then only items that cost nothing pass the
// affordability test.
int HeldCoins() {
    return Consumables::ConsumableIDIsRegistered(Consumable::Coin) ? Consumables::GetAmount(Consumable::Coin)
                                                                   : 0;
}

} // namespace

const char* ToString(UnlockMethod method) {
    switch (method) {
        case UnlockMethod::None:
            return "None";
        case UnlockMethod::XPLevel:
            return "XPLevel";
        case UnlockMethod::Mission:
            return "Mission";
        case UnlockMethod::Purchase:
            return "Purchase";
        case UnlockMethod::Tournament:
            return "Tournament";
        case UnlockMethod::IAPPurchase:
            return "IAPPurchase";
        case UnlockMethod::ThemeReward:
            return "ThemeReward";
        case UnlockMethod::Subscription:
            return "Subscription";
        case UnlockMethod::Legacy:
            return "Legacy";
        case UnlockMethod::Event:
            return "Event";
    }
    return "None";
}

bool CollectionItemModel::IsUnlocked() const { return Common::UnlockablesManager::IsUnlocked(name); }

bool CollectionItemModel::IsAffordableAndLocked() const {
    return unlockMethod == UnlockMethod::Purchase && !IsUnlocked() && HeldCoins() >= unlockCost;
}

bool CollectionItemModel::IsThemeRewardUnlockableButLocked() const {
    if (unlockMethod != UnlockMethod::ThemeReward || IsUnlocked())
        return false;
    const auto theme = GetThemeModel();
    return theme && theme->CanCollectReward();
}

bool CollectionItemModel::HasRedDot() const {
    return (IsAffordableAndLocked() || IsThemeRewardUnlockableButLocked()) &&
           !Common::SaveManager::GetBool(RedDotKey(), false);
}

// Once saved, the mark keeps the dot hidden even if the coins drop below the cost and rise again.
// The guard keeps an item that is not yet affordable from losing its future dot.
void CollectionItemModel::DisableRedDot() const {
    if (!HasRedDot())
        return;
    Common::SaveManager::SetBool(RedDotKey(), true);
    Common::SaveManager::Save();
}

std::shared_ptr<CollectionThemeModel> CollectionItemModel::GetThemeModel() const {
    std::shared_ptr<CollectionThemeModel> theme;
    CollectionUtils::TryFindThemeModelWithCollectionItemName(name, theme);
    return theme;
}

bool CollectionThemeModel::IsDynamic() const { return CollectionUtils::IsDynamicTheme(name); }

bool CollectionThemeModel::IsRewardAlreadyCollected() const {
    if (IsDynamic())
        return false;
    return !themeRewardConfig || themeRewardConfig->IsUnlocked();
}

// The reward item is not among the counted members; if it were, its own locked state would block
// the claim. The dynamic test is needed as well, because IsRewardAlreadyCollected answers false
// for a dynamic theme. With 6 members and 5 unlocked the count is 1 and nothing can be claimed.
bool CollectionThemeModel::CanCollectReward() const {
    return !IsRewardAlreadyCollected() && !IsDynamic() && GetLockedCollectionElementCount() == 0;
}

// An empty theme gives true. Two locked Purchase items still give true; one locked Mission item
// gives false.
bool CollectionThemeModel::AllNonPurchasableCollectionElementsAreUnlocked() const {
    return std::none_of(collectionItemModels.begin(), collectionItemModels.end(),
                        [](const CollectionItemPtr& item) {
                            return !item->IsUnlocked() && item->unlockMethod != UnlockMethod::Purchase;
                        });
}

int CollectionThemeModel::GetUnlockedCollectionElementCount() const {
    return static_cast<int>(std::count_if(collectionItemModels.begin(), collectionItemModels.end(),
                                          [](const CollectionItemPtr& item) { return item->IsUnlocked(); }));
}

int CollectionThemeModel::GetLockedCollectionElementCount() const {
    return static_cast<int>(collectionItemModels.size()) - GetUnlockedCollectionElementCount();
}

Engine::Task<bool> CollectionThemeModel::TryToCollectReward() {
    if (IsRewardAlreadyCollected()) {
        Common::Log::Warning("The theme " + name + " reward is already collected.");
        co_return false;
    }
    auto& rewards = Common::RewardsManager::Instance();
    std::vector<Common::Reward> claimed{rewards.ParseReward(themeRewardConfig->RewardId())};
    // An empty type marks a theme with no extra reward.
    if (!themeAdditionalReward.type.empty())
        claimed.push_back(themeAdditionalReward);
    // The copy lives in the coroutine frame, so the log line after the await does not read from
    // this object, which may be gone by then.
    const std::string themeName = name;
    auto claim = rewards.ClaimThenDisplay(std::move(claimed), "ThemeReward", "ThemeReward_" + themeName,
                                          false, nullptr, false);
    co_await claim;
    Common::Log::Info("Theme " + themeName + " reward has been collected!");
    co_return true;
}

} // namespace Quorvanel::Zolto
