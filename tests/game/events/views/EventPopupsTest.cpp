/*
 * Plays the event's onboarding and progression popups by taps and drags against a gateway with
 * prepared answers, and checks what the player sees, the coins, the saved progress and the result
 * each popup gives. A test prepares the gateway first, because opening a popup loads the edition.
 * It then keeps the popup's task, runs frames with RunUntil and reads the result once the task has
 * completed. The tutorial flag is saved user data shared between tests: it decides whether the
 * tutorial comes before the progress animation, so a test that sets it directly also puts it back.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Slot.h"
#include "game/app/UserDatas.h"
#include "game/events/EventButtonTemplate.h"
#include "game/events/EventsManager.h"
#include "game/events/views/EventCollectiveProgressView.h"
#include "game/events/views/EventContributorsListAdapter.h"
#include "game/events/views/EventLeaderboardUserView.h"
#include "game/events/views/EventOnboardingPopup.h"
#include "game/events/views/EventPageSnapper.h"
#include "game/events/views/EventProgressView.h"
#include "game/events/views/EventProgressionPopup.h"
#include "game/events/views/EventsManifest.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/PlayOnlineButtonHandler.h"
#include "game/store/ShopPopups.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/game/events/views/EventViewsFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <variant>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::EventCollectiveProgressView;
using Quorvanel::Zolto::EventOnboardingPopup;
using Quorvanel::Zolto::EventOnboardingPopupResult;
using Quorvanel::Zolto::EventPopups;
using Quorvanel::Zolto::EventProgressionPopup;
using Quorvanel::Zolto::EventProgressionPopupResult;
using Quorvanel::Zolto::LoadingState;
using Quorvanel::Zolto::UserDatas;

// Counts the player's trips to the shop; they come back at once.
class RecordingShopPopups final : public Quorvanel::Zolto::ShopPopups {
public:
    std::vector<Quorvanel::Zolto::ShopCategory> opened;
    // The trip is noted before the task ends, and the task awaits nothing, so the caller goes on
    // at once with the entry in place.
    Engine::Task<void> OpenShopAt(Quorvanel::Zolto::ShopCategory category) override {
        opened.push_back(category);
        co_return;
    }
};

class EventPopupsTest : public EventViewsFixture {
protected:
    template <class T>
    static T* Find() {
        return Engine::Scene::Instance().FindObjectOfType<T>(false);
    }
    // Null until the popup is in the scene. Conditions given to RunUntil may be tried before that,
    // so they need a null check such as the one in PageLoaded.
    EventCollectiveProgressView* Page() {
        auto* popup = Find<EventProgressionPopup>();
        return popup ? popup->eventCollectiveProgressView.Get() : nullptr;
    }
    bool PageLoaded() {
        auto* page = Page();
        return page && page->State() == LoadingState::Loaded;
    }
    std::string Counter() {
        return Driver::TextOf(
            "UIManager/EventProgressionPopup/Panel/Pages/EventPage/Content/ProgressView/"
            "CollectiveProgressBar/Counter");
    }
    // Counts requests by path over all batches the gateway holds, so 0 means that the server was
    // never asked to join.
    int JoinRequests() const {
        int count = 0;
        for (const auto& batch : gateway.Batches())
            for (const auto& request : batch)
                count += request.path == "/zolto/v2/events/participants" ? 1 : 0;
        return count;
    }
    // Lets the page load and its catch-up animation play to the end.
    void SettlePage() {
        // The order matters after a second load: the state goes back to Loading when points are
        // added, while the sequence of the first load is already complete. Waiting for Loaded
        // first keeps the second wait from accepting that old sequence. A failed ASSERT leaves
        // this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return PageLoaded(); }));
        ASSERT_TRUE(RunUntil([&] { return Page()->LoadedSequence().IsCompleted(); }));
    }
};

// The event button as the game installs it on the main page: the popup's Play opens a match as the page's
// Play button does, without recording a tap of that button.
TEST_F(EventPopupsTest, ThePopupsPlayOnTheMainPageOpensAMatchWithoutAPlayButtonTap) {
    auto analytics = std::make_shared<Platform::RecordingAnalyticsService>();
    Platform::AnalyticsService::SetCurrent(analytics);
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 40)}, true));
    // With the event joined, the event button leads to the progression popup; for a player who has
    // not joined it leads to the onboarding popup, as in the next test.
    Quorvanel::Zolto::EventsManager::ForceAddJoinedEvent("summer_2026");
    UserDatas::SetEventsProgressionTutorialEnded(true);
    // the saved tutorial step outlives this test otherwise
    struct TutorialBack {
        // A destructor does this so that the flag goes back even when a failed ASSERT leaves the
        // test early.
        ~TutorialBack() { UserDatas::SetEventsProgressionTutorialEnded(false); }
    } tutorialBack;
    Quorvanel::Zolto::EventsManifest::Build().registerTemplates();
    auto* page = Engine::UIFactory::CreateStretched("Main", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::Button* play = Engine::UIFactory::CreateButton(page, "PlayButton", "PLAY", Engine::Color::Blue(),
                                                           Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&play->Owner(), {0, -600}, {300, 120});
    play->Owner().AddComponent<Quorvanel::Zolto::PlayOnlineButtonHandler>();
    for (const auto& widget : Quorvanel::Zolto::HomePageContents::MainPageWidgets())
        widget(page, play);
    AdvanceFrames(2);
    Tap("Main/EventButton");
    SettlePage();
    Tap("UIManager/EventProgressionPopup/Panel/PlayButton");
    // the test has no game screen template: the play button's own way to the match tried to open one
    ASSERT_TRUE(
        RunUntil([&] { return Logged(Engine::LogLevel::Exception, "The game screen could not be opened"); }));
    // Looks for the value under every parameter name. The type is tested first because std::get
    // throws when the variant holds something else.
    for (const auto& event : analytics->events)
        for (const auto& [name, value] : event.parameters)
            EXPECT_FALSE(std::holds_alternative<std::string>(value) &&
                         std::get<std::string>(value) == "playButton")
                << event.name;
    Platform::AnalyticsService::SetCurrent(nullptr);
}

// Follows one player all the way: a fee of 50 paid from 50 coins, 40 of 100 points animated from
// nothing, then 25 points more, which take the counter to 65/100 with a burst of 25.
TEST_F(EventPopupsTest, JoiningFromTheButtonThenAddingPointsAnimatesTheProgressToTheNewTotal) {
    // The last argument is left out here, as this player has not joined; after the join the
    // edition is given again with true.
    gateway.SetCurrentEvent(
        Edition("summer_2026", {Stage(100, "100_COIN", 40), Stage(200, "avatar_7_AVATAR", 0)}));
    gateway.SetJoinResponse({{"success", true}, {"entryFeeInCoins", 50}, {"message", ""}});
    Inventory::SetAmount(Consumable::Coin, 50); // exactly the fee
    auto* page = Engine::UIFactory::CreateStretched("Main", &Quorvanel::Common::UIManager::Root()->Owner());
    int played = 0;
    Quorvanel::Zolto::EventButtonTemplate::Build(page, [&] { ++played; });
    AdvanceFrames(2);
    Tap("Main/EventButton");
    ASSERT_TRUE(RunUntil([&] {
        auto* onboarding = Find<EventOnboardingPopup>();
        return onboarding && onboarding->State() == LoadingState::Loaded;
    }));
    // Exactly the fee is enough; the shop test below shows 49 coins falling one short.
    EXPECT_TRUE(Find<EventOnboardingPopup>()->JoinButtonShowsAvailable());
    Tap("UIManager/EventOnboardingPopup/Panel/Content/JoinButton");
    ASSERT_TRUE(RunUntil([&] { return PageLoaded(); }));
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 0);

    // The first visit: the tutorial's two steps, then the animation from nothing.
    ASSERT_TRUE(RunUntil([&] {
        return Driver::IsActive(
            "UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/NextButton");
    }));
    EXPECT_TRUE(Driver::IsActive(
        "UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/CollectiveProgressTutorial"));
    Tap("UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/NextButton");
    EXPECT_TRUE(Driver::IsActive(
        "UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/EventPointsTutorial"));
    // The flag is saved by the second step's tap, not the first, so a player who leaves in between
    // has not finished the tutorial.
    EXPECT_FALSE(UserDatas::EventsProgressionTutorialEnded());
    Tap("UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/NextButton");
    EXPECT_TRUE(UserDatas::EventsProgressionTutorialEnded());
    ASSERT_TRUE(RunUntil([&] { return Page()->LoadedSequence().IsCompleted(); }));
    EXPECT_EQ(Counter(), "40/100");

    // A match's points reach the server, which counts them in the stage.
    gateway.SetCurrentEvent(
        Edition("summer_2026", {Stage(100, "100_COIN", 65), Stage(200, "avatar_7_AVATAR", 0)}, true));
    // The edition with 65 points is put in place before this call, because adding points makes the
    // page load again and that load has to find the new total: 40 + 25 = 65.
    EventsManager::AddPoints(25);
    // Read before any frame: the local server's answer may already be in by the next frame's poll.
    EXPECT_EQ(Page()->State(), LoadingState::Loading);
    SettlePage();
    EXPECT_EQ(Counter(), "65/100");
    EXPECT_EQ(Page()->eventProgressView->EventPointToEmit(), 25); // only the gain is played
    Tap("UIManager/EventProgressionPopup/Panel/PlayButton");
    // Play in the popup reaches the callback that was handed to the event button when it was
    // built.
    ASSERT_TRUE(RunUntil([&] { return played == 1; }));
}

TEST_F(EventPopupsTest, PlayAndCloseInQuickSuccessionTheFirstDecides) {
    UserDatas::SetEventsProgressionTutorialEnded(true);
    // the saved tutorial step outlives this test otherwise
    struct TutorialBack {
        ~TutorialBack() { UserDatas::SetEventsProgressionTutorialEnded(false); }
    } tutorialBack;
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 40)}, true));
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    SettlePage();
    ASSERT_TRUE(Driver::Click("UIManager/EventProgressionPopup/Panel/PlayButton"));
    // The answer of this click is not checked, since it may come too late to be accepted. What
    // counts is that the result stays with Play.
    Driver::Click("UIManager/EventProgressionPopup/Panel/CloseButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), EventProgressionPopupResult::Play);
}

TEST_F(EventPopupsTest, ClosingDuringTheTutorialCancelsItAndShowsItAgainNextTime) {
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 40)}, true));
    auto first = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    ASSERT_TRUE(RunUntil([&] {
        return Driver::IsActive(
            "UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/NextButton");
    }));
    Tap("UIManager/EventProgressionPopup/Panel/CloseButton");
    // Both are awaited, since the task may complete while the popup is still in the scene, and the
    // second opening must not be judged by the first popup's buttons.
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && !Find<EventProgressionPopup>(); }));
    EXPECT_EQ(first.Result(), EventProgressionPopupResult::Close);
    EXPECT_FALSE(UserDatas::EventsProgressionTutorialEnded());
    EXPECT_FALSE(BlockerShown());

    auto second = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    EXPECT_TRUE(RunUntil([&] {
        return Driver::IsActive(
            "UIManager/EventProgressionPopup/Panel/Pages/EventPage/EventsTutorial/NextButton");
    }));
}

TEST_F(EventPopupsTest, AFailedRequestShowsTheFailureOnBothPagesAndHidesTheNews) {
    UserDatas::SetEventsProgressionTutorialEnded(true);
    // the saved tutorial step outlives this test otherwise
    struct TutorialBack {
        ~TutorialBack() { UserDatas::SetEventsProgressionTutorialEnded(false); }
    } tutorialBack;
    // The popup asks for the edition as it opens, so the failure is arranged first. One failed
    // request is reported on both pages, each through its own message.
    gateway.SetStatusFor("GET", "/zolto/v2/events", 500);
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    ASSERT_TRUE(RunUntil([&] { return Page() && Page()->State() == LoadingState::LoadingFailed; }));
    EXPECT_EQ(Driver::TextOf("UIManager/EventProgressionPopup/Panel/Pages/EventPage/LoadingMessage"),
              "Unable to display the event !\nTry again later.");
    EXPECT_EQ(Driver::TextOf("UIManager/EventProgressionPopup/Panel/Pages/ShopPage/LoadingMessage"),
              "Unable to display the event !\nTry again later.");
    EXPECT_FALSE(Driver::IsActive("UIManager/EventProgressionPopup/Panel/LastNews"));
}

TEST_F(EventPopupsTest, ASidewaysSwipeTurnsThePageAsItsTabWould) {
    UserDatas::SetEventsProgressionTutorialEnded(true);
    // the saved tutorial step outlives this test otherwise
    struct TutorialBack {
        ~TutorialBack() { UserDatas::SetEventsProgressionTutorialEnded(false); }
    } tutorialBack;
    // A failed load is a quiet start: there is no catch-up animation to wait for, and the pages
    // still turn.
    gateway.SetStatusFor("GET", "/zolto/v2/events", 500);
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    ASSERT_TRUE(RunUntil([&] { return Page() && Page()->State() == LoadingState::LoadingFailed; }));
    auto& pages = *Find<EventProgressionPopup>()->leaderboardShopScrollSnap;
    const std::string area = "UIManager/EventProgressionPopup/Panel/Pages";
    struct Case {
        const char* name;
        glm::vec2 swipe;
        int page;
    };
    // The cases run in order on one popup, each from the page the last one left; from page 0 they
    // give 1, 1, 0, 0, 0. A swipe needs enough width, and more width than height: 250 across by 40
    // along turns back, 150 by 200 does not.
    for (const auto& [name, swipe, page] :
         {Case{"left: the shop", {-250, 0}, 1}, Case{"left again: no page", {-250, 0}, 1},
          Case{"right: back", {250, 40}, 0}, Case{"too short", {-30, 0}, 0},
          Case{"more along than across", {-150, -200}, 0}}) {
        ASSERT_TRUE(Driver::Drag(area, swipe)) << name;
        AdvanceFrames(2);
        EXPECT_EQ(pages.CurrentPage(), page) << name;
    }
    Driver::Get("UIManager/EventProgressionPopup/Panel/ShopTab")
        .GetComponent<Engine::Button>()
        ->SetInteractable(false);
    // The same swipe turned the page in the first case, so it is the locked tab that holds it.
    ASSERT_TRUE(Driver::Drag(area, {-250, 0}));
    AdvanceFrames(2);
    EXPECT_EQ(pages.CurrentPage(), 0) << "a page whose tab is locked";
}

TEST_F(EventPopupsTest, TheContributorsShowTheStageOnDisplayWithTheLocalRowMarked) {
    UserDatas::SetEventsProgressionTutorialEnded(true);
    // the saved tutorial step outlives this test otherwise
    struct TutorialBack {
        ~TutorialBack() { UserDatas::SetEventsProgressionTutorialEnded(false); }
    } tutorialBack;
    auto stage = Stage(100, "100_COIN", 40);
    stage["Leaderboard"] = {Row("u1", 1, 30), Row("player-1", 2, 10)};
    gateway.SetCurrentEvent(Edition("summer_2026", {stage}, true));
    // Seen and current progress are the same, stage 0 with 40 points, so there is no catch-up to
    // play and no blocker is expected.
    EventsManager::SetPreviousSeenProgression(EventPreviousSeenProgressionSave{"summer_2026", 0, 40});
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    SettlePage();
    auto* list = Page()->eventContributorsListAdapter.Get();
    ASSERT_EQ(list->Data.size(), 2u);
    AdvanceFrames(2);
    // Index 1 is rank 2, the row of player-1. The local player's row takes marks of its own, so
    // the plain background for rank 2 is off although the rank is 2.
    auto* local = list->ViewAt(1);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->localUserBackgroundImage->ActiveSelf());
    EXPECT_TRUE(local->top2LocalUserPelletImage->ActiveSelf());
    EXPECT_FALSE(local->top2BackgroundImage->ActiveSelf());
    EXPECT_TRUE(list->ViewAt(0)->top1BackgroundImage->ActiveSelf());
    EXPECT_FALSE(BlockerShown()); // nothing new since the last visit
}

TEST_F(EventPopupsTest, TheListFollowsTheRevealedStageAndHiddenRowsTakeNoRoom) {
    UserDatas::SetEventsProgressionTutorialEnded(true);
    // the saved tutorial step outlives this test otherwise
    struct TutorialBack {
        ~TutorialBack() { UserDatas::SetEventsProgressionTutorialEnded(false); }
    } tutorialBack;
    auto first = Stage(10, "100_COIN", 10);
    first["Leaderboard"] = {Row("u1", 1, 10)};
    auto second = Stage(50, "100_COIN", 5);
    second["Leaderboard"] = {Row("u2", 1, 4), Row("u3", 2, 1), Row("player-1", 3, 0)};
    gateway.SetCurrentEvent(Edition("summer_2026", {first, second}, true));
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenProgression();
    // Waits for the load alone, not for the animation: the list still has to show the first stage
    // at this point.
    ASSERT_TRUE(RunUntil([&] { return PageLoaded(); }));
    auto* list = Page()->eventContributorsListAdapter.Get();
    EXPECT_EQ(list->Data.size(), 1u); // the first stage, as last seen (never)
    SettlePage();
    ASSERT_EQ(list->Data.size(), 3u); // switched when the second stage was revealed
    EXPECT_EQ(list->CurrentEventStageInformation()->Config.PointsToReach, 50);
    list->Data[1]->SetIsHidden(true);
    list->List()->ResetItems(3);
    EXPECT_EQ(list->List()->ItemSize(0), list->List()->defaultItemSize);
    // A hidden row gets a negative size that cancels the gap beside it: with a spacing of 10 its
    // size is -10, and the two add up to 0.
    EXPECT_EQ(list->List()->ItemSize(1), -list->List()->spacing);
    // After the catch-up the seen stage has moved on to index 1, so the next visit starts from
    // there.
    EXPECT_EQ(EventsManager::PreviousSeenProgression()->PreviousSeenStageIndex, 1);
}

// The two avatars and the dice skin are collection rewards, the coins are not. The first two fill
// the places, and the third, at the stage of 40 points, leads to the warning.
TEST_F(EventPopupsTest, OnboardingShowsAtMostTwoCollectionRewardsAndWarnsAtTheThird) {
    gateway.SetCurrentEvent(
        Edition("summer_2026", {Stage(10, "avatar_1_AVATAR", 0), Stage(20, "100_COIN", 0),
                                Stage(30, "ruby_DICE_SKIN", 0), Stage(40, "avatar_2_AVATAR", 0)}));
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenOnboarding();
    ASSERT_TRUE(RunUntil([&] {
        auto* onboarding = Find<EventOnboardingPopup>();
        return onboarding && onboarding->State() == LoadingState::Loaded;
    }));
    EXPECT_EQ(Find<EventOnboardingPopup>()->CollectionRewardsDisplayed(), 2);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "We're trying to show to many rewards in this popup"));
    EXPECT_EQ(Driver::TextOf("UIManager/EventOnboardingPopup/Panel/Content/JoinButton"), "50 ");
    Tap("UIManager/EventOnboardingPopup/Panel/CloseButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), EventOnboardingPopupResult::Close);
}

TEST_F(EventPopupsTest, OnboardingSendsAPlayerShortOfCoinsToTheShopAndRecoloursWhenCoinsCome) {
    auto shop = std::make_shared<RecordingShopPopups>();
    Quorvanel::Common::Slot<Quorvanel::Zolto::ShopPopups>::Fill(shop);
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(10, "100_COIN", 0)}));
    Inventory::SetAmount(Consumable::Coin, 49);
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenOnboarding();
    ASSERT_TRUE(RunUntil([&] {
        auto* onboarding = Find<EventOnboardingPopup>();
        return onboarding && onboarding->State() == LoadingState::Loaded;
    }));
    auto* onboarding = Find<EventOnboardingPopup>();
    EXPECT_FALSE(onboarding->JoinButtonShowsAvailable());
    Tap("UIManager/EventOnboardingPopup/Panel/Content/JoinButton");
    EXPECT_EQ(shop->opened, std::vector{Quorvanel::Zolto::ShopCategory::Coins});
    // A trip to the shop leaves the onboarding popup open with its task pending, so the player can
    // come back and join.
    EXPECT_FALSE(result.IsCompleted());
    EXPECT_EQ(JoinRequests(), 0); // no join was asked
    // 49 + 1 reaches the fee of 50. The test runs no frame before the next check, so the button
    // has to follow the change of the amount directly.
    Inventory::Add(Consumable::Coin, 1, Quorvanel::Common::SourceType::Other, "test");
    EXPECT_TRUE(onboarding->JoinButtonShowsAvailable());
}

TEST_F(EventPopupsTest, ARefusedJoinAnswersFailToJoinAndShowsTheMessage) {
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(10, "100_COIN", 0)}));
    gateway.SetJoinResponse({{"success", false}, {"entryFeeInCoins", 50}});
    // 80 coins cover the fee of 50, so the refusal comes from the server's answer and not from the
    // balance, and the coins must stay untouched.
    Inventory::SetAmount(Consumable::Coin, 80);
    auto result = Quorvanel::Common::Slot<EventPopups>::Get().OpenOnboarding();
    ASSERT_TRUE(RunUntil([&] {
        auto* onboarding = Find<EventOnboardingPopup>();
        return onboarding && onboarding->State() == LoadingState::Loaded;
    }));
    Tap("UIManager/EventOnboardingPopup/Panel/Content/JoinButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), EventOnboardingPopupResult::FailToJoin);
    EXPECT_EQ(Inventory::GetAmount(Consumable::Coin), 80);
    EXPECT_TRUE(RunUntil(
        [&] {
            // The feedback sits directly under UIManager and not in the popup, which has given its
            // answer by then.
            return Driver::TextOf("UIManager/FailToJoinEventFeedback/Message").find("trying to join") !=
                   std::string::npos;
        },
        2));
}

} // namespace
} // namespace ZoltoTest
