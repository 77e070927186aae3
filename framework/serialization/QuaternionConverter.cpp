/*
 * Passes the array-length warnings met while reading a quaternion to the log.
 */
#include "framework/serialization/QuaternionConverter.h"

#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

void QuaternionConverter::Warn(const std::string& message) { Log::Warning(message); }

} // namespace Quorvanel::Common
