#include "framework/server/Error.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

Error::Error(std::string_view text) : hasError(!text.empty()), message(text) {}

std::string Error::ToString() const {
    // A server may answer with bytes that are not UTF-8; the text form must never fail.
    return nlohmann::ordered_json(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Quorvanel::Common
