/*
 * Runs the whole shop page against a fake store: loading, the three categories, the navigation
 * bar, purchases and the VIP content. A test first sets the flags and remote values, then starts
 * the store, then calls Show, because the page decides its content and its first category from
 * them. The helpers read the result from the scene, by object names and positions, so they see
 * what the player would see. Purchases go through the store and come back to the page as changed
 * packs and analytics events.
 */
#include "game/shop/ShopView.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/app/UserDatas.h"
#include "game/shop/FreeDiceBoosterSimplePackView.h"
#include "game/shop/ShopLocalSettings.h"
#include "tests/game/shop/ShopViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

constexpr const char* SHOP = "Host/ShopView/";
// The entries are deliberately not in display order, so the lists in the tests prove the sorting.
// Each kind of product the page treats differently is present: rolls, coins, the starter bundle,
// the no-ads bundle and a subscription.
constexpr const char* PACKS = R"([
  {"Id":"dicepack_2","ProductType":0,"Rewards":["10_EXTRA_ROLL"]},
  {"Id":"coinpack_2","ProductType":0,"Rewards":["5000_COIN"],"Discount":"+25%"},
  {"Id":"dicepack_1","ProductType":0,"Rewards":["5_EXTRA_ROLL"]},
  {"Id":"dicepack_3","ProductType":0,"Rewards":["25_EXTRA_ROLL"]},
  {"Id":"coinpack_1","ProductType":0,"Rewards":["1000_COIN"]},
  {"Id":"coinpack_3","ProductType":0,"Rewards":["12000_COIN"]},
  {"Id":"starterpack_1","ProductType":0,"Rewards":["500_COIN","10_EXTRA_ROLL"],"Discount":"-60%"},
  {"Id":"noadspack_1","ProductType":1,"Rewards":["1_REMOVE_ADS","3_EXTRA_ROLL","1500_COIN"]},
  {"Id":"noads_monthly","ProductType":2,"Rewards":["300_COIN","3_EXTRA_ROLL"]}
])";

class ShopViewTest : public Testing::ShopViewsFixture {
protected:
    void SetUp() override {
        ShopViewsFixture::SetUp();
        // The store is not started here, because one test needs it to be slow and others must set
        // the tutorial flag or the VIP values first.
        UseRemoteValues({{"limitedFreeDicesEnabled", "true"}, {"freeDiceNotificationEnabled", "true"}});
        Catalogue(PACKS);
    }
    // A stand-in for the offers' VIP cartridge under its template path.
    static void RegisterCartridgeStandIn() {
        // The template is registered globally, outside the fixture, so a test that calls this also
        // unregisters it at its end.
        Engine::Resources::RegisterTemplate(
            ShopView::SUBSCRIPTION_CARTRIDGE_TEMPLATE, [](Engine::SceneObject* parent) {
                auto* cartridge = Engine::UIFactory::CreateObject("VipCartridge", parent);
                Engine::UIFactory::PlaceCentered(cartridge, {0, 0}, {960, 600});
                return cartridge;
            });
    }
    // The shop view on a phone-sized host, initialised as the page does.
    ShopView* Show() {
        auto* host = Engine::UIFactory::CreateObject("Host", Root());
        Engine::UIFactory::PlaceCentered(host, {0, -60}, {1080, 1500});
        // The template has the ShopView component on its root object. Init is a separate step, and
        // the two frames after it let the page build and place its content before anything is
        // measured.
        auto* view = Engine::Resources::Instantiate(ShopView::TEMPLATE_PATH, host)->GetComponent<ShopView>();
        view->Init();
        AdvanceFrames(2);
        return view;
    }
    static std::vector<std::string> PacksOf(const std::string& container) {
        std::vector<std::string> names;
        for (auto* child :
             Driver::Get(std::string(SHOP) + "ScrollView/Content/" + container + "/Packs").Children())
            if (child->ActiveSelf())
                names.push_back(child->Name());
        return names;
    }
    // The segment under the bar's highlight.
    static std::string SelectedSegment(ShopView* view) {
        const auto* bar = view->navigationBar.Get();
        // The bar is judged by where its highlight is drawn, not by a stored selection. The
        // highlight's x is compared with that of each segment's holder, the parent of its text.
        const float highlight =
            bar->selectedImage.Get()->Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition().x;
        for (std::size_t i = 0; i < bar->segmentsTexts.size(); ++i) {
            const auto* holder =
                bar->segmentsTexts[i].Get()->Owner().Parent()->GetComponent<Engine::RectTransform>();
            // One unit of tolerance absorbs rounding. While the highlight slides between two
            // segments none may match and the result is empty, so tests let the movement finish
            // before they ask.
            if (std::abs(holder->AnchoredPosition().x - highlight) < 1)
                return bar->Segments()[i].first;
        }
        return "";
    }
    // Whether the category's header shows at the top of the scroll's viewport.
    static bool HeaderAtTop(const std::string& container) {
        // Pending layout has to be applied first; otherwise the world rectangles could still be
        // those from before the last change.
        Engine::UISystem::Refresh();
        const auto header = Driver::Get(std::string(SHOP) + "ScrollView/Content/" + container + "/Header")
                                .GetComponent<Engine::RectTransform>()
                                ->WorldRect();
        const auto viewport =
            Driver::Get(std::string(SHOP) + "ScrollView").GetComponent<Engine::RectTransform>()->WorldRect();
        // Here y grows upwards, so y plus height is a top edge. With a viewport top at 1000 and a
        // header 80 high, the header's top must lie between 920 and 1001: fully visible, and less
        // than about one header height below the edge.
        return header.y + header.height <= viewport.y + viewport.height + 1 &&
               header.y + header.height >= viewport.y + viewport.height - header.height;
    }
    // A touch on the bar at a fraction of its width from its left edge.
    static bool TouchBarAt(float fraction) {
        Engine::UISystem::Refresh();
        const auto bar = Driver::Get(std::string(SHOP) + "NavigationBar/ButtonBar")
                             .GetComponent<Engine::RectTransform>()
                             ->WorldRect();
        return Driver::ClickAt({bar.x + bar.width * fraction, bar.y + bar.height / 2});
    }
};

