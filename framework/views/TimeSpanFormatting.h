#pragma once

#include "framework/timing/TimeSpan.h"

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Composite formats of one duration, as views author them: "{0:dd\D\ hh\:mm\:ss}" shows 13 days 4 h 32 min
// 4 s as "13D 04:32:04". Inside "{0:...}": d.. days, h/hh hours, m/mm minutes, s/ss seconds, f.. and F..
// fractions of a second, "\x" and quoted text literal; "{0}" or "{0:c}" is the constant form. Components are
// shown without sign. A malformed format raises Engine::FormatException.
class TimeSpanFormatting {
public:
    static std::string Format(std::string_view composite, TimeSpan span);
    static std::string FormatCustom(std::string_view custom, TimeSpan span);
};

} // namespace Quorvanel::Common
