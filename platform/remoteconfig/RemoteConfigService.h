#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A value as the service stores it: its text, and the service's boolean reading of that text.
struct RemoteConfigValue {
    std::string text;
    // true for "1", "true", "t", "yes", "y", "on"; false for "0", "false", "f", "no", "n", "off" and
    // the empty text (case-insensitive); anything else raises Engine::FormatException.
    bool AsBool() const;
};

enum class RemoteConfigFetchStatus { NoFetchYet = 0, Success = 1, Failure = 2, Throttled = 3 };
const char* ToString(RemoteConfigFetchStatus status);

enum class RemoteConfigUpdateError {
    None = 0,
    ConfigUpdateStreamError = 1,
    ConfigUpdateMessageInvalid = 2,
    ConfigUpdateNotFetched = 3,
    ConfigUpdateUnavailable = 4,
};
const char* ToString(RemoteConfigUpdateError error);

// The desktop stand-in for the remote-configuration service. The remote values are one JSON object
// of keys to values (text, number, boolean; objects and arrays are kept as their JSON text) served
// at the source URL. Without a source URL the service holds its defaults only and a fetch succeeds
// with nothing new. Real-time updates are detected by polling the source URL.
class RemoteConfigService {
public:
    using UpdateListener =
        std::function<void(RemoteConfigUpdateError error, const std::vector<std::string>& updatedKeys)>;

    // One shared instance; its source URL and poll interval come from the "Settings/Network"
    // settings asset ("remoteConfigUrl", "remoteConfigPollSeconds").
    static RemoteConfigService& DefaultInstance();

    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    Engine::Task<void> SetSettings(int fetchTimeoutMilliseconds, int minimumFetchIntervalMilliseconds);
    Engine::Task<void> SetDefaults(std::map<std::string, std::string> defaults);
    // Fails (the task faults with Engine::IOException) when the source cannot be read or is not a JSON
    // object.
    Engine::Task<void> FetchAndActivate();
    // Makes the values of the last real-time update active; true when something changed.
    Engine::Task<bool> Activate();

    // Seconds on the engine's real-time clock of the last fetch (absent before the first).
    std::optional<double> LastFetchTime() const;
    RemoteConfigFetchStatus LastFetchStatus() const;

    // Every key with a value, defaults included.
    std::vector<std::string> Keys() const;
    // A key without a value gives an empty text.
    RemoteConfigValue GetValue(const std::string& key) const;

    // Starts the real-time poll loop on the first listener.
    void AddOnConfigUpdateListener(UpdateListener listener);

    std::string SourceUrl() const;
    void SetSourceUrl(std::string url);
    double PollIntervalSeconds() const;
    void SetPollIntervalSeconds(double seconds);

    // Back to a fresh service (no defaults, no values, no listeners); its settings are read again at their
    // next use, from the assets in place then.
    void ResetForTests();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace Platform
