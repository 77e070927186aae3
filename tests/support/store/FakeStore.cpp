/*
 * Plays a purchase store from a script held in public fields and records what is asked of it.
 * Initialize builds the product list and answers the listener later from a coroutine, which then
 * delivers again whatever is still in `pending`. InitiatePurchase takes the next outcome, and a
 * success goes through Deliver, which keeps the purchase in `pending` until it is confirmed.
 * Transaction ids tie these steps together.
 */
#include "tests/support/store/FakeStore.h"

#include "engine/core/TaskUtils.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Testing {

Platform::StoreProduct FakeStore::MakePurchase(const std::string& productID,
                                               Platform::StoreProductType type) {
    // The type passed in counts only for an unlisted product; a listed one brings its own type,
    // title and price.
    Platform::StoreProduct purchase{productID, type};
    if (const auto* listed = FindProduct(productID))
        purchase = *listed;
    // The first purchase gets "fake-1" and the receipt "fake-receipt:fake-1", the form
    // ValidateReceipt rebuilds from the id.
    purchase.transactionID = "fake-" + std::to_string(++transactions_);
    purchase.receipt = "fake-receipt:" + purchase.transactionID;
    return purchase;
}

void FakeStore::Deliver(const Platform::StoreProduct& purchase) {
    const bool known = std::any_of(pending.begin(), pending.end(), [&](const Platform::StoreProduct& kept) {
        return kept.transactionID == purchase.transactionID;
    });
    // Kept before the listener is called, so that a confirmation has an entry to remove. A
    // redelivered purchase is already here and is not added twice.
    if (!known)
        pending.push_back(purchase);
    if (listener_ != nullptr &&
        listener_->ProcessPurchase(purchase) == Platform::StorePurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(purchase);
}

Engine::Task<void> FakeStore::StartCloudServices(const std::string& environmentName) {
    environments.push_back(environmentName);
    if (failCloudServices)
        throw std::runtime_error("The cloud services are unreachable");
    co_return;
}

void FakeStore::Initialize(std::vector<Platform::StoreProductDefinition> products,
                           Platform::IStoreListener* listener) {
    listener_ = listener;
    products_.clear();
    for (const auto& definition : products) {
        if (std::find(unlisted.begin(), unlisted.end(), definition.id) != unlisted.end())
            continue;
        Platform::StoreProduct product{definition.id, definition.type};
        const auto title = titles.find(definition.id);
        product.localizedTitle = title == titles.end() ? definition.id : title->second;
        product.localizedPriceString = "$1.99";
        products_.push_back(product);
    }
    // The number identifies this call: if Initialize runs again during the wait, the first answer
    // holds 1 against a count of 2 and stays silent.
    AnswerInitialization(++initializations).Forget();
}

Engine::Task<void> FakeStore::AnswerInitialization(int generation) {
    if (initializationDelaySeconds > 0)
        co_await Engine::Delay(initializationDelaySeconds, Engine::TimeKind::Unscaled);
    else
        co_await Engine::NextFrame();
    if (generation != initializations || listener_ == nullptr)
        co_return;
    if (failInitialization) {
        listener_->OnInitializeFailed(Platform::StoreInitializationFailureReason::PurchasingUnavailable,
                                      "scripted failure");
        co_return;
    }
    listener_->OnInitialized();
    // A copy, because a completed delivery erases from `pending` during the loop.
    const auto redelivered = pending;
    for (const auto& purchase : redelivered)
        Deliver(purchase);
}

// The pointer leads into `products_`, so the next Initialize invalidates it.
const Platform::StoreProduct* FakeStore::FindProduct(const std::string& productID) const {
    const auto found =
        std::find_if(products_.begin(), products_.end(),
                     [&](const Platform::StoreProduct& product) { return product.id == productID; });
    return found == products_.end() ? nullptr : &*found;
}

void FakeStore::InitiatePurchase(const std::string& productID) {
    purchasesInitiated.push_back(productID);
    const Outcome outcome = outcomes.empty() ? Outcome::Success : outcomes.front();
    if (!outcomes.empty())
        outcomes.pop_front();
    // Made before the outcome is examined, so failures and deferrals use up a number too: after
    // one failure, the next purchase is "fake-2".
    Platform::StoreProduct purchase = MakePurchase(productID);
    switch (outcome) {
        case Outcome::Success:
            Deliver(purchase);
            break;
        case Outcome::Fail:
            listener_->OnPurchaseFailed(purchase, Platform::StorePurchaseFailureReason::PaymentDeclined, "");
            break;
        case Outcome::Defer:
            // Waits for the payment: the test delivers it later with Deliver.
            break;
    }
}

void FakeStore::ConfirmPendingPurchase(const Platform::StoreProduct& product) {
    // Recorded on every call, even when no pending purchase matches.
    confirmedTransactions.push_back(product.transactionID);
    std::erase_if(pending, [&](const Platform::StoreProduct& kept) {
        return kept.transactionID == product.transactionID;
    });
}

bool FakeStore::ValidateReceipt(const Platform::StoreProduct& product) const {
    return !rejectReceipts && product.receipt == "fake-receipt:" + product.transactionID;
}

Engine::Task<bool> FakeStore::RestoreTransactions() {
    ++restores;
    co_await Engine::NextFrame();
    // Read after the frame's wait, so a change to the script meanwhile still counts.
    co_return restoreResult;
}

} // namespace Engine::Testing
