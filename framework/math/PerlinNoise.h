#pragma once

namespace Quorvanel::Common {

// Classic 2D gradient noise in [0, 1] (about 0.5 on average), the same everywhere and every run.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

} // namespace Quorvanel::Common
