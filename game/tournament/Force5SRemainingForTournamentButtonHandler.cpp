#include "game/tournament/Force5SRemainingForTournamentButtonHandler.h"

#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

namespace {

// A deadline this close to the largest date is no deadline (a qualification whose window opens with its
// first game): a clock moved next to it would overflow within seconds.
bool IsReachable(Common::DateTime target) {
    return target < Common::DateTime::MaxValue() - Common::TimeSpan::FromDays(365);
}

} // namespace

void Force5SRemainingForTournamentButtonHandler::OnTesterClick() {
    Common::DateTime target = TournamentManager::GetStartDateTime();
    const TournamentRoundType current = TournamentManager::GetCurrentRoundType();
    if (current != TournamentRoundType::None) {
        TournamentRound round;
        if (!TournamentManager::TryGetRound(current, round))
            return;
        target = round.EndDateTime();
    }
    if (!IsReachable(target)) {
        Common::Log::Warning(
            "The qualification has not started yet: it ends only once its first game is played, so there "
            "is no deadline to move the clock to. Action: play a first qualification game, then try again");
        return;
    }
    const Common::TimeSpan offset = target - Common::DateTime::Now() - Common::TimeSpan::FromSeconds(5);
    Common::DateTimeNowProvider::SetGetNow([offset] { return Common::DateTime::Now() + offset; });
}

} // namespace Quorvanel::Zolto
