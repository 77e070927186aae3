#pragma once

namespace Quorvanel::Common {

// None means not initialised yet, or reset.
enum class PlayableState { None = 0, Playing = 1, Paused = 2 };

} // namespace Quorvanel::Common
