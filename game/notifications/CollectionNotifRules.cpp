/*
 * Narrows a reward to a cosmetic that is still locked, finds its theme, and turns a theme into
 * display text or a redirection target.
 */
#include "game/notifications/CollectionNotifRules.h"

#include "framework/localization/LocalizationConfigManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/model/CollectionUtils.h"

namespace Quorvanel::Zolto {

std::shared_ptr<CollectionThemeModel> CollectionNotifRules::ThemeOfMissingCosmetic(
    const Common::Reward& reward) {
    // Other reward types leave here, before the unlock lookup and the theme search.
    if (reward.type != "AVATAR" && reward.type != "DICE_SKIN")
        return nullptr;
    if (Common::UnlockablesManager::IsUnlocked(reward.name))
        return nullptr;
    std::shared_ptr<CollectionThemeModel> theme;
    // The lookup's own result is not used: theme starts null, so callers must test the returned
    // pointer.
    CollectionUtils::TryFindThemeModelWithCollectionItemName(reward.name, theme);
    return theme;
}

std::string CollectionNotifRules::LocalizedThemeName(const CollectionThemeModel& theme) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(theme.name, theme.name);
}

void CollectionNotifRules::PointRedirectionAt(std::optional<RedirectionConfig>& redirection,
                                              const CollectionThemeModel& theme) {
    // front() on an empty list is undefined, so the emptiness test has to precede it.
    if (redirection && !theme.collectionItemModels.empty())
        redirection->element = theme.collectionItemModels.front()->name;
}

} // namespace Quorvanel::Zolto
