#pragma once

namespace Engine {

// Which clock a delay or timer follows: the scaled game time or the unscaled one.
enum class TimeKind { Scaled, Unscaled };

} // namespace Engine
