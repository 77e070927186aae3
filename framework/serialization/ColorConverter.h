#pragma once

#include "framework/serialization/Vector4Converter.h"

namespace Quorvanel::Common {

// Colours are glm::vec4 in this code base (r, g, b, a are x, y, z, w), so their converter is the 4D vector's:
// the array [r, g, b, a], a short array reading as 0 in the missing components (alpha included) with the
// warning that names "Vector4".
using ColorConverter = Vector4Converter;

} // namespace Quorvanel::Common
