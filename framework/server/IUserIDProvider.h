#pragma once

#include "engine/core/Task.h"
#include "framework/server/Request.h"

#include <functional>
#include <string>

namespace Quorvanel::Common {

// Supplies a stable identifier of the device.
class IUserIDProvider {
public:
    virtual ~IUserIDProvider() = default;
    virtual void GetID(std::function<void(const Error&, const std::string&)> callback) = 0;
    virtual Engine::Task<Request::Result<std::string>> GetID() = 0;
};

} // namespace Quorvanel::Common
