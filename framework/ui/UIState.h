#pragma once

#include <cstdint>

namespace Quorvanel::Common {

// The phase an animated UI element reports.
enum class UIState : std::uint8_t { Closed = 0, Opened = 1, Closing = 2, Opening = 3 };

// The phase asked for: the value of the animator's integer parameter "TargetedState".
enum class UITargetedState : std::uint8_t { Closed = 0, Opened = 1 };

} // namespace Quorvanel::Common
