/*
 * Collects social app events in one process-wide object that registers its own reset on first
 * access.
 */
#include "platform/analytics/SocialAppEvents.h"

#include "engine/core/ServiceResets.h"

namespace Platform {

SocialAppEvents& SocialAppEvents::Instance() {
    static SocialAppEvents instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Instance().ResetForTests(); });
    return instance;
}

void SocialAppEvents::LogAppEvent(const std::string& name, float valueToSum,
                                  std::map<std::string, AnalyticsParameterValue> parameters) {
    recorded_.push_back({name, valueToSum, std::move(parameters)});
}

// Assigning a fresh object also clears the initialised flag, so SetInitialized must be called
// again after a reset.
void SocialAppEvents::ResetForTests() { *this = SocialAppEvents{}; }

} // namespace Platform
