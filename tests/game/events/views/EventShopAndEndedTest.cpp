/*
 * Checks event shop packs, the shop page, the popup for an ended edition and the loading screen
 * banner, mostly by tapping buttons and reading back states, texts and amounts. Single packs get
 * hand-built offers; most popup tests put an ended summer edition and a running winter one into
 * the gateway double, refresh, and call TryDisplayEndedEvent. The task it returns stays pending
 * while the popup waits for the player, so those tests hold on to it, tap through the popup and
 * then wait for its completion. Points, purchase counts and seen progression are shared saved
 * state, so they are set before the step that reads them.
 */
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/saves/SaveManager.h"
#include "game/events/views/EventEndedCloseConfirmationPopup.h"
#include "game/events/views/EventEndedPopup.h"
#include "game/events/views/EventInfosOnLoading.h"
#include "game/events/views/EventLeaderboardUserView.h"
#include "game/events/views/EventShopPackView.h"
#include "game/events/views/EventShopView.h"
#include "game/events/views/EventViewTemplates.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "tests/game/events/views/EventViewsFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace ZoltoTest {
namespace {

using Quorvanel::Common::SaveManager;
using Quorvanel::Zolto::EventEndedPopup;
using Quorvanel::Zolto::EventInfosOnLoading;
using Quorvanel::Zolto::EventShopPackState;
using Quorvanel::Zolto::EventShopPackView;
using Quorvanel::Zolto::PlayerEventReward;

class EventShopAndEndedTest : public EventViewsFixture {
protected:
    // Builds an offer without asking the gateway. Used against max decides sold out, so 2 of 2 is
    // exhausted, and unlocked stands for a completed stage.
    static PlayerEventReward Offer(std::string type, int used, int max, bool unlocked, int cost = 10,
                                   std::string name = "", int amount = 100) {
        PlayerEventReward offer;
        offer.EventId = "summer_2026";
        offer.Reward = Quorvanel::Common::Reward(std::move(type), std::move(name), amount);
        offer.Cost = cost;
        offer.Used = used;
        offer.Max = max;
        offer.Unlocked = unlocked;
        return offer;
    }
    // The pack hangs directly under the UI root, which is why a test can tap
    // UIManager/Pack/BuyButton. One frame runs between Create and Init. A caller that makes
    // several packs has to destroy each one, or their paths collide.
    EventShopPackView* Pack(const PlayerEventReward& offer) {
        auto* pack = EventShopPackView::Create(&Quorvanel::Common::UIManager::Root()->Owner(), "Pack");
        AdvanceFrames(1);
        pack->Init(offer, false, std::nullopt);
        return pack;
    }
    // Gives null when the scene holds no such object; tests use that both to wait for a popup and
    // to prove it is gone.
    template <class T>
    static T* Find() {
        return Engine::Scene::Instance().FindObjectOfType<T>(false);
    }

