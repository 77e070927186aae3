/*
 * Runs ConsumablesManager for a local enum against an in-memory save system and a recording
 * analytics object, then compares amounts, update events, saved JSON and analytics output. The
 * manager is reached through static calls, so a restart is played by ResetForTests followed by the
 * fixture's Initialize, which loads the "consumables" string still held by SaveManager. The
 * fixture turns the stored and the displayed update events into two lists, which differ once a
 * display amount is frozen. The save system and the analytics slot must be filled before
 * Initialize, because the first launch already writes to both.
 */
#include "framework/consumables/ConsumablesManager.h"

#include "engine/core/Exceptions.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "platform/Folders.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Quorvanel::Common;
using ::testing::ElementsAre;

namespace {

// The enumerator names are part of the expected results: they appear as JSON keys in the save and
// as resource names in the analytics strings, so renaming one breaks those comparisons.
enum class Consumable { ExtraRoll = 0, Coin = 1, ScoreRatingStar = 2, EventPoint = 3 };
using Inventory = ConsumablesManager<Consumable>;

// One update event as a value. The defaulted equality lets ElementsAre compare whole events, and
// the subscribers fill it by position, so the field order must match the event arguments: id, new
// amount, delta.
struct Change {
    Consumable id;
    int finalValue;
    int delta;
    bool operator==(const Change&) const = default;
};

class RecordingAnalytics final : public IConsumablesAnalytics {
public:
    // Sourcing and sinking share this list, so it also shows their relative order and back() is
    // the latest event of either kind.
    std::vector<std::string> events;
    // Keeps the last value reported per name; earlier values are overwritten.
    std::map<std::string, std::string> inventory;
    void TrackResourceSourcingEvent(const std::string& c, int a, const std::string& t,
                                    const std::string& n) override {
        events.push_back("source " + c + " " + std::to_string(a) + " " + t + " " + n);
    }
    void TrackResourceSinkingEvent(const std::string& c, int a, const std::string& t,
                                   const std::string& n) override {
        events.push_back("sink " + c + " " + std::to_string(a) + " " + t + " " + n);
    }
    void SetInventoryItemValue(const std::string& name, const std::string& value) override {
        inventory[name] = value;
    }
};

class ConsumablesManagerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        analytics_ = std::make_shared<RecordingAnalytics>();
        Quorvanel::Common::Slot<IConsumablesAnalytics>::Fill(analytics_);
        Initialize();
    }

    void TearDown() override {
        // Empties the slot so that a later test does not report into this test's recorder.
        Quorvanel::Common::Slot<IConsumablesAnalytics>::Fill(nullptr);
        EngineTest::TearDown();
    }

    // Also called in the middle of a test after ResetForTests. Subscribing comes after the manager
    // has started, so the lists hold changes made by the test and not anything raised while
    // loading.
    void Initialize() {
        // The first argument sorts ids into boosters and currencies, which decides the removal
        // rules. The map gives the starting amounts and also the ids known at first launch:
        // EventPoint and ScoreRatingStar are left out on purpose of the unregistered cases.
        Inventory::Initialize(
            [](Consumable id) {
                return id == Consumable::ExtraRoll ? ConsumableType::Booster : ConsumableType::Currency;
            },
            std::map<Consumable, int>{{Consumable::ExtraRoll, 0}, {Consumable::Coin, 3}});
        subscriptions_.push_back(
            Inventory::ConsumableAmountUpdated().Subscribe([this](Consumable id, int v, int d) {
                stored_.push_back({id, v, d});
            }));
        subscriptions_.push_back(
            Inventory::ConsumableDisplayAmountUpdated().Subscribe([this](Consumable id, int v, int d) {
                shown_.push_back({id, v, d});
            }));
    }

    std::shared_ptr<RecordingAnalytics> analytics_;
    std::vector<Change> stored_;
    std::vector<Change> shown_;
    // Declared last and therefore destroyed first, before the two lists that the callbacks write
    // to.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace

TEST_F(ConsumablesManagerTest, AddStoresSavesAndReports) {
    // Zero is a valid amount to add: it still raises an update with the unchanged value 3 and
    // delta 0, and is still reported to analytics. Negative amounts throw.
    Inventory::Add(Consumable::Coin, 0, SourceType::Reward, "level");
    Inventory::Add(Consumable::Coin, 7, SourceType::Ads, "video");
    EXPECT_THAT(stored_, ElementsAre(Change{Consumable::Coin, 3, 0}, Change{Consumable::Coin, 10, 7}));
    // With nothing frozen, the display event repeats the stored event exactly.
    EXPECT_EQ(shown_, stored_);
    EXPECT_THAT(analytics_->events, ElementsAre("source Coin 0 Reward level", "source Coin 7 Ads video"));
    EXPECT_EQ(SaveManager::GetString("consumables"), R"({"ExtraRoll":0,"Coin":10})");
    EXPECT_EQ(analytics_->inventory["Coin"], "10");
    // A restart reads the saved map, not the initial values.
    Inventory::ResetForTests();
    Initialize();
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 10);
}

