/*
 * Sets up the game's cloud services around a gateway double, so that a test can run a real sync
 * and look at both ends of it. SetUp puts recording doubles into the global services and then goes
 * online; a test fills the store and the gateway, calls Sync() and reads back requests, saved
 * values, events and counters. Game time is virtual and moves only when a test advances it, so
 * waiting goes through Settle, which also lets real transfers finish. TearDown lets running work
 * end before it takes the doubles away.
 */
#pragma once

#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/cloud/CloudManifest.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/cloud/StartupRunner.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/http/HttpClient.h"
#include "platform/signin/AppleSignInManager.h"
#include "platform/signin/FacebookLogin.h"
#include "platform/signin/GoogleSignInClient.h"
#include "tests/game/app/ZoltoServerTestFixture.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/signin/FakeSignInProviders.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZoltoTest {

// Grants nothing itself but records what it was asked to grant and show.
class RecordingRewardsHandler final : public Quorvanel::Common::IRewardsManagerHandler {
public:
    std::vector<std::string> given;
    std::vector<std::string> shown;
    Quorvanel::Common::RewardConfigTable GetConfig() override {
        return {{"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, ""}}};
    }
    Quorvanel::Common::Reward GiveReward(const Quorvanel::Common::Reward& reward,
                                         const std::string& source) override {
        // Amount, type and source are joined with single spaces, so a test can compare a grant
        // with one string.
        given.push_back(std::to_string(reward.amount) + " " + reward.type + " " + source);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Quorvanel::Common::Reward reward, std::string adsContext,
                                       std::string claimContext, bool) override {
        shown.push_back(std::to_string(reward.amount) + " " + reward.type + " " + adsContext + " " +
                        claimContext);
        // Returns a finished task, so a caller that awaits the popup goes on without a player
        // closing it.
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Quorvanel::Common::Reward&, glm::vec3) override { return false; }
};

// Counts the start-up runs a restore asks for in place of running them.
class CountingStartupRunner final : public Quorvanel::Zolto::StartupRunner {
public:
    explicit CountingStartupRunner(int& runs) : runs_(runs) {}
    void RunAgain() override { ++runs_; }

private:
    // Refers to the fixture's counter and does not own it, so RunAgain must not be called once the
    // fixture is gone.
    int& runs_;
};

// Cloud save and sign-in against the gateway double: an online game server client, the UI root on
// a phone-sized screen, a level table (level 8 from 700 XP), recorded analytics and rewards, and
// scriptable provider libraries. A restore's start-up run is counted, not run.
class CloudSaveTestFixture : public ZoltoServerTestFixture {
protected:
    using CloudSaveManager = Quorvanel::Zolto::CloudSaveManager;
    using SaveManager = Quorvanel::Common::SaveManager;
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        ZoltoServerTestFixture::SetUp();
        using namespace Quorvanel::Common;
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
        Quorvanel::Zolto::CloudManifest::Build().registerTemplates();
        // The table is handed over as text, so the levels are known without a download.
        PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://cdn.example/levels.json", LevelTable()});
        Platform::AnalyticsService::SetCurrent(analytics);
        RewardsManager::Instance().Initialize(rewards);
        Platform::FacebookLogin::SetCurrent(facebook);
        Platform::GoogleSignInClient::SetCurrent(google);
        Quorvanel::Common::Slot<Quorvanel::Zolto::StartupRunner>::Fill(
            std::make_shared<CountingStartupRunner>(startupRuns));
        gateway.SetProfile(nlohmann::json{{"id", "player-1"},
                                          {"displayName", "Ada"},
                                          {"avatarID", "avatar_fox"},
                                          {"diceSkinID", "diceSkin_ruby"}});
        // Going online comes last, when the profile and the doubles are in place for the requests
        // and calls it sets off.
        InitializeOnline();
    }

    void TearDown() override {
        // The result is ignored on purpose of the clean-up: a sync that does not end within the
        // frame limit does not keep the rest of TearDown from running.
        Settle([] { return !CloudSaveManager::SyncInProgress(); });
        Engine::Application::Instance().AdvanceSeconds(5);
        // The services are reset first, while the doubles they may still call stand.
        ZoltoServerTestFixture::TearDown();
        Platform::AppleSignInManager::SetFactory(nullptr);
        Platform::GoogleSignInClient::SetCurrent(nullptr);
        Platform::FacebookLogin::SetCurrent(nullptr);
        Platform::AnalyticsService::SetCurrent(nullptr);
    }

    // Ranks 1 to 10, 100 XP apart: 700 XP is level 8.
    static std::string LevelTable() {
        nlohmann::json rows = nlohmann::json::array();
        // Rank 1 starts at 0 XP and rank 10, the last row, at 900, so 800 XP is level 9.
        for (int rank = 1; rank <= 10; ++rank)
            rows.push_back({{"Rank", rank}, {"Xp", (rank - 1) * 100}});
        return rows.dump();
    }

    // Runs frames of 0.1 s until done holds. Transfers in flight finish on the wall clock before the
    // virtual clock moves, so a slow socket on a loaded machine never becomes a virtual time-out.
    bool Settle(const std::function<bool()>& done, int maxFrames = 600) {
        // 600 frames of 0.1 s give a condition at most 60 virtual seconds; after that the result
        // is false unless it holds at the last check.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            // Stops pumping as soon as the condition holds or no transfer is active. The check
            // after it returns before the clock moves, so a condition met by an answer costs no
            // virtual time.
            ZoltoTest::PumpHttpUntil(
                [&] { return done() || Platform::HttpClient::Instance().ActiveCount() == 0; }, 60.0);
            if (done())
                return true;
            Engine::Application::Instance().AdvanceSeconds(0.1);
        }
        return done();
    }

