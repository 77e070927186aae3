/*
 * Checks the store page against a fake store that takes a second to start: a waiting text first,
 * then the packs with the store's prices, and a purchase paid after a tap. The fixture puts the
 * fake in place and loads the configuration; each test then builds the page before it starts
 * IAPManager, so the page is there to see the store become ready. The packs' order and the event
 * sent on leaving the page are checked in the same way.
 */
#include "game/store/page/StorePage.h"

#include "framework/configs/RemoteConfigManager.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "tests/game/rewards/RewardsTestFixture.h"
#include "tests/support/store/FakeStore.h"
#include "tests/support/ui/PhoneFrame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <variant>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class StorePageTest : public RewardsTestFixture {
protected:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"VIPSubscriptionEnabled", "true"},
             {"shopEnabled", "true"},
             {"limitedFreeDicesEnabled", "true"}}));
        // The fake becomes the current store before the loader and IAPManager are initialized, so
        // that both work with it.
        Platform::IStore::SetCurrent(store);
        // The delay leaves a second in which the page can be seen waiting.
        store->initializationDelaySeconds = 1;
        RunToCompletion(IAPLoader::Instance().Initialize());
        // Holds a pack of each kind that the page lists, and removeads, which it must leave out.
        IAPLoader::Instance().ParseConfigThenRegisterKey(Quorvanel::Common::ConfigWithDownloadableContent{
            "shop", "https://cdn.example/s.json",
            R"([{"Id":"coinpack_1","ProductType":0,"Rewards":["1000_COIN"]},)"
            R"({"Id":"dicepack_1","ProductType":0,"Rewards":["5_EXTRA_ROLL"]},)"
            R"({"Id":"removeads","ProductType":1,"Rewards":["1_REMOVE_ADS"]}])"});
    }
    // Shared with the platform layer, so the test can read the transactions that the game
    // confirmed on the same object.
    std::shared_ptr<Engine::Testing::FakeStore> store = std::make_shared<Engine::Testing::FakeStore>();
};

TEST_F(StorePageTest, PacksAppearWithTheStoresPricesAndATapBuysThem) {
    auto* page = Engine::UIFactory::CreateObject("ShopPage", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::PlaceCentered(page, {0, 0}, {1080, 1920});
    StorePage::Build(page);
    RunToCompletion(IAPManager::Instance().Initialize());
    // One frame is far less than the store's second, so the page still waits and lists no pack.
    AdvanceFrames(1);
    EXPECT_EQ(Driver::TextOf("ShopPage/StoreStatus"), "Connecting to the store...");
    EXPECT_FALSE(Driver::Exists("ShopPage/Packs/coinpack_1"));

    // 1.5 s passes the one-second delay with some room, and the packs replace the waiting text.
    AdvanceSeconds(1.5);
    EXPECT_FALSE(Driver::IsActive("ShopPage/StoreStatus"));
    EXPECT_TRUE(Driver::Exists("ShopPage/Packs/dicepack_1"));
    EXPECT_FALSE(Driver::Exists("ShopPage/Packs/removeads"));
    EXPECT_EQ(Driver::TextOf("ShopPage/Packs/coinpack_1"), "coinpack_1   $1.99");
    DrawPhoneFrame("store_page");

    ASSERT_TRUE(Driver::Click("ShopPage/Packs/coinpack_1"));
    AdvanceFrames(2);
    // "1000_COIN" pays 1000 coins, and the store is told once that the purchase is finished. Two
    // confirmations or none would point to a pack handled twice or left open.
    EXPECT_EQ(Consumables::GetAmount(Consumable::Coin), 1000);
    EXPECT_EQ(store->confirmedTransactions.size(), 1u);
}

// The "made_a_purchase" of every "leave_main_shop" sent so far, as text.
std::vector<std::string> LeaveMadeAPurchase(const Platform::RecordingAnalyticsService& analytics) {
    std::vector<std::string> values;
    for (const auto& event : analytics.events) {
        if (event.name != StorePage::LEAVE_EVENT_NAME)
            continue;
        // A leave event without the parameter adds nothing, so the list would come out shorter.
        // The value can be of several types; the visit turns whichever it holds into text.
        for (const auto& [name, value] : event.parameters)
            if (name == "made_a_purchase")
                values.push_back(std::visit([](const auto& v) { return fmt::format("{}", v); }, value));
    }
    return values;
}

TEST_F(StorePageTest, LeavingThePageTellsWhetherAPurchaseWasMadeDuringThisVisitOnly) {
    auto* page = Engine::UIFactory::CreateObject("ShopPage", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::PlaceCentered(page, {0, 0}, {1080, 1920});
    auto* shop = StorePage::Build(page);
    RunToCompletion(IAPManager::Instance().Initialize());
    AdvanceSeconds(1.5);

    shop->OnPageSelect();
    ASSERT_TRUE(Driver::Click("ShopPage/Packs/coinpack_1"));
    AdvanceFrames(2);
    shop->OnPageUnselect();
    // The second visit buys nothing and must report "0", which it does only if the first visit's
    // purchase is forgotten when the page is selected again.
    shop->OnPageSelect();
    shop->OnPageUnselect();
    EXPECT_EQ(LeaveMadeAPurchase(*analytics), (std::vector<std::string>{"1", "0"}));
}

TEST_F(StorePageTest, PacksAreListedByKindThenByTheirFirstRewardAfterTheFreeRoll) {
    // The configuration mixes the kinds and puts larger packs before smaller ones, so keeping its
    // order would fail the check below.
    IAPLoader::Instance().ParseConfigThenRegisterKey(Quorvanel::Common::ConfigWithDownloadableContent{
        "shop", "https://cdn.example/s.json",
        R"([{"Id":"coinpack_2","ProductType":0,"Rewards":["5000_COIN"]},)"
        R"({"Id":"dicepack_10","ProductType":0,"Rewards":["10_EXTRA_ROLL"]},)"
        R"({"Id":"coinpack_1","ProductType":0,"Rewards":["1000_COIN"]},)"
        R"({"Id":"dicepack_5","ProductType":0,"Rewards":["5_EXTRA_ROLL"]}])"});
    auto* page = Engine::UIFactory::CreateObject("ShopPage", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::PlaceCentered(page, {0, 0}, {1080, 1920});
    StorePage::Build(page);
    RunToCompletion(IAPManager::Instance().Initialize());
    // The packs are created only once the store has started, so the children are read after its
    // delay.
    AdvanceSeconds(1.5);
    std::vector<std::string> names;
    for (auto* child : Driver::Get("ShopPage/Packs").Children())
        names.push_back(child->Name());
    // The free roll leads although the configuration does not list it. Then come dice before
    // coins, each by amount: 5 before 10 and 1000 before 5000. Sorting the ids as text would put
    // "dicepack_10" before "dicepack_5".
    EXPECT_EQ(names, (std::vector<std::string>{"dicepack_01_free", "dicepack_5", "dicepack_10", "coinpack_1",
                                               "coinpack_2"}));
    DrawPhoneFrame("store_page_sorted");
}

} // namespace
} // namespace ZoltoTest
