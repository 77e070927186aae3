#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// A debug switch bound to a save key, for developer tooling; in the game every such switch is off.
struct DebugBool {
    std::string saveKey;

    static bool Get(std::string_view /*saveKey*/) { return false; }
};

} // namespace Quorvanel::Common
