#pragma once

#include "platform/RotatingLineFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

// A parameter as the analytics service takes it: text, a 64-bit integer or a double.
using AnalyticsParameterValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsServiceParameters = std::vector<std::pair<std::string, AnalyticsParameterValue>>;

// The analytics service: events with typed parameters, user properties, the collection switch.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsServiceParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // The account the events belong to; absent clears it.
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;

    // The installed service: the last one set, else the file service over the persistent data folder.
    static AnalyticsService& Current();
    static void SetCurrent(std::shared_ptr<AnalyticsService> service);
};

// Desktop stand-in: each event and user property becomes one JSON line of
// <persistent data>/Analytics/events.jsonl. Nothing is written while collection is off. The file keeps
// only the recent past (RotatingLineFile): past MaxBytes it becomes "events.jsonl.1" and a new one starts.
class FileAnalyticsService : public AnalyticsService {
public:
    static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;

    FileAnalyticsService() = default;
    explicit FileAnalyticsService(std::uintmax_t maxBytes) : lines_(maxBytes) {}

    void LogEvent(const std::string& name, const AnalyticsServiceParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::optional<std::string>& userId) override;

private:
    void Append(const std::string& line);
    RotatingLineFile lines_{DefaultMaxBytes};
    bool enabled_ = true;
    // One warning per run of failed writes, not one per dropped event.
    bool dropReported_ = false;
};

// Keeps everything in memory (tests).
class RecordingAnalyticsService : public AnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsServiceParameters parameters;
    };
    void LogEvent(const std::string& name, const AnalyticsServiceParameters& parameters) override {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties[name] = value;
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void SetUserId(const std::optional<std::string>& id) override { userId = id; }

    std::vector<Event> events;
    std::map<std::string, std::string> userProperties;
    bool collectionEnabled = true;
    std::optional<std::string> userId;
};

} // namespace Platform
