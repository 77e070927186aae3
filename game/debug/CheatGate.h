#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The check every cheat tool makes in its own handler: a tester's device or the tester cheat mode.
// Refused, the tool warns with its name and does nothing, whatever the template shows.
class CheatGate {
public:
    static bool Allows(const std::string& toolName);
};

} // namespace Quorvanel::Zolto
