#pragma once

#include "framework/serialization/SSerializable.h"
#include "framework/timing/DateTime.h"

#include <string>

namespace Quorvanel::Common {

// A date-time that the engine's serialisation can hold: its JSON text is a JSON string, quotes included,
// always in UTC with milliseconds ("\"2024-01-31T12:05:09.250Z\"").
class SDateTime : public SSerializable<DateTime> {
public:
    static const SerializerSettings serializationSettings;

    SDateTime() = default;
    SDateTime(const DateTime& value) { SetValue(value, true); }
    // A wrapper over a JSON text, parsed on first read.
    static SDateTime FromJsonText(std::string text);

    const SerializerSettings& Settings() const override { return serializationSettings; }
};

} // namespace Quorvanel::Common
