#pragma once

#include "engine/core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// A collection theme as the reward popup shows its progress.
struct RewardTheme {
    std::string name;
    // The names of the theme's items (avatars and dice skins).
    std::vector<std::string> itemNames;
    // The item given for completing the theme.
    std::string completionRewardName;
    bool allNonPurchasableItemsUnlocked = false;
};

// What the reward popup takes from other features: the level-up popups, the collection themes and
// their popups, and the VIP subscription. The level-up default shows the game's level-up popup; the
// others answer "feature off" (no theme, no popup, no subscription) until the collection installs its own.
class IRewardPopupServices {
public:
    virtual ~IRewardPopupServices() = default;

    // Shows the level-up popup of one level reached through a reward; completes when it has closed.
    virtual Engine::Task<void> OpenLevelUpPopupAndWait(int level);
    // The first collection theme that holds the item.
    virtual std::optional<RewardTheme> FindThemeOfItem(const std::string& itemName);
    // Shows one theme in the collection popup (the redesigned one when asked); completes when it
    // has closed.
    virtual Engine::Task<void> OpenCollectionPopupAndWait(const std::string& themeName, bool redesigned);
    // The group id of the VIP subscription's claims; empty without one.
    virtual std::string VipSubscriptionGroupId();

    static constexpr const char* SLOT_NAME = "IRewardPopupServices";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
