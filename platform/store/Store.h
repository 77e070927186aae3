#pragma once

#include "engine/core/Task.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
const char* ToString(StoreProductType type);

enum class StoreInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* ToString(StoreInitializationFailureReason reason);

enum class StorePurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
const char* ToString(StorePurchaseFailureReason reason);

// What the listener answers for a reported purchase: Pending keeps it unconfirmed, and the store
// reports it again at its next initialisation.
enum class StorePurchaseProcessingResult { Complete, Pending };

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

// One product as the store lists it; a reported purchase carries its transaction and receipt.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::string localizedTitle;
    std::string localizedPriceString;
    bool availableToPurchase = true;
    std::string transactionID;
    std::string receipt;
    bool HasReceipt() const { return !receipt.empty(); }
};

// The paid time of one subscription as the store records it: its last purchase (a renewal is one),
// its period and the end of the paid time, renewals included.
struct StoreSubscriptionRecord {
    std::chrono::system_clock::time_point purchaseTime;
    std::chrono::seconds period{0};
    std::chrono::system_clock::time_point expiryTime;

    bool IsActiveAt(std::chrono::system_clock::time_point now) const { return now < expiryTime; }
};

// The callbacks of the store; they always come on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason, const std::string& message) = 0;
    virtual StorePurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason,
                                  const std::string& message) = 0;
};

// The in-app purchase store of the device. Purchases stay unconfirmed until the game confirms
// them; an unconfirmed purchase is reported again at every initialisation, also after a restart.
class IStore {
public:
    virtual ~IStore() = default;

    // The cloud services the store stands on, in the named environment; a failure throws.
    virtual Engine::Task<void> StartCloudServices(const std::string& environmentName) = 0;
    // Lists the products and answers through the listener (which must outlive the store's use).
    virtual void Initialize(std::vector<StoreProductDefinition> products, IStoreListener* listener) = 0;
    // The listed product, or null before initialisation or for an unknown id.
    virtual const StoreProduct* FindProduct(const std::string& productID) const = 0;
    virtual void InitiatePurchase(const std::string& productID) = 0;
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
    // The store's own check of a purchase's receipt.
    virtual bool ValidateReceipt(const StoreProduct& product) const = 0;
    // Only stores that need the player to ask for it (Apple's) restore transactions.
    virtual bool NeedsRestoreSupport() const = 0;
    virtual Engine::Task<bool> RestoreTransactions() = 0;

    // A store that keeps subscription records answers for every subscription it sold; one without
    // them answers none, and the game keeps what it saved.
    virtual bool KeepsSubscriptionRecords() const { return false; }
    virtual std::optional<StoreSubscriptionRecord> FindSubscription(const std::string& productID) const;
    // The web page where the player manages or cancels the subscriptions bought here; empty without one.
    virtual std::string SubscriptionsPageAddress() const { return {}; }

    // The desktop store unless another was set.
    static IStore& Current();
    static void SetCurrent(std::shared_ptr<IStore> store);
};

} // namespace Platform