TEST_F(ConsumablesManagerTest, RemovingMoreThanOwnedIsRefused) {
    // Coin starts at 3, so 5 is too much. TryRemove answers with false and raises no update, while
    // Remove turns the same refusal into an exception.
    EXPECT_FALSE(Inventory::TryRemove(Consumable::Coin, 5, SinkType::CosmeticPurchase, "shop"));
    EXPECT_TRUE(stored_.empty());
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 3);
    try {
        Inventory::Remove(Consumable::Coin, 5, SinkType::CosmeticPurchase, "shop");
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("Cannot remove more that the user possess."));
    }
    // EventPoint has no entry in the starting map, so there is nothing to remove and the answer is
    // false, not an exception.
    EXPECT_FALSE(Inventory::TryRemove(Consumable::EventPoint, 1, SinkType::Other, "unregistered"));
    EXPECT_THROW(Inventory::Add(Consumable::Coin, -1, SourceType::Other, "x"),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Inventory::SetAmount(Consumable::Coin, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 3);
}

TEST_F(ConsumablesManagerTest, BoostersAreRemovedOnlyAsAUsage) {
    Inventory::SetAmount(Consumable::ExtraRoll, 5);
    // Refused although 5 are owned: the sink type is what blocks it, and an error is logged.
    EXPECT_FALSE(Inventory::TryRemove(Consumable::ExtraRoll, 1, SinkType::BoosterPurchase, "shop"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "without specifying that we are \"using\" it"));
    // Other is accepted for a booster, leaving 4. The next call uses two boosters at once, which
    // logs a warning but still goes through, leaving 2.
    EXPECT_TRUE(Inventory::TryRemove(Consumable::ExtraRoll, 1, SinkType::Other, "x"));
    EXPECT_TRUE(Inventory::TryRemove(Consumable::ExtraRoll, 2, SinkType::BoosterUsage, "match"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "different than one booster"));
    EXPECT_EQ(Inventory::GetAmount(Consumable::ExtraRoll), 2);
    EXPECT_EQ(analytics_->events.back(), "sink ExtraRoll 2 BoosterUsage match");
}

TEST_F(ConsumablesManagerTest, GlobalInfiniteModeShowsTheMaximumAndChangesNothing) {
    int switches = 0;
    const auto infiniteUpdated = Inventory::InfiniteConsumablesUpdated().Subscribe([&] { ++switches; });
    Inventory::SetInfiniteConsumables(true);
    // Repeating the current mode raises no second event, hence one switch in total.
    Inventory::SetInfiniteConsumables(true);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 2147483647);
    EXPECT_EQ(Inventory::GetAmountStr(Consumable::Coin), "∞");
    EXPECT_EQ(Inventory::GetDisplayAmountStr(Consumable::Coin), "∞");
    EXPECT_TRUE(Inventory::Has(Consumable::Coin, 2147483647));
    // Removal succeeds without deducting anything, and Add below is ignored with a warning. That
    // is why no update or analytics event exists and the amount is 3 again once the mode is off.
    EXPECT_TRUE(Inventory::TryRemove(Consumable::Coin, 1000, SinkType::Other, "x"));
    Inventory::Add(Consumable::Coin, 5, SourceType::Cheat, "x");
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Add has no effect when InfiniteConsumables is enabled"));
    EXPECT_TRUE(stored_.empty());
    EXPECT_TRUE(analytics_->events.empty());
    Inventory::SetInfiniteConsumables(false);
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 3);
}

TEST_F(ConsumablesManagerTest, TutorialInfiniteModeOfOneId) {
    // This flag belongs to one id and is saved under the id's name followed by
    // "infinite-consumables"; Coin keeps its real amount.
    Inventory::SetInfiniteConsumable(Consumable::ExtraRoll, true);
    EXPECT_TRUE(SaveManager::GetBool("ExtraRollinfinite-consumables"));
    EXPECT_EQ(Inventory::GetAmount(Consumable::ExtraRoll), 2147483647);
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 3);
    Inventory::Add(Consumable::ExtraRoll, 1, SourceType::Reward, "x");
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "tutorial booster discovery"));
    // SetAmount still stores, and its delta starts from the infinite amount.
    Inventory::SetAmount(Consumable::ExtraRoll, 2);
    // The delta is -2147483645, which still fits an int.
    EXPECT_EQ(stored_.back(), (Change{Consumable::ExtraRoll, 2, 2 - 2147483647}));
}

