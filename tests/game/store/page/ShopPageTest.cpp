/*
 * Checks the shop in the ways a player reaches it: as a page, as a popup outside the home screen
 * and through the buttons that lead to either. The fixture sets the remote values and the
 * catalogue, then installs the navigation and its opener before a page, popup or button is made. A
 * page is built empty and loads its view on the first arrival, holding on to a category asked for
 * earlier. Loading, payment and popups need time, so the tests advance frames or seconds between
 * an action and its check.
 */
#include "game/store/page/ShopPage.h"

#include "engine/ui/UIFactory.h"
#include "framework/tools/Slot.h"
#include "game/home/screen/HomeScreen.h"
#include "game/shop/OpenShopPopupButton.h"
#include "game/shop/ShopPopup.h"
#include "game/store/ShopPopups.h"
#include "game/store/page/FreeDiceBoosterNotifView.h"
#include "game/store/page/ShopNavigation.h"
#include "game/store/page/ShopShortcutButton.h"
#include "tests/game/shop/ShopViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

// Both categories get three packs, one of them with a discount label, so each category has
// something to show.
constexpr const char* PACKS = R"([
  {"Id":"dicepack_1","ProductType":0,"Rewards":["5_EXTRA_ROLL"]},
  {"Id":"dicepack_2","ProductType":0,"Rewards":["15_EXTRA_ROLL"],"Discount":"+50%"},
  {"Id":"dicepack_3","ProductType":0,"Rewards":["40_EXTRA_ROLL"]},
  {"Id":"coinpack_1","ProductType":0,"Rewards":["1000_COIN"]},
  {"Id":"coinpack_2","ProductType":0,"Rewards":["6000_COIN"],"Discount":"+20%"},
  {"Id":"coinpack_3","ProductType":0,"Rewards":["15000_COIN"]}
])";

class ShopPageTest : public Testing::ShopViewsFixture {
protected:
    void SetUp() override {
        ShopViewsFixture::SetUp();
        UseRemoteValues({{"limitedFreeDicesEnabled", "true"}, {"freeDiceNotificationEnabled", "true"}});
        Catalogue(PACKS);
        ShopNavigation::Install();
        // Code that asks the slot for a ShopOpener gets the navigation's one, so the slot has to
        // be filled before a button or popup uses it.
        Common::Slot<ShopOpener>::Fill(ShopNavigation::Opener());
    }
    // Only builds the page. Its view stays null until Arrive.
    ShopPage* BuildPage() {
        auto* page = Engine::UIFactory::CreateObject("Shop", Root());
        Engine::UIFactory::PlaceCentered(page, {0, -15}, {1080, 1490});
        return static_cast<ShopPage*>(ShopPage::Build(page));
    }
    // The page reached as the home screen does: selected, then its slide-in ends.
    void Arrive(ShopPage* page) {
        page->OnPageSelect();
        page->OnPageSelectTransitionEndAsync();
        // The transition's end only starts the loading; these frames let it finish.
        AdvanceFrames(3);
    }
};

TEST_F(ShopPageTest, TheViewLoadsOnTheFirstArrivalAndACategoryAskedBeforeIsShownOnceLoaded) {
    StartStore();
    auto* page = BuildPage();
    EXPECT_EQ(page->GetShopView(), nullptr);
    // There is no view to scroll yet, so the page keeps the category as pending and clears it once
    // the loaded view has shown it.
    page->GoToCategory(ShopCategory::Coins);
    EXPECT_EQ(page->PendingCategory(), ShopCategory::Coins);
    Arrive(page);
    ASSERT_NE(page->GetShopView(), nullptr);
    EXPECT_TRUE(page->GetShopView()->IsLoaded());
    EXPECT_FALSE(page->PendingCategory().has_value());
    EXPECT_FALSE(Driver::IsActive("Shop/Loading"));
    ZoltoTest::DrawPhoneFrame("shop_page_coins");
    // With the view loaded the same call acts directly, and one frame is enough to show the
    // boosters.
    page->GoToCategory(ShopCategory::Boosters);
    AdvanceFrames(1);
    ZoltoTest::DrawPhoneFrame("shop_page_boosters");

    // The first visit's time counts from the arrival, not from the view's loading.
    AdvanceSeconds(3);
    // Leaving the page sends the event that carries the time spent.
    page->OnPageUnselect();
    const auto spent = EventParameter(ShopView::LEAVE_EVENT_NAME, "time_spent");
    // One visit gives one event. Its value arrives as text, and about 3 seconds plus a few frames
    // stay well below the limit of 10.
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_LT(std::stod(spent[0]), 10.0);
}

TEST_F(ShopPageTest, TheFreeRollNoticeOnTheBarFollowsTheDaysFreeRoll) {
    StartStore();
    auto* page = BuildPage();
    Arrive(page);
    const std::string notice = "Shop/ShopView/NavigationBar/Segment1/FreeDiceNotif";
    EXPECT_TRUE(Driver::IsActive(notice));
    // In limited mode the notice shows the "free" visual and not the red dot.
    EXPECT_TRUE(Driver::IsActive(notice + "/FreeVisual"));
    EXPECT_FALSE(Driver::IsActive(notice + "/RedDotVisual"));
    ASSERT_TRUE(Driver::Click("DicePacks/Packs/dicepack_01_free/Button"));
    // Leaves time for the roll to be paid and for the bar to notice that the day's free roll is
    // gone.
    AdvanceSeconds(3);
    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll), 1);
    EXPECT_FALSE(Driver::Find(notice)->ActiveSelf());
}

