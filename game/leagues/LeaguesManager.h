#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "framework/configs/Bound.h"
#include "game/app/GameState.h"
#include "game/bots/BotDifficulty.h"
#include "game/leagues/ClosedLeagueInformation.h"
#include "game/leagues/LeagueRemoteSetting.h"
#include "game/leagues/MyLeagueInformation.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The weekly leagues: their settings from "leaguesConfig" (read on first use and kept for the
// process), the ladder, the player's league, and the league state that the game server keeps: the
// player's group, its closed groups and the recorded real games that league matches replay.
// Main thread only.
class LeaguesManager {
public:
    using LeagueRemoteSetting = Zolto::LeagueRemoteSetting;
    using RankRewardSetting = Zolto::RankRewardSetting;
    using MyLeagueInformation = Zolto::MyLeagueInformation;
    using ClosedLeagueInformation = Zolto::ClosedLeagueInformation;

    struct RemoteSettings {
        static constexpr Common::Bound<int> CROWNS_ON_WIN{"crownsOnWin", 0, 0, 100'000};

        bool enabled = false;
        int crownsOnWin = 0;
        std::vector<LeagueRemoteSetting> leagues;

        QUORVANEL_SERIALIZE_FIELDS(RemoteSettings, enabled, crownsOnWin, leagues)
    };

    static constexpr const char* REMOTE_CONFIG_KEY = "leaguesConfig";
    static constexpr const char* PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY = "previousLeagueInformation";
    static constexpr const char* LEAGUE_RECENT_GAMES_KEY = "leagueRecentGames";
    static constexpr std::size_t LEAGUE_RECENT_GAMES_MIN_COUNT_BEFORE_FETCHING = 3;
    // The most recorded games stored, whatever the server sends or the save holds.
    static constexpr std::size_t MAX_STORED_RECENT_GAMES = 20;
    static constexpr const char* LEAGUE_PATH = "/players/me/league";
    static constexpr const char* RECENT_GAMES_PATH = "/players/me/league/recent-games";
    static constexpr const char* CLOSED_GROUPS_PATH = "/closed-league-groups/";

    // A missing or unparsable "leaguesConfig" raises the remote configuration's exception and
    // nothing is kept, so the next read tries again.
    static const RemoteSettings& Settings();
    static bool Enabled();
    static int CrownsOnWin();
    // Bottom league first. A broken ladder (no top league, two, a missing successor, a cycle)
    // raises Engine::InvalidOperationException.
    static std::vector<LeagueRemoteSetting> SortedLeagues();
    // The bottom of the chain; raises Engine::InvalidOperationException without leagues.
    static LeagueRemoteSetting DefaultLeague();
    // The saved league exactly as the server sent it, else the default league.
    static LeagueRemoteSetting CurrentLeague();
    // NoAI only while recorded games are stored; otherwise Normal, with a warning.
    static BotDifficulty GetOpponentDifficulty();

    static bool HasRecentGames();
    // One stored game at random; every stored game with its id leaves the store.
    static bool TryPopRecentGame(std::optional<GameState>& recentGame);

    // Read from the save store once; a reset of the store (a cloud restore, a deletion) drops what
    // was read, so the next read takes the store's new value. The same holds for RecentGames.
    static const std::optional<MyLeagueInformation>& PreviousLeagueInformation();
    static void SetPreviousLeagueInformation(std::optional<MyLeagueInformation> information);
    static const std::vector<GameState>& RecentGames();
    // Keeps the first MAX_STORED_RECENT_GAMES games.
    static void SetRecentGames(std::vector<GameState> games);
    // A season reset this many seconds from now names a date; other values (out of the dates'
    // range, not a number) are read as no reset, from the server and from the save alike.
    static bool IsUsableRemainingSeconds(double seconds);

    // The player's group (absent when unanswered, refused or unparsable), and the recorded games
    // while fewer than 3 are stored. A changed group clears the stored games first. Ends with
    // Engine::OperationCanceledException when the token was cancelled, and with the batch's
    // exception when the batch failed.
    static Engine::Task<std::optional<MyLeagueInformation>> GetMyLeagueInformation(
        Engine::CancellationToken cancellationToken = {});
    // The final rows of a closed group; absent for an empty id or body, or a failed or unanswered
    // request (offline, no address), which sets requestFailed when given (a failed batch raises its
    // exception).
    static Engine::Task<std::optional<ClosedLeagueInformation>> GetClosedLeagueInformation(
        std::string leagueGroupID, bool* requestFailed = nullptr);

    static void ResetForTests();
};

} // namespace Quorvanel::Zolto
