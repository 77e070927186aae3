#pragma once

#include "engine/core/Application.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {

// Reward types of the game: counted coins and extra rolls, named avatars and dice skins.
class TournamentRewardsHandler final : public Common::IRewardsManagerHandler {
public:
    std::vector<std::string> granted;

    Common::RewardConfigTable GetConfig() override {
        return {{"COIN", {"_COIN", true, true, "coin"}},
                {"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, "roll"}},
                {"DICE_SKIN", {"_DICE_SKIN", false, false, "dice"}},
                {"AVATAR", {"_AVATAR", false, false, "avatar"}}};
    }
    Common::Reward GiveReward(const Common::Reward& reward, const std::string& sourceName) override {
        granted.push_back(reward.Id() + " " + sourceName);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Common::Reward, std::string, std::string, bool) override {
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Common::Reward&, glm::vec3) override { return false; }
};

// The tournament's neighbours on the virtual clock: an in-memory save store, the remote configuration with
// only the test's keys, three bot users, the game's reward types and a recording analytics service. "Now" is
// Base() plus the engine's unscaled time plus what Jump() added, so the tournament timer and the clock agree.
class TournamentTestFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace Common;
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(analytics);
        UsersLoader::Instance().ParseConfigThenRegisterKey(ConfigWithDownloadableContent{
            "bots", "https://cdn.example/bots.json",
            R"([{"id":"a","displayName":"Lena","avatarID":"avatar_fox"},{"id":"b","displayName":"Omar","avatarID":"avatar_owl"},)"
            R"({"id":"c","displayName":"Yuki","avatarID":"avatar_cat"}])"});
        ZoltoServer::SetSavedLocalUser(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
        RewardsManager::Instance().Initialize(rewards);
        DateTimeNowProvider::SetGetNow([this] { return Now(); });
    }

    void TearDown() override {
        using namespace Common;
        DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        // The services are reset first: a tournament's reset still reports to the recording service.
        EngineTest::TearDown();
        Platform::AnalyticsService::SetCurrent(nullptr);
    }

    static Common::DateTime Base() { return Common::DateTime(2025, 3, 12, 10, 0, 0); }
    Common::DateTime Now() const {
        return Base().Add(jumped_) +
               Common::TimeSpan::FromSeconds(Engine::Application::Instance().UnscaledTime());
    }
    // Moves "now" without running frames (no timer fires).
    void Jump(Common::TimeSpan span) { jumped_ += span; }
    void JumpTo(Common::DateTime moment) { jumped_ += moment - Now(); }

    void UseRemoteValues(std::map<std::string, std::string> values) {
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(std::move(values)));
    }

    // The events sent with that name, in order.
    std::vector<Platform::RecordingAnalyticsService::Event> Events(const std::string& name) const {
        std::vector<Platform::RecordingAnalyticsService::Event> found;
        for (const auto& event : analytics->events) {
            if (event.name == name)
                found.push_back(event);
        }
        return found;
    }

    static std::optional<Platform::AnalyticsParameterValue> Parameter(
        const Platform::RecordingAnalyticsService::Event& event, const std::string& name) {
        for (const auto& [key, value] : event.parameters) {
            if (key == name)
                return value;
        }
        return std::nullopt;
    }

    static PlayerState FinishedGame(int score) {
        PlayerState state = PlayerState::Default(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
        state.bonusScore = score;
        return state;
    }

    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
    std::shared_ptr<TournamentRewardsHandler> rewards = std::make_shared<TournamentRewardsHandler>();

private:
    Common::TimeSpan jumped_;
};

} // namespace Quorvanel::Zolto::Testing
