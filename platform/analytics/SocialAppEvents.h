#pragma once

#include "platform/analytics/AnalyticsService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The social network's app-events logger; it only takes events once its sign-in SDK is initialised.
class SocialAppEvents {
public:
    struct Event {
        std::string name;
        float valueToSum = 0;
        std::map<std::string, AnalyticsParameterValue> parameters;
    };

    static SocialAppEvents& Instance();

    bool IsInitialized() const { return initialized_; }
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void LogAppEvent(const std::string& name, float valueToSum,
                     std::map<std::string, AnalyticsParameterValue> parameters);

    // What was given, in order (the desktop build has no network to send it to).
    const std::vector<Event>& Recorded() const { return recorded_; }
    void ResetForTests();

private:
    bool initialized_ = false;
    std::vector<Event> recorded_;
};

} // namespace Platform
