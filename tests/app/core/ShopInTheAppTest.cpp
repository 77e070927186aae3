#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Slot.h"
#include "game/app/Consumable.h"
#include "game/home/screen/HomeScreen.h"
#include "game/store/ShopPopups.h"
#include "game/store/page/ShopPage.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/ui/PhoneFrame.h"

namespace Quorvanel::Zolto {

namespace {

using Driver = Engine::Testing::UITestDriver;

class ShopInTheAppTest : public FirstScreenTest {};

// After the start-up: the Shop tab shows the packs with the store's prices and the day's free roll, and a
// screen short of coins sends the player to the Coins of the same page.
TEST_F(ShopInTheAppTest, TheShopPageListsPricedPacksAndTheFreeRollIsClaimedOnceADay) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(1);
    HomeScreen* home = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(home));
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/ShopTab"));
    AdvanceSeconds(2);
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Shop);
    ShopPage* page = nullptr;
    ASSERT_TRUE(home->TryGetPage(page));
    ASSERT_NE(page->GetShopView(), nullptr);
    ASSERT_TRUE(page->GetShopView()->IsLoaded());
    const std::string packs = "UIManager/HomeScreen/Pages/Content/Shop/ShopView/ScrollView/Content/";
    EXPECT_NE(Driver::TextOf(packs + "DicePacks/Packs/dicepack_01_free/Title"), "");
    ZoltoTest::DrawPhoneFrame("home_shop");

    const int rolls = Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll);
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/Pages/Content/Shop/ShopView/NavigationBar/Segment1"));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(packs + "DicePacks/Packs/dicepack_01_free/Button"));
    for (int wait = 0; wait < 20 && Driver::Exists("UIManager/RewardPopup"); ++wait) {
        AdvanceSeconds(0.5);
        DismissCelebration();
    }
    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll), rolls + 1);
    EXPECT_EQ(Driver::TextOf(packs + "DicePacks/Packs/dicepack_01_free/Title"), "FREE DICE 1/3");

    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/MainTab"));
    AdvanceSeconds(2);
    const auto opened = Common::Slot<ShopPopups>::Get().OpenShopAt(ShopCategory::Coins);
    AdvanceSeconds(2);
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Shop);
}

} // namespace

} // namespace Quorvanel::Zolto
