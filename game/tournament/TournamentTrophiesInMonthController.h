#pragma once

#include "engine/core/Event.h"
#include "framework/rewards/Reward.h"
#include "framework/timing/Range.h"
#include "game/tournament/TournamentTrophiesState.h"

#include <map>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The trophies of one calendar month over the live settings. Every change raises Updated (with the
// controller) synchronously; rewards are collected one at a time, in threshold order, against the value the
// player has already seen.
class TournamentTrophiesInMonthController {
public:
    // A month outside 1 to 12 raises Engine::ArgumentOutOfRangeException.
    TournamentTrophiesInMonthController(TournamentTrophiesState state, int year, int month);

    int Year() const { return year_; }
    int Month() const { return month_; }
    const TournamentTrophiesState& State() const { return state_; }
    const std::map<TournamentRoundType, int>& WonRoundTypesToCounts() const {
        return state_.WonRoundTypesToCounts;
    }
    const std::map<TournamentRoundType, int>& LastSeenWonRoundTypesToCounts() const {
        return state_.LastSeenWonRoundTypesToCounts;
    }
    Engine::EventSource<TournamentTrophiesInMonthController&>& Updated() { return updated_; }

    // The next threshold to collect.
    int LastSeenIndexWithoutRewardCollected() const { return state_.LastSeenIndexWithCollectedReward + 1; }
    bool IsCompleted() const;
    // The credited value once completed, else the stored one.
    int LastSeenTrophiesValue() const;
    void SetLastSeenTrophiesValue(int value);
    int TrophiesValue() const;
    int LastSeenIndexWithCollectedReward() const { return state_.LastSeenIndexWithCollectedReward; }
    void SetLastSeenIndexWithCollectedReward(int index);

    bool TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(Common::Range& range) const;
    bool TryGetRewardForLastSeenIndex(Common::Reward& reward) const;
    bool TryGetTrophiesValueRangeAndRewardForLastSeenIndexWithoutRewardCollected(
        Common::Range& range, std::optional<Common::Reward>& reward) const;
    bool CanCollectLastSeenIndexRewardFromLastSeenTrophiesValue() const;
    bool LastSeenIsUpToDate() const;
    // Completed, or the calendar has moved past this month.
    bool IsCompletedOrEndTimeIsReached() const;

    // Adds one trophy of the type; None changes nothing.
    void RegisterTrophy(TournamentRoundType roundType);
    void UpdateLastSeenWonRoundTypesToCount(TournamentRoundType roundType);
    // Grants the next threshold's reward under "tourn_progression_reward_{n}" (n counted from 1).
    bool TryCollectLastSeenIndexRewardFromPreviousSeenTrophiesValue(std::vector<Common::Reward>& rewards,
                                                                    std::string& collectAnalyticsID);

private:
    void RaiseUpdated() { updated_.Invoke(*this); }

    TournamentTrophiesState state_;
    int year_;
    int month_;
    Engine::Event<TournamentTrophiesInMonthController&> updated_;
};

} // namespace Quorvanel::Zolto
