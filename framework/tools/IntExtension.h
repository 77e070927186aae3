#pragma once

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

class IntExtension {
public:
    // Groups of three digits separated by one blank, a leading minus for negatives: 1 234 567.
    static std::string WithSpaceSeparator(int64_t number);
};

} // namespace Quorvanel::Common
