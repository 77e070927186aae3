/*
 * Turns a match record into compact JSON, a salted MD5 digest and a script of player 1's turns.
 * The digest is taken over the output of ToJson, so changing the serialized fields or their order
 * changes the checksum.
 */
#include "game/app/GameState.h"

#include "framework/crypto/Md5.h"
#include "framework/serialization/SerializerSettings.h"
#include "game/app/GameServerSettings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Quorvanel::Zolto {

void GameState::ComputeAndSetChecksum() {
    // The checksum is a serialized field itself; without this, a second call would hash the old
    // digest and give another result.
    checksum.clear();
    checksum = Common::Md5::HexDigest(ToJson() + GameServerSettings::Current().gameChecksumSalt);
}

std::string GameState::ToJson() const {
    // Compact, members in declaration order: the server recomputes the digest from these bytes.
    Common::SerializerSettings settings = Common::SerializerSettings::Default();
    settings.indent = -1;
    return settings.Serialize(*this);
}

GameScenarioSO GameState::Player1AsGameScenario(bool onlyLastRoll) const {
    std::vector<Turn> turns;
    turns.reserve(player1.savedCombinations.size());
    // Rolls 1,2,3,4,5 then 1,1,3,4,5 give two rows, or just the second with onlyLastRoll. A box
    // without rolls still gives a turn, with no rows.
    for (const auto& box : player1.savedCombinations) {
        Turn turn;
        turn.combinationType = box.key;
        const auto& rolls = box.value.rollsToDiceValues;
        if (onlyLastRoll) {
            if (!rolls.empty())
                turn.diceValues.push_back(fmt::format("{}", fmt::join(rolls.back(), ",")));
        } else {
            for (const auto& roll : rolls)
                turn.diceValues.push_back(fmt::format("{}", fmt::join(roll, ",")));
        }
        turns.push_back(std::move(turn));
    }
    return GameScenarioSO(std::move(turns));
}

} // namespace Quorvanel::Zolto
