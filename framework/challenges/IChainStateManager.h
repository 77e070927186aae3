/*
 * Splits a chain into narrow interfaces, so that code showing progress can depend on the reading
 * side alone. IChainStateManager joins the two readers and adds the operations that move the
 * chain: start, then success or failure, then the final action, with resets to go back. The
 * remaining interfaces stand apart from it.
 */
#pragma once

#include "framework/challenges/IAvailabilityProvider.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// The state of the chain as a whole. The getter is not const because ChainStateManager loads its
// save on first use.
class IChainStateProvider {
public:
    virtual ~IChainStateProvider() = default;
    virtual Common::ChainState ChainState() = 0;
};

// Progress challenge by challenge, without any means to change it.
class IReadOnlyChallengesChain {
public:
    virtual ~IReadOnlyChallengesChain() = default;
    virtual int NChallenge() const = 0;
    virtual int NSucceededChallenge() = 0;
    virtual int CurrentChallengeIndex() = 0;
    virtual ChallengeState CurrentChallengeState() = 0;
    virtual ChallengeState GetChallengeStateAt(int challengeIndex) = 0;
};

// Virtual bases keep a single copy of each reader when a class also reaches them virtually by
// another path.
class IChainStateManager : public virtual IChainStateProvider, public virtual IReadOnlyChallengesChain {
public:
    virtual std::shared_ptr<IAvailabilityFromDateTimeProvider> NewChallengeAvailabilityProvider() const = 0;
    virtual void SetNewChallengeAvailabilityProvider(
        std::shared_ptr<IAvailabilityFromDateTimeProvider> provider) = 0;
    // ChainStateManager saves this identifier on a start and empties it on a reset.
    virtual std::string LastStartedChallengeID() = 0;
    virtual bool FinalChainActionHasBeenPerformed() = 0;
    virtual void StartCurrentChallenge(const std::string& challengeID) = 0;
    virtual void MarkCurrentChallengeAsSucceeded() = 0;
    virtual void MarkCurrentChallengeAsFailed() = 0;
    virtual void MarkFinalChainActionAsPerformed() = 0;
    virtual void ResetCurrentChallengeState() = 0;
    virtual void ResetChain() = 0;
    virtual void ForceCompleteState() = 0;
};

// Declared for the features that keep chains of their own.
class IChallengesChain {
public:
    virtual ~IChallengesChain() = default;
    virtual int NChallenge() const = 0;
    virtual int NSucceededChallenge() const = 0;
    virtual int CurrentChallengeIndex() const = 0;
    virtual void SetCurrentChallengeIndex(int index) = 0;
    virtual ChallengeState CurrentChallengeState() const = 0;
    virtual void SetCurrentChallengeState(ChallengeState state) = 0;
    virtual ChallengeState GetChallengeStateAt(int index) const = 0;
    virtual void SetChallengeStateAt(int index, ChallengeState state) = 0;
};

// Gives challenges by index, in whatever type T the feature uses for them.
template <class T>
class IChallengesProvider {
public:
    virtual ~IChallengesProvider() = default;
    virtual int NChallenge() const = 0;
    virtual T GetChallengeAt(int index) const = 0;
};

class IHasChallengesProvider {
public:
    virtual ~IHasChallengesProvider() = default;
    virtual bool HasChallenge() const = 0;
};

} // namespace Quorvanel::Common
