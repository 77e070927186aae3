#pragma once

#include "framework/tools/InitializationState.h"

namespace Quorvanel::Common {

// An object whose initialization InitializeService can hold back until the first scene is loaded.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual InitializationState GetInitializationState() const = 0;
    virtual void Initialize() = 0;
};

} // namespace Quorvanel::Common
