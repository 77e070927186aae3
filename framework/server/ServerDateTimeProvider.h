#pragma once

#include "framework/timing/DateTimeProvider.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// Asks the game server once for its time, then counts forward on the engine's game time.
class ServerDateTimeProvider : public DateTimeProvider {
public:
    static constexpr const char* RESOURCE_PATH = "ServerDateTimeProvider";

    // Editor settings.
    bool log = false;
    float delayBeforeRetry = 10.0f;
    std::string requestToGetTimestamp;

    // The engine's game time at which the server time was received, and that time in UTC.
    double timeOnInitialiation = 0.0;
    DateTime dateTimeOnInitialization = DateTime::MinValue();

    // The held instance, else the asset at "ServerDateTimeProvider" (loaded, enabled and kept); without the
    // asset, raises Engine::Exception saying how to create it.
    static std::shared_ptr<ServerDateTimeProvider> Main();
    // Replaces the held instance (start-up wiring and tests).
    static void SetMain(std::shared_ptr<ServerDateTimeProvider> provider);

protected:
    // Waits for the session, then asks until an answer comes, retrying delayBeforeRetry seconds of game time
    // after each failure, without limit. A body or a dateTime that does not read fails the initialization.
    Engine::Task<void> InternalInitialize() override;
    DateTime InternalGetNow() const override;
};

} // namespace Quorvanel::Common
