/*
 * Plays a device store on the desktop: it offers products with prices from a settings file, asks
 * an installed confirmation before a purchase and tells the listener given to Initialize how it
 * ended. A confirmed purchase is written to the pending file first and reported through
 * ProcessPurchase second; its entry goes once the listener answers Complete or
 * ConfirmPendingPurchase is called. Entries still there are reported again after the next
 * Initialize. The confirmation and the clock live outside the store object, so they are shared
 * across the process.
 */
#include "platform/store/DesktopStore.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/Guid.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "platform/Folders.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace Platform {

namespace {

// The first use also registers a hook that empties the holder when the engine's services are
// reset. An empty confirmation makes purchases fail with PurchasingUnavailable.
DesktopStore::Confirmation& ConfirmationHolder() {
    static DesktopStore::Confirmation confirmation;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { ConfirmationHolder() = nullptr; });
    return confirmation;
}

// Mixes in one byte at a time, with the product wrapping at 64 bits, and prints 16 hex digits
// padded with zeros. Receipts are saved with this value, so changing a constant makes those
// already written fail ValidateReceipt.
std::string Checksum(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

// A file that cannot be opened and an empty file both give an empty text.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The purchase an entry of the pending file holds, or nothing for an entry this store cannot read.
std::optional<StoreProduct> ReadPurchase(const nlohmann::json& entry) {
    if (!entry.is_object())
        return std::nullopt;
    // An absent key reads as an empty text, but a key holding something other than a string gives
    // nothing and so rejects the entry.
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto found = entry.find(key);
        if (found == entry.end())
            return std::string();
        return found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
    };
    const auto id = text("id");
    const auto transactionID = text("transactionID");
    const auto receipt = text("receipt");
    const auto type = entry.find("type");
    // The range is checked as long long before the value is narrowed to int, so a number such as
    // 4294967296 cannot wrap round to a valid type. A missing type is accepted and means
    // Consumable.
    const bool typeReadable =
        type == entry.end() || (type->is_number_integer() && type->get<long long>() >= 0 &&
                                type->get<long long>() <= static_cast<int>(StoreProductType::Subscription));
    // Only the id must be non-empty: {"id": "coins"} is readable, as a Consumable with an empty
    // transaction and receipt.
    if (!id || id->empty() || !transactionID || !receipt || !typeReadable)
        return std::nullopt;
    StoreProduct product{*id, type == entry.end() ? StoreProductType::Consumable
                                                  : static_cast<StoreProductType>(type->get<int>())};
    product.transactionID = *transactionID;
    product.receipt = *receipt;
    return product;
}

// Must write the same keys and types that ReadPurchase reads, or saved purchases could not be
// reported again.
nlohmann::json EntryOf(const StoreProduct& product) {
    return {{"id", product.id},
            {"type", static_cast<int>(product.type)},
            {"transactionID", product.transactionID},
            {"receipt", product.receipt}};
}

// An empty clock means the system clock; the hook registered here restores that on a service
// reset.
DesktopStore::Clock& ClockHolder() {
    static DesktopStore::Clock clock;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { ClockHolder() = nullptr; });
    return clock;
}

} // namespace

DesktopStore::DesktopStore() { LoadListings(); }

void DesktopStore::SetClock(Clock clock) { ClockHolder() = std::move(clock); }

void DesktopStore::SetConfirmation(Confirmation confirmation) {
    ConfirmationHolder() = std::move(confirmation);
}

void DesktopStore::LoadListings() {
    const auto path = Folders::BuiltInAssets() / "Resources" / "Settings" / "DesktopStore.json";
    const std::string text = ReadText(path);
    if (text.empty())
        return;
    try {
        const auto json = Engine::ParseExternalJson(text);
        // Read before the products, since a listing without its own price takes this one.
        defaultPrice_ = json.value("defaultPrice", defaultPrice_);
        const std::string page = json.value("subscriptionsPage", std::string());
        if (page.rfind("https://", 0) == 0 || page.rfind("http://", 0) == 0)
            subscriptionsPage_ = page;
        else if (!page.empty())
            Engine::Console::LogError("The desktop store's subscriptions page \"" + page +
                                      "\" is not a web address: none is opened");
        const nlohmann::json products = json.value("products", nlohmann::json::object());
        // A value of the wrong type throws and ends the loop; the listings read before it are
        // kept.
        for (const auto& [id, listing] : products.items())
            listings_[id] = Listing{listing.value("title", id), listing.value("price", defaultPrice_),
                                    listing.value("periodDays", DEFAULT_SUBSCRIPTION_PERIOD_DAYS)};
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("The desktop store's price list is unreadable: ") +
                                  error.what());
    }
}

