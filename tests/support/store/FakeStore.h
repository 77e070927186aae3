#pragma once

#include "platform/store/Store.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Engine::Testing {

// A scriptable purchase store: its initialisation can fail or be delayed (virtual seconds), each
// purchase takes the next scripted outcome (success by default), and purchases the listener left
// pending are reported again at every initialisation, as a device store does after a restart.
class FakeStore final : public Platform::IStore {
public:
    enum class Outcome { Success, Fail, Defer };

    // Script.
    bool failInitialization = false;
    double initializationDelaySeconds = 0;
    bool failCloudServices = false;
    bool rejectReceipts = false;
    bool needsRestore = false;
    bool restoreResult = true;
    std::deque<Outcome> outcomes;
    // Ids the store does not list although the catalogue asks for them.
    std::vector<std::string> unlisted;
    // The store's localized titles by product id; a product without one is titled by its id.
    std::map<std::string, std::string> titles;
    // The subscription records the store answers with, when it keeps them.
    bool keepsSubscriptionRecords = false;
    std::map<std::string, Platform::StoreSubscriptionRecord> subscriptions;

    // Observations.
    std::vector<std::string> environments;
    std::vector<std::string> purchasesInitiated;
    std::vector<std::string> confirmedTransactions;
    std::vector<Platform::StoreProduct> pending;
    int initializations = 0;
    int restores = 0;

    // A purchase the store delivers on its own (a deferred payment accepted later, or a purchase
    // left unconfirmed by an earlier run).
    Platform::StoreProduct MakePurchase(
        const std::string& productID,
        Platform::StoreProductType type = Platform::StoreProductType::Consumable);
    void Deliver(const Platform::StoreProduct& purchase);

    Engine::Task<void> StartCloudServices(const std::string& environmentName) override;
    void Initialize(std::vector<Platform::StoreProductDefinition> products,
                    Platform::IStoreListener* listener) override;
    const Platform::StoreProduct* FindProduct(const std::string& productID) const override;
    void InitiatePurchase(const std::string& productID) override;
    void ConfirmPendingPurchase(const Platform::StoreProduct& product) override;
    bool ValidateReceipt(const Platform::StoreProduct& product) const override;
    bool NeedsRestoreSupport() const override { return needsRestore; }
    Engine::Task<bool> RestoreTransactions() override;
    bool KeepsSubscriptionRecords() const override { return keepsSubscriptionRecords; }
    std::optional<Platform::StoreSubscriptionRecord> FindSubscription(
        const std::string& productID) const override {
        const auto found = subscriptions.find(productID);
        return found == subscriptions.end() ? std::nullopt : std::optional(found->second);
    }

private:
    Engine::Task<void> AnswerInitialization(int generation);

    std::vector<Platform::StoreProduct> products_;
    Platform::IStoreListener* listener_ = nullptr;
    int transactions_ = 0;
};

} // namespace Engine::Testing
