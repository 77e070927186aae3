/*
 * Turns date-times into JSON text and back, looking up the active serializer settings on each
 * call. With Utc zone handling both directions pass through ToUtc, so written text ends in "Z" and
 * read values carry the Utc kind; otherwise the kind is left as it is. The format setting affects
 * writing alone.
 */
#include "framework/timing/DateTimeJson.h"

#include "engine/core/Exceptions.h"
#include "framework/serialization/SerializerSettings.h"
#include "framework/timing/DateTime.h"

#include <fmt/format.h>

namespace Quorvanel::Common {
namespace {

// Unspecified values are only relabelled, because ToUniversalTime would count them as local and
// shift their digits by the zone offset.
DateTime ToUtc(const DateTime& value) {
    // An unspecified value is taken as already in UTC.
    return value.Kind() == DateTimeKind::Local ? value.ToUniversalTime()
                                               : DateTime::SpecifyKind(value, DateTimeKind::Utc);
}

} // namespace

std::string DateTimeJson::Write(const DateTime& value) {
    const auto& settings = SerializerSettings::Active();
    const DateTime written =
        settings.dateTimeZoneHandling == DateTimeZoneHandling::Utc ? ToUtc(value) : value;
    return settings.dateFormatHandling == DateFormatHandling::IsoMilliseconds
               ? written.ToIsoStringMilliseconds()
               : written.ToIsoString();
}

DateTime DateTimeJson::Read(std::string_view text) {
    const auto parsed = DateTime::TryParseIso(text);
    if (!parsed)
        throw Engine::FormatException(
            fmt::format("String '{}' was not recognized as a valid DateTime.", text));
    return SerializerSettings::Active().dateTimeZoneHandling == DateTimeZoneHandling::Utc ? ToUtc(*parsed)
                                                                                          : *parsed;
}

} // namespace Quorvanel::Common
