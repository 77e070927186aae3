/*
 * Follows purchases through IAPManager from the store's start to the moment the store is told they
 * are complete. The fixture installs a scripted store, loads a catalogue, and each test starts the
 * manager, buys or delivers products, then compares the wallet, the granted rewards and the
 * store's pending and confirmed lists. The order that matters throughout is grant, save, confirm:
 * a purchase that cannot be granted or saved stays pending and is reported again at the next
 * start. Crashes are simulated by dropping memory and resetting the manager while the simulated
 * disk and the store live on.
 */
#include "game/store/IAPManager.h"

#include "engine/core/Random.h"
#include "framework/ads/AdsManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/store/IAPLoader.h"
#include "game/store/SubscriptionRewardsManager.h"
#include "platform/store/DesktopStore.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/store/FakeStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <rapidcheck/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Common::InitializationState;
using Engine::Testing::FakeStore;

// One product for each path: plain coins, a pack that removes ads, and a subscription whose avatar
// can be owned only once.
constexpr const char* CATALOGUE = R"([
  {"Id":"coinpack_1","ProductType":0,"Rewards":["1000_COIN"]},
  {"Id":"noadspack_1","ProductType":0,"Rewards":["1_REMOVE_ADS","200_COIN"]},
  {"Id":"noads_monthly","ProductType":2,"Rewards":["avatar_fox_AVATAR","300_COIN","3_EXTRA_ROLL"]}
])";

class IAPManagerTest : public Testing::ShopTestFixture {
protected:
    void SetUp() override {
        ShopTestFixture::SetUp();
        // Replaces the store the base fixture installed. It has to be in place before the manager
        // starts, since the tests steer and inspect this very object.
        Platform::IStore::SetCurrent(store);
        // The built-in catalogue first, then the test's.
        RunToCompletion(IAPLoader::Instance().Initialize());
        UseShop(CATALOGUE);
    }
    // Can also be called in the middle of a test: with the manager running, a new catalogue
    // restarts the store, so callers advance two frames before looking at the result.
    static void UseShop(const std::string& content) {
        IAPLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", content});
    }
    // Does not check that the manager reached Initialized, because it also serves tests whose
    // store fails to start.
    IAPManager& StartedManager() {
        auto& manager = IAPManager::Instance();
        RunToCompletion(manager.Initialize());
        AdvanceFrames(2);
        return manager;
    }

    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
};

TEST_F(IAPManagerTest, TheStoreStartsOnceInProductionAndRestartsWithEachCatalogue) {
    auto& manager = IAPManager::Instance();
    std::vector<InitializationState> states;
    const auto watch = manager.InitializationStateUpdated().Subscribe(
        [&] { states.push_back(manager.InitializationState()); });
    // A failure of the cloud services is logged but does not stop the store from starting.
    store->failCloudServices = true;
    StartedManager();
    // The second call must change nothing: the states below list a single start and the
    // environment is set once.
    RunToCompletion(manager.Initialize());
    EXPECT_EQ(states, (std::vector{InitializationState::IsInitializing, InitializationState::Initialized}));
    EXPECT_EQ(store->environments, (std::vector<std::string>{"production"}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "The cloud services are unreachable"));
    Platform::StoreProduct product;
    EXPECT_TRUE(manager.TryGetProductFromId("noads_monthly", product));
    EXPECT_EQ(product.type, Platform::StoreProductType::Subscription);

    UseShop(CATALOGUE);
    // The state falls back as soon as the catalogue is parsed, before any frame runs, so nothing
    // can be bought against the old product list.
    EXPECT_EQ(manager.InitializationState(), InitializationState::IsInitializing);
    AdvanceFrames(2);
    EXPECT_EQ(manager.InitializationState(), InitializationState::Initialized);
    EXPECT_EQ(store->initializations, 2);
}

