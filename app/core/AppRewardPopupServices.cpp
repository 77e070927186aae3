/*
 * Translates collection and store data into the plain values the reward popup uses. RewardTheme is
 * filled with copied names and a flag, so the popup needs no collection model types.
 */
#include "app/core/AppRewardPopupServices.h"

#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionViews.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

Engine::Task<void> AppRewardPopupServices::OpenCollectionPopupAndWait(const std::string& themeName, bool) {
    // the redesigned popup stands for both designs
    return CollectionViews::OpenThemePopupAndWait(themeName);
}

std::optional<RewardTheme> AppRewardPopupServices::FindThemeOfItem(const std::string& itemName) {
    std::shared_ptr<CollectionThemeModel> model;
    // Both a failed lookup and a null model count as an item without a theme.
    if (!CollectionUtils::TryFindThemeModelWithCollectionItemName(itemName, model) || model == nullptr)
        return std::nullopt;
    RewardTheme theme;
    theme.name = model->name;
    for (const CollectionItemPtr& item : model->collectionItemModels) {
        // Null entries are skipped, so itemNames can be shorter than the model's list.
        if (item != nullptr)
            theme.itemNames.push_back(item->name);
    }
    // A theme without a reward config leaves completionRewardName at its default.
    if (model->themeRewardConfig != nullptr)
        theme.completionRewardName = model->themeRewardConfig->name;
    theme.allNonPurchasableItemsUnlocked = model->AllNonPurchasableCollectionElementsAreUnlocked();
    return theme;
}

std::string AppRewardPopupServices::VipSubscriptionGroupId() { return IAPManager::VIPSubscriptionGroupId(); }

} // namespace Quorvanel::Zolto