Engine::Task<void> DesktopStore::StartCloudServices(const std::string& environmentName) {
    Engine::Console::LogInfo("Desktop store: cloud services stand in for the environment " + environmentName);
    co_return;
}

void DesktopStore::Initialize(std::vector<StoreProductDefinition> products, IStoreListener* listener) {
    listener_ = listener;
    products_.clear();
    for (const auto& definition : products) {
        const auto listing = listings_.find(definition.id);
        StoreProduct product{definition.id, definition.type};
        // A product without a listing is still offered: "coins" would show the title "coins" and
        // the default price.
        product.localizedTitle = listing != listings_.end() ? listing->second.title : definition.id;
        product.localizedPriceString = listing != listings_.end() ? listing->second.price : defaultPrice_;
        products_.push_back(std::move(product));
    }
    // The answer comes on the next frame, as a device store's does; then the purchases left
    // unconfirmed are reported again.
    [](DesktopStore* store, IStoreListener* target) -> Engine::Task<void> {
        co_await Engine::NextFrame();
        // Another Initialize may have replaced the listener during the wait; the older call then
        // stops without reporting to either.
        if (store->listener_ != target || target == nullptr)
            co_return;
        target->OnInitialized();
        std::set<std::string> reported;
        // The loop runs over a loaded copy, so Report may rewrite the pending file meanwhile.
        // Purchases of products not offered in this session are skipped and stay in the file.
        for (const auto& purchase : store->LoadPendingPurchases()) {
            // A transaction listed twice is reported once.
            if (store->FindProduct(purchase.id) != nullptr && reported.insert(purchase.transactionID).second)
                store->Report(purchase);
        }
    }(this, listener)
                                                           .Forget();
}

// The pointer leads into products_ and is valid only until the next Initialize rebuilds that list.
const StoreProduct* DesktopStore::FindProduct(const std::string& productID) const {
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const StoreProduct& product) { return product.id == productID; });
    return found == products_.end() ? nullptr : &*found;
}

void DesktopStore::InitiatePurchase(const std::string& productID) {
    const StoreProduct* product = FindProduct(productID);
    // Without a listener there is nobody to tell, so the call ends silently. An unknown product is
    // reported as a StoreProduct carrying just the requested id.
    if (product == nullptr || listener_ == nullptr) {
        if (listener_ != nullptr)
            listener_->OnPurchaseFailed(StoreProduct{productID},
                                        StorePurchaseFailureReason::ProductUnavailable,
                                        "The desktop store does not list this product");
        return;
    }
    // One purchase at a time: the flag stays set while the confirmation is awaited.
    if (purchasing_) {
        listener_->OnPurchaseFailed(*product, StorePurchaseFailureReason::ExistingPurchasePending,
                                    "A purchase is already running");
        return;
    }
    Purchase(*product).Forget();
}

// The product is taken by value because the coroutine can outlast the products_ entry it came
// from.
Engine::Task<void> DesktopStore::Purchase(StoreProduct product) {
    purchasing_ = true;
    bool confirmed = false;
    // A copy, so replacing or resetting the installed confirmation during the wait does not
    // destroy the one in use.
    const Confirmation confirmation = ConfirmationHolder();
    if (confirmation) {
        try {
            confirmed = co_await confirmation(product);
        } catch (const std::exception& error) {
            // confirmed stays false after an exception, so the listener gets UserCancelled and the
            // cause is found only in the log.
            Engine::Console::LogError(std::string("Desktop store: the confirmation failed: ") + error.what());
        }
    }
    // Cleared before the listener is called, on success and failure alike, so the listener can
    // start another purchase from its callback.
    purchasing_ = false;
    if (listener_ == nullptr)
        co_return;
    if (!confirmation) {
        listener_->OnPurchaseFailed(product, StorePurchaseFailureReason::PurchasingUnavailable,
                                    "The desktop store has no confirmation to ask the player");
        co_return;
    }
    if (!confirmed) {
        listener_->OnPurchaseFailed(product, StorePurchaseFailureReason::UserCancelled, "Cancelled");
        co_return;
    }
    try {
        // Unique per purchase, across launches too: the game keeps the ids it granted.
        product.transactionID = "desktop-" + Engine::NewGuid();
    } catch (const std::exception& error) {
        listener_->OnPurchaseFailed(product, StorePurchaseFailureReason::Unknown, error.what());
        co_return;
    }
    product.receipt = MakeReceipt(product.id, product.transactionID);
    const DesktopStoreFile pending = PendingFile();
    // Saved before Report, so a purchase the game has not finished with is found again at the next
    // Initialize. If the file cannot be loaded it is left alone, and the purchase is still
    // reported.
    if (auto entries = pending.Load()) {
        entries->push_back(EntryOf(product));
        pending.Save(*entries);
    }
    // Done here and not in Report, so a subscription reported again from the pending file does not
    // record a second purchase.
    RecordSubscription(product);
    Report(product);
}

