#pragma once

#include "engine/core/Task.h"
#include "framework/rewards/Reward.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// How an item of the collection is obtained.
enum class UnlockMethod {
    None = 0,
    XPLevel = 1,
    Mission = 2,
    Purchase = 3,
    Tournament = 4,
    IAPPurchase = 5,
    ThemeReward = 6,
    Subscription = 7,
    Legacy = 8,
    Event = 9
};
const char* ToString(UnlockMethod method);

// The states of every item cell: four resting states, then three transitions into one.
enum class CollectionElementState {
    Idle = 0,
    Locked = 1,
    Purchasable = 2,
    Selected = 3,
    Select = 4,
    Unselect = 5,
    Unlock = 6
};
enum class CollectionThemeState { Locked = 0, CollectButton = 1, Completed = 2, CompletedIdle = 3 };

class CollectionThemeModel;

// One avatar or dice skin of the collection. Ownership is the unlocked set of the unlockables;
// every answer is computed anew from it.
class CollectionItemModel {
public:
    static constexpr const char* RED_DOT_KEY_PREFIX = "collectionElement_";
    static constexpr const char* RED_DOT_KEY_SUFFIX = "_disableRedDot";

    std::string name;
    std::string type;
    UnlockMethod unlockMethod = UnlockMethod::None;
    int unlockLevel = 0;
    int unlockCost = 0;
    float orderPosition = 0;

    bool IsUnlocked() const;
    bool IsAffordableAndLocked() const;
    bool IsThemeRewardUnlockableButLocked() const;
    bool HasRedDot() const;
    // Writes the seen mark only while the red dot shows.
    void DisableRedDot() const;
    std::shared_ptr<CollectionThemeModel> GetThemeModel() const;
    std::string RedDotKey() const { return RED_DOT_KEY_PREFIX + name + RED_DOT_KEY_SUFFIX; }
    // The reward id: the name, "_" and the type ("fox_AVATAR").
    std::string RewardId() const { return name + "_" + type; }
};

using CollectionItemPtr = std::shared_ptr<CollectionItemModel>;

class CollectionBaseModel {
public:
    enum class Kind { Theme, Subscription, Legacy };

    CollectionBaseModel(std::string name, Kind kind) : name(std::move(name)), cachedType_(kind) {}
    virtual ~CollectionBaseModel() = default;

    std::string name;
    std::vector<CollectionItemPtr> collectionItemModels;
    Kind CachedType() const { return cachedType_; }

private:
    Kind cachedType_;
};

class CollectionThemeModel final : public CollectionBaseModel {
public:
    explicit CollectionThemeModel(std::string name) : CollectionBaseModel(std::move(name), Kind::Theme) {}

    // The completion reward item; not one of the members.
    CollectionItemPtr themeRewardConfig;
    Common::Reward themeAdditionalReward;

    bool IsDynamic() const;
    // A regular theme without a completion reward item counts as collected: there is nothing to claim.
    bool IsRewardAlreadyCollected() const;
    bool CanCollectReward() const;
    bool AllNonPurchasableCollectionElementsAreUnlocked() const;
    int GetUnlockedCollectionElementCount() const;
    int GetLockedCollectionElementCount() const;
    // Grants and shows the completion reward and its extra reward; false when already collected.
    [[nodiscard]] Engine::Task<bool> TryToCollectReward();
};

class CollectionSubscriptionModel final : public CollectionBaseModel {
public:
    explicit CollectionSubscriptionModel(std::string name)
        : CollectionBaseModel(std::move(name), Kind::Subscription) {}
};

class CollectionLegacyModel final : public CollectionBaseModel {
public:
    explicit CollectionLegacyModel(std::string name) : CollectionBaseModel(std::move(name), Kind::Legacy) {}
};

} // namespace Quorvanel::Zolto
