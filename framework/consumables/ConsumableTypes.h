#pragma once

namespace Quorvanel::Common {

enum class ConsumableType { Currency = 0, Booster = 1 };

// How an amount was gained.
enum class SourceType {
    SoftCurrencyPurchase = 0,
    HardCurrencyPurchase = 1,
    Reward = 2,
    Cheat = 3,
    Ads = 4,
    Other = 5
};

// How an amount was spent.
enum class SinkType { BoosterUsage = 0, BoosterPurchase = 1, CosmeticPurchase = 2, Other = 3 };

} // namespace Quorvanel::Common
