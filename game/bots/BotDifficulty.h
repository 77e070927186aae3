#pragma once

#include <cstdint>

namespace Quorvanel::Zolto {

// There is no 0. The saved match records it and the league settings choose it.
enum class BotDifficulty : std::int32_t {
    NoAI = -1,
    SuperEasy = 1,
    Easy = 2,
    Normal = 3,
    Hard = 4,
    Hardest = 5,
};

} // namespace Quorvanel::Zolto
