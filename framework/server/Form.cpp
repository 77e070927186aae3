/*
 * Turns the fields into one request body, in the order they were added; a name added twice is sent
 * twice.
 */
#include "framework/server/Form.h"

#include "platform/http/HttpClient.h"

namespace Quorvanel::Common {

std::string Form::Encode() const {
    std::string encoded;
    for (const auto& [name, value] : fields_) {
        // Empty only before the first pair, since even an empty name and value add "=".
        if (!encoded.empty())
            encoded += '&';
        encoded += Platform::UrlEscape(name);
        encoded += '=';
        encoded += Platform::UrlEscape(value);
    }
    return encoded;
}

} // namespace Quorvanel::Common
