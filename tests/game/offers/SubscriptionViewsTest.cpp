/*
 * Drives the subscription popup, the shop cartridge and the membership badge by their scene paths,
 * as a player would see and tap them. SetUp switches the membership on and starts the store, which
 * supplies the plans. OpenOffers returns the popup's task, and its completion tells a test that
 * the popup has closed. Purchases go through the fake store, so asking for one and receiving it
 * are separate steps.
 */
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/tools/Slot.h"
#include "game/offers/SubscriptionIndicator.h"
#include "game/offers/SubscriptionManagement.h"
#include "game/offers/SubscriptionOffersPopup.h"
#include "game/offers/SubscriptionShopView.h"
#include "game/store/ShopPopups.h"
#include "platform/UrlLauncher.h"
#include "tests/game/offers/OffersTestFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

// Ends with a slash because the helpers and tests append the rest of the path directly.
constexpr const char* POPUP = "UIManager/SubscriptionOffersPopup/Card/";

// Looks the plan up in the parsed catalogue, so the store must have been started. An unknown id
// gives a default-constructed plan rather than a failure.
IAPConfig Plan(const std::string& id) {
    IAPConfig plan;
    for (const auto& entry : IAPLoader::Instance().ShopConfig())
        if (entry.Id == id)
            plan = entry;
    return plan;
}

class SubscriptionViewsTest : public Testing::OffersTestFixture {
protected:
    void SetUp() override {
        OffersTestFixture::SetUp();
        // Has to follow the base SetUp, which sets the offer values without the membership switch.
        UseOfferValues({{"VIPSubscriptionEnabled", "true"}});
        StartStore();
    }
    void TearDown() override {
        // A test's opener may hold a reference to one of its local variables, so it must not
        // outlive that test.
        Platform::UrlLauncher::SetOpener({});
        OffersTestFixture::TearDown();
    }
    // The offers popup as the collection's VIP row opens it.
    Engine::Task<void> OpenOffers(const std::string& planId) {
        // The task is not awaited, since it stays open as long as the popup does. The second that
        // follows lets the popup appear before a test reads it.
        auto task = Common::Slot<ShopPopups>::Get().OpenSubscriptionOffers(Plan(planId));
        AdvanceSeconds(1);
        return task;
    }
    static std::string Shown(const std::string& path) { return Driver::TextOf(std::string(POPUP) + path); }
    static bool Visible(const std::string& path) { return Driver::IsActive(std::string(POPUP) + path); }
};

