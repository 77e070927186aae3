/*
 * Delays an action until calls to its wrapper pause for the given time. Each call cancels the
 * pending wait, stores a new source linked to the play token and starts a detached RunAfterWait.
 * With 300 ms and calls at 0, 100 and 200 ms, the action runs once, at about 500 ms.
 */
#include "framework/tools/MethodTools.h"

#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/tools/ApplicationPlayToken.h"

namespace Quorvanel::Common {
namespace {

// Shared by all copies of one wrapper, so a call through any copy cancels the wait of another.
struct PendingCall {
    std::optional<Engine::CancellationTokenSource> wait;
};

Engine::Task<void> RunAfterWait(double seconds, Engine::CancellationToken token,
                                std::shared_ptr<const std::function<void()>> action) {
    bool cancelled = false;
    try {
        co_await Engine::Delay(seconds, token, Engine::TimeKind::Unscaled);
    } catch (const Engine::OperationCanceledException&) {
        cancelled = true;
    }
    // The action runs outside the try block, so a cancellation exception it raises itself is not
    // mistaken for a cancelled wait.
    if (!cancelled) {
        (*action)();
    }
}

} // namespace

std::function<void()> MethodTools::Debounce(std::function<void()> action, int milliseconds) {
    auto shared = std::make_shared<const std::function<void()>>(std::move(action));
    auto pending = std::make_shared<PendingCall>();
    const double seconds = milliseconds / 1000.0;
    return [shared, pending, seconds] {
        if (pending->wait) {
            pending->wait->Cancel();
            pending->wait.reset();
        }
        pending->wait = Engine::CancellationTokenSource::CreateLinked({ApplicationPlayToken::Token()});
        RunAfterWait(seconds, pending->wait->Token(), shared).Forget();
    };
}

} // namespace Quorvanel::Common
