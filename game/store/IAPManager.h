#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/Reward.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/InitializationState.h"
#include "game/store/DailyShopExtraRolls.h"
#include "game/store/IAPConfig.h"
#include "platform/store/Store.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The purchase service: starts the store with the shop catalogue, buys products and turns each
// purchase the store reports into the catalogue's rewards. A purchase is confirmed to the store
// only once its rewards and its transaction id were written to disk together (one save of the
// store); when that save fails it stays pending. A transaction already granted is confirmed again
// without a second grant. One whose product is not in the catalogue, or whose receipt cannot be
// checked, stays pending and comes again at the next start of the store (after the next catalogue
// parse or the next launch). A receipt the store's validator rejects grants nothing.
class IAPManager final : public Platform::IStoreListener {
public:
    static constexpr const char* REMOVE_ADS_REWARD = "1_REMOVE_ADS";
    static constexpr const char* SETTINGS_ASSET = "Store";
    // The transactions whose rewards were granted, oldest first, as a JSON list of texts; the oldest
    // go beyond GRANTED_TRANSACTIONS_KEPT (a store re-reports only purchases left unconfirmed).
    static constexpr const char* GRANTED_TRANSACTIONS_KEY = "grantedPurchaseTransactions";
    static constexpr std::size_t GRANTED_TRANSACTIONS_KEPT = 1000;

    static IAPManager& Instance();
    static void ResetForTests();

    // Once; the later catalogue parses restart the store.
    [[nodiscard]] Engine::Task<void> Initialize();
    Common::InitializationState InitializationState() const { return state_; }
    Engine::EventSource<>& InitializationStateUpdated() { return initializationStateUpdated_; }
    Engine::EventSource<const Platform::StoreProduct&>& PurchaseCompleted() { return purchaseCompleted_; }
    Engine::EventSource<const Platform::StoreProduct&>& PurchaseRewardsClaimed() {
        return purchaseRewardsClaimed_;
    }

    static bool VIPSubscriptionEnabled();
    // The one subscription group that the VIP offers sell.
    static std::string VIPSubscriptionGroupId();
    static bool IsIAPConfigContainsRemoveAdsReward(const IAPConfig& config);

    bool TryGetProductFromId(const std::string& productID, Platform::StoreProduct& product) const;
    bool HasStoreProduct(const std::string& productID) const;
    // The store initialised, the pack kind on sale and a store product for one of its entries. A starter
    // pack is a welcome deal: an entry whose every cosmetic the player already owns is no longer on sale.
    bool IsPackAvailable(const std::string& packID) const;
    // The first starter pack on sale (as above), in catalogue order.
    std::optional<IAPConfig> CurrentStarterPack() const;
    void BuyProduct(const std::string& productID);
    [[nodiscard]] Engine::Task<bool> RestorePurchases();
    bool NeedRestoreSupport() const;

    // The shop's free extra-roll pack: limited to the day's record, or one rewarded ad per roll.
    static constexpr const char* DAILY_SHOP_EXTRA_ROLLS_KEY = "remainingDailyShopExtraRolls";
    static constexpr const char* LAST_FREE_DICE_DISCARD_TIME_KEY = "lastFreeDiceDiscardTime";
    static bool LimitedFreeDicesEnabled();
    static bool FreeDiceNotificationEnabled();
    // Today's record by the device's calendar date; a record of an earlier day is replaced (and saved).
    static DailyShopExtraRolls GetRemainingDailyShopExtraRolls();
    static DailyShopExtraRolls ResetDailyShopExtraRolls();
    // Takes the free roll, else one ad roll, and saves; throws Engine::InvalidOperationException when
    // the day has no use left.
    static DailyShopExtraRolls RemoveOneDailyShopExtraRollsUse();
    // Takes one use as above and grants its rewards (with the source name) in the same save, so a
    // crash never keeps the use without the roll. The granted rewards are handed back for display.
    struct DailyShopExtraRollClaim {
        DailyShopExtraRolls record;
        std::vector<Common::Reward> granted;
    };
    static DailyShopExtraRollClaim ClaimOneDailyShopExtraRoll(const std::vector<std::string>& rewardIDs,
                                                              const std::string& sourceName);
    // When the player last saw the free pack (the unlimited mode's notice); the minimum date when never.
    static Common::DateTime LastFreeDiceNotificationDiscardTime();
    static void SetLastFreeDiceNotificationDiscardTime(const Common::DateTime& value);
    static void SetFreeDiceBoosterNotificationAsDiscard();
    static bool ShouldDisplayNotificationOnFreeDiceBooster();

    // The store's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(Platform::StoreInitializationFailureReason reason,
                            const std::string& message) override;
    Platform::StorePurchaseProcessingResult ProcessPurchase(const Platform::StoreProduct& product) override;
    void OnPurchaseFailed(const Platform::StoreProduct& product, Platform::StorePurchaseFailureReason reason,
                          const std::string& message) override;

private:
    IAPManager() = default;
    void SetState(Common::InitializationState state);
    [[nodiscard]] Engine::Task<void> StartStore();
    [[nodiscard]] Engine::Task<void> HandleProductPurchase(Platform::StoreProduct product,
                                                           std::vector<std::string> rewards);
    static std::string CloudEnvironmentName();
    static DailyShopExtraRolls TakeOneDailyShopExtraRollsUse();
    static Common::GrantKey GrantOf(const std::string& transactionID);
    // Writes the store; false (logged) when the write failed.
    static bool TrySave(const Platform::StoreProduct& product);

    Common::InitializationState state_ = Common::InitializationState::None;
    Engine::Event<> initializationStateUpdated_;
    Engine::Event<const Platform::StoreProduct&> purchaseCompleted_;
    Engine::Event<const Platform::StoreProduct&> purchaseRewardsClaimed_;
    Engine::Subscription catalogueUpdated_;
    std::optional<Engine::TaskCompletionSource<bool>> pendingRestore_;
    // Transactions whose receipt was rejected, so a re-delivery is not logged again.
    std::set<std::string> rejectedTransactions_;
};

} // namespace Quorvanel::Zolto
