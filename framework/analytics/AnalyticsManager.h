#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Quorvanel::Common {

// One typed analytics parameter value.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// The analytics pipeline's entry points used so far. Events go to every registered sink once their
// name passes the name rule ("^[a-zA-Z][a-zA-Z0-9_]*$", at most 40 characters).
class AnalyticsManager {
public:
    using Sink = std::function<void(const std::string& eventName, const AnalyticsParameters& parameters)>;
    using SinkId = std::uint64_t;

    static bool IsValidEventName(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters = {});
    // Sends "debug_" + eventName and writes the information line "Analytics debug event: " + eventName.
    static void TrackForDebug(const std::string& eventName, const AnalyticsParameters& parameters = {});

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
};

} // namespace Quorvanel::Common
