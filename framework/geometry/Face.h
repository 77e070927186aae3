#pragma once

namespace Quorvanel::Common {

// A face of a box.
enum class Face { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3, FORWARD = 4, BACKWARD = 5 };

} // namespace Quorvanel::Common
