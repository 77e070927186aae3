/*
 * Starts the real missions manager with a chosen number of daily missions and checks when claiming
 * one makes the notifications manager ask for permission. StartWithDailyMissions builds the whole
 * setup, and ClaimFirstMission then shrinks the running set by one. The handler stays shared
 * between the fixture and the missions manager, which lets a test stop replacements after the
 * start. Tests move the time with AdvanceSeconds, so the delay before the request can be measured.
 */
#include "framework/missions/IMissionsManagerHandler.h"
#include "framework/missions/MissionController.h"
#include "framework/missions/MissionsManager.h"
#include "framework/rewards/IRewardsManagerHandler.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "tests/game/app/NotifsTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using namespace Common;

class WatchedMission final : public MissionController {
public:
    using MissionController::MissionController;
    void Activate() override {}
    void Deactivate() override {}
    Reward GetDefaultReward() override { return Reward("COIN", 1); }
};

class WatchedMissionsHandler final : public IMissionsManagerHandler {
public:
    std::shared_ptr<MissionController> CreateMissionController(const MissionConfig& config,
                                                               std::shared_ptr<MissionProgressState> state,
                                                               DateTime start, DateTime end,
                                                               float valueMultiplier,
                                                               float rewardMultiplier) override {
        return std::make_shared<WatchedMission>(config, std::move(state), start, end, valueMultiplier,
                                                rewardMultiplier);
    }
    int GetMinStepToShowNotification(const MissionConfig&) override { return 1; }
    // Returns the live flag, so ClaimFirstMission can stop further offers after the first set was
    // made.
    bool CanBeDone(const MissionConfig&) override { return offerMore; }
    // Off: a claimed mission is not replaced.
    bool offerMore = true;
    // Level 5 is above the unlockedAtPlayerLevel of 2 in the settings below, so missions are open.
    int GetUserLevel() override { return 5; }
    std::optional<EventMissionDetails> GetCurrentEventDetails() override { return std::nullopt; }
};

class SilentRewards final : public IRewardsManagerHandler {
public:
    RewardConfigTable GetConfig() override { return {{"COIN", {"_COIN", true, true, "coin"}}}; }
    Reward GiveReward(const Reward& reward, const std::string&) override { return reward; }
    Engine::Task<void> OpenRewardPopup(Reward, std::string, std::string, bool) override {
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Reward&, glm::vec3) override { return false; }
};

// The permission is asked when a claimed mission leaves 3 running missions or fewer.
class NotifsMissionWatchTest : public NotifsTestFixture {
protected:
    // Order matters here: rewards, unlockables and settings come before the missions, and the
    // missions before Start, so the notifications manager finds them running when it initializes.
    // The argument sets the daily count, the simultaneous count and the number of rows alike, so 4
    // gives four missions with ids 1 to 4.
    NotifsManager* StartWithDailyMissions(int simultaneous) {
        RewardsManager::Instance().Initialize(std::make_shared<SilentRewards>());
        UnlockablesManager::Initialize();
        remote["missionsEnabled"] = "true";
        remote["missionsSettings"] =
            R"({"unlockedAtPlayerLevel":2,"hourToStartMissions":4,"dayToStartWeeklyMissionsSundayIsZero":3,"nDailyMissionsByDay":)" +
            std::to_string(simultaneous) + R"(,"nWeeklyMissionsByWeek":0,"nDailyMissionsSimultaneously":)" +
            std::to_string(simultaneous) +
            R"(,"nWeeklyMissionsSimultaneously":0,"nEventMissionsSimultaneously":0,"eventMissionsMultipliers":[1],"eventRewardsMultipliers":[1]})";
        // Start applies the same map again, which is why the mission keys go into remote and not
        // into a local map.
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(remote));
        std::vector<MissionConfig> rows;
        for (int id = 1; id <= simultaneous; ++id) {
            MissionConfig row;
            row.id = id;
            row.type = "WinXGames";
            row.valueToReach = 3;
            row.description = "Win games";
            row.reward = "10_COIN";
            rows.push_back(row);
        }
        MissionsManager::Instance().SetHandler(missions);
        MissionsManager::Instance().ParseConfig(
            {"test", "https://cdn.example/m.json", nlohmann::json(rows).dump()});
        Register({{"Favourite", "General"}});
        service->SetPermission(Platform::NotificationPermission::RequestPending);
        // Two ended games meet the default display rule; with fewer, the request would be refused
        // whatever the mission count.
        for (int i = 0; i < 2; ++i)
            CurrentUserLifeCycleManager::AddEndedGameCount("Normal");
        return Start(nlohmann::json{Row("Favourite", 0, "Daily")});
    }

    void ClaimFirstMission() {
        // Must come before the claim: with offers still on, a new mission could fill the free
        // place and the count would not drop.
        missions->offerMore = false;
        auto mission = MissionsManager::Instance().VisibleMissionControllers().front();
        mission->ForceComplete();
        RunToCompletion(mission->ClaimReward(nullptr, false));
    }

    std::shared_ptr<WatchedMissionsHandler> missions = std::make_shared<WatchedMissionsHandler>();
};

TEST_F(NotifsMissionWatchTest, AClaimLeavingThreeMissionsAsksTwoSecondsLater) {
    NotifsManager* manager = StartWithDailyMissions(4);
    ASSERT_EQ(manager->ListenedMissionControllers().size(), 4u);
    ClaimFirstMission();
    // The two steps bracket the delay: nothing yet at 1.5 s, done by 2.5 s.
    AdvanceSeconds(1.5);
    EXPECT_TRUE(NotifsManager::GetAlreadyDonePlacements().empty());
    AdvanceSeconds(1);
    EXPECT_TRUE(
        NotifsManager::GetAlreadyDonePlacements().contains(NotifsManager::MISSION_NOTIF_REQUEST_PLACEMENT));
    EXPECT_TRUE(manager->ListenedMissionControllers().empty());
}

TEST_F(NotifsMissionWatchTest, AClaimLeavingFourMissionsAsksNothing) {
    StartWithDailyMissions(5);
    ClaimFirstMission();
    // Five minus one leaves four, above the limit. Waiting 3 s outlasts the two-second delay, so a
    // request would have shown by now.
    AdvanceSeconds(3);
    EXPECT_TRUE(NotifsManager::GetAlreadyDonePlacements().empty());
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
