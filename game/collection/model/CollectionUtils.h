#pragma once

#include "engine/core/Subscription.h"
#include "framework/tools/InitializationState.h"
#include "game/collection/model/CollectionModels.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The collection model: every avatar and dice skin with its unlock method, grouped in themes, VIP
// membership groups and legacy cards, built once on the first query from the collection config, the
// level table, the missions, the tournament's unlockable rewards and the shop catalogue. A build that
// fails leaves empty lists (logged) until the next fetch of the remote configuration, after which the
// next query builds again.
class CollectionUtils {
public:
    static constexpr const char* LEGACY_THEME_NAME = "Legacy";
    static constexpr const char* EVENT_THEME_NAME = "Event";
    static constexpr const char* SUBSCRIPTION_THEME_NAME = "VIPMembership";
    static constexpr int MAX_DYNAMIC_LEGACY_ELEMENTS = 8;
    static constexpr int MAX_DYNAMIC_THEME_ELEMENTS = 6;
    static constexpr const char* DEFAULT_ITEM_UNLOCK_SOURCE = "DefaultCollectionItem";

    static void Initialize();
    static Common::InitializationState InitializationState();
    static bool BuildFailed();

    // Display order: owned or free items first, then locked ones; locked items named exactly as a
    // shop reward are left out.
    static std::vector<CollectionItemPtr> Avatars();
    static std::vector<CollectionItemPtr> DiceSkins();
    static const std::vector<std::shared_ptr<CollectionThemeModel>>& ThemeModels();
    static const std::vector<std::shared_ptr<CollectionSubscriptionModel>>& SubscriptionModels();
    static const std::vector<std::shared_ptr<CollectionLegacyModel>>& LegacyModels();
    static const std::vector<std::string>& ShopRewards();

    static bool IsDynamicTheme(const std::string& themeName);
    // Searches the current themes without building.
    static bool TryFindThemeModelWithCollectionItemName(const std::string& itemName,
                                                        std::shared_ptr<CollectionThemeModel>& theme);
    static bool TryGetAvatar(const std::string& name, CollectionItemPtr& item);
    static bool TryGetDiceSkin(const std::string& name, CollectionItemPtr& item);
    static bool HasUnplayedUnlockAnimation(const std::vector<CollectionItemPtr>& items);
    static bool AvatarHasUnplayedUnlockAnimation();
    static bool DiceSkinHasUnplayedUnlockAnimation();

    // Dresses the bots of UsersLoader from the free and level items of this collection.
    static void InstallBotCosmeticsSource();

    static void ResetForTests();

private:
    struct State;
    static State& GetState();
    static void Build(State& state);
    static void ClearAll(State& state);
};

} // namespace Quorvanel::Zolto
