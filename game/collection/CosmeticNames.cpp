/*
 * Builds a readable name from the id, then passes it to the localization manager as the fallback
 * for the id's own term.
 */
#include "game/collection/CosmeticNames.h"

#include "framework/localization/LocalizationConfigManager.h"

#include <cctype>

namespace Quorvanel::Zolto {

std::string CosmeticNames::DisplayName(const std::string& id) {
    const auto underscore = id.find('_');
    const std::string word = underscore == std::string::npos ? id : id.substr(underscore + 1);
    std::string name;
    for (const char c : word) {
        const auto u = static_cast<unsigned char>(c);
        if (name.empty() || name.back() == ' ')
            name += static_cast<char>(std::toupper(u)); // each word starts in upper case
        else if (c == '_')
            name += ' ';
        else {
            if (std::isupper(u) && name.back() != ' ')
                name += ' ';
            name += c;
        }
    }
    if (id.empty())
        return id;
    // An id that ends at its first "_", such as "avatar_", leaves `name` empty, so the id itself
    // becomes the fallback.
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(id, name.empty() ? id : name);
}

} // namespace Quorvanel::Zolto