    // The seen "summer" edition ended; the server now runs "winter".
    void EndSummer(std::vector<nlohmann::json> stages, int seenStage, int seenScore) {
        gateway.SetEdition("summer_2026", Edition("summer_2026", std::move(stages), true));
        gateway.SetCurrentEvent(Edition("winter_2026"));
        // seenStage counts from 0. With stage 0 and score 70 saved, and that stage now at 100, 30
        // points of it are still unseen, plus all points of later stages.
        EventsManager::SetPreviousSeenProgression(
            EventPreviousSeenProgressionSave{"summer_2026", seenStage, seenScore});
        // Comes last because it fetches the editions that were put on the gateway above.
        Await(EventsManager::RefreshLastEventInfos());
    }
    // The popup can be found in the scene before it has finished opening, so its state is checked
    // as well as its presence.
    static bool Opened() {
        auto* popup = Find<EventEndedPopup>();
        return popup && popup->CurrentState() == Quorvanel::Common::UIState::Opened;
    }
    // Reads an animator parameter of the shop tab. It dereferences the popup unchecked, so call it
    // only while the popup exists.
    bool ShopTabBool(const char* name) {
        return Find<EventEndedPopup>()->shopTabToggle->Owner().GetComponent<Engine::Animator>()->GetBool(
            name);
    }
};

// State and affordability are separate: a completed stage stays Unlocked when points are missing,
// only CanBeBought turns false. At a cost of 10, a balance of 10 buys and 9 does not.
TEST_F(EventShopAndEndedTest, APackIsBuyableOnlyWhenUnlockedNotSoldOutAndPaidFor) {
    struct Case {
        const char* name;
        PlayerEventReward offer;
        int points;
        EventShopPackState state;
        bool canBeBought;
        const char* counter; // empty: hidden
    };
    // The dice skin and avatar rows have the same 0 of 1 count as the coin row one point short,
    // yet only the coin row expects a counter. Hiding it thus depends on the kind of reward, not
    // on a max of 1.
    const std::vector<Case> cases = {
        {"incomplete stage, points enough", Offer("COIN", 0, 2, false), 500, EventShopPackState::Locked,
         false, "0/2"},
        {"used equals max", Offer("COIN", 2, 2, true), 500, EventShopPackState::SoldOut, false, "2/2"},
        {"points exactly the cost", Offer("EXTRA_ROLL", 0, 3, true, 10, "", 2), 10,
         EventShopPackState::Unlocked, true, "0/3"},
        {"one point short", Offer("COIN", 0, 1, true), 9, EventShopPackState::Unlocked, false, "0/1"},
        {"dice skin", Offer("DICE_SKIN", 0, 1, true, 10, "ruby", 1), 10, EventShopPackState::Unlocked, true,
         ""},
        {"avatar", Offer("AVATAR", 0, 1, true, 10, "avatar_3", 1), 10, EventShopPackState::Unlocked, true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the pack is created, so Init already meets the balance of this case.
        Inventory::SetAmount(Consumable::EventPoint, c.points);
        auto* pack = Pack(c.offer);
        EXPECT_EQ(pack->State(), c.state);
        EXPECT_EQ(pack->CanBeBought(), c.canBeBought);
        const auto* counter = pack->buyableOccurrencesCounterText.Get();
        // The counter is hidden by an alpha of 0 and not by deactivating it, so the colour is what
        // has to be tested.
        if (std::string(c.counter).empty()) {
            EXPECT_EQ(counter->color.a, 0.0f);
        } else {
            EXPECT_EQ(counter->color.a, 1.0f);
            EXPECT_EQ(counter->VisibleText(), c.counter);
        }
        // The price leaves its buyable colour only for an unlocked pack the player cannot pay.
        // With 9 points against 10 both sides are false; a locked or sold-out pack keeps the
        // normal colour.
        EXPECT_EQ(pack->priceText->color == pack->buyablePriceTextColor,
                  c.points >= c.offer.Cost || c.state != EventShopPackState::Unlocked);
        Engine::SceneObject::DestroyImmediate(&pack->Owner());
    }
}

TEST_F(EventShopAndEndedTest, TheShopPageInitializesOnceAndAReloadReusesItsPacks) {
    auto* page =
        Engine::UIFactory::CreateStretched("ShopPage", &Quorvanel::Common::UIManager::Root()->Owner());
    auto* shop = Quorvanel::Zolto::EventViewTemplates::ShopPage(page);
    AdvanceFrames(1);
    shop->Initialize();
    // The second call must only log a warning; the page has to stay usable for the updates below.
    shop->Initialize();
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Trying to initialize twice"));
    // The first stage has 10 of 10 points and opens its pack; the second has 0 of 20 and keeps its
    // pack locked.
    const auto info = Info({StageInfo(10, 10), StageInfo(20, 0)});
    shop->UpdatedView(Engine::Task<EventsManager::InfoResult>::FromResult({{}, info}));
    ASSERT_EQ(shop->Packs().size(), 2u);
    auto* firstPack = shop->Packs()[0].Get();
    EXPECT_EQ(firstPack->State(), EventShopPackState::Unlocked);
    EXPECT_EQ(shop->Packs()[1]->State(), EventShopPackState::Locked);
    shop->UpdatedView(Engine::Task<EventsManager::InfoResult>::FromResult({{}, info}));
    // Comparing addresses shows that the reload updated the existing pack object and did not build
    // a new one.
    EXPECT_EQ(shop->Packs()[0].Get(), firstPack);
    EXPECT_EQ(shop->Packs().size(), 2u);
    EXPECT_EQ(shop->loading.State(), Quorvanel::Zolto::LoadingState::Loaded);
}

// Follows a purchase from the tap to the saved balance: 25 points minus the price of 10 leave 15,
// and the reward is handed out once with the edition in its source name.
TEST_F(EventShopAndEndedTest, TheBuyCountsAtOnceAndIsTakenBackWhenRefused) {
    Inventory::SetAmount(Consumable::EventPoint, 25);
    auto* pack = Pack(Offer("COIN", 0, 2, true, 10));
    Tap("UIManager/Pack/BuyButton");
    ASSERT_TRUE(RunUntil([&] { return pack->LastPurchase().IsCompleted(); }));
    EXPECT_EQ(pack->GetPlayerEventReward()->Used, 1);
    EXPECT_EQ(Inventory::GetAmount(Consumable::EventPoint), 15);
    EXPECT_EQ(rewards->given, std::vector<std::string>{"100_COIN event_shop_summer_2026"});

    // A refusal of the events core (here, its own count says sold out) takes the optimistic count back.
    SaveManager::SetObject(EventsManager::PURCHASES_SAVE_KEY,
                           std::map<std::string, int>{{"summer_2026_0_100_COIN", 2}});
    // The pack itself still shows 1 of 2 used and 15 points cover the price of 10, so the tap goes
    // through and the refusal comes from the saved count of 2.
    Tap("UIManager/Pack/BuyButton");
    ASSERT_TRUE(RunUntil([&] { return pack->LastPurchase().IsCompleted(); }));
    EXPECT_EQ(pack->GetPlayerEventReward()->Used, 1);
    EXPECT_EQ(Inventory::GetAmount(Consumable::EventPoint), 15);
}

TEST_F(EventShopAndEndedTest, TheEndedPopupShowsOnceAndCollectPlaysWhatWasNotSeen) {
    auto first = Stage(100, "100_COIN", 100);
    // Two JSON objects in braces become a JSON array, which is the shape of a leaderboard. The
    // player is in the first two stages and the third has none, so the row must come from the
    // second.
    first["Leaderboard"] = {Row("player-1", 3, 12), Row("u1", 1, 50)};
    auto second = Stage(200, "avatar_4_AVATAR", 80);
    second["Leaderboard"] = {Row("u2", 1, 60), Row("player-1", 2, 20)};
    auto third = Stage(300, "100_COIN", 0);
    EndSummer({first, second, third}, 0, 70);
    Inventory::SetAmount(Consumable::EventPoint, 0);

    // Not awaited here: the task completes only after the taps below have closed the popup.
    auto shown = EventsManager::TryDisplayEndedEvent();
    ASSERT_TRUE(RunUntil([&] { return Opened(); }));
    auto* popup = Find<EventEndedPopup>();
    // The latest stage holding the player gives the row; the community added 30 + 80 points.
    EXPECT_EQ(popup->localUserView->User()->score, 20);
    EXPECT_EQ(Driver::TextOf("UIManager/EventEndedPopup/Panel/Pages/EventPage/ContributorEventPoints"),
              "110");
    // The player cannot leave before collecting: there is no close button yet and the shop tab is
    // disabled.
    EXPECT_FALSE(Driver::IsActive("UIManager/EventEndedPopup/Panel/CloseButton"));
    EXPECT_TRUE(ShopTabBool("Disabled"));

    Tap("UIManager/EventEndedPopup/Panel/Pages/EventPage/CollectButton");
    EXPECT_FALSE(ShopTabBool("Disabled"));
    // Collect plays the unseen progress over time, so the final texts are read only once its
    // action has completed.
    ASSERT_TRUE(RunUntil([&] { return popup->LastAction().IsCompleted(); }));
    EXPECT_EQ(popup->DescriptionTerm(), "Events/EndedGoToShop");
    EXPECT_TRUE(ShopTabBool("WiggleLoop"));
    // The bar ends on the second stage, the last one that received points, and not on the third
    // with 0 of 300.
    EXPECT_EQ(
        Driver::TextOf(
            "UIManager/EventEndedPopup/Panel/Pages/EventPage/ProgressView/CollectiveProgressBar/Counter"),
        "80/200");

    Tap("UIManager/EventEndedPopup/Panel/ShopTab");
    EXPECT_TRUE(Driver::IsActive("UIManager/EventEndedPopup/Panel/CloseButton"));
    EXPECT_FALSE(ShopTabBool("WiggleLoop"));
    Tap("UIManager/EventEndedPopup/Panel/CloseButton"); // nothing buyable with 0 points: no question
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    EXPECT_TRUE(shown.Result());
    // The task completes before the popup object is gone. The displayed amount stays frozen in
    // between and must be released once the popup has left the scene.
    EXPECT_TRUE(Inventory::IsDisplayAmountFrozen(Consumable::EventPoint)); // while it closes
    ASSERT_TRUE(RunUntil([&] { return Find<EventEndedPopup>() == nullptr; }));
    EXPECT_FALSE(Inventory::IsDisplayAmountFrozen(Consumable::EventPoint));
    // The summer edition has been shown, so a second attempt finds nothing to display.
    EXPECT_FALSE(Await(EventsManager::TryDisplayEndedEvent()));
}

TEST_F(EventShopAndEndedTest, TheEndedPopupAsksBeforeResettingPointsThatCouldStillBuy) {
    EndSummer({Stage(100, "100_COIN", 100, 2, 10)}, 0, 100); // nothing unseen: straight to the shop
    Inventory::SetAmount(Consumable::EventPoint, 30);
    SaveManager::SetString(Quorvanel::Zolto::ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID,
                           "summer_2026");
    auto shown = EventsManager::TryDisplayEndedEvent();
    // An open popup is not enough: the shop must also have loaded its packs before the test goes
    // on to close it.
    ASSERT_TRUE(RunUntil([&] {
        auto* popup = Find<EventEndedPopup>();
        return popup && popup->shopView->State() == Quorvanel::Zolto::LoadingState::Loaded && Opened();
    }));
    EXPECT_FALSE(Find<EventEndedPopup>()->localUserView->Owner().ActiveSelf()); // in no leaderboard
    EXPECT_FALSE(Driver::IsActive("UIManager/EventEndedPopup/Panel/Pages/EventPage/CollectButton"));
    Tap("UIManager/EventEndedPopup/Panel/ShopTab");
    Tap("UIManager/EventEndedPopup/Panel/CloseButton");
    ASSERT_TRUE(RunUntil(
        [&] { return Driver::IsActive("UIManager/EventEndedCloseConfirmationPopup/Panel/CancelButton"); }));
    EXPECT_EQ(Driver::TextOf("UIManager/EventEndedCloseConfirmationPopup/Panel/EventPointAmount"), "30");
    Tap("UIManager/EventEndedCloseConfirmationPopup/Panel/CancelButton");
    // Gives a wrongly started close time to show itself. Cancelling must leave the points, the
    // pending task and the unfrozen display as they were.
    AdvanceSeconds(1);
    EXPECT_EQ(Inventory::GetAmount(Consumable::EventPoint), 30);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_FALSE(Inventory::IsDisplayAmountFrozen(Consumable::EventPoint));

    // The question has to come up again after a cancel; only confirming it takes the 30 points
    // down to 0 and ends the task.
    Tap("UIManager/EventEndedPopup/Panel/CloseButton");
    ASSERT_TRUE(RunUntil(
        [&] { return Driver::IsActive("UIManager/EventEndedCloseConfirmationPopup/Panel/ConfirmButton"); }));
    Tap("UIManager/EventEndedCloseConfirmationPopup/Panel/ConfirmButton");
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    EXPECT_EQ(Inventory::GetAmount(Consumable::EventPoint), 0);
}

// Same setup as the test before except for the saved owner of the points, here winter_2026. The 30
// points therefore belong to the running edition and must survive a visit to summer's shop.
TEST_F(EventShopAndEndedTest, PointsOfTheRunningEditionNeitherBuyInTheEndedShopNorGoAtClosing) {
    EndSummer({Stage(100, "100_COIN", 100, 2, 10)}, 0, 100);
    Inventory::SetAmount(Consumable::EventPoint, 30);
    SaveManager::SetString(Quorvanel::Zolto::ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID,
                           "winter_2026");
    auto shown = EventsManager::TryDisplayEndedEvent();
    ASSERT_TRUE(RunUntil([&] {
        auto* popup = Find<EventEndedPopup>();
        return popup && popup->shopView->State() == Quorvanel::Zolto::LoadingState::Loaded && Opened();
    }));
    Tap("UIManager/EventEndedPopup/Panel/ShopTab");
    auto* pack = Find<EventEndedPopup>()->shopView->Packs().at(0).Get();
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE(pack->CanBeBought());
    // Clicks the button object directly, since the pack was reached through the shop view and not
    // by a path. The purchase must finish without spending anything.
    ASSERT_TRUE(Driver::Click(pack->button->Owner()));
    AdvanceFrames(2);
    ASSERT_TRUE(RunUntil([&] { return pack->LastPurchase().IsCompleted(); }));
    EXPECT_EQ(Inventory::GetAmount(Consumable::EventPoint), 30);

    Tap("UIManager/EventEndedPopup/Panel/CloseButton"); // no question: nothing of summer's to spend
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    EXPECT_FALSE(Driver::Exists("UIManager/EventEndedCloseConfirmationPopup"));
    EXPECT_EQ(Inventory::GetAmount(Consumable::EventPoint), 30);
}

// Opens the popup directly with information on summer and a save for winter. It must complete the
// task at once, so a caller waiting for the close does not hang.
TEST_F(EventShopAndEndedTest, AMismatchedSeenProgressionClosesAtOnceUnseen) {
    auto* popup = Quorvanel::Common::UIManager::AddPopup<EventEndedPopup>(EventEndedPopup::TEMPLATE_PATH);
    auto task = popup->OpenAndWaitClose(Info({StageInfo(10, 10)}, "summer_2026"),
                                        EventPreviousSeenProgressionSave{"winter_2026", 0, 0});
    EXPECT_TRUE(task.IsCompleted());
    AdvanceFrames(1);
    EXPECT_EQ(Find<EventEndedPopup>(), nullptr);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "Missmatch between eventInformation EventId"));
}

