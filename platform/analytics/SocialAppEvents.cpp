#include "platform/analytics/SocialAppEvents.h"

namespace Platform {

SocialAppEvents& SocialAppEvents::Instance() {
    static SocialAppEvents instance;
    return instance;
}

void SocialAppEvents::LogAppEvent(const std::string& name, float valueToSum, std::map<std::string, AnalyticsParameterValue> parameters) {
    recorded_.push_back({name, valueToSum, std::move(parameters)});
}

void SocialAppEvents::ResetForTests() { *this = SocialAppEvents{}; }

} // namespace Platform
