#pragma once

#include "engine/core/Event.h"
#include "framework/configs/Bound.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "game/store/IAPConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The downloadable shop catalogue ("shopConfigForSubscriptions" with the VIP membership on, else
// "shopConfigForThemes") and the sale rules read from it. Product ids carry their meaning by
// substring (the prefixes below); a subscription group is the Subscription entries whose id holds
// the group id, one base plan each.
class IAPLoader final : public Common::ConfigWithDownloadableContentLoader {
public:
    static constexpr const char* STARTER_PACK_PREFIX = "starterpack";
    // The last player level at which the starter pack is still sold.
    static constexpr Common::Bound<int> STARTER_PACK_LEVELS{"shopNLevelsToPurchaseStarterPack", 10, 0,
                                                            1'000'000};
    static constexpr const char* NO_ADS_PACK_PREFIX = "noadspack";
    static constexpr const char* REMOVE_ADS_SIMPLE_PACK_PREFIX = "removeads";
    static constexpr const char* DICE_PACK_PREFIX = "dicepack";
    static constexpr const char* COIN_PACK_PREFIX = "coinpack";
    static constexpr const char* VIP_ADFREE_MEMBERSHIP_SUBSCRIPTION_GROUP_ID = "noads";
    static constexpr const char* VIP_MEMBERSHIP_SUBSCRIPTION_GROUP_ID = "vipmembership";

    enum class SubscriptionBasePlanDurationType { None = 0, Weekly = 1, Monthly = 2, Annual = 3 };

    // What the sale rules ask of the store: whether it is initialised and lists a product.
    struct StoreView {
        std::function<bool()> isInitialized;
        std::function<bool(const std::string& productID)> hasProduct;
    };

    static IAPLoader& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override;
    const std::vector<IAPConfig>& ShopConfig() const { return shopConfig_; }
    Engine::EventSource<>& Updated() { return updated_; }

    // The rewards of the entry with exactly this id; an unknown id logs and throws
    // Engine::KeyNotFoundException, so nothing is granted for it.
    const std::vector<std::string>& GetRewardsForProductId(const std::string& productID) const;
    // The entry with exactly this id; null when the catalogue has none.
    const IAPConfig* FindProductConfig(const std::string& productID) const;
    bool HasProductConfig(const std::string& productID) const;
    bool HasAvailablePackConfig(const std::string& id) const;
    bool TryToGetAvailablePackConfig(const std::string& id, std::vector<IAPConfig>& packConfigs) const;

    void SetStoreView(StoreView view) { store_ = std::move(view); }
    bool TryGetConfigsFromSubscriptionGroupId(const std::string& groupID,
                                              std::vector<IAPConfig>& configs) const;
    bool TryGetConfigFromSubscriptionId(const std::string& subscriptionID, IAPConfig& config) const;
    bool TryGetBasePlanInSubscriptionGroupByDuration(const std::string& groupID,
                                                     SubscriptionBasePlanDurationType duration,
                                                     IAPConfig& config) const;
    static SubscriptionBasePlanDurationType GetDurationTypeFromSubscriptionBasePlanConfig(
        const IAPConfig& config);
    static const char* ToString(SubscriptionBasePlanDurationType duration);
    // The pack holds at least one avatar or dice skin and the player owns every one of them (false before
    // the owned items are loaded).
    static bool OwnsEveryCosmeticOf(const IAPConfig& entry);

protected:
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    IAPLoader() = default;
    static void DropUnloadableCosmetics(IAPConfig& entry);
    // The cosmetic a pack's reward names ("<name>_AVATAR", "<name>_DICE_SKIN"); none for any other reward.
    struct Cosmetic {
        std::string name;
        bool diceSkin = false;
    };
    static std::optional<Cosmetic> CosmeticOf(const std::string& reward);
    bool StoreIsInitialized() const { return store_.isInitialized && store_.isInitialized(); }
    bool StoreHasProduct(const std::string& id) const { return store_.hasProduct && store_.hasProduct(id); }

    std::vector<IAPConfig> shopConfig_;
    Engine::Event<> updated_;
    StoreView store_;
};

} // namespace Quorvanel::Zolto
