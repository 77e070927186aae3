/*
 * Lets a link button read its URL without knowing where it is kept.
 */
#pragma once

#include <string>

namespace Quorvanel::Common {

class IUrlContainer {
public:
    virtual ~IUrlContainer() = default;
    virtual std::string Url() const = 0;
};

} // namespace Quorvanel::Common