TEST_F(ShopPageTest, OutsideTheHomeScreenTheShopOpensAsAPopupAtTheCategoryAndClosesWithItsButton) {
    StartStore();
    // No home screen was opened, so the shop comes as a popup. The returned task stays open as
    // long as the popup does and completes only after it is closed.
    const auto opened = Common::Slot<ShopPopups>::Get().OpenShopAt(ShopCategory::Coins);
    AdvanceSeconds(1);
    ShopPopup* popup = nullptr;
    // The popup is a direct child of the UI root and is found by its component, so the test does
    // not depend on its name.
    for (auto* child : Root()->Children())
        if (auto* found = child->GetComponent<ShopPopup>())
            popup = found;
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetShopView(), nullptr);
    EXPECT_TRUE(popup->GetShopView()->IsLoaded());
    EXPECT_FALSE(opened.IsCompleted());
    ZoltoTest::DrawPhoneFrame("shop_popup_coins");
    ASSERT_TRUE(Driver::Click(popup->Owner().HierarchyPath() + "/Panel/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(opened.IsCompleted());
}

} // namespace
} // namespace Quorvanel::Zolto

namespace Quorvanel::Zolto {
namespace {

// Uses the catalogue, remote values and navigation of the page tests and adds a search through the
// recorded events.
class ShopButtonsTest : public ShopPageTest {
protected:
    // Whether some event carried the text as a parameter value.
    bool Tracked(const std::string& text) const {
        // The search ignores the names of events and parameters. The text is wrapped in the
        // parameter's own value type, so it is compared as a value of the same kind.
        for (const auto& event : analytics->events)
            for (const auto& [name, value] : event.parameters)
                if (value == Platform::AnalyticsParameterValue(text))
                    return true;
        return false;
    }
};

TEST_F(ShopButtonsTest, ThePopupButtonOpensTheShopPopupAndTheShortcutDoesNothingAwayFromHome) {
    StartStore();
    auto* popupButton = Engine::UIFactory::CreateButton(Root(), "OpenShop", "SHOP", Engine::Color::White(),
                                                        Engine::Color::White());
    Engine::UIFactory::PlaceCentered(popupButton, {0, -800}, {300, 120});
    // The category is set before the first frame runs, so the component has it from its first
    // update on.
    popupButton->Owner().AddComponent<OpenShopPopupButton>()->targetCategory = ShopCategory::Coins;
    auto* shortcut = Engine::UIFactory::CreateButton(Root(), "Shortcut", "SHOP", Engine::Color::White(),
                                                     Engine::Color::White());
    Engine::UIFactory::PlaceCentered(shortcut, {0, 800}, {300, 120});
    shortcut->Owner().AddComponent<ShopShortcutButton>()->targetCategory = ShopCategory::Coins;
    AdvanceFrames(1);

    // The shortcut is tapped first, while no popup exists yet; after the other button's tap, a
    // popup would no longer tell which button opened it. The tap itself succeeds, but without a
    // home screen it neither opens the shop nor sends an event.
    ASSERT_TRUE(Driver::Click("Shortcut"));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/ShopPopup"));
    EXPECT_FALSE(Tracked("shop_shortcut_button"));

    ASSERT_TRUE(Driver::Click("OpenShop"));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Exists("UIManager/ShopPopup"));
    // The popup must also have loaded its view within that second, not merely exist.
    EXPECT_TRUE(Driver::Get("UIManager/ShopPopup").GetComponent<ShopPopup>()->GetShopView()->IsLoaded());
    EXPECT_TRUE(Tracked("open_shop_popup_button"));
}

TEST_F(ShopButtonsTest, TheHomesCoinWalletCarriesTheShortcutToTheShopPagesCoins) {
    HomeScreen::RegisterTemplate();
    RunToCompletion(HomeScreen::GoToHomeScreen());
    auto* home = Common::UIManager::GetScreen<HomeScreen>();
    ASSERT_NE(home, nullptr);
    // The path starts from the screen's own place in the hierarchy, so it holds wherever the UI
    // manager puts the screen.
    const std::string shortcut =
        home->Owner().HierarchyPath() + "/TopBar/Wallet/Coins/" + ShopNavigation::COIN_SHORTCUT;
    ASSERT_TRUE(Driver::Exists(shortcut));
    EXPECT_EQ(Driver::Get(shortcut).GetComponent<ShopShortcutButton>()->targetCategory, ShopCategory::Coins);
    EXPECT_FALSE(Driver::Exists(home->Owner().HierarchyPath() + "/TopBar/Wallet/ExtraRolls/" +
                                ShopNavigation::COIN_SHORTCUT))
        << "the extra rolls keep their own plus";

    // the extra rolls' plus: the shortcut on the home screen, the popup button on the other screens
    const std::string rolls = home->Owner().HierarchyPath() + "/TopBar/Wallet/ExtraRolls/DiceBooster/";
    ASSERT_TRUE(Driver::Exists(rolls + "GoToShopButton"));
    // Both buttons exist under the same booster, so each is checked for its component and its
    // category. Nothing is tapped here.
    const auto* toShop = Driver::Get(rolls + "GoToShopButton").GetComponent<ShopShortcutButton>();
    ASSERT_NE(toShop, nullptr);
    EXPECT_EQ(toShop->targetCategory, ShopCategory::Boosters);
    const auto* toPopup = Driver::Get(rolls + "OpenShopPopupButton").GetComponent<OpenShopPopupButton>();
    ASSERT_NE(toPopup, nullptr);
    EXPECT_EQ(toPopup->targetCategory, ShopCategory::Boosters);
}

} // namespace
} // namespace Quorvanel::Zolto
