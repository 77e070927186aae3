/*
 * Checks the small shop card that sells a single reward, here with the look of a coin card. Its
 * title and price come from the store's product, while its amount, discount and icon come from the
 * catalogue entry and the index given to Init. One entry is listed by the store and the other is
 * not, which shows what remains on a card without a product.
 */
#include "game/shop/IAPSimplePackView.h"

#include "game/shop/ShopLocalSettings.h"
#include "game/shop/ShopPackLook.h"
#include "tests/game/shop/ShopViewsFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

class IAPSimplePackViewTest : public Testing::ShopViewsFixture {
protected:
    void SetUp() override {
        ShopViewsFixture::SetUp();
        // The store gets its titles and its unlisted id before StartStore, so the purchase service
        // already meets them when it starts.
        store->titles = {{"coinpack_2", "Pile of coins (Zolto Mirest)"}};
        store->unlisted = {"coinpack_3"};
        Catalogue(R"([{"Id":"coinpack_2","ProductType":0,"Rewards":["5000_COIN"],"Discount":"+20%"},
                      {"Id":"coinpack_3","ProductType":0,"Rewards":["9000_COIN"]}])");
        StartStore();
    }
    IAPSimplePackView* Show(const std::string& id, int index) {
        auto* view = IAPSimplePackView::Create(Root(), id, {0, 0}, {300, 420}, ShopPackLook::CoinCard());
        view->Init(Entry(id), index);
        AdvanceFrames(1);
        return view;
    }
};

TEST_F(IAPSimplePackViewTest, ACardShowsTheStoreTitleWithoutTheGameNameThePriceAndTheIconOfItsPlace) {
    auto* view = Show("coinpack_2", 1);
    // Only the name in brackets is cut; the space before it stays in the title.
    EXPECT_EQ(Driver::TextOf("coinpack_2/Title"), "Pile of coins ");
    EXPECT_EQ(Driver::TextOf("coinpack_2/Button"), "$1.99");
    EXPECT_EQ(Driver::TextOf("coinpack_2/Reward/ContentAmount"), "5000");
    // The icon number is the index given to Init, here 1, and not the 2 in the id.
    EXPECT_EQ(view->rewardUI.Get()->image.Get()->sprite,
              ShopLocalSettings::Instance().ShopAtlas->GetSprite("Icon_coinpack_1"));
    EXPECT_EQ(Driver::TextOf("coinpack_2/DiscountPellet"), "+20%");

    std::vector<std::string> clicked;
    auto subscription = view->ButtonClicked().Subscribe(
        [&](const Platform::StoreProduct& product) { clicked.push_back(product.id); });
    // A tap on the reward picture counts as a tap on the card, and leads to the same report and
    // purchase as the button.
    ASSERT_TRUE(Driver::Click("coinpack_2/Reward"));
    AdvanceFrames(2);
    EXPECT_EQ(clicked, std::vector<std::string>{"coinpack_2"});
    EXPECT_EQ(store->purchasesInitiated, std::vector<std::string>{"coinpack_2"});
    EXPECT_EQ(Coins(), 5000);
}

TEST_F(IAPSimplePackViewTest, WithoutAStoreProductTheCardKeepsItsBuiltTitleAndPriceAndHidesAnEmptyPellet) {
    // This pack is in the catalogue but not in the store, and it has no discount. Title and price
    // stay empty, and the pellet is hidden.
    Show("coinpack_3", 0);
    EXPECT_EQ(Driver::TextOf("coinpack_3/Title"), "");
    EXPECT_EQ(Driver::TextOf("coinpack_3/Button"), "");
    EXPECT_FALSE(Driver::IsActive("coinpack_3/DiscountPellet"));
}

} // namespace
} // namespace Quorvanel::Zolto
