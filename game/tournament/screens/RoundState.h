#pragma once

#include <cstdint>

namespace Quorvanel::Zolto {

// The look of a round on the road. There is no 1: a strip's animator uses it for its opening.
enum class RoundState : std::int32_t { Unavailable = 0, Current = 2, SuccessfullyCompleted = 3, Failed = 4 };

} // namespace Quorvanel::Zolto
