/*
 * Opens the flash offer popups over a fake store and follows them through loading, lost
 * connection, purchase and closing. Open returns the task of the popup, so a test can tell a popup
 * that still waits from one that has answered. Remote values switch the offers and the membership
 * on or off, and the last two tests check that the button leading to a popup follows the same
 * switch. Time moves only when a test advances it, which makes the limits in seconds exact.
 */
#include "game/offers/FlashOfferButton.h"
#include "game/offers/FlashOfferNoAdsPackPopup.h"
#include "game/offers/FlashOfferStarterPackPopup.h"
#include "game/offers/FlashOfferVIPSubscriptionPopup.h"
#include "game/offers/FlashOffersLoader.h"
#include "tests/game/offers/OffersTestFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

class FlashOfferPopupsTest : public Testing::OffersTestFixture {
protected:
    // The popup opened as the game flow opens it; the task is its wait.
    Engine::Task<bool> Open(const std::string& name) {
        // The second that passes lets the popup settle before the caller looks at it. The task
        // comes back unfinished if the popup is still open.
        auto* popup = Common::UIManager::AddPopup<Common::BasePopup>(name);
        auto task = popup->OpenAndWaitClose();
        AdvanceSeconds(1);
        return task;
    }
    // Covers only children of the card. The backdrop lies outside it, so the membership test
    // builds that path by hand.
    static std::string Path(const std::string& popup, const std::string& child) {
        return "UIManager/" + popup + "/Card/" + child;
    }
};

TEST_F(FlashOfferPopupsTest, AStoreStillInitialisingShowsLoadingThenNoConnectionAtFiveSeconds) {
    const std::string popup = FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB;
    // The delay outlasts the five second limit, so the popup passes through three states. Counted
    // from its opening, the checks fall at 1 and 4.5 seconds (loading), 5.5 (no connection) and
    // 8.5 (store ready).
    store->initializationDelaySeconds = 8;
    StartStore(false);
    auto task = Open(popup);
    EXPECT_TRUE(Driver::IsActive(Path(popup, "Loading")));
    EXPECT_FALSE(Driver::IsActive(Path(popup, "PackContainer")));
    AdvanceSeconds(3.5);
    EXPECT_TRUE(Driver::IsActive(Path(popup, "Loading")));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::IsActive(Path(popup, "Loading")));
    EXPECT_TRUE(Driver::IsActive(Path(popup, "NoConnection")));
    ZoltoTest::DrawPhoneFrame("FlashOfferNoConnection");

    // The no connection state is not final: once the store is ready, the same popup replaces it
    // with the pack.
    AdvanceSeconds(3);
    EXPECT_FALSE(Driver::IsActive(Path(popup, "NoConnection")));
    EXPECT_TRUE(Driver::IsActive(Path(popup, "PackContainer")));
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/StarterPack/Reward0/ContentAmount")), "2000");
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/StarterPack/Reward1/ContentAmount")), "5");
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/StarterPack/Button")), "$1.99");
    ZoltoTest::DrawPhoneFrame("FlashOfferStarterPack");
    // Recovering must not count as an answer, so the popup goes on waiting for the player.
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(FlashOfferPopupsTest, APurchaseClosesThePopupOnceItsRewardsWereShown) {
    StartStore();
    const std::string popup = FlashOffersLoader::FLASH_OFFER_NOADSPACK_PREFAB;
    auto task = Open(popup);
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/NoAdsPack/Reward0/ContentAmount")), "500");
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/RemoveAds/BuyButton")), "$1.99");
    ZoltoTest::DrawPhoneFrame("FlashOfferNoAdsPack");
    EXPECT_TRUE(Driver::Click(Path(popup, "PackContainer/RemoveAds/BuyButton")));
    AdvanceSeconds(1);
    // Comparing the whole list also proves that one click started a single purchase.
    EXPECT_EQ(store->purchasesInitiated, (std::vector<std::string>{"removeads"}));
    // Nobody touched the close button, so the finished task shows that the purchase itself closed
    // the popup.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(Driver::Exists("UIManager/" + popup));
}

