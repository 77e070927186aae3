#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

class DateTime;

// The JSON text of a date-time under the serializer settings in use (SerializerSettings::Active): ISO 8601,
// the round-trip form or the millisecond form, keeping the kind or converted to UTC.
class DateTimeJson {
public:
    static std::string Write(const DateTime& value);
    // A text that is not an ISO 8601 date-time raises Engine::FormatException.
    static DateTime Read(std::string_view text);
};

} // namespace Quorvanel::Common
