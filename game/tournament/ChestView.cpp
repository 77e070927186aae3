/*
 * Plays a chest's state clips and turns its opening clip into an awaitable task. At most one
 * opening is current, held in opening_; SetState, PlayOpeningAnim and OnDestroy all go through
 * AbandonOpening first, so a replaced opening's task never stays unfinished.
 */
#include "game/tournament/ChestView.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

Engine::ClipPlayer* ChestView::Player() {
    if (!clipPlayer_)
        clipPlayer_ = Engine::WeakRef<Engine::ClipPlayer>(Owner().GetOrAddComponent<Engine::ClipPlayer>());
    return clipPlayer_.Get();
}

void ChestView::AbandonOpening() {
    if (!opening_)
        return;
    // Moved out and cleared before anything is signalled: code resumed by the cancellation may
    // call back into this chest and must find no opening in progress.
    Opening abandoned = std::move(*opening_);
    opening_.reset();
    abandoned.completion->TrySetCanceled();
    abandoned.cancellation->Cancel();
}

void ChestView::SetState(State state) {
    AbandonOpening();
    for (auto& effect : particleSystemsToStopOnSetState) {
        if (auto* particles = effect.Get())
            particles->Stop();
    }
    // Set even when the clip below is missing, so TargetedState follows the request and not the
    // animation.
    targetedState_ = state;
    switch (state) {
        case State::IdleClosed:
            if (idleClosedState)
                Player()->Play(idleClosedState);
            break;
        case State::OpenedAndCollected:
            if (openedAndCollectedState)
                Player()->Play(openedAndCollectedState);
            break;
        default:
            Common::Log::Exception(
                Engine::Exception(fmt::format("State: {0} not handled", static_cast<int>(state))));
            break;
    }
}

Engine::Task<bool> ChestView::PlayOpeningAnim(Engine::CancellationToken token) {
    AbandonOpening();
    auto completion = std::make_shared<Engine::TaskCompletionSource<bool>>();
    // Linked to the caller's token, so either the caller or AbandonOpening can cancel this
    // opening.
    auto cancellation = std::make_shared<Engine::CancellationTokenSource>(
        Engine::CancellationTokenSource::CreateLinked({token}));
    opening_ = Opening{completion, cancellation};
    // Counts as opened from the start of the clip, not from its end.
    targetedState_ = State::OpenedAndCollected;
    Engine::Task<bool> task = completion->Task();
    // Without a clip the opening ends at once, and the returned task is already completed.
    if (!openingTransition) {
        OnOpeningEnded(completion, cancellation);
        return task;
    }
    Engine::ClipStatePtr played = Player()->Play(openingTransition);
    // The clip's end callback holds the chest weakly, so it does nothing once the chest is gone.
    Engine::WeakRef<ChestView> self(this);
    played->onEnd = [self, completion, cancellation] {
        if (auto* chest = self.Get())
            chest->OnOpeningEnded(completion, cancellation);
    };
    return task;
}

void ChestView::OnOpeningEnded(const std::shared_ptr<Engine::TaskCompletionSource<bool>>& completion,
                               const std::shared_ptr<Engine::CancellationTokenSource>& cancellation) {
    // A late callback from an abandoned opening carries another completion, and so cannot clear
    // the newer opening.
    if (opening_ && opening_->completion == completion)
        opening_.reset();
    // The token is looked at only here: cancelled 0.2 seconds into a one-second clip, the task
    // still ends, cancelled, when the clip does.
    if (cancellation->IsCancellationRequested())
        completion->TrySetCanceled();
    else
        completion->TrySetResult(true);
}

void ChestView::StartShining() {
    if (auto* shine = shiningParticle.Get())
        shine->Play();
}

bool ChestView::IsShining() const {
    const auto* shine = shiningParticle.Get();
    return shine != nullptr && shine->IsPlaying();
}

void ChestView::OnDestroy() { AbandonOpening(); }

} // namespace Quorvanel::Zolto