// Opens on the monthly plan, then moves to the annual one. The selection must switch the marks,
// refill the rewards and decide which product is bought.
TEST_F(SubscriptionViewsTest, ThePopupSelectsTheGivenPlanAndBuysTheOneThePlayerPicks) {
    auto task = OpenOffers("noads_monthly");
    EXPECT_TRUE(Driver::IsOn(std::string(POPUP) + "Plans/Plan1"));
    EXPECT_TRUE(Visible("Plans/Plan1/On"));
    EXPECT_FALSE(Visible("Plans/Plan0/On"));
    EXPECT_EQ(Shown("Plans/Plan0/Off/Duration"), "Weekly");
    EXPECT_EQ(Shown("Plans/Plan2/Off/Price"), "$1.99");
    EXPECT_EQ(Shown("Plans/Plan2/Discount/Text"), "-60%");
    // The weekly plan has no discount in the catalogue, so its label is hidden.
    EXPECT_FALSE(Visible("Plans/Plan0/Discount"));
    // The amounts come from the reward texts of the plan: 500_COIN fills the first slot with 500
    // and 5_EXTRA_ROLL the second with 5.
    EXPECT_EQ(Shown("Rewards/Reward0/ContentAmount"), "500");
    EXPECT_EQ(Shown("Rewards/Reward1/ContentAmount"), "5");
    EXPECT_TRUE(Visible("Rewards/Avatar"));
    EXPECT_TRUE(Visible("Rewards/DiceSkin"));
    EXPECT_TRUE(Visible("Rewards/NoAds"));
    ZoltoTest::DrawPhoneFrame("SubscriptionOffersPopup");

    EXPECT_TRUE(Driver::Click(std::string(POPUP) + "Plans/Plan2"));
    EXPECT_TRUE(Visible("Plans/Plan2/On"));
    EXPECT_FALSE(Visible("Plans/Plan1/On"));
    EXPECT_EQ(Shown("Rewards/Reward0/ContentAmount"), "900");
    // The annual plan grants no avatar, so the one shown for the monthly plan has to disappear.
    EXPECT_FALSE(Visible("Rewards/Avatar"));
    EXPECT_TRUE(Driver::Click(std::string(POPUP) + "SubscribeButton"));
    EXPECT_EQ(store->purchasesInitiated, (std::vector<std::string>{"noads_annual"}));
    // The store has been asked but has delivered nothing, so the popup remains open.
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(SubscriptionViewsTest, AnySubscriptionPurchaseClosesThePopupAndOtherPurchasesDoNot) {
    auto task = OpenOffers("noads_monthly");
    // A delivered starter pack is no subscription and leaves the popup open.
    store->Deliver(store->MakePurchase("starterpack_1"));
    AdvanceSeconds(1);
    EXPECT_FALSE(task.IsCompleted());
    // The weekly plan arrives while the monthly one is selected: the product type closes the
    // popup, not a match with the selection.
    store->Deliver(store->MakePurchase("noads_weekly", Platform::StoreProductType::Subscription));
    AdvanceSeconds(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(Driver::Exists("UIManager/SubscriptionOffersPopup"));

    auto closed = OpenOffers("noads_weekly");
    EXPECT_TRUE(Driver::Click(std::string(POPUP) + "CloseButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(closed.IsCompleted());
}

TEST_F(SubscriptionViewsTest, TheRewardsFillTheSlotsInOrderUntilTheyAreFull) {
    auto task = OpenOffers("noads_monthly");
    auto* rewards = Driver::Get(std::string(POPUP) + "Rewards").GetComponent<SubscriptionRewardsView>();
    // Only two slots show amounts. 10 and 20 take them, and filling ends there, so neither the 30
    // nor the avatar listed after it appears, although the avatar has a place of its own.
    IAPConfig crowded{"noads_x",
                      Platform::StoreProductType::Subscription,
                      {"10_COIN", "20_EXTRA_ROLL", "30_COIN", "avatar_owl_AVATAR"},
                      ""};
    rewards->UpdateView(crowded);
    EXPECT_EQ(Shown("Rewards/Reward0/ContentAmount"), "10");
    EXPECT_EQ(Shown("Rewards/Reward1/ContentAmount"), "20");
    EXPECT_FALSE(Visible("Rewards/Avatar"));
    EXPECT_FALSE(Visible("Rewards/NoAds"));
    // Here one amount leaves a slot free, so filling goes on to the avatar.
    rewards->UpdateView(
        {"noads_y", Platform::StoreProductType::Subscription, {"7_COIN", "avatar_owl_AVATAR"}, ""});
    EXPECT_EQ(Shown("Rewards/Reward0/ContentAmount"), "7");
    EXPECT_EQ(Shown("Rewards/Reward1/ContentAmount"), "20"); // a slot that receives nothing keeps its content
    EXPECT_TRUE(Visible("Rewards/Avatar"));
}

TEST_F(SubscriptionViewsTest, ThePlanDurationIsTranslatedWhenTheKeyIsKnown) {
    const IAPConfig annual = Plan("noads_annual");
    EXPECT_EQ(SubscriptionOfferToggle::DurationText(annual), "Annual");
    // The lookup key is the duration word after "Subscriptions/". Before this table is loaded, the
    // plain word is the fallback.
    Common::LocalizationConfigManager::Instance().ParseConfigThenRegisterKey(
        {"terms", "https://x.example/l.csv", "Key,English\nSubscriptions/Annual,1 year\n"});
    EXPECT_EQ(SubscriptionOfferToggle::DurationText(annual), "1 year");
    // A product that is not a subscription plan has no duration word.
    EXPECT_EQ(SubscriptionOfferToggle::DurationText(Plan("starterpack_1")), "None");
}

TEST_F(SubscriptionViewsTest, TheShopCartridgeOpensTheOffersAndTheStoresManagePage) {
    // Placed under the interface root because the driver's paths begin there. The frame that
    // follows lets its components start before they are read.
    auto* cartridge = Engine::Resources::Instantiate(SubscriptionShopView::TEMPLATE_PATH,
                                                     &Common::UIManager::Root()->Owner());
    ASSERT_NE(cartridge, nullptr);
    AdvanceFrames(1);
    const std::string root = "UIManager/ShopCartridgeNoAdsSubscription/";
    EXPECT_TRUE(cartridge->GetComponent<SubscriptionShopView>()->IsInitialized()); // the Monthly plan
    EXPECT_EQ(Driver::TextOf(root + "Rewards/Reward0/ContentAmount"), "500");
    EXPECT_TRUE(Driver::IsActive(root + "ManageSubscription"));
    EXPECT_FALSE(Driver::IsActive(root + "ManageSubscriptionApple"));
    EXPECT_TRUE(Driver::IsActive(root + SubscriptionIndicator::OBJECT_NAME + "/Image")) << "the VIP badge";
    EXPECT_EQ(Driver::TextOf(root + SubscriptionIndicator::OBJECT_NAME), "VIP");

    EXPECT_TRUE(Driver::Click(root + "SeeOffersButton"));
    AdvanceSeconds(1);
    // The cartridge stands for the monthly plan, so its button opens the popup with Plan1
    // selected.
    EXPECT_TRUE(Driver::IsOn(std::string(POPUP) + "Plans/Plan1"));
    EXPECT_TRUE(Driver::Click(std::string(POPUP) + "CloseButton"));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/SubscriptionOffersPopup"));

    std::vector<std::string> opened;
    // Records each address instead of opening it, and returns true to report success. The list
    // stays empty until a store page address is set, after which the same button passes on exactly
    // that address.
    Platform::UrlLauncher::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Driver::Click(root + "ManageSubscription/Button"));
    EXPECT_TRUE(opened.empty()); // a desktop has no store page
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "this device has none: nothing opened"));
    SubscriptionManagement::SetStorePageAddress("https://store.example.com/account/subscriptions");
    EXPECT_TRUE(Driver::Click(root + "ManageSubscription/Button"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/account/subscriptions"}));
}

TEST_F(SubscriptionViewsTest, TheBadgeShowsOnlyWithTheMembershipOn) {
    for (const bool on : {true, false}) {
        UseOfferValues({{"VIPSubscriptionEnabled", on ? "true" : "false"}});
        auto* badge = Engine::UIFactory::CreateObject("Badge", &Common::UIManager::Root()->Owner());
        badge->AddComponent<SubscriptionIndicator>();
        AdvanceFrames(1);
        EXPECT_EQ(badge->ActiveSelf(), on);
        // The frame after Destroy lets the removal take effect before the next round creates
        // another object with the same name.
        Engine::SceneObject::Destroy(badge);
        AdvanceFrames(1);
    }
}

} // namespace
} // namespace Quorvanel::Zolto
