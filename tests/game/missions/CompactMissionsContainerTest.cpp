/*
 * Checks which rows the compact missions list shows, and in what order, as settings, sign-in,
 * player level and mission status change. Setup publishes the remote settings, registers the UI
 * templates, builds the UI root and signs in an anonymous player. Each test then parses its
 * missions before it creates the container, which has its rows one frame later. Later changes
 * arrive through a missions update, the auth service or the missions themselves, and the results
 * are read back from the container's child objects.
 */
#include "game/missions/CompactMissionsContainer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UIFactory.h"
#include "framework/missions/MissionRewardedAds.h"
#include "framework/missions/MissionView.h"
#include "framework/missions/MissionsManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/cloud/SignInMissionView.h"
#include "game/missions/MissionsContainerToggler.h"
#include "tests/framework/missions/MissionsFixture.h"
#include "tests/support/auth/FakeAuthService.h"
#include "tests/support/missions/UpcomingMission.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Common::DurationType;

// A container on the UI root over the framework's missions, with an anonymous player.
class CompactMissionsContainerTest : public Common::Testing::MissionsFixture {
protected:
    // Only the number of daily missions shown at once varies. The fixed values matter to the tests
    // too: missions unlock at level 2, and one weekly and two event missions may show at once.
    static std::string Settings(int dailyMissions) {
        return R"({"unlockedAtPlayerLevel":2,"hourToStartMissions":4,"dayToStartWeeklyMissionsSundayIsZero":3,
            "nDailyMissionsByDay":5,"nWeeklyMissionsByWeek":3,"nDailyMissionsSimultaneously":)" +
               std::to_string(dailyMissions) +
               R"(,"nWeeklyMissionsSimultaneously":1,"nEventMissionsSimultaneously":2})";
    }

    void SetUp() override {
        MissionsFixture::SetUp();
        SetDefaults(true);
        Common::UITemplates::RegisterDefaults();
        CompactMissionsContainer::RegisterTemplates();
        SignInMissionView::RegisterTemplate();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Common::UIManager::Initialize();
        auth->SignInAs("anonymous", true);
        Platform::AuthService::SetCurrent(auth);
    }
    void TearDown() override {
        // The current service is shared state outside the fixture, so it is cleared to keep this
        // test's fake from reaching the next one.
        Platform::AuthService::SetCurrent(nullptr);
        MissionsFixture::TearDown();
    }

    // Waits until the defaults are applied, but does not refresh a list that already exists; a
    // test must call UpdateMissions for that. With linking off, the sign-in row is absent even for
    // an anonymous player.
    void SetDefaults(bool linking, int dailyMissions = 2) {
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"missionsSettings", Settings(dailyMissions)},
             {"missionsEnabled", "true"},
             {"thirdPartyLoginEnabled", linking ? "true" : "false"}}));
    }

    CompactMissionsContainer* MakeContainer(bool eventsOnly = false) {
        auto* object = Engine::UIFactory::CreateObject("Missions", &Common::UIManager::Root()->Owner());
        auto* container = object->AddComponent<CompactMissionsContainer>();
        // Set before the first frame runs, so that whatever the container does in that frame
        // already sees the flag.
        container->showOnlyMissionWithEventDurationType = eventsOnly;
        AdvanceFrames(1);
        return container;
    }

    // The rows in their order: "SignIn" or the mission's id.
    static std::vector<std::string> Rows(const CompactMissionsContainer& container) {
        std::vector<std::string> rows;
        for (auto* child : container.Owner().Children()) {
            // A destroyed child can stay in the list until the frame ends. Without this check,
            // reading the rows right after a rebuild would report old and new ones together.
            if (child->IsDestroying())
                continue;
            if (child->GetComponent<SignInMissionView>() != nullptr)
                rows.push_back("SignIn");
            else if (auto* view = child->GetComponent<Common::MissionView>())
                rows.push_back(std::to_string(view->Controller()->Config().id));
        }
        return rows;
    }

    std::shared_ptr<ZoltoTest::FakeAuthService> auth = std::make_shared<ZoltoTest::FakeAuthService>();
};

