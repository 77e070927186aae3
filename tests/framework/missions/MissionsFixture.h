/*
 * Gives the mission tests a controlled world: recording handlers for rewards and missions, a clock
 * the test can move, saves kept in memory, recorded analytics and fixed remote settings. A test
 * adjusts the handlers or settings first and then calls Parse, which sends a mission table through
 * the real manager as JSON. The manager calls back into the handlers, and the test reads what they
 * recorded. The fixture and the managers share ownership of the handlers, so a test can change
 * their fields while the manager is using them.
 */
#pragma once

#include "engine/core/Application.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/missions/IMissionsManagerHandler.h"
#include "framework/missions/MissionRewardedAds.h"
#include "framework/missions/MissionsManager.h"
#include "framework/missions/MissionsSaveState.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common::Testing {

// Records what is granted and what is shown in a popup as two separate lists, so a test can tell a
// silent grant from a displayed one.
class TestRewardsHandler final : public IRewardsManagerHandler {
public:
    std::vector<std::string> given;
    std::vector<std::string> displayed;
    // Makes the popup throw before it is recorded, so a failed popup leaves no entry in displayed.
    bool failDisplay = false;
    // What a granted reward turns into (none: itself), as an owned skin turns into coins.
    std::function<Reward(const Reward&)> turnInto;
    // The reward strings used by the rows, such as 1_EXTRA_ROLL and 50_COIN, are an amount
    // followed by one of the suffixes listed here.
    RewardConfigTable GetConfig() override {
        return {{"EXTRA_ROLL", {"_EXTRA_ROLL", true, false, "roll"}},
                {"COIN", {"_COIN", true, true, "coin"}},
                {"DICE_SKIN", {"_DICE_SKIN", false, false, "dice"}}};
    }
    // Notes the reward as requested, before turnInto may replace it. An entry reads like "10_COIN
    // mission_101".
    Reward GiveReward(const Reward& reward, const std::string& source) override {
        given.push_back(reward.Id() + " " + source);
        return turnInto ? turnInto(reward) : reward;
    }
    Engine::Task<void> OpenRewardPopup(Reward reward, std::string, std::string, bool) override {
        if (failDisplay)
            throw std::runtime_error("popup template missing");
        displayed.push_back(reward.Id());
        co_return;
    }
    bool DoFastRewardAnim(const Reward&, glm::vec3) override { return false; }
};

// A controller that counts its activations and deactivations. Neither override calls the base, so
// counting is their whole effect.
class TestMissionController final : public MissionController {
public:
    using MissionController::MissionController;
    int activations = 0;
    int deactivations = 0;
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    Reward GetDefaultReward() override { return Reward("EXTRA_ROLL", 1); }
};

// Answers the manager's questions from plain fields, which a test may change between two calls.
// The default level of 5 is above the unlock level of 2 in the fixture's settings.
class TestMissionsHandler final : public IMissionsManagerHandler {
public:
    int level = 5;
    std::map<int, bool> refused;
    std::optional<EventMissionDetails> event;
    int minStep = 1;
    // Holds the controllers in the order of their creation and keeps them alive even after the
    // manager has let them go. A test that simulates a restart clears it.
    std::vector<std::shared_ptr<TestMissionController>> created;

    std::shared_ptr<MissionController> CreateMissionController(const MissionConfig& config,
                                                               std::shared_ptr<MissionProgressState> state,
                                                               DateTime start, DateTime end,
                                                               float valueMultiplier,
                                                               float rewardMultiplier) override {
        auto controller = std::make_shared<TestMissionController>(config, std::move(state), start, end,
                                                                  valueMultiplier, rewardMultiplier);
        created.push_back(controller);
        return controller;
    }
    int GetMinStepToShowNotification(const MissionConfig&) override { return minStep; }
    // Looking up an id that is not in the map inserts false, so a mission can be done unless a
    // test has refused it.
    bool CanBeDone(const MissionConfig& config) override { return !refused[config.id]; }
    int GetUserLevel() override { return level; }
    std::optional<EventMissionDetails> GetCurrentEventDetails() override { return event; }
};

