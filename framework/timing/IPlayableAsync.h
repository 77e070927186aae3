#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/timing/PlayableState.h"

namespace Quorvanel::Common {

class IPlayableAsync;

// Raised with the asynchronous playable whose state changed.
// The subscribe-only face; the implementation holds the Engine::Event and raises it.
using IPlayableAsyncEventHandler = Engine::EventSource<IPlayableAsync&>;

// The asynchronous form of the playable contract: playing and pausing may wait for an initialization.
class IPlayableAsync {
public:
    virtual ~IPlayableAsync() = default;

    virtual PlayableState State() const = 0;
    virtual IPlayableAsyncEventHandler& StateUpdated() = 0;

    virtual Engine::Task<bool> Play() = 0;
    virtual Engine::Task<bool> Pause() = 0;
    virtual Engine::Task<void> ResetAndPlay() = 0;
    virtual Engine::Task<void> ResetAndPause() = 0;
    virtual void Reset() = 0;
};

} // namespace Quorvanel::Common
