#pragma once

#include "engine/core/Application.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/app/Consumable.h"
#include "game/events/EventsManager.h"
#include "tests/game/app/ZoltoServerTestFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ZoltoTest {

using Quorvanel::Common::DateTime;
using Quorvanel::Common::DateTimeKind;
using Quorvanel::Zolto::EventConfig;
using Quorvanel::Zolto::EventsManager;
using EventInventory = Quorvanel::Common::ConsumablesManager<Quorvanel::Zolto::Consumable>;

// Without an hour this is midnight, the first instant of the day, which is what the tests of an
// edition's bounds rely on.
inline DateTime Utc(int year, int month, int day, int hour = 0) {
    return DateTime(year, month, day, hour, 0, 0, 0, DateTimeKind::Utc);
}

// dayToStart is day first, then month, and is not checked here, so tests can pass unusable days
// such as "31-4". Stages are left as the config's default.
inline EventConfig Event(std::string id, std::string dayToStart, int days, int fee = 0) {
    EventConfig config;
    config.Id = std::move(id);
    config.DayToStart = std::move(dayToStart);
    config.DurationInDays = days;
    config.EntryFeeInCoins = fee;
    return config;
}

// The player at level 1 with the missions unlocked from level 1: events are unlocked.
class LevelOneMissionsHandler final : public Quorvanel::Common::IMissionsManagerHandler {
public:
    // Builds no mission; the handler is here for the player's level.
    std::shared_ptr<Quorvanel::Common::MissionController> CreateMissionController(
        const Quorvanel::Common::MissionConfig&, std::shared_ptr<Quorvanel::Common::MissionProgressState>,
        DateTime, DateTime, float, float) override {
        return nullptr;
    }
    int GetMinStepToShowNotification(const Quorvanel::Common::MissionConfig&) override { return 1; }
    bool CanBeDone(const Quorvanel::Common::MissionConfig&) override { return true; }
    // Exactly the level that unlockedAtPlayerLevel asks for in GoOnline; a lower value would leave
    // the missions locked.
    int GetUserLevel() override { return 1; }
    std::optional<Quorvanel::Common::EventMissionDetails> GetCurrentEventDetails() override {
        return std::nullopt;
    }
};

// Grants nothing but records each grant.
class RecordingRewardsHandler final : public Quorvanel::Common::IRewardsManagerHandler {
public:
    // One entry per grant in call order, made of the reward's id and its source, for example
    // "100_COIN event_shop_summer_2026".
    std::vector<std::string> given;

    Quorvanel::Common::RewardConfigTable GetConfig() override {
        return {{"COIN", {"_COIN", true, true, "Icon_Coin"}},
                {"AVATAR", {"_AVATAR", false, false, "Icon_AvatarReward"}},
                {"DICE_SKIN", {"_DICE_SKIN", false, false, "Icon_SkinDice"}}};
    }
    // The wallet is not touched, so a coin reward bought in a test does not change the coin
    // balance. The reward is handed back as it came.
    Quorvanel::Common::Reward GiveReward(const Quorvanel::Common::Reward& reward,
                                         const std::string& source) override {
        given.push_back(reward.Id() + " " + source);
        return reward;
    }
    // Finishes without showing anything, so code awaiting the popup is not held up.
    Engine::Task<void> OpenRewardPopup(Quorvanel::Common::Reward, std::string, std::string, bool) override {
        co_return;
    }
    bool DoFastRewardAnim(const Quorvanel::Common::Reward&, glm::vec3) override { return false; }
};

// Events on, the clock at a chosen UTC instant, the wallet and the rewards ready, and the game
// server client online against the gateway double.
class EventsFixture : public ZoltoServerTestFixture {
protected:
    void SetUp() override {
        ZoltoServerTestFixture::SetUp();
        using namespace Quorvanel::Common;
        // The callback reads now on each call, so a test moves the clock by assigning the member.
        // It also captures this, which is why TearDown has to replace it.
        DateTimeNowProvider::SetGetNow([this] { return now; });
        Engine::Application::Instance().SetBatchMode(true);
        // Both balances start at 0; a test that spends coins or points sets the amount first.
        EventInventory::Initialize(
            &Quorvanel::Zolto::GetConsumableType,
            std::map<Quorvanel::Zolto::Consumable, int>{{Quorvanel::Zolto::Consumable::Coin, 0},
                                                        {Quorvanel::Zolto::Consumable::EventPoint, 0}});
        // The manager and the fixture share this handler, so tests can read given after a
        // purchase.
        RewardsManager::Instance().Initialize(rewards);
        MissionsManager::Instance().SetHandler(std::make_shared<LevelOneMissionsHandler>());
    }

    // The clock callback points into this fixture and is replaced before the fixture goes away.
    // Doing it first also means that the base teardown runs on the real clock.
    void TearDown() override {
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        ZoltoServerTestFixture::TearDown();
    }

    // The address and the signed-in player are in place before the client initializes, and the
    // saved user carries the same id as the sign-in.
    void GoOnline() {
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"apiUrl", gateway.ApiUrl()},
             {"eventsEnabled", "true"},
             {"missionsEnabled", "true"},
             {"missionsSettings", R"({"unlockedAtPlayerLevel":1})"}}));
        auth->SignInAs("player-1");
        ZoltoServer::SetSavedLocalUser(
            Quorvanel::Zolto::User{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"});
        Await(ZoltoServer::Initialize());
        PumpHttpUntilIdle();
        // Forgets the requests made while connecting, so a test that expects a batch count of 0
        // counts from here.
        gateway.ClearRecords();
    }

    // Passes the configs to the manager directly, without going through the remote config's JSON.
    void Load(std::vector<EventConfig> configs) { Await(EventsManager::Initialize(std::move(configs))); }

    // An edition as the server sends it; the member names in other letter cases, as allowed.
    static nlohmann::json Edition(const std::string& id, std::vector<nlohmann::json> stages = {},
                                  bool joined = false) {
        // Without stages an empty array is still sent, which is not the same as leaving the member
        // out: that is a parse failure. UserAmount is a fixed 3 that a test compares against.
        return {{"eventid", id}, {"EVENTSTAGES", stages}, {"joined", joined}, {"UserAmount", 3}};
    }
    // toReach is the stage's goal and total the score gathered so far, so Stage(100, "100_COIN",
    // 20) is a stage not yet completed.
    static nlohmann::json Stage(int toReach, const std::string& rewardId, int total, int max = 1,
                                int price = 10) {
        return {{"config",
                 {{"PointsToReach", toReach},
                  {"rewardid", rewardId},
                  {"NBuyableOccurenceInShop", max},
                  {"PriceInEventShop", price}}},
                {"Leaderboard", nlohmann::json::array()},
                {"TotalScore", total}};
    }

    // Yields one amount per post to the events path, in the order recorded, so {5, 5} means two
    // posts and {7} a single one. A missing body or a body without points counts as 0.
    std::vector<std::size_t> PointPosts() const {
        std::vector<std::size_t> amounts;
        for (const auto& batch : gateway.Batches())
            for (const auto& request : batch)
                if (request.method == "POST" && request.path == "/zolto/v2/events")
                    amounts.push_back(nlohmann::json::parse(request.body.value_or("{}")).value("points", 0u));
        return amounts;
    }

    // Noon on 1 June lies half a day inside an edition that starts on "01-06".
    DateTime now = Utc(2026, 6, 1, 12);
    std::shared_ptr<RecordingRewardsHandler> rewards = std::make_shared<RecordingRewardsHandler>();
};

} // namespace ZoltoTest
