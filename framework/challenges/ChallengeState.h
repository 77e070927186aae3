/*
 * Holds the states stored for each challenge and the chain-wide state computed from them.
 */
#pragma once

namespace Quorvanel::Common {

enum class ChallengeState { None = 0, Started = 1, Succeeded = 2, Failed = 3 };

enum class ChainState {
    // The fallback when a challenge state fits no known case.
    None = -1,
    PendingNewChallenge = 0,
    NewChallenge = 1,
    ContinueChallenge = 2,
    RetryChallenge = 3,
    ChainCompletedPendingAction = 4,
    ActionOnChainCompletedHasBeenPerformed = 5,
};

enum class Availability { Unavailable = 0, Available = 1 };

inline const char* ToString(Availability availability) {
    return availability == Availability::Available ? "Available" : "Unavailable";
}

} // namespace Quorvanel::Common
