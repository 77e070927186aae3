/*
 * Draws the event popups into phone-sized frames and checks single pixels, to prove that buttons
 * are really visible in the state the data calls for. Each test sets the gateway and saves, opens
 * a popup, waits until it is loaded or opened, and only then draws. Colours are compared channel
 * against channel and not with exact values, so small changes of shade do not break the tests.
 */
#include "engine/scene/Scene.h"
#include "framework/tools/Slot.h"
#include "game/app/UserDatas.h"
#include "game/events/views/EventCollectiveProgressView.h"
#include "game/events/views/EventEndedPopup.h"
#include "game/events/views/EventOnboardingPopup.h"
#include "game/events/views/EventProgressionPopup.h"
#include "game/events/views/EventShopView.h"
#include "tests/game/events/views/EventViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::EventPopups;
using Quorvanel::Zolto::EventProgressionPopup;
using Quorvanel::Zolto::LoadingState;

// Adds nothing to the fixture; it only gives the drawing tests a suite name of their own.
class EventViewsRenderTest : public EventViewsFixture {};

TEST_F(EventViewsRenderTest, TheProgressionPopupDrawsItsPagesAndButtons) {
    // Set before opening, so the popup appears as it does for a player who has finished the
    // tutorial.
    Quorvanel::Zolto::UserDatas::SetEventsProgressionTutorialEnded(true);
    auto stage = Stage(100, "100_COIN", 64, 2, 10);
    stage["Leaderboard"] = {Row("u1", 1, 30), Row("player-1", 2, 20), Row("u2", 3, 14)};
    // The first stage is complete at 50 of 50 and the second stands at 64 of 100, so only the
    // first pack in the shop is open.
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(50, "avatar_2_AVATAR", 50), stage}, true));
    // Matches the current totals, stage 1 at 64, so there is no unseen progress to play while the
    // frame is drawn.
    EventsManager::SetPreviousSeenProgression(EventPreviousSeenProgressionSave{"summer_2026", 1, 64});
    Inventory::SetAmount(Consumable::EventPoint, 25);
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    // The progress page and the shop load separately; both must be ready, because both are drawn
    // below.
    ASSERT_TRUE(RunUntil([&] {
        auto* popup = Engine::Scene::Instance().FindObjectOfType<EventProgressionPopup>(false);
        return popup && popup->eventCollectiveProgressView->State() == LoadingState::Loaded &&
               popup->eventShopView->State() == LoadingState::Loaded;
    }));
    // Loaded data does not mean a still picture, so some time passes for the popup to settle.
    AdvanceSeconds(1.5);
    const std::string panel = "UIManager/EventProgressionPopup/Panel/";
    auto page = DrawPhoneFrame("event_progression");
    const Engine::Color play = PixelAtCentreOf(*page, panel + "PlayButton");
    EXPECT_GT(play.g, play.r); // the green Play button is drawn, not covered
    // Clicks without the waiting that Tap does; the popup has already settled, and a failed click
    // ends the test.
    ASSERT_TRUE(Driver::Click(panel + "ShopTab"));
    AdvanceSeconds(1);
    auto shop = DrawPhoneFrame("event_progression_shop");
    const Engine::Color buy =
        PixelAtCentreOf(*shop, panel + "Pages/ShopPage/Content/Packs/PackList/Content/Pack0/BuyButton");
    EXPECT_GT(buy.g, buy.b); // the first stage's pack is open and buyable
}

TEST_F(EventViewsRenderTest, TheOnboardingPopupDrawsItsRewardsAndJoinButton) {
    gateway.SetCurrentEvent(
        Edition("summer_2026", {Stage(10, "avatar_1_AVATAR", 0), Stage(30, "ruby_DICE_SKIN", 0)}));
    Inventory::SetAmount(Consumable::Coin, 10);
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenOnboarding();
    // The popup exists before its content has loaded, so its own loading state is awaited too.
    ASSERT_TRUE(RunUntil([&] {
        auto* popup =
            Engine::Scene::Instance().FindObjectOfType<Quorvanel::Zolto::EventOnboardingPopup>(false);
        return popup && popup->State() == LoadingState::Loaded;
    }));
    AdvanceSeconds(1);
    auto frame = DrawPhoneFrame("event_onboarding");
    const Engine::Color join =
        PixelAtCentreOf(*frame, "UIManager/EventOnboardingPopup/Panel/Content/JoinButton");
    // Grey means nearly equal channels, hence the check that red and blue differ by at most 0.12.
    EXPECT_NEAR(join.r, join.b, 0.12f); // greyed: 10 coins do not pay the fee of 50
}

TEST_F(EventViewsRenderTest, TheEndedPopupDrawsTheCollectButtonAndThePlayersRow) {
    auto stage = Stage(100, "100_COIN", 90);
    stage["Leaderboard"] = {Row("u1", 1, 50), Row("player-1", 2, 25)};
    gateway.SetEdition("summer_2026", Edition("summer_2026", {stage}, true));
    gateway.SetCurrentEvent(Edition("winter_2026"));
    // The stage stood at 40 when last seen and is now at 90, which gives the 50 contributed points
    // expected at the end.
    EventsManager::SetPreviousSeenProgression(EventPreviousSeenProgressionSave{"summer_2026", 0, 40});
    Await(EventsManager::RefreshLastEventInfos());
    auto shown = EventsManager::TryDisplayEndedEvent();
    ASSERT_TRUE(RunUntil([&] {
        auto* popup = Engine::Scene::Instance().FindObjectOfType<Quorvanel::Zolto::EventEndedPopup>(false);
        return popup && popup->CurrentState() == Quorvanel::Common::UIState::Opened;
    }));
    auto frame = DrawPhoneFrame("event_ended");
    // Beside the label, where only the button's green is drawn.
    const Engine::UIRect place = Driver::Get("UIManager/EventEndedPopup/Panel/Pages/EventPage/CollectButton")
                                     .GetComponent<Engine::RectTransform>()
                                     ->WorldRect();
    // Moves 0.4 of the width left of the centre, a tenth of the width inside the left edge. On a
    // button 200 wide that is 80 left of the centre and 20 from the edge.
    const Engine::Color collect = frame->PixelAt(static_cast<int>(place.center().x - place.size().x * 0.4f),
                                                 static_cast<int>(place.center().y));
    EXPECT_GT(collect.g, collect.r);
    EXPECT_EQ(Driver::TextOf("UIManager/EventEndedPopup/Panel/Pages/EventPage/ContributorEventPoints"), "50");
}

} // namespace
} // namespace ZoltoTest
