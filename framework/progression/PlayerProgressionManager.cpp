/*
 * Keeps the player's XP and derives the level from a table sorted by XP. ParseConfig validates a
 * downloaded table and swaps it in, raising the XP if the new thresholds would set the player
 * back. XP changes go through SetXp, which also saves the level with its fraction for that later
 * comparison. Rewards are granted level by level, guarded by both the last rewarded level and a
 * grant record. Most level queries throw while no table is loaded.
 */
#include "framework/progression/PlayerProgressionManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/progression/IProgressionAnalytics.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace Quorvanel::Common {
namespace {

std::unique_ptr<PlayerProgressionManager>& Holder() {
    static std::unique_ptr<PlayerProgressionManager> instance;
    // A static initialiser runs once, so the reset is registered a single time, at the first use
    // of the holder.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&PlayerProgressionManager::ResetForTests);
    return instance;
}

[[noreturn]] void ThrowNoLevels() {
    throw Engine::InvalidOperationException(
        "No levels loaded. Action: check that the config is loaded before calling this method.");
}

// The table must have rows: on an empty one this would dereference the end iterator.
int MaxXp(const std::vector<PlayerProgression>& table) {
    return std::max_element(table.begin(), table.end(),
                            [](const auto& a, const auto& b) { return a.Xp < b.Xp; })
        ->Xp;
}

// The rows of a downloaded table that read and lie within their bounds, in the table's order.
constexpr const char* LEVEL_TABLE_ROWS = "level table/[]";

// Text that is no array throws, whereas a row out of bounds is just dropped. The result can
// therefore be empty, which ParseConfig refuses.
std::vector<PlayerProgression> ReadTable(const std::string& content) {
    const auto table = Engine::ParseExternalJson(content);
    if (!table.is_array())
        throw Engine::FormatException("The level table must be a JSON array of rows");
    auto rows = BoundedReader::Records<PlayerProgression>(table, LEVEL_TABLE_ROWS);
    std::erase_if(rows, [](const PlayerProgression& row) {
        return !BoundedReader::Keeps(row.Rank, PlayerProgression::RANK, LEVEL_TABLE_ROWS) ||
               !BoundedReader::Keeps(row.Xp, PlayerProgression::XP, LEVEL_TABLE_ROWS);
    });
    return rows;
}

// The level is a position in the table counted from 1, not a search by Rank: level 1 reads index
// 0.
const PlayerProgression& AtLevel(const std::vector<PlayerProgression>& table, int levelStartAtOne) {
    if (table.empty()) {
        ThrowNoLevels();
    }
    if (levelStartAtOne < 1 || levelStartAtOne > static_cast<int>(table.size())) {
        throw Engine::ArgumentOutOfRangeException(fmt::format(
            "Level {0} is out of bounds. Action: check that the level is valid before calling this method.",
            levelStartAtOne));
    }
    return table[static_cast<std::size_t>(levelStartAtOne - 1)];
}

// The share of the way to the next level, from 0 up to but not including 1, for an XP of 0 or
// more: 180 between 100 and 250 gives 80 / 150, about 0.53. The last level has nothing to divide
// by and gives 0.
float InBetween(std::vector<PlayerProgression>& table, int xp) {
    const auto state = PlayerProgressionManager::GetPlayerProgressionForXp(table, xp);
    if (!state.Next) {
        return 0.0F;
    }
    return static_cast<float>(xp - state.Current.Xp) / static_cast<float>(state.Next->Xp - state.Current.Xp);
}

// The inverse of InBetween: with levels at 0, 100 and 250, level 2 at 0.5 gives 100 + 75 = 175.
// The last level ignores the progress and gives its own start.
int XpForLevelAndProgress(std::vector<PlayerProgression>& table, int level, float progress) {
    const PlayerProgression row = AtLevel(table, level);
    const auto state = PlayerProgressionManager::GetPlayerProgressionForXp(table, row.Xp);
    if (!state.Next) {
        return row.Xp;
    }
    const float span = static_cast<float>(state.Next->Xp - state.Current.Xp) * progress;
    return state.Current.Xp + static_cast<int>(std::floor(span));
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
    // Stored before the base initialisation begins, so RemoteConfigKey already prefers it there.
    remoteConfigKeyFromInitialize_ = std::move(remoteConfigKey);
    auto initialization = ConfigWithDownloadableContentLoader::Initialize();
    co_await initialization;
}

void PlayerProgressionManager::OnUnload() {
    // With the key cleared, RemoteConfigKey falls back to the serialised one until the next
    // Initialize.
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
    auto levels = ReadTable(config.content);
    // A table without rows cannot give any level; keep the one in use.
    if (levels.empty()) {
        ThrowNoLevels();
    }
    // The lookup by XP stops at the first row above it, and AtLevel counts positions, so both need
    // this order. Rows with equal XP stay in the order they were downloaded.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.Xp < b.Xp; });
    // Checked aside: a table refused here never replaces the one in use.
    const std::optional<int> keptXp =
        Engine::Application::Instance().IsPlaying() ? XpKeepingProgression(levels) : std::nullopt;
    levels_ = std::move(levels);
    configName_ = config.name;
    // Follows the swap because SetXp caps and measures the XP against levels_.
    if (keptXp) {
        SetXp(*keptXp);
    }
}

int PlayerProgressionManager::Xp() const {
    return std::max(0, SaveManager::GetInt(EXPERIENCE_POINTS_KEY, 0));
}

// Negative values become 0, and values beyond the last level's start are cut to it. With no table
// there is nothing to cap against, so only the XP is saved.
void PlayerProgressionManager::SetXp(int value) {
    value = std::max(0, value);
    if (levels_.empty()) {
        Log::Warning("No levels loaded: the XP is saved as it is and the level progression is not updated");
        SaveManager::SetInt(EXPERIENCE_POINTS_KEY, value);
        SaveManager::Save();
        return;
    }
    const int xp = std::min(value, MaxXp(levels_));
    SaveManager::SetInt(EXPERIENCE_POINTS_KEY, xp);
    // Level reads the saved XP, so the XP must be written first. Rank 2 at half way is saved as
    // 2.5.
    SaveManager::SetFloat(PREVIOUS_LEVEL_PROGRESSION_KEY,
                          static_cast<float>(Level()) + GetInBetweenLevelsProgressForXP(xp));
    SaveManager::Save();
}

void PlayerProgressionManager::AddXp(std::int64_t amount) {
    // Added in 64 bits because an int could overflow: 2,147,483,000 + 1,000 is cut to
    // 2,147,483,647. A negative amount takes XP away, down to 0.
    const std::int64_t sum = std::int64_t{Xp()} + amount;
    SetXp(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

int PlayerProgressionManager::Level() { return GetPlayerProgressionForXp().Current.Rank; }

int PlayerProgressionManager::LevelMax() const {
    if (levels_.empty()) {
        ThrowNoLevels();
    }
    // Searched by Rank, since the table is ordered by XP.
    return std::max_element(levels_.begin(), levels_.end(),
                            [](const auto& a, const auto& b) { return a.Rank < b.Rank; })
        ->Rank;
}

int PlayerProgressionManager::LastLevelRewarded() const {
    // Level 1 counts as rewarded from the start, in line with GiveRewardsForLevel, which grants
    // nothing for it.
    return SaveManager::GetInt(LAST_LEVEL_REWARDED_KEY, 1);
}

void PlayerProgressionManager::SetLastLevelRewarded(int level) {
    // Lowered, every recorded level above is forgotten, also one recorded past the level saved as
    // rewarded; raised, the records stay, so a level recorded past it is not paid again.
    if (level < LastLevelRewarded()) {
        GrantRecord::ForgetWhere(LEVEL_UP_GRANTS, [level](const std::string& id) {
            int rank = 0;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), rank);
            // Only an id that is a number to its last character qualifies. Lowering from 8 to 5
            // forgets "6", "7" and "8" and keeps "5".
            return error == std::errc() && end == id.data() + id.size() && rank > level;
        });
    }
    SaveManager::SetInt(LAST_LEVEL_REWARDED_KEY, level);
    SaveManager::Save();
}

bool PlayerProgressionManager::IsEnabled() const { return RemoteConfigManager::GetBool(ENABLED_REMOTE_KEY); }

bool PlayerProgressionManager::IsNearLevelUp() {
    const int xp = Xp();
    const auto state = GetPlayerProgressionForXp(xp);
    // The limit itself counts as near; at the top level the answer is false.
    return state.Next.has_value() && state.Next->Xp - xp <= NEAR_LEVEL_UP_XP;
}

bool PlayerProgressionManager::IsLevelMax() { return !GetPlayerProgressionForXp().Next.has_value(); }

PlayerProgressionManager::ProgressionState PlayerProgressionManager::GetPlayerProgressionForXp(int xp) {
    // -1 stands for the saved XP.
    return GetPlayerProgressionForXp(levels_, xp == -1 ? Xp() : xp);
}

// Walks the sorted rows: the last one at or below the XP is Current, the first one above it is
// Next. With levels at 0, 100 and 250, an XP of 100 is already on the second level, and 250 has no
// Next.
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
        // Changes the caller's table, which is why it is taken by mutable reference; later lookups
        // in the same table then find 0 and don't warn again.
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

float PlayerProgressionManager::GetInBetweenLevelsProgressForXP(int xp) { return InBetween(levels_, xp); }

int PlayerProgressionManager::GetXpForLevelAndInBetweenLevelsProgression(int level, float progress) {
    return XpForLevelAndProgress(levels_, level, progress);
}

PlayerProgression PlayerProgressionManager::GetPlayerProgressionAtLevel(int levelStartAtOne) const {
    return AtLevel(levels_, levelStartAtOne);
}

// Level 1 gives nothing, and a level at or below the last rewarded one throws. The level is marked
// as rewarded only after the grant succeeds, so a failure leaves it unmarked.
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
    // The grant can be on record while the saved level lags behind, for instance after a stop
    // between the two steps. The level is then caught up without paying twice.
    if (GrantRecord::RefuseIfGranted(cause)) {
        SetLastLevelRewarded(levelStartAtOne);
        return {};
    }
    // Only the address matters: it identifies this grant's parameters while the allocation lives.
    const auto context = std::make_unique<char>();
    auto& analytics = Common::Slot<IProgressionAnalytics>::Get();
    analytics.SetContextualParameters(context.get(), {{"xp_level", levelStartAtOne}});
    std::vector<Reward> granted;
    try {
        auto& rewards = RewardsManager::Instance();
        granted = rewards.GiveRewards(rewards.ParseRewards(row.Rewards), "level_up", cause);
        analytics.TrackLevelUpEvent(levelStartAtOne);
    } catch (...) {
        // The parameters must not stick to later events, so they are cleared on failure too,
        // before the exception goes on.
        analytics.ClearContextualParameters(context.get());
        throw;
    }
    analytics.ClearContextualParameters(context.get());
    SetLastLevelRewarded(levelStartAtOne);
    return granted;
}