void DesktopStore::RecordSubscription(const StoreProduct& purchase) {
    if (purchase.type != StoreProductType::Subscription)
        return;
    const auto listing = listings_.find(purchase.id);
    const int days =
        listing != listings_.end() ? listing->second.periodDays : DEFAULT_SUBSCRIPTION_PERIOD_DAYS;
    const Clock& clock = ClockHolder();
    // A period below one day counts as one: a listing with periodDays 0 or -5 records 1 day.
    Subscriptions().RecordPurchase(purchase.id, std::chrono::days(std::max(days, 1)),
                                   clock ? clock() : std::chrono::system_clock::now());
}

DesktopSubscriptions DesktopStore::Subscriptions() const {
    return DesktopSubscriptions(Folders::PersistentData() / SUBSCRIPTIONS_FILE_NAME);
}

std::optional<StoreSubscriptionRecord> DesktopStore::FindSubscription(const std::string& productID) const {
    return Subscriptions().Find(productID);
}

// With an answer other than Complete the entry stays pending until the game calls
// ConfirmPendingPurchase; until then each new Initialize that offers the product reports it again.
void DesktopStore::Report(const StoreProduct& purchase) {
    if (listener_ != nullptr &&
        listener_->ProcessPurchase(purchase) == StorePurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(purchase);
}

void DesktopStore::ConfirmPendingPurchase(const StoreProduct& product) {
    const DesktopStoreFile pending = PendingFile();
    auto entries = pending.Load();
    if (!entries)
        return;
    const auto before = entries->size();
    // Only the confirmed transaction goes; every other entry, readable or not, stays as it was.
    entries->erase(std::remove_if(entries->begin(), entries->end(),
                                  [&](const nlohmann::json& entry) {
                                      // An unreadable entry gives nothing here, so the condition
                                      // is false and the entry is kept.
                                      const auto kept = ReadPurchase(entry);
                                      return kept && kept->transactionID == product.transactionID;
                                  }),
                   entries->end());
    // An unknown or already confirmed transaction changes nothing, and the file is not rewritten.
    if (entries->size() != before)
        pending.Save(*entries);
}

// The checksum covers store name, product and transaction joined by '|'. ValidateReceipt rebuilds
// the same text, so order and separator must match in both.
std::string DesktopStore::MakeReceipt(const std::string& productID, const std::string& transactionID) {
    nlohmann::json receipt = {
        {"Store", STORE_NAME},
        {"ProductID", productID},
        {"TransactionID", transactionID},
        {"Payload", "desktop stand-in: no money moved"},
        {"Checksum", Checksum(std::string(STORE_NAME) + "|" + productID + "|" + transactionID)}};
    return receipt.dump();
}

// The receipt must name this store and agree with the product's own id and transaction, and its
// checksum must match a newly computed one. Text that does not parse, or a field of the wrong
// type, throws and counts as invalid.
bool DesktopStore::ValidateReceipt(const StoreProduct& product) const {
    try {
        const auto receipt = Engine::ParseExternalJson(product.receipt);
        const std::string transaction = receipt.value("TransactionID", "");
        return receipt.value("Store", "") == STORE_NAME && receipt.value("ProductID", "") == product.id &&
               !transaction.empty() && transaction == product.transactionID &&
               receipt.value("Checksum", "") ==
                   Checksum(std::string(STORE_NAME) + "|" + product.id + "|" + transaction);
    } catch (const std::exception&) {
        return false;
    }
}

// Nothing is restored and the listener is not called; unconfirmed purchases come back through
// Initialize instead.
Engine::Task<bool> DesktopStore::RestoreTransactions() { co_return false; }

DesktopStoreFile DesktopStore::PendingFile() const {
    return DesktopStoreFile(Folders::PersistentData() / PENDING_FILE_NAME, nlohmann::json::value_t::array,
                            "unconfirmed purchases", "unconfirmed purchase");
}

std::vector<StoreProduct> DesktopStore::LoadPendingPurchases() const {
    std::vector<StoreProduct> purchases;
    const DesktopStoreFile file = PendingFile();
    const auto entries = file.Load();
    if (!entries)
        return purchases;
    for (const auto& entry : *entries) {
        // Unreadable entries are logged and left out of the result, but they remain in the file.
        if (auto purchase = ReadPurchase(entry))
            purchases.push_back(std::move(*purchase));
        else
            file.LogUnreadable(entry);
    }
    return purchases;
}

} // namespace Platform
