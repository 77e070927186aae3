#pragma once

#include "framework/tools/StringExtension.h"

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Fills the placeholders of a text that comes from outside the program (a translation, a downloaded
// text) by plain replacement: "{0}" or "{name}" becomes its value, "{{" and "}}" stand for braces, and
// nothing else is read (no widths, precisions or other format specs), so the result is never longer
// than the text with each placeholder replaced by its value. A text whose placeholders cannot be filled
// (an unknown name, a format spec such as "{0:>9}", unbalanced braces) gives the built-in text filled
// the same way, and the built-in text as it is when that fails too. Never throws.
class LocalizedFormat {
public:
    static std::string Fill(std::string_view text, std::string_view builtIn, const TemplateValues& values);
    // "{0}" is the value.
    static std::string Fill(std::string_view text, std::string_view builtIn, std::string_view value);
    // The term's translation in the current language (the built-in text without one), filled.
    static std::string Translate(const std::string& term, const std::string& builtIn,
                                 const TemplateValues& values);
    static std::string Translate(const std::string& term, const std::string& builtIn, std::string_view value);
};

} // namespace Quorvanel::Common