TEST_F(ShopViewTest, TheStoreStillStartingShowsLoadingThenNoConnectionAtFiveSecondsAndLoadsWhenReady) {
    // Nine seconds is longer than the five the page waits before it reports no connection, so the
    // test passes through both states and then sees the late start.
    store->initializationDelaySeconds = 9;
    RunToCompletion(IAPManager::Instance().Initialize());
    auto* view = Show();
    EXPECT_TRUE(Driver::IsActive(std::string(SHOP) + "LoadingInformation"));
    EXPECT_FALSE(Driver::IsActive(std::string(SHOP) + "ScrollView"));
    EXPECT_FALSE(Driver::IsActive(std::string(SHOP) + "NavigationBar"));
    // The two steps stand on either side of the five-second limit: about 4.8 seconds after the
    // page appeared it is still loading, at about 5.2 it has given up.
    AdvanceSeconds(4.8);
    EXPECT_TRUE(Driver::IsActive(std::string(SHOP) + "LoadingInformation"));
    AdvanceSeconds(0.4);
    EXPECT_FALSE(Driver::IsActive(std::string(SHOP) + "LoadingInformation"));
    EXPECT_TRUE(Driver::IsActive(std::string(SHOP) + "WifiInformation"));
    EXPECT_FALSE(view->IsLoaded());
    view->GoToCategory(ShopCategory::Coins, false); // ignored until loaded

    // This brings the total to about 9.2 seconds, past the store's delay. The page loads by
    // itself, although it was already showing the no-connection notice.
    AdvanceSeconds(4);
    EXPECT_TRUE(view->IsLoaded());
    EXPECT_FALSE(Driver::IsActive(std::string(SHOP) + "WifiInformation"));
    EXPECT_TRUE(Driver::IsActive(std::string(SHOP) + "ScrollView"));
    EXPECT_TRUE(Driver::IsActive(std::string(SHOP) + "NavigationBar"));
}

