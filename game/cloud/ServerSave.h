#pragma once

#include "framework/saves/ISaveSystem.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The game server's copy of the save store: the change-detection checksum it was pushed with, when
// it was made, and the store's dump (key to text, 32-bit integer, decimal or boolean).
//
// A copy is restored whole, unknown keys included: many features write keys of their own (some
// named after items, events or news), so a list of known keys would silently drop progress. The
// size of a copy is capped instead, far above what a real store holds: a body beyond MAX_BODY_BYTES
// is not read, and a content of more than MAX_CONTENT_KEYS keys is refused.
struct ServerSave {
    static constexpr std::size_t MAX_BODY_BYTES = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_CONTENT_KEYS = 4096;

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
    // Why the copy must not replace the local store, or nothing when it may: not usable, no
    // consumables, a wallet without the coins or the extra rolls (this client writes both from the
    // first launch on), a negative amount or negative experience points (the wallet and the
    // progression never hold one), or more than MAX_CONTENT_KEYS keys.
    std::optional<std::string> RefusalReason() const;
    // "consumables" holds an object (not null).
    bool HasConsumables() const;
    // "consumables" holds an integer amount of that consumable.
    bool HoldsAmountOf(const std::string& name) const;
    // The amount of a consumable in "consumables" (0 when absent).
    int ConsumableAmount(const std::string& name) const;
    int ExperiencePoints() const;

private:
    std::optional<int> AmountOf(const std::string& name) const;
};

} // namespace Quorvanel::Zolto
