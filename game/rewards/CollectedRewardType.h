#pragma once

namespace Quorvanel::Zolto {

// The counters a collected amount flies to.
enum class CollectedRewardType { EXTRA_ROLL = 0, COIN = 1, XP = 2, EVENT_POINT = 3 };

} // namespace Quorvanel::Zolto