TEST_F(ShopViewTest, BoostersListTheFreePackThenTheRollPacksByAmountWithTheirIconsAndCoinsFromIconZero) {
    StartStore();
    Show();
    // The free pack is not in the catalogue; the page puts it in front of the packs sorted by 5,
    // 10 and 25 rolls.
    EXPECT_EQ(PacksOf("DicePacks"),
              (std::vector<std::string>{"dicepack_01_free", "dicepack_1", "dicepack_2", "dicepack_3"}));
    const auto& atlas = *ShopLocalSettings::Instance().ShopAtlas;
    const std::vector<std::pair<std::string, std::string>> icons{
        {"dicepack_01_free", "Icon_dicepack_0"}, {"dicepack_1", "Icon_dicepack_1"},
        {"dicepack_2", "Icon_dicepack_2"},       {"dicepack_3", "Icon_dicepack_3"},
        {"coinpack_1", "Icon_coinpack_0"},       {"coinpack_3", "Icon_coinpack_2"}};
    // The container is chosen from the pack's name: names starting with dice are in DicePacks, the
    // others in CoinPacks. The pack's name is printed on failure to tell which pair was wrong.
    for (const auto& [pack, icon] : icons)
        EXPECT_EQ(Driver::Get(std::string(SHOP) + "ScrollView/Content/" +
                              (pack.starts_with("dice") ? "DicePacks" : "CoinPacks") + "/Packs/" + pack +
                              "/Reward/Image")
                      .GetComponent<Engine::Image>()
                      ->sprite,
                  atlas.GetSprite(icon))
            << pack;
    EXPECT_EQ(Driver::TextOf(std::string(SHOP) +
                             "ScrollView/Content/DicePacks/Packs/dicepack_1/Reward/ContentAmount"),
              "5");
    EXPECT_EQ(PacksOf("CoinPacks"), (std::vector<std::string>{"coinpack_1", "coinpack_2", "coinpack_3"}));
}

TEST_F(ShopViewTest, BeforeTheTutorialTheShopOpensOnBoostersWithOffersDisabledAndTheBarEdgesWork) {
    StartStore();
    auto* view = Show();
    EXPECT_FALSE(Driver::IsActive(std::string(SHOP) + "ScrollView/Content/OfferPacks"));
    EXPECT_EQ(SelectedSegment(view), "Boosters");
    // The second value of a segment tells whether it is enabled. Offers stays in the bar but
    // disabled, so the bar keeps its three places.
    EXPECT_EQ(view->navigationBar.Get()->Segments(),
              (std::vector<NavigationBar::Segment>{{"Offers", false}, {"Boosters", true}, {"Coins", true}}));
    EXPECT_TRUE(HeaderAtTop("DicePacks"));

    // Each segment takes about a third of the bar, so 0.999 is still inside the last one and shows
    // that the touch area reaches the edge.
    ASSERT_TRUE(TouchBarAt(0.999f)); // the very right edge
    AdvanceSeconds(1);
    EXPECT_EQ(SelectedSegment(view), "Coins");
    EXPECT_FALSE(HeaderAtTop("DicePacks"));
    // Coins is the last category, and the scroll to it must stop at the end of the list. Zero is
    // the bottom, so a clearly negative position would mean the list had run past it; the margin
    // is for rounding.
    EXPECT_GT(Driver::Get(std::string(SHOP) + "ScrollView")
                  .GetComponent<Engine::ScrollRect>()
                  ->VerticalNormalizedPosition(),
              -0.01f);

    // The position is kept so that the next touch can be shown to change nothing at all, neither
    // the highlight nor the scroll.
    const float before = Driver::Get(std::string(SHOP) + "ScrollView")
                             .GetComponent<Engine::ScrollRect>()
                             ->VerticalNormalizedPosition();
    // The touch is still received by the bar, which is why it is asserted, but a disabled segment
    // does not react to it.
    ASSERT_TRUE(TouchBarAt(0.001f)); // the disabled Offers segment
    AdvanceSeconds(1);
    EXPECT_EQ(SelectedSegment(view), "Coins");
    EXPECT_FLOAT_EQ(Driver::Get(std::string(SHOP) + "ScrollView")
                        .GetComponent<Engine::ScrollRect>()
                        ->VerticalNormalizedPosition(),
                    before);

    ASSERT_TRUE(TouchBarAt(0.5f));
    AdvanceSeconds(1);
    EXPECT_EQ(SelectedSegment(view), "Boosters");
    EXPECT_TRUE(HeaderAtTop("DicePacks"));
}

