#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/Range.h"
#include "game/bots/BotDifficulty.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Zolto {

// The rewards of one range: of crowns below the top league, of final ranks in the top league. The
// range is written as its two bounds joined by a dash ("0-299").
struct RankRewardSetting {
    // Either end of the range of ranks or crowns; a setting outside is left out.
    static constexpr Common::Bound<float> RANGE_END{"range", 0, 0, 1'000'000'000};
    // Whether both ends of a range read from `source` are within RANGE_END (one outside is logged).
    static bool KeepsRange(const Common::Range& range, std::string_view source);

    Common::Range range;
    std::vector<std::string> rewards;

    // Between the two bounds, both included, whichever is the smaller.
    bool Contains(int value) const { return range.Contains(static_cast<float>(value)); }

    QUORVANEL_SERIALIZE_FIELDS(RankRewardSetting, range, rewards)
};

// One league as the remote configuration and the game server describe it.
struct LeagueRemoteSetting {
    // Crowns per match stay far from what a season's sum can overflow.
    static constexpr Common::Bound<int> CROWNS_ON_LOSE{"crownsOnLose", 0, -100'000, 100'000};
    static constexpr Common::Bound<int> CROWNS_PER_ZOLTO{"crownsPerZolto", 0, 0, 100'000};
    // The bot levels' numbers, NoAI (-1) to Hardest (5).
    static constexpr Common::Bound<int> OPPONENT_DIFFICULTY{"opponentDifficulty", 3, -1, 5};
    static constexpr Common::Bound<int> MAX_PLAYERS_PER_GROUP{"maxPlayersPerGroup", 0, 0, 100'000};
    static constexpr Common::Bound<int> TOTAL_CROWNS_FOR_NEXT_LEAGUE{"totalCrownsForNextLeague", 0, 0,
                                                                     1'000'000'000};

    // Screens the numbers of one league of the remote list before it is read.
    static void Screen(nlohmann::json& league, std::string_view source);
    std::string id;
    std::string name;
    std::string chestType;
    int crownsOnLose = 0;
    int crownsPerZolto = 0;
    BotDifficulty opponentDifficulty = BotDifficulty::Normal;
    std::string description;
    int maxPlayersPerGroup = 0;
    std::vector<RankRewardSetting> rankRewardSettings;
    bool resetWeekly = false;
    bool splitByCountry = false;
    // The league directly above; absent (or empty) in the top league.
    std::optional<std::string> nextLeagueRankId;
    std::optional<int> totalCrownsForNextLeague;

    bool HasNextLeague() const { return nextLeagueRankId && !nextLeagueRankId->empty(); }
    // The rewards paid when the player moves up from this league: the range holding the crowns
    // needed for the next league, else the range holding rank 1; an empty setting without a match.
    RankRewardSetting GetRankUpRewardSetting() const;
    // A difficulty outside the known values becomes Normal, with a warning: for server answers.
    void CheckOpponentDifficulty();

    QUORVANEL_SERIALIZE_FIELDS(LeagueRemoteSetting, id, name, chestType, crownsOnLose, crownsPerZolto,
                               opponentDifficulty, description, maxPlayersPerGroup, rankRewardSettings,
                               resetWeekly, splitByCountry, nextLeagueRankId, totalCrownsForNextLeague)
};

} // namespace Quorvanel::Zolto
