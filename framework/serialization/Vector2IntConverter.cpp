#include "framework/serialization/Vector2IntConverter.h"

#include "framework/tools/Log.h"

namespace Quorvanel::Common {

void Vector2IntConverter::Warn(const std::string& message) { Log::Warning(message); }

} // namespace Quorvanel::Common
