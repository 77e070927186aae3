#pragma once

#include "engine/core/Exceptions.h"

namespace Quorvanel::Common {

// The cipher refused its input: a wrong key, a damaged file or a file that is too short.
class CryptographicException : public Engine::Exception {
public:
    using Engine::Exception::Exception;
};

} // namespace Quorvanel::Common
