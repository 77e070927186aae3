#pragma once

#include "engine/core/Exceptions.h"

namespace Quorvanel::Common {

// A save file whose stored hash does not match its content: edited by hand, cut short or damaged.
class HackException : public Engine::Exception {
public:
    HackException() : Engine::Exception("HackException") {}
};

} // namespace Quorvanel::Common