TEST_F(ConsumablesManagerTest, FrozenDisplayShowsTheOldValueUntilUnfrozen) {
    Inventory::SetAmount(Consumable::Coin, 100);
    Inventory::SetAmount(Consumable::EventPoint, 4);
    // Drops the events of the two setup calls, so the lists start at the moment of freezing.
    stored_.clear();
    shown_.clear();
    Inventory::FreezeDisplayAmountToAmount(Consumable::Coin);
    Inventory::FreezeDisplayAmountToAmount(Consumable::EventPoint);
    // The stored amount moves from 100 to 150 and raises its event at once, while the display
    // stays at 100 and silent.
    Inventory::Add(Consumable::Coin, 50, SourceType::Reward, "chest");
    EXPECT_THAT(stored_, ElementsAre(Change{Consumable::Coin, 150, 50}));
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(Inventory::GetDisplayAmountStr(Consumable::Coin), "100");
    Inventory::UnfreezeAllDisplayAmounts();
    // Unfreezing raises one display event per frozen id, with the delta measured from the frozen
    // value: 150 - 100 = 50 for Coin. EventPoint did not change, yet is announced with delta 0.
    EXPECT_THAT(shown_, ElementsAre(Change{Consumable::Coin, 150, 50}, Change{Consumable::EventPoint, 4, 0}));
    EXPECT_FALSE(Inventory::IsDisplayAmountFrozen(Consumable::Coin));
    EXPECT_EQ(Inventory::GetDisplayAmountStr(Consumable::Coin), "150");
}

TEST_F(ConsumablesManagerTest, SumsBeyondTheIntegerRangeSaturate) {
    Inventory::SetAmount(Consumable::Coin, 2147483640);
    // The true sum, 2147483740, does not fit an int, so the amount stops at the maximum and a
    // warning is logged.
    Inventory::Add(Consumable::Coin, 100, SourceType::Cheat, "x");
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 2147483647);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "would pass 2147483647"));
}

TEST_F(ConsumablesManagerTest, UnreadableSavedEntriesAreDroppedOneByOne) {
    // Gem is not an enumerator, -3 is negative and "x" is not a number, so Coin alone survives.
    // The count of 1 further down also shows that ExtraRoll is not added back from the starting
    // map when a save exists.
    SaveManager::SetString("consumables", R"({"Coin":12,"Gem":4,"EventPoint":-3,"ScoreRatingStar":"x"})");
    Inventory::ResetForTests();
    Initialize();
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 12);
    EXPECT_EQ(Inventory::GetRegisteredConsumableIDs().size(), 1U);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Gem"));
}

TEST_F(ConsumablesManagerTest, TheStartingAmountsAreSavedAtTheFirstLaunch) {
    // No action is needed first: SetUp has already initialized the manager on an empty store.
    EXPECT_EQ(SaveManager::GetString("consumables"), R"({"ExtraRoll":0,"Coin":3})");
    EXPECT_EQ(analytics_->inventory["Coin"], "3");
}

TEST_F(ConsumablesManagerTest, ADamagedWalletIsKeptAsideBeforeAnythingOverwritesIt) {
    const std::filesystem::path aside = Platform::Folders::PersistentData() / "consumables.damaged";
    // The copies are real files in the persistent data folder and outlive a run. A leftover ".1"
    // would make the last check pass without a new copy.
    std::filesystem::remove(aside.string() + ".1");
    struct Case {
        const char* name;
        std::string text;
        // The amount right after loading, before the loop adds 5.
        int coinsAfter;
    };
    // Text that cannot be read as a map falls back to the starting 3 coins. When a single entry is
    // bad the readable ones are kept, so Coin stays 1950, but the original text is still set
    // aside.
    const std::vector<Case> cases = {
        {"cut short", R"({"Coin":1950,"ExtraRo)", 3},
        {"a list", "[1950,7]", 3},
        {"one entry unreadable", R"({"Coin":1950,"ExtraRoll":"7"})", 1950},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Frees the plain name, so that each case's copy lands there and not under a numbered
        // name.
        std::filesystem::remove(aside);
        SaveManager::SetString("consumables", test.text);
        Inventory::ResetForTests();
        Initialize();
        // This change overwrites the saved string, so from here on the copy is the one place that
        // holds the damaged text.
        Inventory::Add(Consumable::Coin, 5, SourceType::Reward, "next change");

        std::ifstream kept(aside, std::ios::binary);
        const std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, test.text) << "the 1,950 coins are not lost";
        // 3 + 5 = 8 for the first two cases and 1950 + 5 = 1955 for the third.
        EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), test.coinsAfter + 5);
        EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The saved \"consumables\" is unreadable"));
    }
    // A second damage keeps the first copy.
    SaveManager::SetString("consumables", "{");
    Inventory::ResetForTests();
    Initialize();
    // The last case's copy still occupies the plain name, so the new one has to take the ".1"
    // suffix.
    EXPECT_TRUE(std::filesystem::exists(aside.string() + ".1"));
}
