#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// The exact text forms of save files, chosen so that parsing a file and writing it again gives the
// same bytes: texts keep valid UTF-8 as it is and escape only what JSON requires, floats use the
// shortest form that reads back to the same float and always carry a '.' or an exponent (so "-0.0"
// keeps its sign), and the non-finite floats are the strings "NaN", "Infinity" and "-Infinity".
class SaveJsonText {
public:
    // Appends the text as a JSON string. Bytes that are not valid UTF-8 become U+FFFD, because a
    // JSON file cannot carry them.
    static void AppendString(std::string& out, std::string_view text);
    static void AppendInt(std::string& out, long long value);
    static void AppendFloat(std::string& out, float value);

    // Reads a float written by AppendFloat (or any JSON number text); false when it is none or out of range.
    static bool ParseFloat(std::string_view text, float& value);
    // Reads one of the three non-finite names.
    static bool ParseNonFiniteFloat(std::string_view text, float& value);
};

} // namespace Quorvanel::Common
