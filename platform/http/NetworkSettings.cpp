/*
 * Looks up single values in JSON settings files and tells whether a network interface is in use.
 * Each lookup loads its file again and keeps nothing, so the only state held here is the
 * reachability override that tests set.
 */
#include "platform/http/NetworkSettings.h"

#include "engine/core/Console.h"
#include "platform/Folders.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace Platform {

namespace {

// Every failure ends in an empty object, so the lookups need no error path of their own. A missing
// file is silent, while one that cannot be parsed is logged.
nlohmann::json LoadSettings(const std::string& asset) {
    auto path = Folders::BuiltInAssets() / "Resources" / "Settings" / (asset + ".json");
    std::ifstream file(path);
    if (!file)
        return nlohmann::json::object();
    try {
        nlohmann::json settings = nlohmann::json::parse(file);
        if (settings.is_object())
            return settings;
    } catch (const std::exception& e) {
        Engine::Console::LogError("Network settings could not be read (" + path.string() + "): " + e.what());
    }
    return nlohmann::json::object();
}

// Empty means that nothing is pinned and the interfaces are asked.
std::optional<bool>& ReachabilityOverride() {
    static std::optional<bool> value;
    return value;
}

} // namespace

std::string NetworkSettings::GetString(const std::string& key, const std::string& asset) {
    auto settings = LoadSettings(asset);
    auto found = settings.find(key);
    // A value of another type counts as missing: a number stored under the key gives an empty text
    // here.
    return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
}

double NetworkSettings::GetNumber(const std::string& key, double fallback, const std::string& asset) {
    auto settings = LoadSettings(asset);
    auto found = settings.find(key);
    return found != settings.end() && found->is_number() ? found->get<double>() : fallback;
}

bool NetworkReachability::IsReachable() {
    if (ReachabilityOverride())
        return *ReachabilityOverride();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return true; // unknown: let the probe decide
    bool reachable = false;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        unsigned flags = entry->ifa_flags;
        // One interface that is up, running and not loopback is enough; this does not prove that
        // any host answers.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            reachable = true;
    }
    freeifaddrs(interfaces);
    return reachable;
}

void NetworkReachability::SetOverrideForTests(bool reachable) { ReachabilityOverride() = reachable; }
void NetworkReachability::ClearOverrideForTests() { ReachabilityOverride().reset(); }

} // namespace Platform