    // Waits for the sync to end and then for the transfers to finish, so the records are complete
    // when the test reads them. It does not suit a sync that waits for the player.
    void Sync() {
        CloudSaveManager::SyncToCloud();
        ASSERT_TRUE(Settle([] { return !CloudSaveManager::SyncInProgress(); }));
        PumpHttpUntilIdle();
    }

    // The store's XP and wallet, the wallet read as a start-up reads it.
    static void SetLocalProgress(int xp, int coins, int rolls) {
        SaveManager::SetInt("experiencePoints", xp);
        // ordered_json keeps ExtraRoll ahead of Coin, so tests can compare the stored text as a
        // whole: 2 rolls and 100 coins give {"ExtraRoll":2,"Coin":100}.
        SaveManager::SetString("consumables",
                               nlohmann::ordered_json{{"ExtraRoll", rolls}, {"Coin", coins}}.dump());
        // Comes after the store is written, because the wallet is read from it here; in the other
        // order it would hold the earlier amounts.
        Quorvanel::Common::ConsumablesManager<Quorvanel::Zolto::Consumable>::Initialize(
            &Quorvanel::Zolto::GetConsumableType);
    }

    // A server copy as another device pushed it.
    static nlohmann::ordered_json ServerCopy(int xp, int coins, int rolls,
                                             const std::string& checksum = "remote-checksum") {
        nlohmann::ordered_json content = nlohmann::ordered_json::object();
        // The wallet, the unlocked list and the user are stored as texts holding JSON, not as
        // nested objects, while the XP, the volume and the tutorial flag are plain values.
        content["consumables"] = nlohmann::ordered_json{{"ExtraRoll", rolls}, {"Coin", coins}}.dump();
        content["experiencePoints"] = xp;
        content["unlocked"] = R"(["diceSkin_gold"])";
        content["localUser"] = R"({"id":"player-1","displayName":"Bea","avatarID":null,"diceSkinID":null})";
        content["musicVolume"] = 0.5;
        content["tutorialIsCompleted"] = true;
        return nlohmann::ordered_json{
            {"checksum", checksum}, {"createdAt", "2026-05-01T10:00:00Z"}, {"content", content}};
    }

    // Searches the batches on record in their order and returns copies, so a result does not grow
    // with later syncs. The path must match exactly.
    std::vector<ReceivedSubRequest> SaveRequests(const std::string& method) const {
        std::vector<ReceivedSubRequest> found;
        for (const auto& batch : gateway.Batches())
            for (const auto& request : batch)
                if (request.method == method && request.path == "/zolto/v2/players/me/save")
                    found.push_back(request);
        return found;
    }

    // The marker tells a key that was not written from one that holds an empty text.
    std::string Saved(const std::string& key) { return SaveManager::GetString(key, "<absent>"); }

    bool AnalyticsEvent(const std::string& name) const {
        for (const auto& event : analytics->events)
            if (event.name == name)
                return true;
        return false;
    }

    int startupRuns = 0;
    // The services get these same objects in SetUp, so what a service records can be read here
    // directly.
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
    std::shared_ptr<RecordingRewardsHandler> rewards = std::make_shared<RecordingRewardsHandler>();
    std::shared_ptr<FakeFacebookLogin> facebook = std::make_shared<FakeFacebookLogin>();
    std::shared_ptr<FakeGoogleSignInClient> google = std::make_shared<FakeGoogleSignInClient>();
};

} // namespace ZoltoTest
