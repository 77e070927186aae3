/*
 * Passes the array reader's warnings to the log, which keeps the log header out of the converter's
 * header.
 */
#include "framework/serialization/Vector2Converter.h"

#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

void Vector2Converter::Warn(const std::string& message) { Log::Warning(message); }

} // namespace Quorvanel::Common
