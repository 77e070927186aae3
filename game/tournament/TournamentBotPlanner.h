#pragma once

#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"
#include "game/tournament/BotPlayTime.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/TournamentRoundSettings.h"

#include <vector>

namespace Quorvanel::Zolto {

// The bots' side of a round: the plan of a bot's games drawn when its round is created, and the games it
// has played by now. Pure rules: the caller passes the clock and the switch.
class TournamentBotPlanner {
public:
    // A total drawn from BotScoreRange split into one game per ratio range, each played at a random
    // fraction of the match duration after start; sorted by play time. No ratios give an empty plan.
    static std::vector<BotPlayTime> GenerateBotPlayTime(Common::TimeSpan matchDuration,
                                                        Common::DateTime start,
                                                        const TournamentRoundSettings& settings);

    // Appends the bots' due games. With botAlwaysAheadPlayer a bot plays at once until it is strictly above
    // the local user's total (0 without him) or its plan is used up; otherwise it plays every game due by
    // now. A bot without a plan logs an error and plays nothing.
    static void UpdateBotScoresInRound(TournamentRound& round, bool botAlwaysAheadPlayer,
                                       Common::DateTime now);
};

} // namespace Quorvanel::Zolto
