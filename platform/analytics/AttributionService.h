/*
 * Holds the attribution switches, the app id and the logged events in memory, for callers to read
 * back through the single instance.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Platform {

// The attribution service: records what it is given once started.
class AttributionService {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
    };

    static AttributionService& Instance();

    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    void SetDebug(bool debug) { debug_ = debug; }
    void Initialize(const std::string& developerKey, const std::string& appId);
    void Start() { started_ = true; }
    bool IsStarted() const { return started_; }
    void LogEvent(const std::string& name, std::map<std::string, std::string> values);

    // This is a view, not a copy: a later LogEvent can reallocate the vector and ResetForTests
    // replaces its contents, so copy what must outlast either.
    const std::vector<Event>& Recorded() const { return recorded_; }
    void ResetForTests();

private:
    bool stopped_ = false;
    bool debug_ = false;
    bool started_ = false;
    std::string appId_;
    std::vector<Event> recorded_;
};

} // namespace Platform
