#pragma once

#include "engine/core/ExternalJson.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/serialization/QuaternionConverter.h"
#include "framework/serialization/Vector2Converter.h"
#include "framework/serialization/Vector2IntConverter.h"
#include "framework/serialization/Vector3Converter.h"
#include "framework/serialization/Vector3IntConverter.h"
#include "framework/serialization/Vector4Converter.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Quorvanel::Common {

// How date-times are written: the round-trip form with the fraction trimmed, or always three digits of
// milliseconds ("yyyy-MM-ddTHH:mm:ss.fffK").
enum class DateFormatHandling { IsoRoundTrip, IsoMilliseconds };

// RoundtripKind keeps a date-time's kind; Utc converts every date-time to UTC, on write and on read.
enum class DateTimeZoneHandling { RoundtripKind, Utc };

// The settings of a JSON (de)serialization. The converters themselves are the to_json / from_json hooks of
// the value types (engine vectors, quaternions and colours, Range, the time ranges, date-times); records
// name their fields, public or not, with QUORVANEL_SERIALIZE_FIELDS (EngineSerializationContractResolver.h).
// What a settings object adds is the options that the hooks read while it is in use: the date-time form
// and the indentation. Objects keep their members in declaration order (ordered_json).
class SerializerSettings {
public:
    DateFormatHandling dateFormatHandling = DateFormatHandling::IsoRoundTrip;
    DateTimeZoneHandling dateTimeZoneHandling = DateTimeZoneHandling::RoundtripKind;
    // -1 writes compact text; 0 or more indents by that many blanks.
    int indent = -1;

    // The standard settings: every converter, every option at its default.
    static SerializerSettings Standard() { return SerializerSettings(); }

    // The process-wide default, used by every call that passes no settings of its own; the standard
    // settings until the start-up installs its own.
    static const SerializerSettings& Default();
    static void SetDefault(const SerializerSettings& settings);

    // The settings of the (de)serialization running on this thread; the default outside one.
    static const SerializerSettings& Active();

    // Json is ordered_json unless a record's hooks are written for nlohmann::json only.
    template <class T, class Json = nlohmann::ordered_json>
    Json ToJson(const T& value) const {
        const Scope scope(*this);
        return Json(value);
    }

    template <class T, class Json = nlohmann::ordered_json>
    std::string Serialize(const T& value) const {
        const Scope scope(*this);
        return Json(value).dump(indent);
    }

    // Raises nlohmann::json::parse_error for a text that is not JSON, and the converters' failures.
    template <class T, class Json>
    T FromJson(const Json& json) const {
        const Scope scope(*this);
        return json.template get<T>();
    }

    template <class T, class Json = nlohmann::ordered_json>
    T Deserialize(std::string_view text) const {
        const Scope scope(*this);
        return Engine::ParseExternalJson<Json>(text).template get<T>();
    }

private:
    // Makes a settings object the active one of this thread for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(const SerializerSettings& settings);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const SerializerSettings* previous_;
    };
};

} // namespace Quorvanel::Common
