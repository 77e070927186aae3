#include "framework/progression/PlayerProgressionManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/progression/IProgressionAnalytics.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Quorvanel::Common {
namespace {

std::unique_ptr<PlayerProgressionManager>& Holder() {
    static std::unique_ptr<PlayerProgressionManager> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&PlayerProgressionManager::ResetForTests);
    return instance;
}

[[noreturn]] void ThrowNoLevels() {
    throw Engine::InvalidOperationException(
        "No levels loaded. Action: check that the config is loaded before calling this method.");
}

} // namespace

PlayerProgressionManager& PlayerProgressionManager::Instance() {
    auto& instance = Holder();
    if (!instance) {
        instance = std::make_unique<PlayerProgressionManager>();
    }
    return *instance;
}

void PlayerProgressionManager::ResetForTests() { Holder().reset(); }

Engine::Task<void> PlayerProgressionManager::Initialize() {
    throw Engine::NotImplementedException("This method is not implemented. Use the other Initialize method.");
}

Engine::Task<void> PlayerProgressionManager::Initialize(std::string remoteConfigKey) {
    remoteConfigKeyFromInitialize_ = std::move(remoteConfigKey);
    auto initialization = ConfigWithDownloadableContentLoader::Initialize();
    co_await initialization;
}

void PlayerProgressionManager::OnUnload() {
    remoteConfigKeyFromInitialize_.clear();
    ConfigWithDownloadableContentLoader::OnUnload();
}

std::string PlayerProgressionManager::RemoteConfigKey() const {
    return remoteConfigKeyFromInitialize_.empty() ? remoteConfigKeyFromSO : remoteConfigKeyFromInitialize_;
}

void PlayerProgressionManager::ParseConfig(const ConfigWithDownloadableContent& config) {
    Log::Info("Parsing PlayerProgressionManager config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    auto levels = Engine::ParseExternalJson(config.content).get<std::vector<PlayerProgression>>();
    // A table without rows cannot give any level; keep the one in use.
    if (levels.empty()) {
        ThrowNoLevels();
    }
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.Xp < b.Xp; });
    levels_ = std::move(levels);
    configName_ = config.name;
    if (Engine::Application::Instance().IsPlaying()) {
        DoNotRegressLevel();
    }
}

int PlayerProgressionManager::Xp() const { return SaveManager::GetInt(EXPERIENCE_POINTS_KEY, 0); }

void PlayerProgressionManager::SetXp(int value) {
    if (levels_.empty()) {
        Log::Warning("No levels loaded: the XP is saved as it is and the level progression is not updated");
        SaveManager::SetInt(EXPERIENCE_POINTS_KEY, value);
        SaveManager::Save();
        return;
    }
    const int maxXp = std::max_element(levels_.begin(), levels_.end(), [](const auto& a, const auto& b) {
                          return a.Xp < b.Xp;
                      })->Xp;
    const int xp = std::min(value, maxXp);
    SaveManager::SetInt(EXPERIENCE_POINTS_KEY, xp);
    SaveManager::SetFloat(PREVIOUS_LEVEL_PROGRESSION_KEY,
                          static_cast<float>(Level()) + GetInBetweenLevelsProgressForXP(xp));
    SaveManager::Save();
}

int PlayerProgressionManager::Level() { return GetPlayerProgressionForXp().Current.Rank; }

int PlayerProgressionManager::LevelMax() const {
    if (levels_.empty()) {
        ThrowNoLevels();
    }
    return std::max_element(levels_.begin(), levels_.end(),
                            [](const auto& a, const auto& b) { return a.Rank < b.Rank; })
        ->Rank;
}

int PlayerProgressionManager::LastLevelRewarded() const {
    return SaveManager::GetInt(LAST_LEVEL_REWARDED_KEY, 1);
}

void PlayerProgressionManager::SetLastLevelRewarded(int level) {
    for (int above = LastLevelRewarded(); above > level; --above)
        GrantRecord::Forget({LEVEL_UP_GRANTS, std::to_string(above)});
    SaveManager::SetInt(LAST_LEVEL_REWARDED_KEY, level);
    SaveManager::Save();
}

bool PlayerProgressionManager::IsEnabled() const { return RemoteConfigManager::GetBool(ENABLED_REMOTE_KEY); }

bool PlayerProgressionManager::IsNearLevelUp() {
    const int xp = Xp();
    const auto state = GetPlayerProgressionForXp(xp);
    return state.Next.has_value() && state.Next->Xp - xp <= NEAR_LEVEL_UP_XP;
}

bool PlayerProgressionManager::IsLevelMax() { return !GetPlayerProgressionForXp().Next.has_value(); }

