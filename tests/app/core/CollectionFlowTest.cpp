/*
 * Buys collection items through taps on the real screens and follows the effect from the purchase
 * popup to the worn item. The tests run the whole start-up, set the coin balance, open the
 * Collection tab, wait until its views are built, then tap a cell and the popup's buy button. The
 * outcome is checked on several sides: the unlock, the balance, the local user on the server
 * class, and the state of the cell. The first test carries the result on into a match, while the
 * second also checks the tab's red dot and the members of a theme card. The order matters, since
 * cells and popups exist only some time after the tap that brings them up.
 */
#include "app/core/Starter.h"
#include "engine/ui/EventSystem.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/DiceSkinMaterial.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/CollectionPage.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;

class CollectionFlowTest : public FirstScreenTest {
protected:
    // The visible cell that shows the dice skin, or null.
    static CollectionDiceSkin_DesignUpdate* CellOf(const std::string& diceSkin) {
        // Searches the home screen afresh on each call, so a caller needs no pointer kept from
        // before a purchase. A cell without a config is passed over before its name is read.
        for (auto* cell :
             Driver::Get("UIManager/HomeScreen").GetComponentsInChildren<CollectionDiceSkin_DesignUpdate>())
            if (cell->Config() && cell->Config()->name == diceSkin && cell->Owner().ActiveInHierarchy())
                return cell;
        // A missing cell is an ordinary answer here: the test polls this method until the page has
        // built its cells.
        return nullptr;
    }
};

// The price follows from the balance: 1000 coins before and 400 after make it 600. Only one tap on
// the cell is made, so the purchase itself must also put the skin on.
TEST_F(CollectionFlowTest, ADiceSkinBoughtInTheCollectionIsWornByTheDiceOfTheNextMatch) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(1);
    // Set after the start-up, so the sum below starts from exactly 1000.
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 1000);
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/CollectionTab"));
    HomeScreen* home = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(home));
    // The home screen hands out its pages by a general type; the cast gives null if the Collection
    // page is of another class.
    auto* page = dynamic_cast<CollectionPage*>(home->PageComponent(HomeScreen::Page::Collection));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        App().RunUntil([&] { return page->DesignUpdateView() != nullptr && CellOf("diceSkin_forest"); }, 10));
    AdvanceSeconds(0.5);
    ZoltoTest::DrawPhoneFrame("collection_in_window");

    // The cell can be used without a null check because the wait above ended only once it was
    // found.
    ASSERT_TRUE(Driver::Click(CellOf("diceSkin_forest")->Owner()));
    ASSERT_TRUE(
        App().RunUntil([] { return Driver::IsActive("UIManager/ConfirmPurchasePopup/Panel/BuyButton"); }, 5));
    AdvanceSeconds(0.6); // the opening animation
    ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton"));
    AdvanceSeconds(1.5);
    EXPECT_TRUE(Common::UnlockablesManager::IsUnlocked("diceSkin_forest"));
    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin), 400);
    EXPECT_EQ(ZoltoServer::GetLocalUser().diceSkinID, "diceSkin_forest");
    EXPECT_EQ(CellOf("diceSkin_forest")->State(), CollectionElementState::Selected);

    // The Play button lies under the Main page, so the test has to leave the Collection page
    // before pressing it.
    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/MainTab"));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(PLAY_BUTTON));
    GameScreen* screen = nullptr;
    ASSERT_TRUE(App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5));
    GameController* match = screen->Controller();
    ASSERT_NE(match, nullptr);
    // The screen can be found before its match is ready, so the player's skin is read only after
    // the initialization has finished.
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    ASSERT_NE(match->Player()->DiceSkin(), nullptr);
    EXPECT_EQ(match->Player()->DiceSkin()->name, "diceSkin_forest");
}

