#pragma once

#include "framework/configs/Bound.h"

namespace Quorvanel::Zolto {

// The collection's remote numbers, read by the collection's views and the reward popup alike.
struct CollectionSettings {
    // The player level from which the collection shows its red dots.
    static constexpr Common::Bound<int> RED_DOTS_MIN_LEVEL{"redDotsMinLevel", 1, 0, 1'000'000};
};

} // namespace Quorvanel::Zolto
