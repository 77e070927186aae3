#pragma once

#include "game/match/User.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The four save keys whose change makes a cloud push necessary, and their checksum text: indented
// JSON (two blanks a level, "\n" between lines) with the keys "consumables", "experiencePoints",
// "unlocked", "localUserSave" in this order, the user's members sorted by name, and the entries of
// "consumables" and "unlocked" in the order the store holds them. The game server computes the same
// text, so its form must not change.
struct SaveKeysForChecksum {
    static constexpr const char* CONSUMABLES_KEY = "consumables";
    static constexpr const char* EXPERIENCE_POINTS_KEY = "experiencePoints";
    static constexpr const char* UNLOCKED_KEY = "unlocked";
    static constexpr const char* LOCAL_USER_KEY = "localUser";

    // Consumable name to amount, or null when the store holds none.
    nlohmann::ordered_json consumables;
    int experiencePoints = 0;
    // Unlocked ids without repeats, or null when the store holds none.
    nlohmann::ordered_json unlocked;
    std::optional<User> localUserSave;

    // Reads the four keys; an absent or unreadable key gives its empty value (unreadable ones are logged).
    static SaveKeysForChecksum FromSaveStore();
    static std::string SerialiseAlphabeticaly(const SaveKeysForChecksum& keys);
};

} // namespace Quorvanel::Zolto