TEST_F(ShopViewTest, OffersHoldTheNoAdsThenTheStarterBundleAndABoughtNoAdsPackLeavesTheOffers) {
    // The offers are left out until the tutorial is completed, so the flag is set before the page
    // is shown.
    UserDatas::SetTutorialIsCompleted(true);
    StartStore();
    auto* view = Show();
    EXPECT_EQ(PacksOf("OfferPacks"), (std::vector<std::string>{"NoAdsPack", "StarterPack"}));
    EXPECT_EQ(SelectedSegment(view), "Offers");
    EXPECT_TRUE(HeaderAtTop("OfferPacks"));
    ZoltoTest::DrawPhoneFrame("shop_view_offers");

    ASSERT_TRUE(Driver::Click(std::string(SHOP) + "ScrollView/Content/OfferPacks/Packs/NoAdsPack/Button"));
    AdvanceFrames(3);
    // The event carries the rewards as they are written in the catalogue, in the same order and
    // joined by commas.
    EXPECT_EQ(EventParameter(ShopView::TRY_TO_PURCHASE_EVENT_NAME, "content"),
              std::vector<std::string>{"1_REMOVE_ADS,3_EXTRA_ROLL,1500_COIN"});
    EXPECT_EQ(EventParameter(ShopView::TRY_TO_PURCHASE_EVENT_NAME, "source"),
              std::vector<std::string>{"main_shop"});
    // The page updates its list after the purchase without being opened again.
    EXPECT_EQ(PacksOf("OfferPacks"), std::vector<std::string>{"StarterPack"});
    EXPECT_TRUE(view->MadePurchase());
}

// The bar's highlight follows the list as the player scrolls it, to its end and back; a segment chosen
// still centres its category and keeps the highlight through the scroll it starts and a small nudge.
TEST_F(ShopViewTest, TheBarFollowsTheListThePlayerScrolls) {
    UserDatas::SetTutorialIsCompleted(true);
    StartStore();
    auto* view = Show();
    ASSERT_EQ(SelectedSegment(view), "Offers");
    const std::string list = std::string(SHOP) + "ScrollView";
    const auto dragAndSettle = [&](float dy) {
        // A failed ASSERT leaves just this lambda, not the test, and needs a function that returns
        // nothing. The wait after it lets the list come to rest before the highlight is read.
        ASSERT_TRUE(Driver::Drag(list, {0, dy}, 12));
        AdvanceSeconds(2);
    };
    // The distance is far larger than the screen, so the drag goes to the end of the list whatever
    // its exact length. A positive value moves towards the end, a negative one back to the top.
    dragAndSettle(4000);
    EXPECT_EQ(SelectedSegment(view), "Coins") << "at the list's end";
    dragAndSettle(-4000);
    EXPECT_EQ(SelectedSegment(view), "Offers") << "back at its top";

    ASSERT_TRUE(TouchBarAt(0.5f));
    AdvanceSeconds(1);
    EXPECT_EQ(SelectedSegment(view), "Boosters");
    EXPECT_TRUE(HeaderAtTop("DicePacks"));
    // After a category was chosen by a touch, a drag of 20 is too small to hand the highlight back
    // to the scroll position.
    dragAndSettle(20);
    EXPECT_EQ(SelectedSegment(view), "Boosters");
}

TEST_F(ShopViewTest, WithVipTheMembershipPackComesFirstAndNoNoAdsBundleIsMade) {
    RegisterCartridgeStandIn();
    // The cartridge needs this switch as well as the remote VIP value and a registered template,
    // so all three are set before the page is built.
    ShopView::SetSubscriptionCartridgeEnabled(true);
    UseRemoteValues({{"VIPSubscriptionEnabled", "true"},
                     {"limitedFreeDicesEnabled", "true"},
                     {"freeDiceNotificationEnabled", "true"}});
    UserDatas::SetTutorialIsCompleted(true);
    StartStore();
    auto* view = Show();
    // The no-ads bundle is in the catalogue and the tutorial is done, yet it is missing: with VIP
    // enabled the membership takes its place at the front.
    EXPECT_EQ(PacksOf("OfferPacks"), (std::vector<std::string>{"VipCartridge", "StarterPack"}));
    EXPECT_EQ(SelectedSegment(view), "Offers");
    Engine::Resources::UnregisterTemplate(ShopView::SUBSCRIPTION_CARTRIDGE_TEMPLATE);
}

