/*
 * Runs a chain of challenges from a list of states that is loaded on first use and saved after
 * each change. No index is stored: the current challenge is worked out on each call from the list
 * and the availability provider, and ChainState is derived from it in turn. Changes to the current
 * challenge go through SetCurrent and SetChallengeStateAt, which check the index and save. A
 * success also moves the provider's moment, which is what makes the next challenge wait.
 */
#include "framework/challenges/ChainStateManager.h"

#include "engine/core/Exceptions.h"
#include "framework/challenges/AvailabilityTools.h"
#include "framework/saves/SaveManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

std::shared_ptr<ChainStateManager> ChainStateManager::CreateInstance(
    std::string saveKey, int nChallenge,
    std::shared_ptr<IAvailabilityFromDateTimeProvider> availabilityProvider) {
    // A null provider is accepted here, unlike in the setter, and leaves the chain on
    // newChallengeAvailabilityProviderObj. OnEnable is not called, so the new chain does not
    // become Main by itself.
    auto chain = std::make_shared<ChainStateManager>();
    chain->guid = std::move(saveKey);
    chain->nChallenge = nChallenge;
    chain->provider_ = std::move(availabilityProvider);
    return chain;
}

std::shared_ptr<ChainStateManager>& ChainStateManager::Main() {
    static std::shared_ptr<ChainStateManager> main;
    return main;
}

void ChainStateManager::OnEnable(const std::shared_ptr<ChainStateManager>& self) {
    // Going back to None makes the next Initialize read the save again and replace the list in
    // memory.
    state_ = InitializationState::None;
    if (!Main())
        Main() = self;
}

void ChainStateManager::OnDisable(const std::shared_ptr<ChainStateManager>& self) {
    if (Main() == self)
        Main().reset();
}

void ChainStateManager::Initialize() {
    if (state_ != InitializationState::None)
        return;
    state_ = InitializationState::IsInitializing;
    std::vector<ChallengeState> saved;
    // A saved list wins over nChallenge and keeps its own length. The count is used here only when
    // no list can be read, and a negative one is taken as zero.
    if (SaveManager::TryGetArray(ChallengesKey(), saved))
        challengeStates_ = std::move(saved);
    else
        challengeStates_.assign(static_cast<std::size_t>(std::max(0, nChallenge)), ChallengeState::None);
    state_ = InitializationState::Initialized;
}

std::vector<ChallengeState>& ChainStateManager::States() {
    Initialize();
    return challengeStates_;
}

// Writes the list as it stands in memory, so callers load it first; before that, an empty list
// would overwrite the saved one.
void ChainStateManager::SaveStates() { SaveManager::SetArray(ChallengesKey(), challengeStates_); }

std::shared_ptr<IAvailabilityFromDateTimeProvider> ChainStateManager::NewChallengeAvailabilityProvider()
    const {
    return provider_ ? provider_ : newChallengeAvailabilityProviderObj;
}

void ChainStateManager::SetNewChallengeAvailabilityProvider(
    std::shared_ptr<IAvailabilityFromDateTimeProvider> provider) {
    if (!provider)
        throw Engine::ArgumentNullException(
            "Value cannot be null. (Parameter 'NewChallengeAvailabilityProvider')");
    provider_ = std::move(provider);
}

bool ChainStateManager::ProviderSaysAvailable() const {
    const auto provider = NewChallengeAvailabilityProvider();
    if (!provider)
        throw Engine::ArgumentNullException(
            "Value cannot be null. (Parameter 'NewChallengeAvailabilityProvider')");
    return provider->Availability() == Availability::Available;
}

std::string ChainStateManager::LastStartedChallengeID() {
    Initialize();
    return SaveManager::GetString(LastStartedKey());
}

bool ChainStateManager::FinalChainActionHasBeenPerformed() {
    Initialize();
    return SaveManager::GetBool(FinalActionKey());
}

