/*
 * Polls a button once per frame until it is no longer pressed, is destroyed or the token is
 * cancelled.
 */
#include "framework/ui/AwaitableButton.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Common {

Engine::Task<void> AwaitableButton::AwaitInput(Engine::CancellationToken token) {
    // The button can be destroyed during the wait, so it is looked up again after each frame
    // instead of going through this.
    Engine::WeakRef<AwaitableButton> self(this);
    while (!token.IsCancellationRequested()) {
        AwaitableButton* button = self.Get();
        if (!button || !button->IsPressed())
            co_return;
        try {
            co_await Engine::NextFrame(token);
        } catch (const Engine::OperationCanceledException&) {
            // Cancellation ends the wait normally, so the caller must check the token to tell it
            // from a release.
            co_return;
        }
    }
}

} // namespace Quorvanel::Common
