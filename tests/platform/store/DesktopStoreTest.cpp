#include "platform/store/DesktopStore.h"

#include "engine/core/TaskUtils.h"
#include "platform/Folders.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Platform {
namespace {

// Records what the store reports; answers Pending for the ids it is told to keep.
class Listener final : public IStoreListener {
public:
    bool initialized = false;
    std::vector<StoreProduct> purchases;
    std::vector<StorePurchaseFailureReason> failures;
    bool keepPending = false;

    void OnInitialized() override { initialized = true; }
    void OnInitializeFailed(StoreInitializationFailureReason, const std::string&) override {}
    StorePurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override {
        purchases.push_back(product);
        return keepPending ? StorePurchaseProcessingResult::Pending : StorePurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct&, StorePurchaseFailureReason reason,
                          const std::string&) override {
        failures.push_back(reason);
    }
};

class DesktopStoreTest : public Engine::Testing::EngineTest {
protected:
    void Start(DesktopStore& store) {
        store.Initialize({{"coinpack_small", StoreProductType::Consumable},
                          {"unknown_pack", StoreProductType::Consumable}},
                         &listener);
        AdvanceFrames(2);
    }
    Listener listener;
};

TEST_F(DesktopStoreTest, ItListsThePricesOfItsSettingsAndADefaultForTheOthers) {
    DesktopStore store;
    Start(store);
    ASSERT_TRUE(listener.initialized);
    ASSERT_NE(store.FindProduct("coinpack_small"), nullptr);
    EXPECT_EQ(store.FindProduct("coinpack_small")->localizedPriceString, "$1.99");
    EXPECT_EQ(store.FindProduct("unknown_pack")->localizedPriceString, "$0.99");
    EXPECT_EQ(store.FindProduct("missing"), nullptr);
}

TEST_F(DesktopStoreTest, APurchaseNeedsThePlayersConfirmationAndCarriesAReceiptOnlyItAccepts) {
    DesktopStore store;
    Start(store);
    store.InitiatePurchase("coinpack_small");
    AdvanceFrames(1);
    EXPECT_EQ(listener.failures, (std::vector{StorePurchaseFailureReason::PurchasingUnavailable}));

    bool answer = false;
    DesktopStore::SetConfirmation(
        [&](const StoreProduct&) { return Engine::Task<bool>::FromResult(answer); });
    store.InitiatePurchase("coinpack_small");
    AdvanceFrames(1);
    EXPECT_EQ(listener.failures.back(), StorePurchaseFailureReason::UserCancelled);

    answer = true;
    store.InitiatePurchase("coinpack_small");
    AdvanceFrames(1);
    ASSERT_EQ(listener.purchases.size(), 1u);
    StoreProduct bought = listener.purchases.front();
    EXPECT_TRUE(store.ValidateReceipt(bought));
    StoreProduct forged = bought;
    forged.id = "coinpack_large";
    EXPECT_FALSE(store.ValidateReceipt(forged));
    forged = bought;
    forged.receipt = "{}";
    EXPECT_FALSE(store.ValidateReceipt(forged));
}

TEST_F(DesktopStoreTest, UnconfirmedPurchasesComeAgainAtTheNextStart) {
    std::filesystem::remove(Folders::PersistentData() / DesktopStore::PENDING_FILE_NAME);
    DesktopStore::SetConfirmation([](const StoreProduct&) { return Engine::Task<bool>::FromResult(true); });
    listener.keepPending = true;
    {
        DesktopStore store;
        Start(store);
        store.InitiatePurchase("coinpack_small");
        AdvanceFrames(1);
    }
    ASSERT_EQ(listener.purchases.size(), 1u);
    listener.keepPending = false;
    DesktopStore restarted;
    Start(restarted);
    ASSERT_EQ(listener.purchases.size(), 2u);
    EXPECT_EQ(listener.purchases[1].transactionID, listener.purchases[0].transactionID);
    DesktopStore third;
    Start(third);
    EXPECT_EQ(listener.purchases.size(), 2u); // confirmed at the second start
}

} // namespace
} // namespace Platform