// The check in the window: the Dice tab's red dot follows an affordable coin item, the Forest card
// shows every member, and the deer bought for 800 coins is worn.
TEST_F(CollectionFlowTest, TheForestCardShowsEveryMemberAndTheDeerBoughtFor800CoinsIsWorn) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(1);
    const std::string redDot = "UIManager/HomeScreen/TabBar/CollectionTab/CollectionNotif";
    // An empty purse gives a known start. No time is run between a balance change and the check
    // after it, so the dot has to follow the balance at once.
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 0);
    EXPECT_FALSE(Driver::IsActive(redDot)) << "nothing is affordable";
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 800);
    EXPECT_TRUE(Driver::IsActive(redDot)) << "the deer and the forest die are affordable";
    // The dot counts items that are affordable one by one: the deer at 800 and the forest die at
    // 600 both fit into 800 coins, though not together.
    EXPECT_EQ(Driver::TextOf(redDot), "2");
    ZoltoTest::DrawPhoneFrame("home_dice_tab_red_dot");

    ASSERT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/CollectionTab"));
    HomeScreen* home = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(home));
    auto* page = dynamic_cast<CollectionPage*>(home->PageComponent(HomeScreen::Page::Collection));
    ASSERT_NE(page, nullptr);
    const auto forestCard = [] {
        for (auto* card :
             Driver::Get("UIManager/HomeScreen").GetComponentsInChildren<CollectionThemeView_DesignUpdate>())
            if (card->Theme() && card->Theme()->name == "Forest" && card->Owner().ActiveInHierarchy())
                return card;
        // The cast gives both returns the same type, which a lambda without a written return type
        // needs; a bare nullptr would not compile.
        return static_cast<CollectionThemeView_DesignUpdate*>(nullptr);
    };
    ASSERT_TRUE(App().RunUntil([&] { return page->DesignUpdateView() != nullptr && forestCard(); }, 10));
    AdvanceSeconds(0.5);
    std::set<std::string> shown;
    // Searching only from position 0 makes this a prefix test, so cells whose names begin with
    // "Reward" are left out of the members.
    for (auto* cell : forestCard()->Cells())
        if (cell->Owner().ActiveInHierarchy() && cell->Owner().Name().rfind("Reward", 0) != 0)
            shown.insert(cell->Config()->name);
    // Comparing whole sets fails on a missing member as well as on an extra one, and the order of
    // the cells plays no part.
    EXPECT_EQ(shown, (std::set<std::string>{"avatar_bear", "avatar_frog", "avatar_deer", "diceSkin_forest",
                                            "avatar_wolf"}));
    ZoltoTest::DrawPhoneFrame("collection_forest_in_window");

    // This pointer is kept through the purchase and its state is read again afterwards, so the
    // test relies on the card keeping the same cell.
    CollectionItemView_DesignUpdate* deer = nullptr;
    for (auto* cell : forestCard()->Cells())
        if (cell->Config() && cell->Config()->name == "avatar_deer" && cell->Owner().ActiveInHierarchy())
            deer = cell;
    ASSERT_NE(deer, nullptr);
    ASSERT_TRUE(Driver::Click(deer->Owner()));
    ASSERT_TRUE(
        App().RunUntil([] { return Driver::IsActive("UIManager/ConfirmPurchasePopup/Panel/BuyButton"); }, 5));
    AdvanceSeconds(0.6); // the opening animation
    ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton"));
    AdvanceSeconds(1.5);
    EXPECT_TRUE(Common::UnlockablesManager::IsUnlocked("avatar_deer"));
    // The deer's price takes the whole balance, 800 - 800 = 0. That also puts out the red dot,
    // although the forest die has not been bought.
    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin), 0);
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_deer");
    EXPECT_EQ(deer->State(), CollectionElementState::Selected);
    EXPECT_FALSE(Driver::IsActive(redDot)) << "nothing is affordable any more";
    ZoltoTest::DrawPhoneFrame("collection_deer_worn");
}

} // namespace
} // namespace Quorvanel::Zolto
