/*
 * Draws a bot's games in advance and later turns the due ones into scores. GenerateBotPlayTime
 * fixes the moments and the points when a round is built; UpdateBotScoresInRound then lets PlayBot
 * append games in plan order. The number of scores a bot has is its position in the plan, so the
 * plan must stay sorted and its played entries must stay in place.
 */
#include "game/tournament/TournamentBotPlanner.h"

#include "engine/core/Exceptions.h"
#include "framework/math/MathTools.h"
#include "framework/tools/Log.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

constexpr Common::Range PART_RANGE(0.8f, 1.2f);

void PlayBot(TournamentUser& bot, bool botAlwaysAheadPlayer, int localTotal, Common::DateTime now) {
    if (!bot.botPlayTimes || bot.botPlayTimes->empty()) {
        Common::Log::Exception(
            Engine::Exception("Empty botPlayTimes. Should not happen (resulting to a bot that does not play. "
                              "Action: check code"));
        return;
    }
    if (botAlwaysAheadPlayer) {
        // With a local total of 40, a bot at 25 with 10, 10 and 8 still planned goes to 35, then
        // 45, and stops with the 8 left.
        while (bot.TotalScore() <= localTotal && bot.HasPlannedGamesLeft())
            bot.PlayNextPlannedGame();
        return;
    }
    // The test for games left must come first, as it keeps the index scores.size() inside the
    // plan.
    while (bot.HasPlannedGamesLeft() && (*bot.botPlayTimes)[bot.scores.size()].PlayTime <= now)
        bot.PlayNextPlannedGame();
}

} // namespace

std::vector<BotPlayTime> TournamentBotPlanner::GenerateBotPlayTime(Common::TimeSpan matchDuration,
                                                                   Common::DateTime start,
                                                                   const TournamentRoundSettings& settings) {
    const std::vector<Common::Range> ratios =
        settings.BotRatioPlayTimes.value_or(std::vector<Common::Range>{});
    const int total = settings.BotScoreRange.RandomToInt(true);
    if (ratios.empty())
        return {};
    const auto parts =
        Common::MathTools::SplitTotalIntoRandomNumbers(total, static_cast<int>(ratios.size()), PART_RANGE);
    std::vector<BotPlayTime> plan;
    plan.reserve(ratios.size());
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        // In a match of 24 hours a drawn ratio of 0.25 puts the game 6 hours after start.
        plan.push_back(
            {start.AddMinutes(matchDuration.TotalMinutes() * static_cast<double>(ratios[i].Random())),
             parts[i]});
    }
    std::stable_sort(plan.begin(), plan.end(),
                     [](const BotPlayTime& a, const BotPlayTime& b) { return a.PlayTime < b.PlayTime; });
    return plan;
}

void TournamentBotPlanner::UpdateBotScoresInRound(TournamentRound& round, bool botAlwaysAheadPlayer,
                                                  Common::DateTime now) {
    const TournamentMatchup* localMatchup = round.LocalMatchup();
    const int localTotal = localMatchup != nullptr ? localMatchup->LocalUser()->TotalScore() : 0;
    for (auto& matchup : round.matchups) {
        for (TournamentUser* player : {&matchup.player1, &matchup.player2}) {
            if (player->isLocalUser)
                continue;
            PlayBot(*player, botAlwaysAheadPlayer, localTotal, now);
        }
    }
}

} // namespace Quorvanel::Zolto
