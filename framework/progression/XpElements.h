#pragma once

namespace Quorvanel::Common {

// The XP a match earns before any multiplier: the part for the boxes won and the perfect bonus.
struct XpElements {
    int gameXp = 0;
    int perfectXp = 0;

    int Total() const { return gameXp + perfectXp; }
    bool operator==(const XpElements&) const = default;
};

} // namespace Quorvanel::Common
