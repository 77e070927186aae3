/*
 * Picks rank-up rewards and screens league values: numbers of the remote list are checked as JSON
 * before reading, the opponent difficulty of an already read league afterwards.
 */
#include "game/leagues/LeagueRemoteSetting.h"

#include "framework/configs/BoundedReader.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

// The first match wins, so list order decides between overlapping ranges.
RankRewardSetting FirstContaining(const std::vector<RankRewardSetting>& settings, int value) {
    for (const auto& setting : settings) {
        if (setting.Contains(value))
            return setting;
    }
    return RankRewardSetting{};
}

// There is no default case: a new level must be added here, or CheckOpponentDifficulty turns it
// into Normal.
bool IsKnownDifficulty(BotDifficulty difficulty) {
    switch (difficulty) {
        case BotDifficulty::NoAI:
        case BotDifficulty::SuperEasy:
        case BotDifficulty::Easy:
        case BotDifficulty::Normal:
        case BotDifficulty::Hard:
        case BotDifficulty::Hardest:
            return true;
    }
    return false;
}

} // namespace

bool RankRewardSetting::KeepsRange(const Common::Range& range, std::string_view source) {
    // A start outside the bound ends the check, so the range's end is not looked at.
    return Common::BoundedReader::Keeps(range.start, RANGE_END, source) &&
           Common::BoundedReader::Keeps(range.end, RANGE_END, source);
}

RankRewardSetting LeagueRemoteSetting::GetRankUpRewardSetting() const {
    // With 300 crowns needed, "0-299" is passed over for the range that holds 300.
    if (totalCrownsForNextLeague && nextLeagueRankId)
        return FirstContaining(rankRewardSettings, *totalCrownsForNextLeague);
    return FirstContaining(rankRewardSettings, 1);
}

void LeagueRemoteSetting::Screen(nlohmann::json& league, std::string_view source) {
    Common::BoundedReader::Screen(league, source, CROWNS_ON_LOSE, CROWNS_PER_ZOLTO, OPPONENT_DIFFICULTY,
                                  MAX_PLAYERS_PER_GROUP, TOTAL_CROWNS_FOR_NEXT_LEAGUE);
}

void LeagueRemoteSetting::CheckOpponentDifficulty() {
    if (IsKnownDifficulty(opponentDifficulty))
        return;
    // Logged before the assignment below, which overwrites the refused number.
    Common::Log::Warning("Unknown opponent difficulty " +
                         std::to_string(static_cast<int>(opponentDifficulty)) + " in league " + id +
                         ": playing Normal instead");
    opponentDifficulty = BotDifficulty::Normal;
}

} // namespace Quorvanel::Zolto
