/*
 * Builds bundle cards from a small catalogue and checks what they show and what a tap does. A
 * catalogue entry goes through Init to the card, which fills its reward slots, price, pellet and
 * skin containers from it. A tap first reports the store product to subscribers, then starts the
 * purchase in the fake store. The same checks serve the plain card and the main shop's card, which
 * the tests choose by template argument.
 */
#include "game/shop/IAPBundlePackView.h"

#include "game/shop/IAPMainShopBundlePackView.h"
#include "game/shop/ShopLocalSettings.h"
#include "tests/game/shop/ShopViewsFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

// The first entry fits the two reward slots and has a discount. The second has five rewards, more
// than the slots can hold, and no discount, which covers the overflow and the hidden pellet.
constexpr const char* CATALOGUE = R"([
  {"Id":"starterpack_1","ProductType":0,"Rewards":["500_COIN","10_EXTRA_ROLL"],"Discount":"-60%"},
  {"Id":"noadspack_1","ProductType":1,"Rewards":["1_REMOVE_ADS","3_EXTRA_ROLL","avatar_fox_AVATAR","200_COIN","900_COIN"]}
])";

class IAPBundlePackViewTest : public Testing::ShopViewsFixture {
protected:
    void SetUp() override {
        ShopViewsFixture::SetUp();
        Catalogue(CATALOGUE);
        StartStore();
    }
    template <class View>
    View* Show(const std::string& id) {
        // The fixed object name Bundle is the root of the driver paths in these tests, whichever
        // view type or entry is shown.
        auto* view = View::Create(Root(), "Bundle", "BUNDLE", {0, 0}, {960, 520});
        view->Init(Entry(id));
        AdvanceFrames(1);
        return view;
    }
    static ShopRewardUI* Slot(IAPBundlePackView* view, int index) {
        return view->rewardUIs[static_cast<std::size_t>(index)].Get();
    }
};

TEST_F(IAPBundlePackViewTest, AStarterPackShowsItsCoinsAndRollsInOrderWithTheStarterPictures) {
    auto* view = Show<IAPBundlePackView>("starterpack_1");
    const auto& settings = ShopLocalSettings::Instance();
    EXPECT_EQ(view->FilledRewardSlots(), 2);
    EXPECT_EQ(Slot(view, 0)->image.Get()->sprite, settings.StarterPackCoinsImage);
    EXPECT_EQ(Driver::TextOf("Bundle/Reward0/ContentAmount"), "500");
    EXPECT_EQ(Slot(view, 1)->image.Get()->sprite, settings.StarterPackDicesImage);
    EXPECT_EQ(Driver::TextOf("Bundle/Reward1/ContentAmount"), "10");
    // The price is compared with the store product's own localised text, so the test does not
    // depend on a particular price.
    EXPECT_EQ(Driver::TextOf("Bundle/Button"), store->FindProduct("starterpack_1")->localizedPriceString);
    EXPECT_TRUE(Driver::IsActive("Bundle/DiscountPellet"));
    EXPECT_EQ(Driver::TextOf("Bundle/DiscountPellet"), "-60%");
    EXPECT_FALSE(Driver::IsActive("Bundle/AvatarContainer"));
}

TEST_F(IAPBundlePackViewTest, ABundleWithMoreRewardsThanSlotsShowsTheFirstOnesAndItsAvatar) {
    auto* view = Show<IAPMainShopBundlePackView>("noadspack_1");
    const auto& settings = ShopLocalSettings::Instance();
    // Of the five rewards, the ad removal and the avatar take no slot. The 3 rolls and the 200
    // coins fill the two slots in catalogue order, and the 900 coins are left out.
    EXPECT_EQ(view->FilledRewardSlots(), 2);
    EXPECT_EQ(Slot(view, 0)->image.Get()->sprite, settings.NoAdsPackDicesImage);
    EXPECT_EQ(Driver::TextOf("Bundle/Reward0/ContentAmount"), "3");
    EXPECT_EQ(Slot(view, 1)->image.Get()->sprite, settings.NoAdsPackCoinsImage);
    EXPECT_EQ(Driver::TextOf("Bundle/Reward1/ContentAmount"), "200");
    EXPECT_TRUE(Driver::IsActive("Bundle/AvatarContainer"));
    EXPECT_FALSE(Driver::IsActive("Bundle/DieContainer"));
    EXPECT_TRUE(Driver::IsActive("Bundle/NewSkinsPanel"));
    EXPECT_FALSE(Driver::IsActive("Bundle/DiscountPellet"));
}

TEST_F(IAPBundlePackViewTest, ATapReportsTheProductThenBuysItAndAResetMovesToTheNewEntry) {
    auto* view = Show<IAPMainShopBundlePackView>("starterpack_1");
    std::vector<std::string> clicked;
    auto subscription = view->ButtonClicked().Subscribe(
        [&](const Platform::StoreProduct& product) { clicked.push_back(product.id); });
    ASSERT_TRUE(Driver::Click("Bundle/Button"));
    // The report and the purchase follow the click within these frames, so both lists are read
    // afterwards.
    AdvanceFrames(2);
    EXPECT_EQ(clicked, std::vector<std::string>{"starterpack_1"});
    EXPECT_EQ(store->purchasesInitiated, std::vector<std::string>{"starterpack_1"});
    EXPECT_FALSE(Driver::IsActive("Bundle/NewSkinsPanel"));

    view->Init(Entry("noadspack_1"));
    // A second Init leaves the card on its first entry. To show another one, ResetWithNewConfig
    // has to be called.
    EXPECT_EQ(view->Config().Id, "starterpack_1");
    view->ResetWithNewConfig(Entry("noadspack_1"));
    EXPECT_EQ(Driver::TextOf("Bundle/Reward0/ContentAmount"), "3");
    EXPECT_TRUE(Driver::IsActive("Bundle/NewSkinsPanel"));
    // The background takes taps as well as the button. The subscription made before the reset
    // still works and now receives the new product.
    ASSERT_TRUE(Driver::Click("Bundle/Background"));
    EXPECT_EQ(clicked, (std::vector<std::string>{"starterpack_1", "noadspack_1"}));
}

} // namespace
} // namespace Quorvanel::Zolto
