/*
 * Declares a base handler and one small subclass for each chain operation a tester can trigger.
 * The base owns the click subscription, the choice of chain and the event; a subclass supplies
 * only OnClick. The operations keep their own checks, so a click in the wrong state throws from
 * the chain.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/challenges/ChainStateManager.h"

#include <memory>

namespace Quorvanel::Common {

// Tester buttons that drive a chain by hand: a click runs OnClick on the chain (the one given, else
// ChainStateManager::Main), then raises Performed.
class ChainStateManagerButtonHandler : public Engine::Component {
public:
    Engine::EventSource<ChainStateManagerButtonHandler*>& Performed() { return performed_; }
    // Empty when no chain was given and Main is not set.
    std::shared_ptr<ChainStateManager> Chain() const;
    // None raises Engine::ArgumentNullException.
    void SetChain(std::shared_ptr<ChainStateManager> chain);

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnClick() = 0;

private:
    std::shared_ptr<ChainStateManager> chain_;
    Engine::Event<ChainStateManagerButtonHandler*> performed_;
    Engine::Subscription subscription_;
};

class StartChallengeButtonHandler : public ChainStateManagerButtonHandler {
protected:
    void OnClick() override;
};

// The current challenge must be started first, or the chain throws.
class MarkChallengeAsSucceedButtonHandler : public ChainStateManagerButtonHandler {
protected:
    void OnClick() override { Chain()->MarkCurrentChallengeAsSucceeded(); }
};

// Needs a started challenge too; after the failure it can be started again without waiting.
class MarkChallengeAsFailedButtonHandler : public ChainStateManagerButtonHandler {
protected:
    void OnClick() override { Chain()->MarkCurrentChallengeAsFailed(); }
};

class ResetChainProgressButtonHandler : public ChainStateManagerButtonHandler {
protected:
    void OnClick() override { Chain()->ResetChain(); }
};

// Leaves the final action pending, even if it was performed before.
class ForceChainCompletedButtonHandler : public ChainStateManagerButtonHandler {
protected:
    void OnClick() override { Chain()->ForceCompleteState(); }
};

// Moves only the provider's moment; the challenge states stay as they are.
class ForceChallengeAvailabilityButtonHandler : public ChainStateManagerButtonHandler {
public:
    Common::Availability availability = Availability::Available;

protected:
    void OnClick() override;
};

} // namespace Quorvanel::Common