TEST_F(CompactMissionsContainerTest, SignInFirstThenTheMissionsAndANewMissionIsAppended) {
    // Three daily missions are offered but two may show, so the list holds the sign-in row, two
    // daily rows and one weekly row: four in all.
    Parse({Row(1), Row(2), Row(3), Row(101, DurationType::Week)});
    auto* container = MakeContainer();
    const auto first = Rows(*container);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], "SignIn");

    // A renewal with one more visible mission keeps the rows and appends it.
    auto* kept = container->Owner().Children()[1];
    SetDefaults(true, 3);
    Manager().UpdateMissions();
    const auto renewed = Rows(*container);
    // The daily limit is now three, which makes 1 + 3 + 1 rows. The new daily row comes last, even
    // after the weekly one.
    ASSERT_EQ(renewed.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(renewed.begin(), renewed.begin() + 4), first);
    // Compares the object itself, not just its id, so a row rebuilt with the same content would
    // fail.
    EXPECT_EQ(container->Owner().Children()[1], kept);

    // Signing in with an account rebuilds the list without the sign-in row.
    auth->SignInAs("account", false);
    // Read without an update or a frame in between, so the container must react to the sign-in
    // itself. Three daily rows and one weekly row remain.
    const auto signedIn = Rows(*container);
    EXPECT_EQ(signedIn.size(), 4u);
    EXPECT_EQ(std::count(signedIn.begin(), signedIn.end(), "SignIn"), 0);
}

TEST_F(CompactMissionsContainerTest, EventsOnlyShowsEventMissionsAndNeverTheSignInRow) {
    // The event began yesterday and ends in three days, so it is running now. Linking is still on
    // from the setup, so only the events-only flag keeps the sign-in row out.
    handler->event = Common::EventMissionDetails{"event-1", Now().AddDays(-1), Now().AddDays(3)};
    Parse(
        {Row(1), Row(101, DurationType::Week), Row(201, DurationType::Event), Row(202, DurationType::Event)});
    auto* container = MakeContainer(true);
    auto rows = Rows(*container);
    // Sorted because the test fixes which events show, not their order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"201", "202"}));
}

TEST_F(CompactMissionsContainerTest, UnavailableMissionsHideTheListUntilAnUpdateFindsThemAgain) {
    SetDefaults(false);
    Parse({Row(1), Row(2)});
    // One below the unlock level of 2, so no mission is available when the container is created.
    handler->level = 1;
    auto* container = MakeContainer();
    EXPECT_FALSE(container->Owner().ActiveSelf());
    EXPECT_FALSE(MissionsContainerToggler::MissionsAreAvailable());

    handler->level = 2;
    // The container's object is inactive at this point, so it must still hear of updates while
    // hidden or it could never show itself again.
    Manager().UpdateMissions();
    EXPECT_TRUE(container->Owner().ActiveSelf());
    EXPECT_EQ(Rows(*container), (std::vector<std::string>{"1", "2"}));
}