// Missions on the virtual clock: the game's clock is a fixed date plus the engine's unscaled time plus
// a jump the test may add; saves in memory; remote settings as defaults.
class MissionsFixture : public Engine::Testing::EngineTest {
protected:
    // Wednesday 21 January 2026.
    DateTime base = DateTime(2026, 1, 21, 10, 0, 0);
    // Moves the clock without running the engine, so no frame or timer fires for the time skipped.
    TimeSpan jump;
    std::shared_ptr<TestRewardsHandler> rewards = std::make_shared<TestRewardsHandler>();
    std::shared_ptr<TestMissionsHandler> handler = std::make_shared<TestMissionsHandler>();
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();

    // The engine starts first because Now() reads its unscaled time. The clock and an empty save
    // system follow before the managers are used, so that no test sees another one's saves.
    void SetUp() override {
        EngineTest::SetUp();
        DateTimeNowProvider::SetGetNow([this] { return Now(); });
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(analytics);
        RewardsManager::Instance().Initialize(rewards);
        UnlockablesManager::Initialize();
        // Allows five daily missions per day with three at a time, no weekly ones, and three event
        // missions. On its second round an event mission uses the second multipliers: a target of
        // 4 becomes 4 * 1.5 = 6 and a reward of 10 becomes 10 * 2 = 20.
        SetSettings(
            R"({"unlockedAtPlayerLevel":2,"hourToStartMissions":4,"dayToStartWeeklyMissionsSundayIsZero":3,
            "nDailyMissionsByDay":5,"nWeeklyMissionsByWeek":3,"nDailyMissionsSimultaneously":3,
            "nWeeklyMissionsSimultaneously":0,"nEventMissionsSimultaneously":3,"eventMissionsMultipliers":[1,1.5,2],
            "eventRewardsMultipliers":[1,2,3]})");
    }

    void TearDown() override {
        MissionRewardedAds::SetShowFunction({});
        Platform::AnalyticsService::SetCurrent(nullptr);
        // The clock installed in SetUp captures this fixture, so it has to be replaced before the
        // fixture is destroyed.
        DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        EngineTest::TearDown();
    }

    // Base is read on each call, so a test may still change it after SetUp. With 2 engine seconds
    // and a jump of one day, the default base gives 22 January, 10:00:02.
    DateTime Now() { return base + TimeSpan::FromSeconds(App().UnscaledTime()) + jump; }

    // Sets both remote values together, so a call that passes settings alone also turns missions
    // on. Tests call it before Parse.
    void SetSettings(const std::string& settings, bool enabled = true) {
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"missionsSettings", settings}, {"missionsEnabled", enabled ? "true" : "false"}}));
    }

    // Builds a valid row in which tests vary just the id, kind, target and reward. The target
    // replaces {valueToReach} when the description is shown.
    static MissionConfig Row(int id, DurationType kind = DurationType::Day, std::uint32_t target = 5,
                             std::string reward = "1_EXTRA_ROLL") {
        MissionConfig row;
        row.id = id;
        row.type = "WinXGames";
        row.valueToReach = target;
        row.description = "Win {valueToReach} games";
        row.durationType = kind;
        row.reward = std::move(reward);
        row.rewardIfFirstIsOwned = "50_COIN";
        return row;
    }

    static std::string Table(const std::vector<MissionConfig>& rows) { return nlohmann::json(rows).dump(); }

    static MissionsManager& Manager() { return MissionsManager::Instance(); }

    // The handler has to be set before the table is parsed, because parsing creates the
    // controllers through it.
    void Parse(const std::vector<MissionConfig>& rows) {
        Manager().SetHandler(handler);
        Manager().ParseConfig(
            ConfigWithDownloadableContent{"test", "https://example.invalid/m.json", Table(rows)});
    }

    // Keeps the manager's order and also lists missions that are claimed but still held, so an id
    // can appear twice. Without a kind, no mission is filtered out.
    std::vector<int> LiveIds(std::optional<DurationType> kind = std::nullopt) const {
        std::vector<int> ids;
        for (const auto& c : Manager().LiveMissionControllers())
            if (!kind || c->Config().durationType == *kind)
                ids.push_back(c->Config().id);
        return ids;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event.name);
        return names;
    }

    // Adds 1 for each recorded event whose name matches exactly.
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& event : analytics->events)
            n += event.name == name;
        return n;
    }
};

} // namespace Quorvanel::Common::Testing
