#pragma once

#include "engine/core/TaskUtils.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/store/Store.h"
#include "tests/game/store/SnapshotSaveSystem.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/store/FakeStore.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {

// The game's reward types; coins and extra rolls go to the wallet, avatars and dice skins are unlocked.
class ShopRewardsHandler final : public Common::IRewardsManagerHandler {
public:
    std::vector<std::string> granted;
    std::vector<std::string> displayed;
    // Each popup then stays open for one frame.
    bool slowPopups = false;

    Common::RewardConfigTable GetConfig() override {
        return {{"COIN", {"_COIN", true, true, "coin"}},
                {"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, "roll"}},
                {"REMOVE_ADS", {"_REMOVE_ADS", true, false, "noads"}},
                {"DICE_SKIN", {"_DICE_SKIN", false, false, "dice"}},
                {"AVATAR", {"_AVATAR", false, false, "avatar"}}};
    }
    Common::Reward GiveReward(const Common::Reward& reward, const std::string& sourceName) override {
        granted.push_back(reward.Id() + " " + sourceName);
        using Wallet = Common::ConsumablesManager<Consumable>;
        if (reward.type == "COIN")
            Wallet::Add(Consumable::Coin, reward.amount, Common::SourceType::Reward, sourceName);
        else if (reward.type == "EXTRA_ROLL")
            Wallet::Add(Consumable::ExtraRoll, reward.amount, Common::SourceType::Reward, sourceName);
        else if (reward.type == "AVATAR" || reward.type == "DICE_SKIN")
            Common::UnlockablesManager::Unlock(reward.name, sourceName);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Common::Reward reward, std::string context, std::string,
                                       bool) override {
        displayed.push_back(reward.Id() + " " + context);
        return slowPopups ? Engine::NextFrame() : Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Common::Reward&, glm::vec3) override { return false; }
};

// The shop's neighbours: an in-memory save store over a stand-in disk, the remote configuration with the
// test's keys, an unlockables set, a wallet, the reward types above and a level table of ten levels (10 XP
// each). "Now" is Base() plus the engine's unscaled time plus what Jump() added.
class ShopTestFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace Common;
        SaveManager::SetSaveSystem(std::make_unique<SnapshotSaveSystem>(disk));
        UseRemoteValues({});
        UnlockablesManager::Initialize();
        InitializeConsumables();
        RewardsManager::Instance().Initialize(rewards);
        DateTimeNowProvider::SetGetNow([this] { return Now(); });
        LoadLevels({});
        Platform::IStore::SetCurrent(testStore);
    }

    void TearDown() override {
        Common::DateTimeNowProvider::SetGetNow([] { return Common::DateTime::Now(); });
        EngineTest::TearDown();
    }

    // Every test starts with the shop on and the VIP membership off; values here add to or replace them.
    void UseRemoteValues(std::map<std::string, std::string> values) {
        std::map<std::string, std::string> all{{"shopEnabled", "true"},
                                               {"VIPSubscriptionEnabled", "false"},
                                               {"shopNLevelsToPurchaseStarterPack", "3"},
                                               {"initialCoinAmount", "0"}};
        for (auto& [key, value] : values)
            all[key] = value;
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(std::move(all)));
    }

    // Ten levels, Rank 1..10 at 0, 10, 20... XP; rewards[rank] are added to that level.
    void LoadLevels(const std::map<int, std::vector<std::string>>& levelRewards) {
        nlohmann::json levels = nlohmann::json::array();
        for (int rank = 1; rank <= 10; ++rank) {
            const auto found = levelRewards.find(rank);
            levels.push_back(
                {{"Rank", rank},
                 {"Xp", (rank - 1) * 10},
                 {"Rewards", found == levelRewards.end() ? std::vector<std::string>{} : found->second}});
        }
        Common::PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"levels", "https://cdn.example/levels.json",
                                                  levels.dump()});
    }
    static void SetLevel(int level) { Common::PlayerProgressionManager::Instance().SetXp((level - 1) * 10); }

    // Everything in memory is lost, as in a crash: the save store keeps what its last save wrote and
    // the wallet reads it again.
    void LoseMemory() {
        Common::SaveManager::SetSaveSystem(std::make_unique<SnapshotSaveSystem>(disk));
        InitializeConsumables();
    }

    static int Coins() { return Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin); }

    static Common::DateTime Base() { return Common::DateTime(2026, 3, 12, 10, 0, 0); }
    Common::DateTime Now() const {
        return Base().Add(jumped_) +
               Common::TimeSpan::FromSeconds(Engine::Application::Instance().UnscaledTime());
    }
    void Jump(Common::TimeSpan span) { jumped_ += span; }

    std::shared_ptr<ShopRewardsHandler> rewards = std::make_shared<ShopRewardsHandler>();
    std::shared_ptr<SnapshotSaveSystem::Disk> disk = std::make_shared<SnapshotSaveSystem::Disk>();
    // The purchase store unless a fixture installs its own: it keeps no subscription records.
    std::shared_ptr<Engine::Testing::FakeStore> testStore = std::make_shared<Engine::Testing::FakeStore>();

private:
    Common::TimeSpan jumped_;
};

} // namespace Quorvanel::Zolto::Testing