TEST_F(IAPManagerTest, AFailedOrSlowStoreKeepsTheManagerInitializing) {
    store->failInitialization = true;
    auto& manager = StartedManager();
    // There is no separate failed state: the manager stays in IsInitializing, which makes it
    // refuse purchases and report packs as unavailable until a later start succeeds.
    EXPECT_EQ(manager.InitializationState(), InitializationState::IsInitializing);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Initialization failed. Reason : PurchasingUnavailable"));
    manager.BuyProduct("coinpack_1");
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "BuyProduct: IAPManager not initialized."));
    EXPECT_FALSE(manager.IsPackAvailable("coinpack"));

    store->failInitialization = false;
    // With a delay of 5 seconds the store is not ready after 4 and is ready after 4 + 2 = 6.
    store->initializationDelaySeconds = 5;
    UseShop(CATALOGUE);
    AdvanceSeconds(4);
    EXPECT_EQ(manager.InitializationState(), InitializationState::IsInitializing);
    AdvanceSeconds(2);
    EXPECT_EQ(manager.InitializationState(), InitializationState::Initialized);
    EXPECT_TRUE(manager.IsPackAvailable("coinpack"));
}

// A starter pack is a welcome deal: once the player owns its avatar (won, or the pack bought), the next
// starter pack of the catalogue takes its place, and without one none is on sale.
TEST_F(IAPManagerTest, AStarterPackWhoseCosmeticsThePlayerOwnsIsNoLongerOnSale) {
    UseShop(R"([
      {"Id":"starterpack_1","ProductType":0,"Rewards":["2000_COIN","avatar_fox_AVATAR"]},
      {"Id":"starterpack_2","ProductType":0,"Rewards":["1000_COIN"]}
    ])");
    auto& manager = StartedManager();
    ASSERT_TRUE(manager.CurrentStarterPack().has_value());
    EXPECT_EQ(manager.CurrentStarterPack()->Id, "starterpack_1");
    // Owning the avatar from any source counts, not just from buying the pack; here the unlock
    // comes from the test itself.
    Common::UnlockablesManager::Unlock("avatar_fox", "test");
    ASSERT_TRUE(manager.CurrentStarterPack().has_value());
    EXPECT_EQ(manager.CurrentStarterPack()->Id, "starterpack_2") << "a pack without cosmetics stays";
    EXPECT_TRUE(manager.IsPackAvailable("starterpack"));

    UseShop(R"([{"Id":"starterpack_1","ProductType":0,"Rewards":["2000_COIN","avatar_fox_AVATAR"]}])");
    AdvanceFrames(2);
    EXPECT_FALSE(manager.CurrentStarterPack().has_value());
    EXPECT_FALSE(manager.IsPackAvailable("starterpack"));
    // The pack is back without a new catalogue or a frame in between, so ownership has to be
    // looked up at each query and not remembered.
    Common::UnlockablesManager::UndoUnlock("avatar_fox");
    EXPECT_TRUE(manager.IsPackAvailable("starterpack"));
}

// Whatever rewards a downloaded pack lists (cosmetics with or without spaces around, other rewards, any
// text), it counts as owned exactly when it names at least one avatar or dice skin and the player owns
// every one it names.
TEST_F(IAPManagerTest, APackIsOwnedExactlyWhenEveryCosmeticItNamesIs) {
    // one fixture for every case: what a case owns is cleared before it
    EXPECT_TRUE(rc::check([] {
        // Pairs the text given to the code under test with the answer expected from it: the
        // cosmetic's name, or nothing when the text names none.
        struct Reward {
            std::string text;
            std::optional<std::string> cosmetic;
        };
        const std::vector<std::string> names{"avatar_fox", "avatar_tiger", "diceSkin_ruby"};
        // Joins a name and a suffix, with or without spaces: "avatar_fox" and "_AVATAR" name a
        // cosmetic, while "avatar_fox" with "_COIN" or no suffix does not, although the name is
        // the same.
        const auto named = rc::gen::apply(
            [](const std::string& name, const std::string& kind, bool spaced) {
                const bool cosmetic = kind == "_AVATAR" || kind == "_DICE_SKIN";
                return Reward{(spaced ? " " : "") + name + kind + (spaced ? " " : ""),
                              cosmetic ? std::optional<std::string>(name) : std::nullopt};
            },
            rc::gen::elementOf(names), rc::gen::element<std::string>("_AVATAR", "_DICE_SKIN", "_COIN", ""),
            rc::gen::arbitrary<bool>());
        // Random text containing either suffix is filtered out, because it could name a cosmetic
        // while the expected answer says it has none.
        const auto other =
            rc::gen::map(rc::gen::suchThat(rc::gen::arbitrary<std::string>(),
                                           [](const std::string& text) {
                                               return text.find("_AVATAR") == std::string::npos &&
                                                      text.find("_DICE_SKIN") == std::string::npos;
                                           }),
                         [](const std::string& text) {
                             return Reward{text, std::nullopt};
                         });
        const auto rewards = *rc::gen::container<std::vector<Reward>>(rc::gen::oneOf(named, other));
        // One flag per name, in the same order as the names, so the index pairs them in the loop
        // below.
        const auto ownsEach =
            *rc::gen::container<std::vector<bool>>(names.size(), rc::gen::arbitrary<bool>());
        std::set<std::string> owned;
        Common::UnlockablesManager::Clear();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (ownsEach[i]) {
                owned.insert(names[i]);
                Common::UnlockablesManager::Unlock(names[i], "test");
            }
        IAPConfig entry;
        entry.Id = "starterpack_1";
        // A pack without cosmetics leaves any false and so is not owned, even though all is still
        // true. With avatar_fox and avatar_tiger listed and only the fox owned, any is true and
        // all false, so it is not owned either.
        bool any = false, all = true;
        for (const Reward& reward : rewards) {
            entry.Rewards.push_back(reward.text);
            if (reward.cosmetic) {
                any = true;
                all = all && owned.count(*reward.cosmetic) != 0;
            }
        }
        RC_ASSERT(IAPLoader::OwnsEveryCosmeticOf(entry) == (any && all));
    }));
}

