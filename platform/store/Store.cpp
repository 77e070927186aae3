/*
 * Keeps the one store the process uses and gives the store's enums their text form. Current and
 * SetCurrent work on the same slot in Holder: the first fills it with a DesktopStore when it is
 * empty, the second replaces what it holds. A service reset empties the slot, so the next Current
 * starts with a new store.
 */
#include "platform/store/Store.h"

#include "engine/core/ServiceResets.h"
#include "platform/store/DesktopStore.h"

namespace Platform {

namespace {

std::shared_ptr<IStore>& Holder() {
    static std::shared_ptr<IStore> store;
    // Exists for its initializer, which registers the reset once, on the first call. The callback
    // calls Holder again, so it may only run after this initialization has finished.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register([] { Holder().reset(); });
    return store;
}

} // namespace

const char* ToString(StoreProductType type) {
    switch (type) {
        case StoreProductType::Consumable:
            return "Consumable";
        case StoreProductType::NonConsumable:
            return "NonConsumable";
        case StoreProductType::Subscription:
            return "Subscription";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(StoreInitializationFailureReason reason) {
    switch (reason) {
        case StoreInitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StoreInitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToString(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StorePurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case StorePurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case StorePurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case StorePurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case StorePurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case StorePurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case StorePurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// The reference does not share ownership: a later SetCurrent or reset can destroy the store behind
// it, so fetch it again rather than keep it.
IStore& IStore::Current() {
    auto& store = Holder();
    if (!store)
        store = std::make_shared<DesktopStore>();
    return *store;
}

// Passing null empties the slot, and the next Current creates a DesktopStore.
void IStore::SetCurrent(std::shared_ptr<IStore> store) { Holder() = std::move(store); }

// Matches the default KeepsSubscriptionRecords of false; a store that answers true there must
// override this as well.
std::optional<StoreSubscriptionRecord> IStore::FindSubscription(const std::string&) const {
    return std::nullopt;
}

} // namespace Platform
