#pragma once

namespace Quorvanel::Common {

// How a swept tube closes one end.
enum class ExtremityType { None = 0, Flat = 1, Round = 2 };

} // namespace Quorvanel::Common