TEST_F(IAPManagerTest, ABoughtPackGrantsItsRewardsThenConfirmsAndReportsInOrder) {
    auto& manager = StartedManager();
    // Keeps the popup open for one frame, which separates the completed event from the claimed
    // one; with an instant popup their order in time could not be seen.
    rewards->slowPopups = true;
    std::vector<std::string> events;
    const auto completed = manager.PurchaseCompleted().Subscribe([&](const Platform::StoreProduct& product) {
        events.push_back("completed " + product.id + " coins " + std::to_string(Coins()));
    });
    const auto claimed = manager.PurchaseRewardsClaimed().Subscribe(
        [&](const Platform::StoreProduct& product) { events.push_back("claimed " + product.id); });
    manager.BuyProduct("coinpack_1");
    // The coins are read inside the handler, so 1000 shows that the grant came before the event.
    // The claimed event is still absent because the popup is open.
    EXPECT_EQ(events, (std::vector<std::string>{"completed coinpack_1 coins 1000"}));
    AdvanceFrames(2);
    EXPECT_EQ(events.back(), "claimed coinpack_1");
    // The grant is recorded under a source made from the product id, while the popup only gets the
    // context "iap".
    EXPECT_EQ(rewards->granted, (std::vector<std::string>{"1000_COIN iap_product_coinpack_1"}));
    EXPECT_EQ(rewards->displayed, (std::vector<std::string>{"1000_COIN iap"}));
    EXPECT_EQ(store->confirmedTransactions.size(), 1u);
    EXPECT_TRUE(store->pending.empty());
}

TEST_F(IAPManagerTest, FailedAndDeferredPaymentsGrantNothingUntilTheyArePaid) {
    auto& manager = StartedManager();
    // The outcomes are used up in order, one per purchase: the first payment fails, the second is
    // deferred.
    store->outcomes = {FakeStore::Outcome::Fail, FakeStore::Outcome::Defer};
    manager.BuyProduct("coinpack_1");
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "Purchase failed for product id: coinpack_1, reason: PaymentDeclined"));
    manager.BuyProduct("coinpack_1");
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(store->pending.empty());

    // The deferred payment goes through later and arrives from the store without another call to
    // BuyProduct.
    store->Deliver(store->MakePurchase("coinpack_1"));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(store->confirmedTransactions.size(), 1u);
}

