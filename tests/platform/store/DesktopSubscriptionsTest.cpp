/*
 * Runs the desktop store against a real subscriptions file in the persistent data folder, with
 * purchases confirmed at once and time read from the fixture. Each test either buys through the
 * store or first plants file contents, then checks both the records found and what is left on
 * disk. Together they pin down how expiry times add up and what becomes of entries or whole files
 * that cannot be read. A planted file has to be written before the store is created, and frames
 * must run after initializing or buying so that the work can finish.
 */
#include "engine/core/TaskUtils.h"
#include "platform/Folders.h"
#include "platform/store/DesktopStore.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Platform {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// The store needs a listener to report to; the tests look at its records and files instead, so the
// events are dropped.
class SilentListener final : public IStoreListener {
public:
    void OnInitialized() override {}
    void OnInitializeFailed(StoreInitializationFailureReason, const std::string&) override {}
    StorePurchaseProcessingResult ProcessPurchase(const StoreProduct&) override {
        return StorePurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct&, StorePurchaseFailureReason, const std::string&) override {}
};

// The desktop store selling the weekly VIP plan (7 days in its settings) and a coin pack, on a clock
// the test moves.
class DesktopSubscriptionsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // The base set-up resets the application and the registered services, so it runs before
        // the store's confirmation and clock are installed.
        EngineTest::SetUp();
        // The file and every copy kept aside by an earlier test.
        for (const auto& entry : std::filesystem::directory_iterator(Folders::PersistentData())) {
            // Matching by prefix also catches copies such as the one ending in ".damaged", which
            // would otherwise satisfy a later test's check.
            if (entry.path().filename().string().starts_with(DesktopStore::SUBSCRIPTIONS_FILE_NAME))
                std::filesystem::remove(entry.path());
        }
        // The answer is an already finished task, so a purchase never waits for a player.
        DesktopStore::SetConfirmation(
            [](const StoreProduct&) { return Engine::Task<bool>::FromResult(true); });
        // The clock reads the member at each call, so assigning to it is enough to move the
        // store's time.
        DesktopStore::SetClock([this] { return now; });
    }
    // The catalogue leaves out "noads_annual", which one test plants in the file as an entry for a
    // plan the store does not sell.
    void Start(DesktopStore& store) {
        store.Initialize({{"noads_weekly", StoreProductType::Subscription},
                          {"noads_monthly", StoreProductType::Subscription},
                          {"coinpack_small", StoreProductType::Consumable}},
                         &listener);
        AdvanceFrames(2);
    }
    void Buy(DesktopStore& store, const std::string& id) {
        store.InitiatePurchase(id);
        AdvanceFrames(1);
    }

    // Midnight UTC on 12 March 2026. It is declared before the moving time because members are
    // initialized in declaration order and that one starts from it.
    const TimePoint bought = TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 3 / 12));
    TimePoint now = bought;
    SilentListener listener;
};

TEST_F(DesktopSubscriptionsTest, APlanRunsForItsPeriodAndABuyingAgainRenewsIt) {
    DesktopStore store;
    Start(store);
    EXPECT_TRUE(store.KeepsSubscriptionRecords());
    EXPECT_FALSE(store.FindSubscription("noads_weekly").has_value()) << "never sold";
    Buy(store, "coinpack_small");
    EXPECT_FALSE(store.FindSubscription("coinpack_small").has_value()) << "only subscriptions are recorded";

    Buy(store, "noads_weekly");
    auto record = store.FindSubscription("noads_weekly");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->purchaseTime, bought);
    EXPECT_EQ(record->period, std::chrono::days(7));
    EXPECT_EQ(record->expiryTime, bought + std::chrono::days(7));
    // The end itself is excluded: a plan bought on 12 March is active one second before midnight
    // on 19 March and lapsed at midnight.
    EXPECT_TRUE(record->IsActiveAt(bought + std::chrono::days(7) - 1s));
    EXPECT_FALSE(record->IsActiveAt(bought + std::chrono::days(7)));

    // a renewal while it runs adds a period to its end, and the record outlives the store object
    now = bought + std::chrono::days(5);
    // On day 5 the plan still runs to day 7, so the renewal ends on day 7 + 7 = 14, not on day 5 +
    // 7 = 12.
    Buy(store, "noads_weekly");
    DesktopStore restarted;
    // This store has not been initialized yet, so looking up a record must not depend on the
    // catalogue.
    record = restarted.FindSubscription("noads_weekly");
    ASSERT_TRUE(record.has_value());
    // The purchase time moves to the renewal, although the expiry is counted from the old end.
    EXPECT_EQ(record->purchaseTime, now);
    EXPECT_EQ(record->expiryTime, bought + std::chrono::days(14));

    // after it lapsed, buying starts a new paid time from now
    now = bought + std::chrono::days(400);
    EXPECT_FALSE(record->IsActiveAt(now));
    Start(restarted);
    Buy(restarted, "noads_weekly");
    // The old end on day 14 is long past, so the expiry is day 400 + 7 = 407 rather than 14 + 7 =
    // 21.
    EXPECT_EQ(restarted.FindSubscription("noads_weekly")->expiryTime, now + std::chrono::days(7));
}