// An upcoming mission's row offers to start it early for an ad, in the claim button's place; a watched ad
// starts it and the row shows its countdown again.
// Each status shows what it means in the row's right-hand slot: the claim button while the reward waits,
// the done mark once claimed (with no countdown left beside it), else the time left.
TEST_F(CompactMissionsContainerTest, AClaimedRowShowsItsDoneMarkAndNoCountdown) {
    SetDefaults(false);
    Parse({Row(1), Row(2), Row(3)});
    auto* container = MakeContainer();
    const auto visible = Common::MissionsManager::Instance().VisibleMissionControllers();
    ASSERT_GE(visible.size(), 2u);
    const auto done = visible[0];
    const auto waiting = visible[1];
    done->ForceComplete();
    const auto claimed = done->ClaimReward(nullptr, false);
    ASSERT_TRUE(App().RunUntil([&claimed] { return claimed.IsCompleted(); }, 5));
    // Completed but not claimed, so this mission's reward is still waiting while the first one's
    // has been taken.
    waiting->ForceComplete();
    AdvanceFrames(2);
    // Finds a row by its mission controller rather than by position, so the check does not depend
    // on the row order; gives null when no view shows the mission.
    const auto rowOf =
        [&](const std::shared_ptr<Common::MissionController>& mission) -> Engine::SceneObject* {
        for (auto* view : container->Owner().GetComponentsInChildren<Common::MissionView>(false))
            if (view->Controller() == mission)
                return &view->Owner();
        return nullptr;
    };
    struct Case {
        std::shared_ptr<Common::MissionController> mission;
        bool claimMark, claimButton, timer;
    };
    // The claimed mission shows its mark alone, while the waiting one shows the claim button and
    // keeps its timer active. The upcoming timer is off for both.
    for (const Case& c : {Case{done, true, false, false}, Case{waiting, false, true, true}}) {
        Engine::SceneObject* row = rowOf(c.mission);
        ASSERT_NE(row, nullptr) << c.mission->Config().id;
        EXPECT_EQ(row->FindChild("Claimed")->ActiveSelf(), c.claimMark) << c.mission->Config().id;
        EXPECT_EQ(row->FindChild("Claim")->ActiveSelf(), c.claimButton) << c.mission->Config().id;
        EXPECT_EQ(row->FindChild("Timer")->ActiveSelf(), c.timer) << c.mission->Config().id;
        EXPECT_FALSE(row->FindChild("UpcomingTimer")->ActiveSelf()) << c.mission->Config().id;
    }
}

TEST_F(CompactMissionsContainerTest, AnUpcomingMissionsRowStartsItEarlyForAWatchedAd) {
    Engine::UIFactory::CreateEventSystem();
    SetDefaults(false);
    std::vector<Common::MissionConfig> rows;
    // Eight missions are more than the five daily ones the settings allow per day, so claiming can
    // use up the day's share and leave one waiting.
    for (int id = 1; id <= 8; ++id)
        rows.push_back(Row(id));
    Parse(rows);
    auto* container = MakeContainer();
    // the day's missions claimed until the next one waits for tomorrow
    const std::shared_ptr<Common::MissionController> upcoming = ZoltoTest::ClaimUntilAMissionIsUpcoming();
    ASSERT_TRUE(upcoming);
    AdvanceFrames(2);
    Engine::SceneObject* row = nullptr;
    for (auto* view : container->Owner().GetComponentsInChildren<Common::MissionView>(false))
        if (view->Controller() == upcoming)
            row = &view->Owner();
    ASSERT_NE(row, nullptr);
    Engine::SceneObject* startForAd = row->FindChild("StartForAd");
    ASSERT_NE(startForAd, nullptr);
    // Checks the whole parent chain, not just the button's own flag, since a button under an
    // inactive parent could not be seen or clicked.
    EXPECT_TRUE(startForAd->ActiveInHierarchy());
    EXPECT_FALSE(row->FindChild("Claim")->ActiveInHierarchy());
    row->SetAsLastSibling();

    int ads = 0;
    // Stands in for the ad: it counts the call and returns an already completed task with true,
    // meaning the ad was watched, so the mission can start without a real ad.
    Common::MissionRewardedAds::SetShowFunction([&ads](const std::string&) {
        ++ads;
        return Engine::Task<bool>::FromResult(true);
    });
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click(*startForAd));
    AdvanceSeconds(1);
    EXPECT_EQ(ads, 1);
    // Requires only that the mission has left the upcoming state. Together with the single ad and
    // the single purchase event, this shows that one click starts it exactly once.
    EXPECT_NE(upcoming->Status(), Common::MissionStatus::Upcoming);
    EXPECT_FALSE(startForAd->ActiveInHierarchy()) << "a started mission shows its countdown";
    EXPECT_EQ(CountEvents("mission_purchased"), 1);
}

} // namespace
} // namespace Quorvanel::Zolto
