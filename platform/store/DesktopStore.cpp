#include "platform/store/DesktopStore.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

DesktopStore::Confirmation& ConfirmationHolder() {
    static DesktopStore::Confirmation confirmation;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { ConfirmationHolder() = nullptr; });
    return confirmation;
}

std::string Checksum(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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
        defaultPrice_ = json.value("defaultPrice", defaultPrice_);
        const nlohmann::json products = json.value("products", nlohmann::json::object());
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
        product.localizedTitle = listing != listings_.end() ? listing->second.title : definition.id;
        product.localizedPriceString = listing != listings_.end() ? listing->second.price : defaultPrice_;
        products_.push_back(std::move(product));
    }
    // The answer comes on the next frame, as a device store's does; then the purchases left
    // unconfirmed are reported again.
    [](DesktopStore* store, IStoreListener* target) -> Engine::Task<void> {
        co_await Engine::NextFrame();
        if (store->listener_ != target || target == nullptr)
            co_return;
        target->OnInitialized();
        for (const auto& purchase : store->LoadPending()) {
            if (store->FindProduct(purchase.id) != nullptr)
                store->Report(purchase);
        }
    }(this, listener)
                                                           .Forget();
}

const StoreProduct* DesktopStore::FindProduct(const std::string& productID) const {
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const StoreProduct& product) { return product.id == productID; });
    return found == products_.end() ? nullptr : &*found;
}

void DesktopStore::InitiatePurchase(const std::string& productID) {
    const StoreProduct* product = FindProduct(productID);
    if (product == nullptr || listener_ == nullptr) {
        if (listener_ != nullptr)
            listener_->OnPurchaseFailed(StoreProduct{productID},
                                        StorePurchaseFailureReason::ProductUnavailable,
                                        "The desktop store does not list this product");
        return;
    }
    if (purchasing_) {
        listener_->OnPurchaseFailed(*product, StorePurchaseFailureReason::ExistingPurchasePending,
                                    "A purchase is already running");
        return;
    }
    Purchase(*product).Forget();
}

Engine::Task<void> DesktopStore::Purchase(StoreProduct product) {
    purchasing_ = true;
    bool confirmed = false;
    const Confirmation confirmation = ConfirmationHolder();
    if (confirmation) {
        try {
            confirmed = co_await confirmation(product);
        } catch (const std::exception& error) {
            Engine::Console::LogError(std::string("Desktop store: the confirmation failed: ") + error.what());
        }
    }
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
    product.transactionID =
        fmt::format("desktop-{:08x}{:08x}", static_cast<unsigned>(Engine::Random::Range(0, 1 << 30)),
                    static_cast<unsigned>(Engine::Random::Range(0, 1 << 30)));
    product.receipt = MakeReceipt(product.id, product.transactionID);
    auto pending = LoadPending();
    pending.push_back(product);
    SavePending(pending);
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
    Subscriptions().RecordPurchase(purchase.id, std::chrono::days(std::max(days, 1)),
                                   clock ? clock() : std::chrono::system_clock::now());
}

DesktopSubscriptions DesktopStore::Subscriptions() const {
    return DesktopSubscriptions(Folders::PersistentData() / SUBSCRIPTIONS_FILE_NAME);
}

std::optional<StoreSubscriptionRecord> DesktopStore::FindSubscription(const std::string& productID) const {
    return Subscriptions().Find(productID);
}

void DesktopStore::Report(const StoreProduct& purchase) {
    if (listener_ != nullptr &&
        listener_->ProcessPurchase(purchase) == StorePurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(purchase);
}

void DesktopStore::ConfirmPendingPurchase(const StoreProduct& product) {
    auto pending = LoadPending();
    const auto before = pending.size();
    std::erase_if(pending,
                  [&](const StoreProduct& kept) { return kept.transactionID == product.transactionID; });
    if (pending.size() != before)
        SavePending(pending);
}

std::string DesktopStore::MakeReceipt(const std::string& productID, const std::string& transactionID) {
    nlohmann::json receipt = {
        {"Store", STORE_NAME},
        {"ProductID", productID},
        {"TransactionID", transactionID},
        {"Payload", "desktop stand-in: no money moved"},
        {"Checksum", Checksum(std::string(STORE_NAME) + "|" + productID + "|" + transactionID)}};
    return receipt.dump();
}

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

Engine::Task<bool> DesktopStore::RestoreTransactions() { co_return false; }

std::filesystem::path DesktopStore::PendingPath() const {
    return Folders::PersistentData() / PENDING_FILE_NAME;
}

std::vector<StoreProduct> DesktopStore::LoadPending() const {
    std::vector<StoreProduct> pending;
    const std::string text = ReadText(PendingPath());
    if (text.empty())
        return pending;
    try {
        for (const auto& entry : Engine::ParseExternalJson(text)) {
            StoreProduct product{entry.value("id", ""),
                                 static_cast<StoreProductType>(entry.value("type", 0))};
            product.transactionID = entry.value("transactionID", "");
            product.receipt = entry.value("receipt", "");
            if (!product.id.empty())
                pending.push_back(std::move(product));
        }
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("Desktop store: the unconfirmed purchases are unreadable: ") +
                                  error.what());
    }
    return pending;
}

void DesktopStore::SavePending(const std::vector<StoreProduct>& pending) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& product : pending) {
        list.push_back({{"id", product.id},
                        {"type", static_cast<int>(product.type)},
                        {"transactionID", product.transactionID},
                        {"receipt", product.receipt}});
    }
    try {
        AtomicFile::Write(PendingPath(), list.dump());
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("Desktop store: the unconfirmed purchases were not saved: ") +
                                  error.what());
    }
}

} // namespace Platform