int ChainStateManager::NSucceededChallenge() {
    const auto& states = States();
    return static_cast<int>(std::count(states.begin(), states.end(), ChallengeState::Succeeded));
}

// Scans from the end for the last challenge that is not None. With Succeeded, Succeeded, None,
// None, None it stops at 1 and returns 2 if the provider says available, else 1. A started or
// failed challenge stays current whatever the provider says, and a list that is empty or all None
// gives 0.
int ChainStateManager::CurrentChallengeIndex() {
    const auto& states = States();
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        switch (states[static_cast<std::size_t>(i)]) {
            case ChallengeState::None:
                continue;
            case ChallengeState::Succeeded:
                if (ProviderSaysAvailable() && i + 1 < static_cast<int>(states.size()))
                    return i + 1;
                return i;
            default:
                return i;
        }
    }
    return 0;
}

ChallengeState ChainStateManager::CurrentChallengeState() {
    const auto& states = States();
    // CurrentChallengeIndex gives 0 for an empty list too, so that index cannot be used to read
    // one.
    if (states.empty())
        return ChallengeState::None;
    return states[static_cast<std::size_t>(CurrentChallengeIndex())];
}

Common::ChainState ChainStateManager::ChainState() {
    // Tested first because a finished chain still has its last challenge as the current one, and
    // would otherwise be reported as new or pending.
    if (NSucceededChallenge() == nChallenge)
        return FinalChainActionHasBeenPerformed() ? ChainState::ActionOnChainCompletedHasBeenPerformed
                                                  : ChainState::ChainCompletedPendingAction;
    switch (CurrentChallengeState()) {
        case ChallengeState::None:
        case ChallengeState::Succeeded:
            return ProviderSaysAvailable() ? ChainState::NewChallenge : ChainState::PendingNewChallenge;
        case ChallengeState::Started:
            return ChainState::ContinueChallenge;
        case ChallengeState::Failed:
            return ChainState::RetryChallenge;
    }
    return ChainState::None;
}

ChallengeState ChainStateManager::GetChallengeStateAt(int challengeIndex) {
    const auto& states = States();
    if (challengeIndex < 0 || challengeIndex >= static_cast<int>(states.size()))
        throw Engine::ArgumentOutOfRangeException(
            fmt::format("{0} is out of range. Min index: 0, Max index: {1}", challengeIndex,
                        static_cast<int>(states.size()) - 1));
    return states[static_cast<std::size_t>(challengeIndex)];
}

void ChainStateManager::SetChallengeStateAt(int challengeIndex, ChallengeState state) {
    // Called for its effects: it loads the list and throws on a bad index, so the direct access
    // below stays in range.
    GetChallengeStateAt(challengeIndex);
    challengeStates_[static_cast<std::size_t>(challengeIndex)] = state;
    SaveStates();
}

void ChainStateManager::SetCurrent(ChallengeState state) {
    SetChallengeStateAt(CurrentChallengeIndex(), state);
}

void ChainStateManager::ThrowIfFinalActionPerformed() {
    if (FinalChainActionHasBeenPerformed())
        throw Engine::InvalidOperationException(
            "FinalChainActionHasBeenPerformed = true. You have to reset the chain (ResetChain())");
}

void ChainStateManager::ThrowIfCurrentNotStarted() {
    if (CurrentChallengeState() != ChallengeState::Started)
        throw Engine::InvalidOperationException("CurrentChallenge must be started (StartCurrentChallenge())");
}

void ChainStateManager::StartCurrentChallenge(const std::string& challengeID) {
    ThrowIfFinalActionPerformed();
    const auto current = CurrentChallengeState();
    // A failed or started challenge can be started again without waiting; the other two states
    // have to pass the provider.
    if ((current == ChallengeState::None || current == ChallengeState::Succeeded) && !ProviderSaysAvailable())
        throw Engine::InvalidOperationException(
            fmt::format("Cannot start challenge because the current challenge is not available. Should be "
                        "failed, succeed or none with {0} returning {1}",
                        "NewChallengeAvailabilityProvider", ToString(Availability::Available)));
    SetCurrent(ChallengeState::Started);
    SaveManager::SetString(LastStartedKey(), challengeID);
}

