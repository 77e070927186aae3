#pragma once

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/Task.h"
#include "framework/tools/InitializationState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class RemoteConfigService;
}

namespace Quorvanel::Common {

// The environment of this device: testers read their own values through prefixed keys.
enum class Env { DEV = 0, QA = 1, PROD = 2 };
const char* ToString(Env env);

// A key whose remote value is empty.
class KeyNotFoundException : public Engine::KeyNotFoundException {
public:
    explicit KeyNotFoundException(std::string key);
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// The static facade over the remote-configuration service: environments, the built-in defaults
// (StreamingAssets/remoteConfigDefaults.json), fetching and real-time updates, and typed getters.
class RemoteConfigManager {
public:
    static constexpr const char* DEFAULTS_FILE_NAME = "remoteConfigDefaults.json";

    static Engine::Task<void> Initialize();
    static Engine::Task<void> Fetch();

    static bool GetBool(const std::string& key);
    static std::int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
    template <class T>
    static T GetObject(const std::string& key) {
        return Engine::ParseExternalJson(GetString(key)).get<T>();
    }
    template <class T>
    static std::vector<T> GetArray(const std::string& key) {
        return Engine::ParseExternalJson(GetString(key)).get<std::vector<T>>();
    }

    // Raised on the main thread after every successful fetch and every activated real-time update.
    static Engine::EventSource<>& Fetched();

    static Env Environment();
    static void SetEnvironment(Env env);
    static bool IsFetched();
    static InitializationState GetInitializationState();

    static std::string GetEnvironmentKey(const std::string& key, std::optional<Env> env = std::nullopt);
    static std::vector<std::string> GetKeysToTry(const std::string& key);
    static bool HasValue(const std::string& key);
    static bool HasDefaultValue(const std::string& key);
    static const std::map<std::string, nlohmann::json>& DefaultValues();

    static Platform::RemoteConfigService& RemoteConfig();

    // Test isolation: state None, no defaults, environment PROD, the service emptied.
    static void ResetForTests();
};

} // namespace Quorvanel::Common
