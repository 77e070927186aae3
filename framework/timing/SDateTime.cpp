/*
 * Supplies the settings that fix the wrapper's JSON dates to UTC with milliseconds, and builds a
 * wrapper directly from JSON text.
 */
#include "framework/timing/SDateTime.h"

#include <utility>

namespace Quorvanel::Common {
namespace {

SerializerSettings MakeSerializationSettings() {
    SerializerSettings settings;
    settings.dateFormatHandling = DateFormatHandling::IsoMilliseconds;
    settings.dateTimeZoneHandling = DateTimeZoneHandling::Utc;
    return settings;
}

} // namespace

const SerializerSettings SDateTime::serializationSettings = MakeSerializationSettings();

SDateTime SDateTime::FromJsonText(std::string text) {
    SDateTime wrapper;
    // Just the text is stored, so a malformed one is not reported by this call.
    wrapper.json = std::move(text);
    return wrapper;
}

} // namespace Quorvanel::Common