void ChainStateManager::MarkCurrentChallengeAsStarted() {
    ThrowIfFinalActionPerformed();
    SetCurrent(ChallengeState::Started);
}

void ChainStateManager::MarkCurrentChallengeAsSucceeded() {
    ThrowIfFinalActionPerformed();
    ThrowIfCurrentNotStarted();
    SetCurrent(ChallengeState::Succeeded);
    // The wait for the next challenge counts from now. With the old moment left in place, a
    // provider that is already open would offer the next challenge at once.
    NewChallengeAvailabilityProvider()->SetFromDateTime(AvailabilityTools::Now());
}

void ChainStateManager::MarkCurrentChallengeAsFailed() {
    ThrowIfFinalActionPerformed();
    ThrowIfCurrentNotStarted();
    SetCurrent(ChallengeState::Failed);
}

void ChainStateManager::MarkFinalChainActionAsPerformed() {
    ThrowIfFinalActionPerformed();
    SaveManager::SetBool(FinalActionKey(), true);
}

// Unlike ResetChain, this throws once the final action is performed, and it leaves the provider's
// moment alone.
void ChainStateManager::ResetCurrentChallengeState() {
    ThrowIfFinalActionPerformed();
    SetCurrent(ChallengeState::None);
    SaveManager::SetString(LastStartedKey(), "");
}

void ChainStateManager::FillStates(ChallengeState state) {
    States().assign(static_cast<std::size_t>(std::max(0, nChallenge)), state);
    SaveStates();
}

void ChainStateManager::ResetChain() {
    FillStates(ChallengeState::None);
    SaveManager::SetBool(FinalActionKey(), false);
    SaveManager::SetString(LastStartedKey(), "");
    NewChallengeAvailabilityProvider()->SetFromDateTime(DateTime::MinValue());
}

// Clears the final flag, so the chain reads as completed with its action still pending.
void ChainStateManager::ForceCompleteState() {
    FillStates(ChallengeState::Succeeded);
    SaveManager::SetBool(FinalActionKey(), false);
}

void ChainStateManager::ForceState(Common::ChainState state) {
    if (state == ChainState::ChainCompletedPendingAction)
        return ForceCompleteState();
    if (state == ChainState::ActionOnChainCompletedHasBeenPerformed) {
        ForceCompleteState();
        // Has to follow ForceCompleteState, which sets this flag to false.
        SaveManager::SetBool(FinalActionKey(), true);
        return;
    }
    const auto current = ChainState();
    // A completed chain may carry the final flag; if it were kept, the next start would throw.
    if (current == ChainState::ChainCompletedPendingAction ||
        current == ChainState::ActionOnChainCompletedHasBeenPerformed)
        ResetChain();
    auto provider = NewChallengeAvailabilityProvider();
    switch (state) {
        case ChainState::PendingNewChallenge:
            // The state is set before the moment moves, so the old availability picks the index.
            // With Succeeded, Succeeded, Started, index 2 becomes None; the moment set to now then
            // closes a provider with a one-day offset, the scan falls back to 1 and ChainState
            // reads as pending.
            SetCurrent(ChallengeState::None);
            provider->SetFromDateTime(AvailabilityTools::Now());
            break;
        case ChainState::NewChallenge:
            SetCurrent(ChallengeState::None);
            provider->SetFromDateTime(DateTime::MinValue());
            break;
        case ChainState::ContinueChallenge:
            SetCurrent(ChallengeState::Started);
            provider->SetFromDateTime(DateTime::MinValue());
            break;
        case ChainState::RetryChallenge:
            SetCurrent(ChallengeState::Failed);
            provider->SetFromDateTime(DateTime::MinValue());
            break;
        default:
            break;
    }
}

} // namespace Quorvanel::Common