TEST_F(FlashOfferPopupsTest, TheVipPopupOffersTheMonthlyPlanAndClosesAtOnceWithTheMembershipOff) {
    UseOfferValues({{"VIPSubscriptionEnabled", "true"}});
    StartStore();
    const std::string popup = FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB;
    auto task = Open(popup);
    // Plan1 is the monthly plan and is selected from the start, which is why the first reward
    // reads 500. Choosing the weekly Plan0 lowers it to 100.
    EXPECT_TRUE(Driver::IsOn(Path(popup, "PackContainer/Plans/Plan1")));
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/Rewards/Reward0/ContentAmount")), "500");
    ZoltoTest::DrawPhoneFrame("FlashOfferVIPSubscription");
    EXPECT_TRUE(Driver::Click(Path(popup, "PackContainer/Plans/Plan0")));
    EXPECT_EQ(Driver::TextOf(Path(popup, "PackContainer/Rewards/Reward0/ContentAmount")), "100");
    store->outcomes = {Engine::Testing::FakeStore::Outcome::Defer}; // a payment still pending
    EXPECT_TRUE(Driver::Click(Path(popup, "PackContainer/SubscribeButton")));
    AdvanceSeconds(1);
    EXPECT_EQ(store->purchasesInitiated, (std::vector<std::string>{"noads_weekly"}));
    // A deferred payment is neither bought nor refused, so the popup has to stay open.
    EXPECT_FALSE(task.IsCompleted());
    // A point four units inside the corner of the backdrop still hits it but lies clear of the
    // card in the middle.
    const auto backdrop =
        Driver::Get("UIManager/" + popup + "/Backdrop").GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(Driver::ClickAt(backdrop.min() + glm::vec2(4, 4))); // the darkened backdrop, beside the card
    AdvanceSeconds(1);
    EXPECT_TRUE(task.IsCompleted());

    // Has to be set before the store starts again, because the plan must already be absent when
    // the catalogue is loaded.
    store->unlisted = {"noads_monthly"};
    StartStore(); // a new catalogue restarts the store, which now lacks the Monthly plan
    auto noMonthly = Open(popup);
    EXPECT_TRUE(Driver::IsActive(Path(popup, "PackContainer")));
    // Without the monthly plan neither the plans nor the subscribe button is offered, though the
    // weekly one is still listed. The popup itself stays open and can be closed.
    EXPECT_FALSE(Driver::IsActive(Path(popup, "PackContainer/Plans")));
    EXPECT_FALSE(Driver::IsActive(Path(popup, "PackContainer/SubscribeButton")));
    EXPECT_TRUE(Driver::Click(Path(popup, "CloseButton")));
    AdvanceSeconds(1);
    EXPECT_TRUE(noMonthly.IsCompleted());

    UseOfferValues({{"VIPSubscriptionEnabled", "false"}});
    auto* off = Common::UIManager::AddPopup<Common::BasePopup>(popup);
    // The task is already complete when the call returns, and the object is checked for removal
    // one frame later.
    EXPECT_TRUE(off->OpenAndWaitClose().IsCompleted());
    AdvanceFrames(1);
    EXPECT_FALSE(Driver::Exists("UIManager/" + popup));
}

TEST_F(FlashOfferPopupsTest, WithFlashOffersSwitchedOffAPopupClosesAtOnce) {
    StartStore();
    // Switched off after the store has started, so a ready store cannot be what keeps the popup
    // from opening.
    UseOfferValues({{"shopFlashOffersEnabled", "false"}});
    auto* popup =
        Common::UIManager::AddPopup<Common::BasePopup>(FlashOffersLoader::FLASH_OFFER_STATERPACK_PREFAB);
    EXPECT_TRUE(popup->OpenAndWaitClose().IsCompleted());
}

TEST_F(FlashOfferPopupsTest, TheButtonOpensItsPopupOnlyWithTheMembershipOn) {
    StartStore();
    for (const bool vip : {false, true}) {
        UseOfferValues({{"VIPSubscriptionEnabled", vip ? "true" : "false"}});
        auto* holder =
            Engine::UIFactory::CreateObject("OfferButtonHolder", &Common::UIManager::Root()->Owner());
        auto* button = Engine::UIFactory::CreateButton(holder, "OfferButton", "VIP", Engine::Color::White(),
                                                       Engine::Color(0, 0, 0, 1));
        auto* offer = holder->AddComponent<FlashOfferButton>();
        // The button and the popup name are set before the first frame advances, so the component
        // has both when it first updates.
        offer->button = Engine::WeakRef<Engine::Button>(button);
        offer->flashOfferPrefabName = FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB;
        AdvanceFrames(1);
        // The switch hides the whole holder and not just the button inside it.
        EXPECT_EQ(holder->ActiveSelf(), vip);
        if (vip) {
            EXPECT_TRUE(Driver::Click("OfferButtonHolder/OfferButton"));
            AdvanceSeconds(1);
            EXPECT_TRUE(
                Driver::IsActive(Path(FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB, "PackContainer")));
        }
    }
}

TEST_F(FlashOfferPopupsTest, TheMainPagesVipButtonOpensTheMembershipsFlashOffer) {
    StartStore();
    for (const bool vip : {false, true}) {
        UseOfferValues({{"VIPSubscriptionEnabled", vip ? "true" : "false"}});
        // The page of the first round stays in the scene, so each round uses its own name and the
        // button's path cannot match the earlier one.
        auto* page = Engine::UIFactory::CreateStretched(vip ? "MainOn" : "MainOff",
                                                        &Common::UIManager::Root()->Owner());
        FlashOfferButton::AddTo(*page, 0.5f);
        AdvanceFrames(1);
        const std::string button = page->HierarchyPath() + "/" + FlashOfferButton::OBJECT_NAME;
        EXPECT_EQ(Driver::IsActive(button), vip);
        // With the membership off the button is hidden, so there is no label to read and nothing
        // to tap.
        if (!vip)
            continue;
        EXPECT_EQ(Driver::TextOf(button), "VIP");
        ASSERT_TRUE(Driver::Click(button));
        AdvanceSeconds(1);
        EXPECT_TRUE(
            Driver::IsActive(Path(FlashOffersLoader::FLASH_OFFER_SUBSCRIPTION_PREFAB, "PackContainer")));
    }
}

} // namespace
} // namespace Quorvanel::Zolto
