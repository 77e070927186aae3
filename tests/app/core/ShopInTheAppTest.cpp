/*
 * Plays through the shop inside a fully started app, clicking scene objects by their path and
 * reading texts and state back from the live screens. Each test loads the offline assets, runs the
 * start-up to its end and lets simulated seconds pass after a click before it checks the result.
 * One test stays on the home and reaches the shop page by its tab, by a request from code and by
 * the coin wallet. The other enters a match and opens the shop as a popup over it.
 */
#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Slot.h"
#include "game/app/Consumable.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/shop/NavigationBar.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/WalletShopButton.h"
#include "game/store/ShopPopups.h"
#include "game/store/page/ShopNavigation.h"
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
    // Ends with a slash because the object paths below are appended to it directly.
    const std::string packs = "UIManager/HomeScreen/Pages/Content/Shop/ShopView/ScrollView/Content/";
    EXPECT_NE(Driver::TextOf(packs + "DicePacks/Packs/dicepack_01_free/Title"), "");
    ZoltoTest::DrawPhoneFrame("home_shop");

    // Read before the claim, so the later check compares with rolls + 1 and does not depend on
    // what a new player starts with.
    const int rolls = Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll);
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/Pages/Content/Shop/ShopView/NavigationBar/Segment1"));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(packs + "DicePacks/Packs/dicepack_01_free/Button"));
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::IsActive("UIManager/RewardPopup")) << "the free roll is shown as a reward";
    ZoltoTest::DrawPhoneFrame("home_shop_free_roll_reward");
    // Waits at most 20 rounds of half a second, 10 simulated seconds in all, and stops as soon as
    // the popup is gone. The amount is compared only after that.
    for (int wait = 0; wait < 20 && Driver::Exists("UIManager/RewardPopup"); ++wait) {
        AdvanceSeconds(0.5);
        DismissCelebration();
    }
    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll), rolls + 1);
    EXPECT_EQ(Driver::TextOf(packs + "DicePacks/Packs/dicepack_01_free/Title"), "FREE DICE 1/3");

    // Leaves the Shop first, so that the request below has to change the page itself.
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/MainTab"));
    AdvanceSeconds(2);
    // The returned operation is kept and checked after two seconds: it has to be completed by
    // then, with the home on the Shop page.
    const auto opened = Common::Slot<ShopPopups>::Get().OpenShopAt(ShopCategory::Coins);
    AdvanceSeconds(2);
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Shop);

    // the coin wallet's "+" is a shortcut to the same page's Coins
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/MainTab"));
    AdvanceSeconds(2);
    // Without this check the Shop page could still be showing from the step before, and the test
    // of the shortcut would pass even if the click did nothing.
    ASSERT_EQ(home->SelectedPage(), HomeScreen::Page::Main);
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TopBar/Wallet/Coins/" +
                              std::string(ShopNavigation::COIN_SHORTCUT)));
    AdvanceSeconds(2);
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Shop);
    EXPECT_FALSE(Driver::Exists("UIManager/ShopPopup")) << "on the home the shortcut moves to the page";
    // The bar is read from the page found at the start of the test. The category's integer value
    // is the index of its segment text, so the order of ShopCategory and that of the segments have
    // to agree.
    const NavigationBar* bar = page->GetShopView()->navigationBar.Get();
    EXPECT_EQ(bar->segmentsTexts[static_cast<int>(ShopCategory::Coins)].Get()->color, bar->selectedTextColor);
    ZoltoTest::DrawPhoneFrame("home_shop_coins_from_shortcut");
}

// During a match the extra rolls' wallet sits beside the roll button; its "+" opens the shop popup on the
// Boosters over the game screen, which stays current.
TEST_F(ShopInTheAppTest, TheGameScreensWalletOpensTheShopPopupOverTheMatch) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(PLAY_BUTTON));
    GameScreen* screen = nullptr;
    // The condition also fills the pointer: each try looks the screen up again, until it exists or
    // the limit of 5 is reached.
    ASSERT_TRUE(App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5));
    const std::string wallet = "UIManager/GameScreen/" + std::string(WalletShopButton::GAME_SCREEN_WALLET);
    ASSERT_TRUE(Driver::Exists(wallet));
    // Taken from the stored amount, so the label is compared with what the player owns and not
    // with a fixed number.
    const std::string rolls =
        std::to_string(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll));
    // The screen can be found before its match is ready, so the controller's state is awaited
    // separately.
    ASSERT_TRUE(App().RunUntil(
        [&] {
            return screen->Controller()->GetInitializationState() == Common::InitializationState::Initialized;
        },
        10));
    AdvanceSeconds(4); // the versus intro
    EXPECT_EQ(Driver::TextOf(wallet + "/Amount"), rolls);
    ZoltoTest::DrawPhoneFrame("game_screen_wallet");
    ASSERT_TRUE(Driver::Click(wallet + "/" + WalletShopButton::BUTTON_NAME));
    AdvanceSeconds(1.5);
    ASSERT_TRUE(Driver::Exists("UIManager/ShopPopup"));
    EXPECT_TRUE(Driver::Get("UIManager/ShopPopup").GetComponent<ShopPopup>()->GetShopView()->IsLoaded());
    ZoltoTest::DrawPhoneFrame("game_screen_shop_popup");
    ASSERT_TRUE(Driver::Click("UIManager/ShopPopup/Panel/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/ShopPopup"));
    // Only the result of the lookup matters here: the game screen must still be found once the
    // popup has closed.
    GameScreen* still = nullptr;
    EXPECT_TRUE(Common::UIManager::TryGetScreen(still));
}

} // namespace

} // namespace Quorvanel::Zolto
