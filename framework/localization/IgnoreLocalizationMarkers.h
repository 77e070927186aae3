#pragma once

#include "framework/ui/BaseIgnoreLocalizationUnitTest.h"

#include <string>

namespace Quorvanel::Common {

// Marks a text object whose text is set by code, so that the check of untranslated texts skips it.
class IgnoreLocalizationUnitTestAsItWillBeTranslatedInCode : public BaseIgnoreLocalizationUnitTest {};

// Marks a text object that is to stay untranslated, for as long as it stays where it was marked.
class IgnoreLocalizationUnitTestIntentionally : public BaseIgnoreLocalizationUnitTest {
public:
    std::string pathWhereIgnored;

    // The names from the object up to (not including) the UI root: "Popup/Panel/Label".
    std::string GetPath() const;
    bool IsIgnored() const override { return GetPath() == pathWhereIgnored; }
    // What the editor's reset does: remember the current place.
    void Reset() { pathWhereIgnored = GetPath(); }
};

} // namespace Quorvanel::Common
