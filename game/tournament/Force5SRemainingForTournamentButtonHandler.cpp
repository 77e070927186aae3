#include "game/tournament/Force5SRemainingForTournamentButtonHandler.h"

#include "framework/timing/DateTimeNowProvider.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

void Force5SRemainingForTournamentButtonHandler::OnTesterClick() {
    Common::DateTime target = TournamentManager::GetStartDateTime();
    const TournamentRoundType current = TournamentManager::GetCurrentRoundType();
    if (current != TournamentRoundType::None) {
        TournamentRound round;
        if (!TournamentManager::TryGetRound(current, round))
            return;
        target = round.EndDateTime();
    }
    const Common::TimeSpan offset = target - Common::DateTime::Now() - Common::TimeSpan::FromSeconds(5);
    Common::DateTimeNowProvider::SetGetNow([offset] { return Common::DateTime::Now() + offset; });
}

} // namespace Quorvanel::Zolto
