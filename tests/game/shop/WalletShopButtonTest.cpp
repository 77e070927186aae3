/*
 * Taps the plus button of a wallet and checks what the shop popup does in answer. The set-up loads
 * a two-pack catalogue and starts the store before the test builds a screen, so the popup finds a
 * shop ready to show. The test then alternates taps with simulated time and, after each step,
 * counts the popups under the UI root. It covers the full cycle: a double tap, the category shown,
 * closing, and opening again.
 */
#include "game/shop/WalletShopButton.h"

#include "framework/analytics/AnalyticsManager.h"
#include "game/shop/NavigationBar.h"
#include "game/shop/OpenShopPopupButton.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ShopView.h"
#include "tests/game/shop/ShopViewsFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

constexpr const char* PACKS = R"([
  {"Id":"dicepack_1","ProductType":0,"Rewards":["5_EXTRA_ROLL"]},
  {"Id":"coinpack_1","ProductType":0,"Rewards":["1000_COIN"]}
])";

class WalletShopButtonTest : public Testing::ShopViewsFixture {
protected:
    void SetUp() override {
        ShopViewsFixture::SetUp();
        UseRemoteValues({{"limitedFreeDicesEnabled", "true"}, {"freeDiceNotificationEnabled", "true"}});
        Catalogue(PACKS);
        StartStore();
    }
    // Matches direct children of the UI root by name against the template path, so a popup placed
    // deeper in the hierarchy would not be counted.
    static int OpenShopPopups() {
        int count = 0;
        for (auto* child : Common::UIManager::Root()->Owner().Children())
            if (child->Name() == ShopPopup::TEMPLATE_PATH)
                ++count;
        return count;
    }
};

TEST_F(WalletShopButtonTest, TheWalletsPlusOpensOneShopPopupOnTheCategoryThatSellsItsConsumable) {
    auto* screen = Engine::UIFactory::CreateObject("Screen", Root());
    Engine::SceneObject* rolls =
        WalletShopButton::BuildWallet(screen, Consumable::ExtraRoll, {0, -200}, {180, 80});
    auto* coins = Engine::UIFactory::CreateObject("Coins", screen);
    Engine::UIFactory::PlaceCentered(coins, {0, 0}, {380, 120});
    OpenShopPopupButton* coinButton = WalletShopButton::AddTo(*coins, Consumable::Coin);
    EXPECT_EQ(coinButton->targetCategory, ShopCategory::Coins);
    const std::string plus = rolls->HierarchyPath() + "/" + WalletShopButton::BUTTON_NAME;
    AdvanceFrames(1);

    // two taps in one frame, before the popup covers the button, open a single popup
    ASSERT_TRUE(Driver::Click(plus));
    // Press() reaches the button component directly and no frame runs between the taps, so a guard
    // that took effect only on the next frame would let a second popup through.
    Driver::Get(plus).GetComponent<Engine::Button>()->Press();
    AdvanceSeconds(1);
    EXPECT_EQ(OpenShopPopups(), 1);
    // Exactly one value is expected for two taps: the ignored tap must not be reported to
    // analytics either.
    EXPECT_EQ(EventParameter(Common::AnalyticsManager::UI_INTERACTION_EVENT,
                             Common::AnalyticsManager::ELEMENT_NAME_PARAM),
              std::vector<std::string>{OpenShopPopupButton::INTERACTION_NAME});
    auto* popup = Driver::Get("UIManager/ShopPopup").GetComponent<ShopPopup>();
    ASSERT_NE(popup->GetShopView(), nullptr);
    EXPECT_TRUE(popup->GetShopView()->IsLoaded());
    const NavigationBar* bar = popup->GetShopView()->navigationBar.Get();
    // The bar's texts are indexed by the category's integer value, and the selected colour is the
    // sign of which category is open.
    EXPECT_EQ(bar->segmentsTexts[static_cast<int>(ShopCategory::Boosters)].Get()->color,
              bar->selectedTextColor)
        << "the extra rolls' wallet opens on the Boosters";

    ASSERT_TRUE(Driver::Click("UIManager/ShopPopup/Panel/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_EQ(OpenShopPopups(), 0);
    ASSERT_TRUE(Driver::Click(plus)) << "the button is free again once its popup has closed";
    AdvanceSeconds(1);
    EXPECT_EQ(OpenShopPopups(), 1);
}

} // namespace
} // namespace Quorvanel::Zolto
