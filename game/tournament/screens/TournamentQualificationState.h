#pragma once

#include <cstdint>

namespace Quorvanel::Zolto {

// The targeted look of a qualification indicator.
enum class TournamentQualificationState : std::int32_t { NoQualified = 0, Qualified = 1 };

} // namespace Quorvanel::Zolto
