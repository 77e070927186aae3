#pragma once

namespace Quorvanel::Zolto {

// The shop's categories, in the order of its navigation bar.
enum class ShopCategory { Offers = 0, Boosters = 1, Coins = 2 };

} // namespace Quorvanel::Zolto
