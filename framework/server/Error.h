#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// The outcome of a failed transfer. The default value means "no error".
struct Error {
    bool hasError = false;
    std::string uri;
    std::string message;
    std::string method;
    std::int32_t code = 0; // HTTP status, 0 when no answer came

    Error() = default;
    // A failure that did not come from a transfer: hasError exactly when the text is not empty.
    Error(std::string_view text); // NOLINT(google-explicit-constructor): callers build it from a message
    Error(const char* text) : Error(std::string_view(text)) {}
    Error(const std::string& text) : Error(std::string_view(text)) {}

    explicit operator bool() const { return hasError; }
    // The record as a JSON object with its five fields in declaration order.
    std::string ToString() const;
    operator std::string() const { return ToString(); }

    friend bool operator==(const Error&, const Error&) = default;
};

// Lenient: fills the fields whose names match keys of the object, leaves the others as they are.
QUORVANEL_SERIALIZE_RECORD(Error, hasError, uri, message, method, code)

} // namespace Quorvanel::Common
