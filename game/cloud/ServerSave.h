#pragma once

#include "framework/saves/ISaveSystem.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The game server's copy of the save store: the change-detection checksum it was pushed with, when
// it was made, and the store's dump (key to text, 32-bit integer, decimal or boolean).
struct ServerSave {
    std::string checksum;
    std::optional<std::string> createdAt;
    nlohmann::ordered_json content = nlohmann::ordered_json::object();

    // Reads and checks the whole copy: the members' kinds, every content value a text, a 32-bit
    // integer, a decimal or a boolean, and the kinds of "consumables" (a text holding an object of
    // consumable names to amounts), "experiencePoints" (an integer), "unlocked" (a text holding a
    // list of texts) and "localUser" (a text holding a user record) when present. Raises
    // Engine::FormatException naming the first fault.
    static ServerSave Parse(const std::string& body);

    // The content as the save store restores it.
    Common::SaveDictionary ToDictionary() const;

    // Both "consumables" and "experiencePoints" are present.
    bool IsUsable() const;
    // "consumables" holds an object of amounts (not null, not empty).
    bool HasConsumables() const;
    // The amount of a consumable in "consumables" (0 when absent).
    int ConsumableAmount(const std::string& name) const;
    int ExperiencePoints() const;
};

} // namespace Quorvanel::Zolto
