#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/Range.h"
#include "framework/tools/InitializationState.h"
#include "game/leagues/UserRank.h"
#include "game/match/PlayerState.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The crowns: how many a finished match earns, the player's local total (the global score), the
// registration of finished games with the game server client, and the global leaderboard.
// Main thread only.
class LeaderboardsManager {
public:
    struct RankSettings {
        Common::Range range;
        std::vector<std::string> rewards;
        QUORVANEL_SERIALIZE_FIELDS(RankSettings, range, rewards)
    };
    // The crowns when the leagues are off, from "leaderboards".
    struct RemoteSettings {
        static constexpr Common::Bound<int> SCORE_ON_LOSE{"scoreOnLose", 0, -100'000, 100'000};
        static constexpr Common::Bound<int> SCORE_ON_WIN{"scoreOnWin", 0, 0, 100'000};
        static constexpr Common::Bound<int> SCORE_PER_ZOLTO{"scorePerZolto", 0, 0, 100'000};

        bool enabled = false;
        int scoreOnLose = 0;
        int scoreOnWin = 0;
        int scorePerZolto = 0;
        std::vector<RankSettings> rankSettings;
        QUORVANEL_SERIALIZE_FIELDS(RemoteSettings, enabled, scoreOnLose, scoreOnWin, scorePerZolto,
                                   rankSettings)
    };
    struct LeaderboardsRanks {
        std::optional<std::vector<UserRankPtr>> globalLeaderboardRanks;
    };

    static constexpr const char* RESOURCE_PATH = "LeaderboardsManager";
    static constexpr const char* REMOTE_CONFIG_KEY = "leaderboards";
    static constexpr const char* GLOBAL_SCORE_SAVE_KEY = "globalLeaderboardScore";
    static constexpr const char* OLD_LEADERBOARDS_SAVE_KEY = "leaderboards";
    static constexpr int PLAYER_AMOUNT_IN_PODIUM = 3;

    // The settings asset "LeaderboardsManager", read on first use; a missing asset raises.
    static LeaderboardsManager& Instance();
    static void ResetForTests();

    // Parses "leaderboards". A value that does not parse leaves the manager uninitialized (logged and
    // raised); it tries again at the next remote-configuration fetch and at the next global
    // leaderboard request.
    void Initialize();
    Common::InitializationState GetInitializationState() const { return state_; }
    int PlayerAmountInLeaderboard() const { return playerAmountInLeadeboard_; }

    static int GlobalScore();
    static void SetGlobalScore(int score);

    // The crowns of one side, added to the global score (and the store saved).
    int IncrementLocalScore(const PlayerState& localPlayer);
    // Queues the finished game with the game server client and counts the player's crowns.
    int RegisterGame(const std::string& gameID, const PlayerState& player, const PlayerState& opponent);
    // Lets the next batch send the game; a doubled game counts its crowns a second time when it is
    // released, so marking an already sendable game again counts nothing.
    void MarkGameAsSendable(const std::string& gameID);
    // Releases every pending game, each doubled one counting its second share as MarkGameAsSendable
    // does; the store is saved.
    void MarkAllGamesAsSendable();

    // The retry of a failed initialization, run at each remote-configuration fetch.
    void TryInitializeAgain();
    bool RetriesAtNextFetch() const { return fetchedSubscription_.Connected(); }

    std::string GlobalLeaderboardApiPath() const;
    // The rows around the player, prepared for the board; no rows when the request failed or was not
    // sent. Raises when the batch failed or the body does not parse.
    Engine::Task<LeaderboardsRanks> GetCurrentLeaderboards();

private:
    LeaderboardsManager();
    void EnsureInitializedAfterFetch();

    int playerAmountInLeadeboard_ = 10;
    std::vector<std::string> rewardsFallback_{"1_EXTRA_ROLL"};
    RemoteSettings remoteSettings_;
    Common::InitializationState state_ = Common::InitializationState::None;
    // The retry after a failed initialization, subscribed once.
    Engine::Subscription fetchedSubscription_;
};

} // namespace Quorvanel::Zolto
