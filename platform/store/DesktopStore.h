#pragma once

#include "platform/store/DesktopStoreFile.h"
#include "platform/store/DesktopSubscriptions.h"
#include "platform/store/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The desktop stand-in of the purchase store: no money moves. It lists every asked product with the
// title and price of the settings asset "Settings/DesktopStore" ({"products": {"<id>": {"title",
// "price"}}, "defaultPrice"}), asks the player through its own confirmation (installed by the game;
// without one a purchase fails as unavailable), and signs each purchase with a receipt that only its
// own validator accepts. Unconfirmed purchases are kept in "<data>/desktopStorePending.json" and
// reported again at the next initialisation (a transaction listed twice once). Each purchase has a
// transaction id of its own, unique across launches. A subscription runs for its product's "periodDays"
// (30 without one) from its purchase; buying it again renews it, one period added to the end of the
// paid time (records in "<data>/desktopStoreSubscriptions.json"). The stand-in never renews by itself.
// Both files are only ever changed one whole entry at a time (DesktopStoreFile): entries it cannot read
// stay in them, and a file that cannot be read is kept aside, never overwritten.
// The settings' "subscriptionsPage" is the web page where the player manages the subscriptions.
class DesktopStore final : public IStore {
public:
    using Confirmation = std::function<Engine::Task<bool>(const StoreProduct& product)>;
    static constexpr const char* STORE_NAME = "DesktopStore";
    static constexpr const char* PENDING_FILE_NAME = "desktopStorePending.json";
    static constexpr const char* SUBSCRIPTIONS_FILE_NAME = "desktopStoreSubscriptions.json";
    static constexpr int DEFAULT_SUBSCRIPTION_PERIOD_DAYS = 30;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    DesktopStore();

    static void SetConfirmation(Confirmation confirmation);
    // The time subscriptions are bought at; the system clock unless set.
    static void SetClock(Clock clock);

    Engine::Task<void> StartCloudServices(const std::string& environmentName) override;
    void Initialize(std::vector<StoreProductDefinition> products, IStoreListener* listener) override;
    const StoreProduct* FindProduct(const std::string& productID) const override;
    void InitiatePurchase(const std::string& productID) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;
    bool ValidateReceipt(const StoreProduct& product) const override;
    bool NeedsRestoreSupport() const override { return false; }
    bool KeepsSubscriptionRecords() const override { return true; }
    std::optional<StoreSubscriptionRecord> FindSubscription(const std::string& productID) const override;
    // The settings' "subscriptionsPage": an absolute http or https address, else none.
    std::string SubscriptionsPageAddress() const override { return subscriptionsPage_; }
    Engine::Task<bool> RestoreTransactions() override;

    // The receipt of a purchase of this store (exposed for the validator's tests).
    static std::string MakeReceipt(const std::string& productID, const std::string& transactionID);

private:
    struct Listing {
        std::string title;
        std::string price;
        int periodDays = DEFAULT_SUBSCRIPTION_PERIOD_DAYS;
    };
    void LoadListings();
    Engine::Task<void> Purchase(StoreProduct product);
    void Report(const StoreProduct& purchase);
    // The file of unconfirmed purchases: a list of entries.
    DesktopStoreFile PendingFile() const;
    // The readable purchases of the file; an unreadable entry is logged, skipped and kept in the file.
    std::vector<StoreProduct> LoadPendingPurchases() const;
    void RecordSubscription(const StoreProduct& purchase);
    DesktopSubscriptions Subscriptions() const;

    std::map<std::string, Listing> listings_;
    std::string defaultPrice_ = "$0.99";
    std::string subscriptionsPage_;
    std::vector<StoreProduct> products_;
    IStoreListener* listener_ = nullptr;
    bool purchasing_ = false;
};

} // namespace Platform
