/*
 * Names the two turning directions, with fixed values 0 and 1.
 */
#pragma once

namespace Quorvanel::Common {

enum class ClockDirection { Clockwise = 0, Counterclockwise = 1 };

} // namespace Quorvanel::Common
