#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Common {

// Marks a text object whose text is set by code, so that the check of untranslated texts skips it.
class IgnoreLocalizationUnitTestAsItWillBeTranslatedInCode : public Engine::Component {};

// Marks a text object that is to stay untranslated, for as long as it stays where it was marked.
class IgnoreLocalizationUnitTestIntentionally : public Engine::Component {
public:
    std::string pathWhereIgnored;

    // The names from the object up to (not including) the UI root: "Popup/Panel/Label".
    std::string GetPath() const;
    bool IsIgnored() const { return GetPath() == pathWhereIgnored; }
    // What the editor's reset does: remember the current place.
    void Reset() { pathWhereIgnored = GetPath(); }
};

} // namespace Quorvanel::Common
