#pragma once

#include "framework/timing/DateTimeProvider.h"

#include <memory>

namespace Quorvanel::Common {

// The device clock in UTC.
class SystemDateTimeProvider : public DateTimeProvider {
public:
    static constexpr const char* RESOURCE_PATH = "SystemDateTimeProvider";

    // The held instance; else the asset at "SystemDateTimeProvider", else a new in-memory one, enabled and
    // kept.
    static std::shared_ptr<SystemDateTimeProvider> Instance();

protected:
    // The last asset enabled becomes the held instance.
    void InternalOnEnable() override;
    Engine::Task<void> InternalInitialize() override { co_return; }
    DateTime InternalGetNow() const override { return DateTime::UtcNow(); }
};

} // namespace Quorvanel::Common
