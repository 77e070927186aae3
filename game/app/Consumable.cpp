/*
 * Gives the wallet's consumables their names, types and start amounts, and hands the last two to
 * the generic inventory. The type function is passed as a pointer, so the inventory can classify
 * an id without knowing the enum's values.
 */
#include "game/app/Consumable.h"

#include "framework/configs/BoundedReader.h"
#include "framework/consumables/ConsumablesManager.h"

#include <map>

namespace Quorvanel::Zolto {

std::string ToString(Consumable consumable) {
    switch (consumable) {
        case Consumable::ExtraRoll:
            return "ExtraRoll";
        case Consumable::Coin:
            return "Coin";
        case Consumable::ScoreRatingStar:
            return "ScoreRatingStar";
        case Consumable::EventPoint:
            return "EventPoint";
    }
    // Reached only by a number outside the enumerators: 7 gives "7".
    return std::to_string(static_cast<int>(consumable));
}

Common::ConsumableType GetConsumableType(const Consumable& consumable) {
    return consumable == Consumable::ExtraRoll ? Common::ConsumableType::Booster
                                               : Common::ConsumableType::Currency;
}

void InitializeConsumables() {
    // Holds an entry for each enumerator; a new one needs its own line here to have a stated start
    // amount.
    const std::map<Consumable, int> initial{
        {Consumable::ExtraRoll, 0},
        {Consumable::Coin, Common::BoundedReader::GetInt(INITIAL_COIN_AMOUNT)},
        {Consumable::ScoreRatingStar, 0},
        {Consumable::EventPoint, 0}};
    Common::ConsumablesManager<Consumable>::Initialize(&GetConsumableType, initial);
}

} // namespace Quorvanel::Zolto
