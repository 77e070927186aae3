#pragma once

#include <string>

namespace Engine {
class Text;
}

namespace Quorvanel::Zolto {

// The name a local player has before choosing one: the term "You" of the localization table, in the
// language of the moment. A name saved as that default (in English or in the language of its day) is still
// the default, and is shown in the current language.
class LocalUserName {
public:
    static constexpr const char* DEFAULT_TERM = "You";

    // The default name in the current language; before the translations are loaded, the English one (the
    // table is not asked before it can answer).
    static std::string Default();
    // True for an empty name and for the default one, in English or the current language.
    static bool IsDefault(const std::string& name);
    // Shows the local player's name on `text`: the default follows every language change.
    static void Show(Engine::Text* text, const std::string& name);
};

} // namespace Quorvanel::Zolto