TEST_F(IAPManagerTest, APurchaseMissingFromTheCatalogueStaysPendingAndIsGrantedWhenTheCatalogueReturns) {
    StartedManager();
    // The new catalogue leaves out coinpack_1, so its rewards are unknown when the purchase
    // arrives. Confirming it then would lose it, because the store would not report it again.
    UseShop(R"([{"Id":"noadspack_1","ProductType":0,"Rewards":["1_REMOVE_ADS","200_COIN"]}])");
    AdvanceFrames(2);
    store->Deliver(store->MakePurchase("coinpack_1"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(store->confirmedTransactions.empty());
    ASSERT_EQ(store->pending.size(), 1u);

    // Loading the catalogue restarts the store, which reports its pending purchases again, and
    // this time the pack is known.
    UseShop(CATALOGUE);
    AdvanceFrames(2);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(store->pending.empty());
    AdvanceFrames(2);
    EXPECT_EQ(Coins(), 1000); // once
}

TEST_F(IAPManagerTest, APurchaseLeftUnconfirmedByAnEarlierRunIsGrantedAtTheNextStart) {
    // Has to be queued before the manager starts, as the start is when the store hands over what
    // was left pending.
    store->pending.push_back(store->MakePurchase("coinpack_1"));
    StartedManager();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(store->pending.empty());
    EXPECT_EQ(rewards->granted, (std::vector<std::string>{"1000_COIN iap_product_coinpack_1"}));
}

TEST_F(IAPManagerTest, AConfirmedPurchaseIsOnDiskBeforeTheStoreIsToldItIsComplete) {
    auto& manager = StartedManager();
    rewards->slowPopups = true;
    manager.BuyProduct("coinpack_1");
    // The confirmation does not wait for the popup, so the grant has to be saved by now as well.
    ASSERT_EQ(store->confirmedTransactions.size(), 1u);
    LoseMemory(); // killed while the reward popup is open
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(IAPManagerTest, APurchaseWhoseRewardsCannotBeSavedStaysPendingUntilTheyAre) {
    auto& manager = StartedManager();
    // From here on saving fails, so the rewards exist in memory only.
    disk->full = true;
    manager.BuyProduct("coinpack_1");
    EXPECT_TRUE(store->confirmedTransactions.empty());
    ASSERT_EQ(store->pending.size(), 1u);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "could not be saved; it stays pending until they are"));

    LoseMemory();
    // The coins granted in memory were never written and vanish with it; the pending purchase is
    // what brings them back.
    EXPECT_EQ(Coins(), 0);
    disk->full = false;
    // Memory loss only reloads the save data; the manager has to be reset too, or it would carry
    // on as already started.
    IAPManager::ResetForTests();
    StartedManager();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(store->confirmedTransactions.size(), 1u);
    // Dropping memory once more proves that this time the coins came from the disk.
    LoseMemory();
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(IAPManagerTest, ATransactionReportedAgainIsConfirmedWithoutASecondGrant) {
    // The same transaction twice in the store's list.
    const auto purchase = store->MakePurchase("coinpack_1");
    // Both entries carry the same transaction, so 1000 coins and not 2000 are expected, while each
    // of the two reports is confirmed.
    store->pending = {purchase, purchase};
    StartedManager();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(store->confirmedTransactions.size(), 2u); // each report is confirmed
    EXPECT_TRUE(store->pending.empty());

    // Killed after the grant was saved, before the store heard of it: the next run confirms it.
    auto& manager = IAPManager::Instance();
    const auto unconfirmed = store->MakePurchase("coinpack_1");
    // Calling the manager directly grants and saves the purchase without the store noting a
    // confirmation, which leaves the state of a run that ended between those two steps.
    EXPECT_EQ(manager.ProcessPurchase(unconfirmed), Platform::StorePurchaseProcessingResult::Complete);
    store->pending = {unconfirmed};
    LoseMemory();
    IAPManager::ResetForTests();
    int completions = 0;
    // Subscribes to the new manager before it starts, since the pending purchase is handled during
    // the start.
    const auto completed = IAPManager::Instance().PurchaseCompleted().Subscribe(
        [&](const Platform::StoreProduct&) { ++completions; });
    StartedManager();
    // 1000 from the first transaction and 1000 from the second; a repeated grant would make it
    // 3000.
    EXPECT_EQ(Coins(), 2000);
    EXPECT_TRUE(store->pending.empty());
    EXPECT_EQ(completions, 0);
    // The rewards handler belongs to the fixture and outlives the reset, so its list covers both
    // runs.
    EXPECT_EQ(rewards->granted.size(), 2u);
}

TEST_F(IAPManagerTest, ARejectedReceiptGrantsNothingIsNeverConfirmedAndIsLoggedOnce) {
    StartedManager();
    store->rejectReceipts = true;
    store->Deliver(store->MakePurchase("coinpack_1"));
    // The restart reports the rejected purchase a second time, which gives the manager the chance
    // to log it twice or grant it by mistake.
    UseShop(CATALOGUE);
    AdvanceFrames(2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(store->confirmedTransactions.empty());
    EXPECT_EQ(store->pending.size(), 1u);
    std::size_t logged = 0;
    // The comparison adds 1 for each line that contains the message and 0 otherwise.
    for (const auto& line : LoggedLines())
        logged += line.text.find("was rejected; nothing is granted") != std::string::npos;
    EXPECT_EQ(logged, 1u);
}

TEST_F(IAPManagerTest, TheRemoveAdsFlagIsSetBeforeTheRewardPopupOpens) {
    auto& manager = StartedManager();
    bool removedWhenShown = false;
    rewards->slowPopups = true;
    // Reads the flag while the completed event is being sent. A flag set only after the popup
    // closed would still be false here.
    const auto completed = manager.PurchaseCompleted().Subscribe(
        [&](const Platform::StoreProduct&) { removedWhenShown = Common::AdsManager::RemoveAds(); });
    manager.BuyProduct("noadspack_1");
    EXPECT_TRUE(removedWhenShown);
    // The popup is still open, yet the pack is already off sale because the flag was set first.
    EXPECT_FALSE(IAPLoader::Instance().HasAvailablePackConfig("noadspack"));
}

TEST_F(IAPManagerTest, ASubscriptionGrantsOnceAndCountsTheFirstDayAsCollected) {
    auto& manager = StartedManager();
    int claims = 0;
    const auto claimed =
        manager.PurchaseRewardsClaimed().Subscribe([&](const Platform::StoreProduct&) { ++claims; });
    manager.BuyProduct("noads_monthly");
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(SubscriptionRewardsManager::IsDailyRewardsDelayEnded());
    // The purchase counts as today's collection, so a full day remains; the tolerance absorbs
    // rounding in the conversion to hours.
    EXPECT_NEAR(SubscriptionRewardsManager::TimeBeforeNextDailyRewards().TotalHours(), 24.0, 1e-6);

    // A renewal with the plan's item owned grants nothing more but is confirmed.
    store->Deliver(store->MakePurchase("noads_monthly", Platform::StoreProductType::Subscription));
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(claims, 1);
    // One confirmation for the purchase and one for the renewal. A renewal left unconfirmed would
    // stay pending and come back at each start.
    EXPECT_EQ(store->confirmedTransactions.size(), 2u);
}

TEST_F(IAPManagerTest, EveryLaunchsPurchaseFromTheDesktopStoreIsGrantedThoughItsGeneratorStartsAlike) {
    ZoltoTest::TemporaryDataFolder dataFolder;
    // Answers the store's purchase question with yes at once, so the test does not wait for a
    // player.
    Platform::DesktopStore::SetConfirmation(
        [](const Platform::StoreProduct&) { return Engine::Task<bool>::FromResult(true); });
    for (int launch = 1; launch <= 2; ++launch) {
        // A new process: what was saved, a new store and manager, the game's generator as any start.
        LoseMemory();
        IAPManager::ResetForTests();
        // Both launches seed the generator alike. If transaction ids were drawn from it, the
        // second launch would repeat the first one's id, be taken for a transaction already
        // granted, and leave the wallet at 1000.
        Engine::Random::Seed(0);
        Platform::IStore::SetCurrent(std::make_shared<Platform::DesktopStore>());
        auto& manager = StartedManager();
        manager.BuyProduct("coinpack_1");
        AdvanceFrames(2);
        // The wallet is saved across launches, so it should hold 1000 after the first and 2000
        // after the second.
        EXPECT_EQ(Coins(), 1000 * launch) << "after the purchase of launch " << launch;
    }
}

TEST_F(IAPManagerTest, RestoringIsSharedWhileItRunsAndRefusedWhereTheStoreDoesNotNeedIt) {
    auto& manager = StartedManager();
    // The scripted store needs no restore by default, so the call ends with false and an error in
    // the log.
    EXPECT_FALSE(RunToCompletion(manager.RestorePurchases()));
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "RestorePurchases: Device is not iOS, no need to call this method."));
    store->needsRestore = true;
    // Neither call is awaited before the next, so the second joins the restore already running:
    // both end with true and the store restores once.
    const auto first = manager.RestorePurchases();
    const auto second = manager.RestorePurchases();
    EXPECT_TRUE(RunToCompletion(first));
    EXPECT_TRUE(RunToCompletion(second));
    EXPECT_EQ(store->restores, 1);
}

} // namespace
} // namespace Quorvanel::Zolto
