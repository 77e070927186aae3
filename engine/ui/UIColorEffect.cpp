/*
 * Computes a graphic's colour under the effect: the mode picks the blend, the factor its strength,
 * and the incoming alpha is kept.
 */
#include "engine/ui/UIColorEffect.h"

#include <algorithm>

namespace Engine {

Color UIColorEffect::Apply(Color c) const {
    const float f = std::clamp(factor, 0.0f, 1.0f);
    const float a = c.a;
    switch (mode) {
        case Mode::None:
            return c;
        case Mode::Fill:
            c = LerpUnclamped(c, effectColor, f);
            break;
        case Mode::Multiply:
            // With red 0.8, effect red 0.5 and factor 0.5, the product is 0.4 and the result 0.6.
            c = LerpUnclamped(c, c * effectColor, f);
            break;
        case Mode::Add:
            c = c + effectColor * f;
            break;
        case Mode::Subtract:
            c = c - effectColor * f;
            break;
    }
    // Add and Subtract can leave the 0 to 1 range.
    c.r = std::clamp(c.r, 0.0f, 1.0f);
    c.g = std::clamp(c.g, 0.0f, 1.0f);
    c.b = std::clamp(c.b, 0.0f, 1.0f);
    c.a = a;
    return c;
}

} // namespace Engine