// Each case writes its own saved edition and builds a new banner, so no case depends on the one
// before.
TEST_F(EventShopAndEndedTest, TheLoadingBannerShowsOnlyARunningSavedEdition) {
    struct Case {
        const char* name;
        std::string savedId;
        std::string startDay;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"running", "summer", "01-06", true},
        {"ended since", "spring", "01-04", false},
        {"no event saved", "", "01-06", false},
        {"an id that is no resource name", "../x", "01-06", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Build receives only the screen, so the edition reaches the banner through this save,
        // which must be written first.
        SaveManager::SetObject(EventsManager::LAST_REGISTERED_SAVE_KEY, Event(c.savedId, c.startDay, 10));
        auto* screen =
            Engine::UIFactory::CreateStretched("Loading", &Quorvanel::Common::UIManager::Root()->Owner());
        auto* banner = EventInfosOnLoading::Build(screen);
        AdvanceFrames(2);
        EXPECT_EQ(banner->Owner().ActiveSelf(), c.shown);
        // This also covers the id that is no resource name: the banner still needs a header sprite
        // and a timer text there.
        if (c.shown) {
            EXPECT_NE(banner->eventHeader->sprite, nullptr);
            EXPECT_FALSE(banner->eventTimerText->VisibleText().empty());
        }
        // Removes the banner along with its screen, leaving the root empty for the next case.
        Engine::SceneObject::DestroyImmediate(screen);
    }
}

} // namespace
} // namespace ZoltoTest
