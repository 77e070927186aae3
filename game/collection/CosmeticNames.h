#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The name a player reads for a cosmetic id ("avatar_fox", "diceSkin_lava"): its translation (the id
// is the localization term), else the part after the first "_" with a blank before each inner capital
// and each word starting in upper case ("Fox", "Lava", "Deep Sea" for "diceSkin_deepSea").
class CosmeticNames {
public:
    static std::string DisplayName(const std::string& id);
};

} // namespace Quorvanel::Zolto
