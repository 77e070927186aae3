#pragma once

#include "engine/core/Event.h"
#include "framework/timing/DateTime.h"

#include <functional>

namespace Quorvanel::Common {

// The one replaceable source of the current date and time: every time read of the game goes through
// GetNow, so that one replacement (a debug tool moving time forward) moves the whole game. At start it is the
// device's local clock.
class DateTimeNowProvider {
public:
    using NowFunction = std::function<DateTime()>;

    static const NowFunction& GetNow();
    // A null function raises Engine::ArgumentNullException and keeps the old one; otherwise the function is
    // replaced and GetNowMethodUpdated raised once, after the replacement.
    static void SetGetNow(NowFunction getNow);

    static Engine::EventSource<>& GetNowMethodUpdated();
};

} // namespace Quorvanel::Common
