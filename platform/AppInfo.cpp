#include "platform/AppInfo.h"

#include "engine/core/Application.h"
#include "platform/Preferences.h"

#include <fmt/format.h>

#include <mutex>
#include <random>

#ifndef ZOLTO_VERSION
#define ZOLTO_VERSION "0.0.0"
#endif

namespace Platform {
namespace {

struct AppState {
    std::mutex mutex;
    std::string versionOverride;
    std::function<void()> quitHandler;
};

AppState& State() {
    static AppState state;
    return state;
}

std::string NewDeviceId() {
    // The device id must differ between installations, so it comes from the system's entropy and
    // not from the seeded game generator.
    std::random_device entropy;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        id += fmt::format("{:08x}", static_cast<uint32_t>(entropy()));
    }
    return id;
}

} // namespace

std::string AppInfo::Version() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.versionOverride.empty() ? std::string(ZOLTO_VERSION) : state.versionOverride;
}

void AppInfo::SetVersion(std::string version) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.versionOverride = std::move(version);
}

std::string AppInfo::Identifier() { return "com.quorvanel.zolto"; }

std::string AppInfo::ProductName() { return "Zolto"; }

std::string AppInfo::PlatformName() { return "Linux"; }

std::string AppInfo::DeviceId() {
    auto& preferences = Preferences::Shared();
    auto id = preferences.GetString(DeviceIdKey);
    if (id.empty()) {
        id = NewDeviceId();
        preferences.SetString(DeviceIdKey, id);
        // Written at once: a crash before the next save would otherwise give the device a new id.
        preferences.Save();
    }
    return id;
}

void AppInfo::Quit() {
    std::function<void()> handler;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        handler = state.quitHandler;
    }
    if (handler) {
        handler();
    } else {
        Engine::Application::Instance().Quit();
    }
}

void AppInfo::SetQuitHandler(std::function<void()> handler) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.quitHandler = std::move(handler);
}

bool AppInfo::IsBatchMode() { return Engine::Application::Instance().IsBatchMode(); }

} // namespace Platform
