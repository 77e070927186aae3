#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/AnimatedUIElement.h"

#include <optional>

namespace Quorvanel::Common {

// An element that closes itself `delayBeforeHide` seconds after it was shown. The type argument
// is not used by the element itself.
template <class T>
class TimedAnimatedUIElement : public AnimatedUIElement {
public:
    float delayBeforeHide = 2.0f;

    // Shows the element and starts the wait-then-close routine. A newer start replaces a routine
    // still waiting, so the element stays for the whole delay of its latest showing.
    void StartWaitAndCallback() {
        Owner().SetActive(true);
        if (currentClosingCoroutine_)
            currentClosingCoroutine_->Cancel();
        currentClosingCoroutine_.emplace();
        auto linked =
            Engine::CancellationTokenSource::CreateLinked({AliveToken(), currentClosingCoroutine_->Token()});
        WaitAndClose(std::move(linked)).Forget();
    }

    virtual void OpeningFeedback_OnComplete() { StartWaitAndCallback(); }

    bool IsWaitingToClose() const { return currentClosingCoroutine_.has_value(); }

private:
    Engine::Task<void> WaitAndClose(Engine::CancellationTokenSource source) {
        try {
            co_await Engine::Delay(delayBeforeHide, source.Token());
        } catch (const Engine::OperationCanceledException&) {
            co_return;
        }
        Close();
        currentClosingCoroutine_.reset();
    }

    std::optional<Engine::CancellationTokenSource> currentClosingCoroutine_;
};

} // namespace Quorvanel::Common
