#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/ShineEffect.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// A chest shown closed or opened, which can shine and play its opening. Setting a state, a new opening or
// the chest's destruction abandons an opening in progress: its task ends cancelled.
class ChestView : public Engine::Component {
public:
    enum class State { IdleClosed = 0, OpenedAndCollected = 1 };

    Engine::AnimationClipPtr idleClosedState;
    Engine::AnimationClipPtr openedAndCollectedState;
    Engine::AnimationClipPtr openingTransition;
    std::vector<Engine::WeakRef<Engine::ShineEffect>> particleSystemsToStopOnSetState;
    Engine::WeakRef<Engine::ShineEffect> shiningParticle;

    State TargetedState() const { return targetedState_; }

    void SetState(State state);
    // Completes with true when the opening clip ends; cancelled when the token is cancelled by then or the
    // opening is abandoned.
    [[nodiscard]] Engine::Task<bool> PlayOpeningAnim(Engine::CancellationToken token = {});
    void StartShining();
    bool IsShining() const;

    void OnDestroy() override;

private:
    struct Opening {
        std::shared_ptr<Engine::TaskCompletionSource<bool>> completion;
        std::shared_ptr<Engine::CancellationTokenSource> cancellation;
    };

    Engine::ClipPlayer* Player();
    void AbandonOpening();
    void OnOpeningEnded(const std::shared_ptr<Engine::TaskCompletionSource<bool>>& completion,
                        const std::shared_ptr<Engine::CancellationTokenSource>& cancellation);

    State targetedState_ = State::IdleClosed;
    Engine::WeakRef<Engine::ClipPlayer> clipPlayer_;
    std::optional<Opening> opening_;
};

} // namespace Quorvanel::Zolto