// Gives the XP to set so that the player keeps the saved level and fraction under the new table,
// or nothing if they don't fall back. Saved at 3.5 with 200 XP, under levels at 0, 100, 300 and
// 600 ranked 1 to 4, the player would drop to 2.5, so the answer is 300 + 150 = 450.
std::optional<int> PlayerProgressionManager::XpKeepingProgression(
    std::vector<PlayerProgression>& table) const {
    float previous = 0;
    // a saved value no level can be (not a number, beyond every table) counts as absent
    if (!SaveManager::TryGetFloat(PREVIOUS_LEVEL_PROGRESSION_KEY, previous) || !std::isfinite(previous) ||
        previous < 0 || previous > static_cast<float>(PlayerProgression::RANK.max)) {
        previous = static_cast<float>(LastLevelRewarded());
    }
    // Capped as SetXp would do, so the comparison uses the XP the new table allows.
    const int xp = std::min(Xp(), MaxXp(table));
    const float current =
        static_cast<float>(GetPlayerProgressionForXp(table, xp).Current.Rank) + InBetween(table, xp);
    if (previous <= current) {
        return std::nullopt;
    }
    // Splits the saved value: 3.25 is level 3 and a progress of 0.25.
    const int wholeLevel = static_cast<int>(previous);
    const float fraction = previous - static_cast<float>(wholeLevel);
    // throws for a level the table has no row for: the table is refused before it is used
    const int keptXp = XpForLevelAndProgress(table, wholeLevel, fraction);
    Log::Info(
        fmt::format("Player has regressed from level {0} to level {1}. We are setting the xp in a way that "
                    "the player is at the "
                    "same progression as before (level: {2}, progress: {3}).",
                    previous, current, wholeLevel, fraction));
    return keptXp;
}

} // namespace Quorvanel::Common