TEST_F(DesktopSubscriptionsTest, AnUnreadableEntryHidesNoOtherPlanAndIsKeptUntilItsPlanIsBoughtAgain) {
    const auto file = Folders::PersistentData() / DesktopStore::SUBSCRIPTIONS_FILE_NAME;
    // The file holds times as whole seconds since the epoch, so planted entries are converted to
    // the same unit.
    const auto seconds = [](TimePoint time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    };
    // A damaged monthly entry written before the weekly plan, which has 6 days left.
    const nlohmann::json damaged = {{"purchaseTime", "yesterday"}, {"periodSeconds", 2592000}};
    // 1e300 is a valid JSON number, but no integer count of seconds can hold it, so this entry
    // fails on range where the monthly one fails on type.
    const nlohmann::json outOfRange = {{"purchaseTime", 0}, {"periodSeconds", 1}, {"expiryTime", 1e300}};
    const nlohmann::json weekly = {{"purchaseTime", seconds(bought - std::chrono::days(1))},
                                   {"periodSeconds", 7 * 86400},
                                   {"expiryTime", seconds(bought + std::chrono::days(6))}};
    // Each inner pair begins with a string, so the JSON library builds an object keyed by product
    // id. The stream is a temporary, so the file is flushed and closed before the store reads it.
    std::ofstream(file) << nlohmann::json{
        {"noads_monthly", damaged},
        {"noads_annual", outOfRange},
        {"noads_weekly",
         weekly}}.dump();
    DesktopStore store;
    Start(store);
    ASSERT_TRUE(store.FindSubscription("noads_weekly").has_value());
    EXPECT_FALSE(store.FindSubscription("noads_monthly").has_value());
    EXPECT_FALSE(store.FindSubscription("noads_annual").has_value());

    Buy(store, "noads_weekly");
    // The 6 days left plus a new period of 7 give 13, which shows that the planted entry was
    // really used.
    EXPECT_EQ(store.FindSubscription("noads_weekly")->expiryTime, bought + std::chrono::days(13));
    std::ifstream read(file);
    const auto kept = nlohmann::json::parse(read);
    // The purchase rewrote the file, yet entries that could not be read must come through it
    // unchanged.
    EXPECT_EQ(kept["noads_monthly"], damaged);
    EXPECT_EQ(kept["noads_annual"], outOfRange);

    // Buying the damaged plan again replaces its entry, once a copy of it is kept aside.
    Buy(store, "noads_monthly");
    // The damaged entry has no usable end to extend, so the 30 days count from the time of
    // purchase.
    EXPECT_EQ(store.FindSubscription("noads_monthly")->expiryTime, bought + std::chrono::days(30));
    std::ifstream aside(file.string() + ".damaged");
    // The copy holds just the replaced entry under its own key, not the whole file.
    EXPECT_EQ(nlohmann::json::parse(aside), (nlohmann::json{{"noads_monthly", damaged}}));
}

TEST_F(DesktopSubscriptionsTest, TimesBeyondTheClocksRangeAreUnreadableAndNoneIsWritten) {
    const auto file = Folders::PersistentData() / DesktopStore::SUBSCRIPTIONS_FILE_NAME;
    // The year 2286: a whole number of seconds, but past the end of the clock's nanoseconds.
    const nlohmann::json beyond = {{"purchaseTime", 0}, {"periodSeconds", 1}, {"expiryTime", 10'000'000'000}};
    std::ofstream(file) << nlohmann::json{{"noads_monthly", beyond}}.dump();
    DesktopStore store;
    Start(store);
    EXPECT_FALSE(store.FindSubscription("noads_monthly").has_value());

    // A period past a hundred years is recorded as a hundred years, so its record is read back.
    DesktopSubscriptions subscriptions(file);
    const auto written = subscriptions.RecordPurchase("noads_weekly", std::chrono::days(1'000'000), bought);
    // The cap counts years of 366 days, 3,162,240,000 seconds in all; that exceeds a 32-bit int,
    // hence the LL suffix.
    EXPECT_EQ(written.period, std::chrono::seconds(100LL * 366 * 24 * 3600));
    ASSERT_TRUE(subscriptions.Find("noads_weekly").has_value());
    EXPECT_EQ(subscriptions.Find("noads_weekly")->expiryTime, written.expiryTime);
}

TEST_F(DesktopSubscriptionsTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
    const auto file = Folders::PersistentData() / DesktopStore::SUBSCRIPTIONS_FILE_NAME;
    // The text breaks off inside an object, so the file as a whole fails to parse and no single
    // entry can be saved from it.
    const std::string damaged = R"({"noads_weekly":{"purchaseTime":1,)";
    std::ofstream(file) << damaged;
    DesktopStore store;
    Start(store);
    Buy(store, "noads_weekly");
    std::ifstream aside(file.string() + ".damaged");
    // Compared as raw text, since the copy must match the original byte for byte and could not be
    // parsed anyway.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
    EXPECT_EQ(store.FindSubscription("noads_weekly")->expiryTime, bought + std::chrono::days(7));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "kept as " + file.string() + ".damaged"));
}

} // namespace
} // namespace Platform
