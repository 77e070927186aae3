/*
 * Renders a duration in two layers. Format walks the composite string, copies literal text and
 * hands what follows the colon of each item to FormatCustom, which reads it as runs of equal
 * letters, escapes and quotes. Both build their result in a local string, so a malformed format
 * throws without giving partial text.
 */
#include "framework/views/TimeSpanFormatting.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Quorvanel::Common {
namespace {

[[noreturn]] void Malformed(std::string_view format) {
    throw Engine::FormatException(fmt::format("Input string '{}' was not in a correct format.", format));
}

// Counts the equal characters from pos on: 2 for "hh:mm" at 0. With pos inside the text it is at
// least 1, so the caller's loop moves forward.
size_t RunLength(std::string_view text, size_t pos) {
    size_t end = pos;
    while (end < text.size() && text[end] == text[pos])
        ++end;
    return end - pos;
}

// The width is a minimum: 4 at width 2 gives "04", while 123 at width 2 stays "123".
std::string Padded(long long value, size_t width) { return fmt::format("{:0{}}", value, width); }

} // namespace

std::string TimeSpanFormatting::FormatCustom(std::string_view custom, TimeSpan span) {
    // An item without a format arrives here as an empty string. The constant form works from the
    // signed span, the custom one from its magnitude.
    if (custom.empty() || custom == "c" || custom == "t" || custom == "T")
        return span.ToString();
    const TimeSpan magnitude = span.Duration();
    std::string text;
    for (size_t pos = 0; pos < custom.size();) {
        const char c = custom[pos];
        const size_t run = RunLength(custom, pos);
        switch (c) {
            case 'd':
                if (run > 8)
                    Malformed(custom);
                text += Padded(magnitude.Days(), run);
                pos += run;
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2)
                    Malformed(custom);
                const int value = c == 'h'   ? magnitude.Hours()
                                  : c == 'm' ? magnitude.Minutes()
                                             : magnitude.Seconds();
                text += Padded(value, run);
                pos += run;
                break;
            }
            case 'f':
            case 'F': {
                if (run > 7)
                    Malformed(custom);
                // The ticks past the whole second are padded to seven digits before cutting, so
                // leading zeros survive. With 1200000 ticks, "fff" gives "120" and "FFF" gives
                // "12".
                std::string digits = Padded(magnitude.Ticks() % TimeSpan::TicksPerSecond, 7).substr(0, run);
                // When all digits are zero the search returns npos, and adding 1 wraps to 0, so
                // the whole string is erased.
                if (c == 'F')
                    digits.erase(digits.find_last_not_of('0') + 1);
                text += digits;
                pos += run;
                break;
            }
            case '\\':
                if (pos + 1 >= custom.size())
                    Malformed(custom);
                text += custom[pos + 1];
                pos += 2;
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the text, so the other kind can stand
                // inside it.
                const size_t close = custom.find(c, pos + 1);
                if (close == std::string_view::npos)
                    Malformed(custom);
                text += custom.substr(pos + 1, close - pos - 1);
                pos = close + 1;
                break;
            }
            default:
                // Any other character must be escaped or quoted.
                Malformed(custom);
        }
    }
    return text;
}

std::string TimeSpanFormatting::Format(std::string_view composite, TimeSpan span) {
    std::string text;
    for (size_t pos = 0; pos < composite.size();) {
        const char c = composite[pos];
        // Doubled braces are tested before single ones, so "{{0}}" gives the literal "{0}" and not
        // an item.
        if (c == '{' && pos + 1 < composite.size() && composite[pos + 1] == '{') {
            text += '{';
            pos += 2;
        } else if (c == '}' && pos + 1 < composite.size() && composite[pos + 1] == '}') {
            text += '}';
            pos += 2;
        } else if (c == '{') {
            // The item's format ends at the first "}" that is not escaped by a backslash.
            size_t close = pos + 1;
            // A backslash skips the character after it, which can carry close past the end; hence
            // the >= test below.
            while (close < composite.size() && composite[close] != '}')
                close += composite[close] == '\\' ? 2 : 1;
            if (close >= composite.size())
                Malformed(composite);
            const std::string_view item = composite.substr(pos + 1, close - pos - 1);
            const size_t colon = item.find(':');
            // Only index 0 exists, as there is one argument. Without a colon, substr takes the
            // whole item, so "{0}" passes and "{1}" or "{0,5}" does not.
            if (item.substr(0, colon) != "0")
                Malformed(composite);
            text += FormatCustom(
                colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1), span);
            pos = close + 1;
        } else if (c == '}') {
            Malformed(composite);
        } else {
            text += c;
            ++pos;
        }
    }
    return text;
}

} // namespace Quorvanel::Common
