#pragma once

#include "game/app/RedirectionConfig.h"
#include "game/collection/model/CollectionModels.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// What the collection reminders share: the theme that holds a cosmetic reward the player lacks.
class CollectionNotifRules {
public:
    // The theme of a reward of type "AVATAR" or "DICE_SKIN" whose item is not unlocked; none otherwise.
    static std::shared_ptr<CollectionThemeModel> ThemeOfMissingCosmetic(const Common::Reward& reward);
    // The theme's name localized with itself as the fallback.
    static std::string LocalizedThemeName(const CollectionThemeModel& theme);
    // The redirection's element becomes the theme's first member, when there are a redirection and a member.
    static void PointRedirectionAt(std::optional<RedirectionConfig>& redirection,
                                   const CollectionThemeModel& theme);
};

} // namespace Quorvanel::Zolto
