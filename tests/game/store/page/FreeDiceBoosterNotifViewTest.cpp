/*
 * Checks when the free-dice notice shows: placed alone, on the home screen's shop tab and on the
 * shop's own bar. Two remote values steer it, one switching the notice on and one choosing between
 * limited and unlimited free dice, and the tests set them before a view is placed. In unlimited
 * mode, seeing the free pack in the shop stores a discard time, and that hides the notice until
 * the next day.
 */
#include "game/store/page/FreeDiceBoosterNotifView.h"

#include "engine/ui/UIFactory.h"
#include "game/home/screen/HomeScreen.h"
#include "game/store/page/ShopNavigation.h"
#include "game/store/page/ShopPage.h"
#include "tests/game/shop/ShopViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

class FreeDiceBoosterNotifViewTest : public Testing::ShopViewsFixture {
protected:
    void SetUp() override {
        ShopViewsFixture::SetUp();
        // The free pack is not listed here, yet the shop shows it beside the packs of the
        // catalogue.
        Catalogue(R"([{"Id":"dicepack_1","ProductType":0,"Rewards":["5_EXTRA_ROLL"]}])");
    }
    void Use(bool limited, bool notice) {
        UseRemoteValues({{"limitedFreeDicesEnabled", limited ? "true" : "false"},
                         {"freeDiceNotificationEnabled", notice ? "true" : "false"}});
    }
    FreeDiceBoosterNotifView* PlaceNotice() {
        auto* notice = FreeDiceBoosterNotifView::Create(Root(), {0, 0});
        AdvanceFrames(1);
        return notice;
    }
    // Goes through a visit by hand: the store starts first, then the page is built, selected and
    // told that its slide-in has ended. The four frames let the view load and the free pack come
    // into view.
    ShopPage* ArriveAtShop() {
        StartStore();
        auto* object = Engine::UIFactory::CreateObject("Shop", Root());
        Engine::UIFactory::PlaceCentered(object, {0, -15}, {1080, 1490});
        auto* page = static_cast<ShopPage*>(ShopPage::Build(object));
        page->OnPageSelect();
        page->OnPageSelectTransitionEndAsync();
        AdvanceFrames(4);
        return page;
    }
};

TEST_F(FreeDiceBoosterNotifViewTest, UnlimitedModeShowsARedDotOncePerDayUntilTheFreePackWasFullySeen) {
    Use(false, true);
    auto* notice = PlaceNotice();
    EXPECT_TRUE(notice->Owner().ActiveSelf());
    // Unlimited mode uses the red dot; the "free" visual belongs to limited mode.
    EXPECT_TRUE(Driver::IsActive("FreeDiceNotif/RedDotVisual"));
    EXPECT_FALSE(Driver::IsActive("FreeDiceNotif/FreeVisual"));

    ArriveAtShop(); // the shop opens on Boosters: the free pack is fully in view
    EXPECT_FALSE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
    EXPECT_FALSE(notice->Owner().ActiveSelf()); // it follows the saves outside the shop

    // The discard lasts one day, after which the manager asks for the notice again.
    Jump(Common::TimeSpan::FromDays(1));
    EXPECT_TRUE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
}

TEST_F(FreeDiceBoosterNotifViewTest, TheHomesShopTabCarriesTheNoticeToo) {
    Use(false, true);
    // The navigation and the screen's template are both in place before the home screen is opened.
    ShopNavigation::Install();
    HomeScreen::RegisterTemplate();
    RunToCompletion(HomeScreen::GoToHomeScreen());
    auto* screen = Common::UIManager::GetScreen<HomeScreen>();
    ASSERT_NE(screen, nullptr);
    AdvanceFrames(1);
    const std::string notice = screen->Owner().HierarchyPath() + "/TabBar/ShopTab/FreeDiceNotif";
    EXPECT_TRUE(Driver::IsActive(notice));
    EXPECT_TRUE(Driver::IsActive(notice + "/RedDotVisual"));
    AdvanceSeconds(1);
    ZoltoTest::DrawPhoneFrame("home_shop_tab_free_roll");
}

TEST_F(FreeDiceBoosterNotifViewTest, SwitchedOffTheNoticeNeverShowsAndThePackDiscardsNothing) {
    for (const bool limited : {true, false}) {
        Use(limited, false);
        auto* notice = PlaceNotice();
        EXPECT_FALSE(notice->Owner().ActiveSelf()) << limited;
        // Each notice is removed before the next mode is tried, so that the paths name a single
        // object.
        Engine::SceneObject::Destroy(&notice->Owner());
    }
    // The loop ended with limited set to false, the mode in which seeing the free pack would store
    // a discard. MinValue below shows that none was stored.
    ArriveAtShop();
    EXPECT_FALSE(Driver::Find("Shop/ShopView/NavigationBar/Segment1/FreeDiceNotif")->ActiveSelf());
    EXPECT_EQ(IAPManager::LastFreeDiceNotificationDiscardTime(), Common::DateTime::MinValue());
}

} // namespace
} // namespace Quorvanel::Zolto