PlayerProgressionManager::ProgressionState PlayerProgressionManager::GetPlayerProgressionForXp(int xp) {
    return GetPlayerProgressionForXp(levels_, xp == -1 ? Xp() : xp);
}

PlayerProgressionManager::ProgressionState PlayerProgressionManager::GetPlayerProgressionForXp(
    std::vector<PlayerProgression>& levels, int xp) {
    if (levels.empty()) {
        ThrowNoLevels();
    }
    if (levels.front().Xp != 0) {
        Log::Warning(
            "First level should start at 0 (we are forcing the value locally to avoid issue). Action: check "
            "that the config "
            "is valid before calling this method.");
        levels.front().Xp = 0;
    }
    ProgressionState state{levels.front(), std::nullopt};
    for (const auto& row : levels) {
        if (row.Xp > xp) {
            state.Next = row;
            break;
        }
        state.Current = row;
    }
    return state;
}

float PlayerProgressionManager::GetInBetweenLevelsProgressForXP(int xp) {
    const auto state = GetPlayerProgressionForXp(xp);
    if (!state.Next) {
        return 0.0F;
    }
    return static_cast<float>(xp - state.Current.Xp) / static_cast<float>(state.Next->Xp - state.Current.Xp);
}

int PlayerProgressionManager::GetXpForLevelAndInBetweenLevelsProgression(int level, float progress) {
    const PlayerProgression row = GetPlayerProgressionAtLevel(level);
    const auto state = GetPlayerProgressionForXp(row.Xp);
    if (!state.Next) {
        return row.Xp;
    }
    const float span = static_cast<float>(state.Next->Xp - state.Current.Xp) * progress;
    return state.Current.Xp + static_cast<int>(std::floor(span));
}

PlayerProgression PlayerProgressionManager::GetPlayerProgressionAtLevel(int levelStartAtOne) const {
    if (levels_.empty()) {
        ThrowNoLevels();
    }
    if (levelStartAtOne < 1 || levelStartAtOne > static_cast<int>(levels_.size())) {
        throw Engine::ArgumentOutOfRangeException(fmt::format(
            "Level {0} is out of bounds. Action: check that the level is valid before calling this method.",
            levelStartAtOne));
    }
    return levels_[static_cast<std::size_t>(levelStartAtOne - 1)];
}

std::vector<Reward> PlayerProgressionManager::GiveRewardsForLevel(int levelStartAtOne) {
    if (levelStartAtOne == 1) {
        return {};
    }
    if (LastLevelRewarded() >= levelStartAtOne) {
        throw Engine::InvalidOperationException(
            fmt::format("Level {0} has already been rewarded. Action: check that the level has not been "
                        "rewarded before calling this method.",
                        levelStartAtOne));
    }
    const PlayerProgression row = GetPlayerProgressionAtLevel(levelStartAtOne);
    const GrantKey cause{LEVEL_UP_GRANTS, std::to_string(levelStartAtOne)};
    if (GrantRecord::RefuseIfGranted(cause)) {
        SetLastLevelRewarded(levelStartAtOne);
        return {};
    }
    const auto context = std::make_unique<char>();
    auto& analytics = Common::Slot<IProgressionAnalytics>::Get();
    analytics.SetContextualParameters(context.get(), {{"xp_level", levelStartAtOne}});
    std::vector<Reward> granted;
    try {
        auto& rewards = RewardsManager::Instance();
        granted = rewards.GiveRewards(rewards.ParseRewards(row.Rewards), "level_up", cause);
        analytics.TrackLevelUpEvent(levelStartAtOne);
    } catch (...) {
        analytics.ClearContextualParameters(context.get());
        throw;
    }
    analytics.ClearContextualParameters(context.get());
    SetLastLevelRewarded(levelStartAtOne);
    return granted;
}

void PlayerProgressionManager::DoNotRegressLevel() {
    float previous = 0;
    if (!SaveManager::TryGetFloat(PREVIOUS_LEVEL_PROGRESSION_KEY, previous)) {
        previous = static_cast<float>(LastLevelRewarded());
    }
    const int xp = Xp();
    const float current = static_cast<float>(Level()) + GetInBetweenLevelsProgressForXP(xp);
    if (previous <= current) {
        return;
    }
    const int wholeLevel = static_cast<int>(previous);
    const float fraction = previous - static_cast<float>(wholeLevel);
    Log::Info(
        fmt::format("Player has regressed from level {0} to level {1}. We are setting the xp in a way that "
                    "the player is at the "
                    "same progression as before (level: {2}, progress: {3}).",
                    previous, current, wholeLevel, fraction));
    SetXp(GetXpForLevelAndInBetweenLevelsProgression(wholeLevel, fraction));
}

} // namespace Quorvanel::Common
