#pragma once

#include "engine/core/Event.h"
#include "framework/timing/PlayableState.h"

namespace Quorvanel::Common {

class IPlayable;

// Raised with the playable whose state changed.
// The subscribe-only face; the implementation holds the Engine::Event and raises it.
using IPlayableEventHandler = Engine::EventSource<IPlayable&>;

// Anything that can be played, paused and reset and tells its listeners when its state changes.
class IPlayable {
public:
    virtual ~IPlayable() = default;

    virtual bool IsPlaying() const = 0;
    // Paused (not None).
    virtual bool IsStopped() const = 0;
    virtual PlayableState State() const = 0;
    virtual IPlayableEventHandler& StateUpdated() = 0;

    // False when already playing.
    virtual bool Play() = 0;
    // False when already paused.
    virtual bool Pause() = 0;
    virtual void ResetAndPlay() = 0;
    virtual void ResetAndPause() = 0;
    virtual void Reset() = 0;
};

} // namespace Quorvanel::Common
