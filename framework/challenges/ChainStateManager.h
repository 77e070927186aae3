#pragma once

#include "framework/challenges/IChainStateManager.h"
#include "framework/tools/InitializationState.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// One chain of challenges played one after the other, its states saved under keys built from its own
// identifier. After a success the next challenge opens when the availability provider allows it.
class ChainStateManager : public IChainStateManager {
public:
    std::string guid;
    int nChallenge = 5;
    std::shared_ptr<IAvailabilityFromDateTimeProvider> newChallengeAvailabilityProviderObj;

    static std::shared_ptr<ChainStateManager> CreateInstance(
        std::string saveKey, int nChallenge,
        std::shared_ptr<IAvailabilityFromDateTimeProvider> availabilityProvider);
    // The chain the tester buttons use when they are given none.
    static std::shared_ptr<ChainStateManager>& Main();

    // The asset was enabled: its states are read again on next use, and it becomes Main when there is none.
    void OnEnable(const std::shared_ptr<ChainStateManager>& self);
    void OnDisable(const std::shared_ptr<ChainStateManager>& self);

    void Initialize();
    InitializationState GetInitializationState() const { return state_; }

    std::shared_ptr<IAvailabilityFromDateTimeProvider> NewChallengeAvailabilityProvider() const override;
    // None raises Engine::ArgumentNullException.
    void SetNewChallengeAvailabilityProvider(
        std::shared_ptr<IAvailabilityFromDateTimeProvider> provider) override;
    std::string LastStartedChallengeID() override;
    bool FinalChainActionHasBeenPerformed() override;

    int NChallenge() const override { return nChallenge; }
    int NSucceededChallenge() override;
    int CurrentChallengeIndex() override;
    ChallengeState CurrentChallengeState() override;
    Common::ChainState ChainState() override;
    // An index outside the list raises Engine::ArgumentOutOfRangeException.
    ChallengeState GetChallengeStateAt(int challengeIndex) override;
    void SetChallengeStateAt(int challengeIndex, ChallengeState state);

    // After the final action every operation but the resets raises Engine::InvalidOperationException.
    void StartCurrentChallenge(const std::string& challengeID) override;
    void MarkCurrentChallengeAsStarted();
    void MarkCurrentChallengeAsSucceeded() override;
    void MarkCurrentChallengeAsFailed() override;
    void MarkFinalChainActionAsPerformed() override;
    void ResetCurrentChallengeState() override;
    void ResetChain() override;
    void ForceCompleteState() override;
    // Tester tool: puts the chain in the given state.
    void ForceState(Common::ChainState state);

private:
    std::string ChallengesKey() const { return guid + ".challenges"; }
    std::string LastStartedKey() const { return guid + ".lastStartedChallenge"; }
    std::string FinalActionKey() const { return guid + ".finalActionPerformed"; }
    std::vector<ChallengeState>& States();
    void SaveStates();
    void FillStates(ChallengeState state);
    void ThrowIfFinalActionPerformed();
    void ThrowIfCurrentNotStarted();
    void SetCurrent(ChallengeState state);
    bool ProviderSaysAvailable() const;

    std::vector<ChallengeState> challengeStates_;
    InitializationState state_ = InitializationState::None;
    std::shared_ptr<IAvailabilityFromDateTimeProvider> provider_;
};

} // namespace Quorvanel::Common
