/*
 * Drives the desktop store through start, purchase and restart, with a listener that records what
 * it is told. A purchase needs an answer from a confirmation function, is then reported to the
 * listener, and stays in a pending file until the listener completes it. Restarts are imitated by
 * further stores over the same data folder, which report what is still pending. The later tests
 * plant damaged pending files and check that readable purchases get through and unreadable data is
 * preserved.
 */
#include "platform/store/DesktopStore.h"

#include "engine/core/TaskUtils.h"
#include "platform/Folders.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Platform {
namespace {

// Records what the store reports; answers Pending for the ids it is told to keep.
class Listener final : public IStoreListener {
public:
    bool initialized = false;
    std::vector<StoreProduct> purchases;
    std::vector<StorePurchaseFailureReason> failures;
    // Applies to every purchase, whatever its id; while it is set, the store must keep the
    // purchase for a later start.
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
    // Offers one product that has a price in the settings and one that has none, then gives the
    // store two frames to finish starting.
    void Start(DesktopStore& store) {
        store.Initialize({{"coinpack_small", StoreProductType::Consumable},
                          {"unknown_pack", StoreProductType::Consumable}},
                         &listener);
        AdvanceFrames(2);
    }
    static std::filesystem::path PendingFile() {
        return Folders::PersistentData() / DesktopStore::PENDING_FILE_NAME;
    }
    static void WritePending(const std::string& text) {
        std::ofstream(PendingFile(), std::ios::binary) << text;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Builds a pending record as the store would save it, with a receipt made for the same product
    // and transaction.
    static nlohmann::json Entry(const std::string& transaction) {
        return {{"id", "coinpack_small"},
                {"type", 0},
                {"transactionID", transaction},
                {"receipt", DesktopStore::MakeReceipt("coinpack_small", transaction)}};
    }
    std::vector<std::string> ReportedTransactions() const {
        std::vector<std::string> ids;
        for (const auto& purchase : listener.purchases)
            ids.push_back(purchase.transactionID);
        return ids;
    }

    ZoltoTest::TemporaryDataFolder dataFolder;
    // The stores hold a pointer to this listener; as a member it outlives the stores that are
    // local to a test.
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
    // No confirmation function is set yet, so the purchase fails at once and nobody is asked.
    EXPECT_EQ(listener.failures, (std::vector{StorePurchaseFailureReason::PurchasingUnavailable}));

    bool answer = false;
    // The answer is captured by reference, so the later change to true affects this same function.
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
    // The receipt was made for coinpack_small, so it no longer fits the changed id.
    forged.id = "coinpack_large";
    EXPECT_FALSE(store.ValidateReceipt(forged));
    forged = bought;
    forged.receipt = "{}";
    EXPECT_FALSE(store.ValidateReceipt(forged));
}

TEST_F(DesktopStoreTest, UnconfirmedPurchasesComeAgainAtTheNextStart) {
    // Starts without pending purchases, so the counts below come from this test alone.
    std::filesystem::remove(Folders::PersistentData() / DesktopStore::PENDING_FILE_NAME);
    DesktopStore::SetConfirmation([](const StoreProduct&) { return Engine::Task<bool>::FromResult(true); });
    listener.keepPending = true;
    {
        DesktopStore store;
        Start(store);
        store.InitiatePurchase("coinpack_small");
        AdvanceFrames(1);
    }
    // The listener answered Pending, so the purchase has been reported once but is still in the
    // file.
    ASSERT_EQ(listener.purchases.size(), 1u);
    listener.keepPending = false;
    DesktopStore restarted;
    Start(restarted);
    ASSERT_EQ(listener.purchases.size(), 2u);
    // The same transaction id shows that this is the old purchase again and not a new one.
    EXPECT_EQ(listener.purchases[1].transactionID, listener.purchases[0].transactionID);
    DesktopStore third;
    Start(third);
    EXPECT_EQ(listener.purchases.size(), 2u); // confirmed at the second start
}

TEST_F(DesktopStoreTest, AnUnreadableEntryIsSkippedAndKeptWhileTheOthersAreReportedAndConfirmed) {
    // The id is a number where text is expected; the next record has text where its type should be
    // a number.
    const nlohmann::json damaged = {{"id", 7}, {"transactionID", "t-damaged"}};
    const nlohmann::json wrongType = {{"id", "coinpack_small"}, {"type", "big"}, {"transactionID", "t-type"}};
    WritePending(
        nlohmann::json::array({Entry("t-1"), damaged, "junk", wrongType, Entry("t-2"), Entry("t-1")}).dump());
    DesktopStore store;
    Start(store);
    // t-1 stands in the file twice but is reported once, and the bad entries between the good ones
    // don't stop the reading.
    EXPECT_EQ(ReportedTransactions(), (std::vector<std::string>{"t-1", "t-2"}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "an unreadable unconfirmed purchase is skipped and kept"));
    // Both readable purchases were confirmed; the unreadable entries are still there, untouched.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(PendingFile())),
              nlohmann::json::array({damaged, "junk", wrongType}));
}

TEST_F(DesktopStoreTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
    // The array is cut off, so no single entry can be saved and the whole file has to be set
    // aside.
    WritePending("[{\"id\":\"coinpack_small\",");
    DesktopStore::SetConfirmation([](const StoreProduct&) { return Engine::Task<bool>::FromResult(true); });
    listener.keepPending = true;
    DesktopStore store;
    Start(store);
    EXPECT_TRUE(listener.purchases.empty());
    const auto aside = std::filesystem::path(PendingFile().string() + ".damaged");
    EXPECT_EQ(ReadFile(aside), "[{\"id\":\"coinpack_small\",");
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "kept as " + aside.string()));

    // A second damaged file does not replace the first copy kept aside.
    WritePending("{}");
    // Buying makes the store save its pending list, which is when it meets the new damaged file.
    // "{}" is valid JSON, but it is an object and not a list, so it is set aside too.
    store.InitiatePurchase("coinpack_small");
    AdvanceFrames(1);
    EXPECT_EQ(ReadFile(aside), "[{\"id\":\"coinpack_small\",");
    // The first name is taken, so the second copy gets a number.
    EXPECT_EQ(ReadFile(PendingFile().string() + ".damaged.1"), "{}");
    ASSERT_EQ(listener.purchases.size(), 1u);
    const auto kept = nlohmann::json::parse(ReadFile(PendingFile()));
    // The purchase was left pending, so the fresh file holds just this one record.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["transactionID"], listener.purchases[0].transactionID);
}

} // namespace
} // namespace Platform
