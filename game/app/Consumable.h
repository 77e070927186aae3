#pragma once

#include "framework/configs/Bound.h"
#include "framework/consumables/ConsumableTypes.h"

#include <cstdint>
#include <string>

namespace Quorvanel::Zolto {

// The coins of a new player, from the remote value "initialCoinAmount".
inline constexpr Common::Bound<int> INITIAL_COIN_AMOUNT{"initialCoinAmount", 500, 0, 1'000'000'000};

// The game's wallet: the ids of the consumables inventory, stored as their numbers.
enum class Consumable : std::int32_t {
    ExtraRoll = 0,
    Coin = 1,
    ScoreRatingStar = 2,
    EventPoint = 3,
};

// "ExtraRoll", "Coin", "ScoreRatingStar", "EventPoint", or the number for another value.
std::string ToString(Consumable consumable);

// Extra rolls are boosters; everything else is a currency.
Common::ConsumableType GetConsumableType(const Consumable& consumable);

// The inventory over Consumable with the start amounts: 0 of everything but the coins, which start
// at the remote integer "initialCoinAmount" (used only while the store holds no amounts).
void InitializeConsumables();

} // namespace Quorvanel::Zolto
