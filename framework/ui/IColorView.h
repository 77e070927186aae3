/*
 * Lets callers read and set a colour without knowing the concrete view behind it.
 */
#pragma once

#include "engine/ui/Color.h"

namespace Quorvanel::Common {

class IColorView {
public:
    virtual ~IColorView() = default;
    virtual Engine::Color GetColor() const = 0;
    virtual void SetColor(const Engine::Color& color) = 0;
};

} // namespace Quorvanel::Common
