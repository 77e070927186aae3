#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// The named values that fill a text's {name} placeholders, each already in its text form (an
// absent value is the empty text).
using TemplateValues = std::map<std::string, std::string, std::less<>>;

class StringExtension {
public:
    // Each returns the text unchanged when the cutter does not occur.
    static std::string StringAfterFirst(std::string_view str, std::string_view cutter);
    static std::string StringAfterLast(std::string_view str, std::string_view cutter);
    static std::string StringBeforeFirst(std::string_view str, std::string_view cutter);
    static std::string StringBeforeLast(std::string_view str, std::string_view cutter);

    // Fills every {name} with its value; doubled braces stand for literal ones ({{name}} gives
    // {name}). Throws Engine::InvalidOperationException "Unbalanced braces" and
    // Engine::ArgumentException "Not found: <name>"; a null template throws ArgumentNullException.
    static std::string FormatWithTemplate(std::string_view str, const TemplateValues& values);
    static std::string FormatWithTemplate(std::string_view str, const TemplateValues* values);

    // The text read as a 32-bit integer and grouped by IntExtension::WithSpaceSeparator; throws
    // Engine::ArgumentException for a text that is not one.
    static std::string WithSpaceSeparator(std::string_view numberAsStr);

    // Accents and other combining marks removed: "Éléphant" gives "Elephant".
    static std::string RemoveDiacritics(std::string_view str);
};

} // namespace Quorvanel::Common
