#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The dice skins the tutorial's gift may offer: those the users loader knows, under a safe id.
class TutorialDiceSkins {
public:
    static bool Exists(const std::string& diceSkinId);
};

} // namespace Quorvanel::Zolto