// The cartridge follows its switch, not the presence of a template.
TEST_F(ShopViewTest, WithTheCartridgeSwitchedOffARegisteredTemplateMakesNoCartridge) {
    RegisterCartridgeStandIn();
    UseRemoteValues({{"VIPSubscriptionEnabled", "true"},
                     {"limitedFreeDicesEnabled", "true"},
                     {"freeDiceNotificationEnabled", "true"}});
    UserDatas::SetTutorialIsCompleted(true);
    StartStore();
    Show();
    // The no-ads bundle does not come back when the cartridge is off; the remote VIP value alone
    // is enough to leave it out.
    EXPECT_EQ(PacksOf("OfferPacks"), std::vector<std::string>{"StarterPack"});
    Engine::Resources::UnregisterTemplate(ShopView::SUBSCRIPTION_CARTRIDGE_TEMPLATE);
}

TEST_F(ShopViewTest, ANewMemberFindsTheDailyChestAtTheTopOfTheOffersAtOnce) {
    UseRemoteValues({{"VIPSubscriptionEnabled", "true"},
                     {"limitedFreeDicesEnabled", "true"},
                     {"freeDiceNotificationEnabled", "true"}});
    UserDatas::SetTutorialIsCompleted(true);
    StartStore();
    Show();
    EXPECT_EQ(PacksOf("OfferPacks"), std::vector<std::string>{"StarterPack"});

    // The purchase is delivered by the store itself, without a tap on the page, so this shows that
    // the page listens to purchases from elsewhere too.
    store->Deliver(store->MakePurchase("noads_monthly", Platform::StoreProductType::Subscription));
    AdvanceFrames(3);
    // The chest must exist before its container is looked up below, so this check stops the test
    // if it fails.
    ASSERT_EQ(PacksOf("OfferPacks"), (std::vector<std::string>{"VipChest", "StarterPack"}));
    EXPECT_TRUE(Driver::IsActive(
        std::string(SHOP) +
        "ScrollView/Content/OfferPacks/Packs/VipChest/SubscriptionDailyRewardsChest/Container"));
    // A second delivery of the same subscription stands for a renewal. The page must keep the
    // chest it has and not add another.
    store->Deliver(store->MakePurchase("noads_monthly", Platform::StoreProductType::Subscription));
    AdvanceFrames(3);
    EXPECT_EQ(PacksOf("OfferPacks").size(), 2u) << "one chest for a renewal too";
}

TEST_F(ShopViewTest, LeavingTellsWhetherAPurchaseWasMadeDuringThatVisitOnly) {
    StartStore();
    auto* view = Show();
    // A visit runs from OnPageSelect to OnPageUnselect, and the leave event is sent at its end.
    // The purchase has to fall between the two to be counted.
    view->OnPageSelect();
    ASSERT_TRUE(Driver::Click(std::string(SHOP) + "ScrollView/Content/DicePacks/Packs/dicepack_1/Button"));
    AdvanceFrames(3);
    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll), 5);
    view->OnPageUnselect();
    // Selecting the page again starts a new visit with the purchase flag cleared, so the two
    // events report 1 and then 0.
    view->OnPageSelect();
    AdvanceSeconds(2);
    view->OnPageUnselect();
    EXPECT_EQ(EventParameter(ShopView::LEAVE_EVENT_NAME, "made_a_purchase"),
              (std::vector<std::string>{"1", "0"}));
    // Only the first character is compared, because the two seconds may come with decimals that
    // depend on the frame steps.
    EXPECT_EQ(EventParameter(ShopView::LEAVE_EVENT_NAME, "time_spent").back().substr(0, 1), "2");
}

} // namespace
} // namespace Quorvanel::Zolto
