/*
 * Runs the store update check and picks one of two update flows from its answer. Initialize
 * launches CheckForUpdate, which asks the store for update info and then awaits either
 * RunImmediateUpdate or RunFlexibleUpdate, or simply ends. The flows are static coroutines that
 * touch no component fields and take their inputs by value, so what they need lives in their own
 * frames. Outcomes are reported through Track and LogFailure rather than returned to the caller.
 */
#include "framework/appversion/ApplicationVersionManager.h"

#include "engine/core/Application.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TextExcerpt.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/qa/Version.h"
#include "framework/tools/Log.h"
#include "platform/AppInfo.h"
#include "platform/appupdate/AppUpdateService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace Quorvanel::Common {

namespace {

// Kept outside the component, so the initialization state outlives any one instance: if the
// component is destroyed and Instance() makes another, Initialize() on the new one still only
// warns. The weak reference does not keep the component alive.
struct ManagerState {
    Engine::WeakRef<ApplicationVersionManager> instance;
    InitializationState initializationState = InitializationState::None;
};

ManagerState& State() {
    static ManagerState state;
    // A function-local static registers the reset once, on the first call to State(), so there is
    // nothing to reset until the state has been used.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&ApplicationVersionManager::ResetForTests);
    return state;
}

std::string Lowercase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void Track(const std::string& eventName) { AnalyticsManager::TrackForDebug(eventName); }

// Wraps the message in an exception object for the log but does not throw it, so callers carry on
// after reporting.
void LogFailure(const std::string& message) { Log::Exception(Engine::Exception(message)); }

// Returns nullopt when the text does not parse, after tracking and logging it. CheckForUpdate then
// skips the forced update but can still start the flexible one.
std::optional<Version> InstalledVersion() {
    const std::string text = Platform::AppInfo::Version();
    Version version;
    if (Version::TryParse(text, version))
        return version;
    Track("app_update_version_not_parsed");
    LogFailure("Fail to parse application version (\"" + text +
               "\") to Version object. Action: ensure you use semver");
    return std::nullopt;
}

// A minimum that cannot be read or parsed never forces an update.
std::optional<Version> ForcedMinimumVersion() {
    std::string text;
    try {
        text = RemoteConfigManager::GetString("forcedMinVersion");
    } catch (const std::exception&) {
        // A failed read is not reported separately; it goes on to the same parse step as a value
        // that was read.
        text.clear();
    }
    Version version;
    if (Version::TryParse(text, version))
        return version;
    Track("app_update_forced_min_version_not_parsed");
    LogFailure("Fail to parse forceMinVersion (\"" + Engine::Excerpt(text) +
               "\") to Version object. Action: ensure you use semver on Remote config");
    return std::nullopt;
}

Engine::Task<void> WaitUntilDone(std::shared_ptr<Platform::AppUpdateRequest> request,
                                 Engine::CancellationToken token) {
    // Looks at the request once per frame. The shared pointer is held by value, so the request
    // stays alive across the suspensions, and the token is handed to each frame wait.
    while (!request->IsDone())
        co_await Engine::NextFrame(token);
}

} // namespace

ApplicationVersionManager* ApplicationVersionManager::Instance() {
    if (auto* live = State().instance.Get())
        return live;
    if (!Engine::Application::Instance().IsPlaying())
        return nullptr;
    auto* host = Engine::SceneObject::Create("ApplicationVersionManager");
    // Keeps the host object across scene loads, so an update flow tied to the component's token is
    // not cut short by a scene change.
    host->DontDestroyOnLoad();
    auto* manager = host->AddComponent<ApplicationVersionManager>();
    State().instance = manager;
    return manager;
}

Engine::Task<void> ApplicationVersionManager::Initialize() {
    // Any state other than None counts as a repeat call, so a second call starts no second check
    // and returns a completed task.
    if (State().initializationState != InitializationState::None) {
        Log::Warning("Try to Initialize twice. Action: ensure you call Initialize() only one time");
        return Engine::Task<void>::CompletedTask();
    }
    State().initializationState = InitializationState::IsInitializing;
    // AliveToken ties the check to this component's lifetime. Initialized therefore means that the
    // check was launched, not that the store has answered.
    CheckForUpdate(AliveToken()).Forget();
    State().initializationState = InitializationState::Initialized;
    return Engine::Task<void>::CompletedTask();
}

InitializationState ApplicationVersionManager::GetInitializationState() {
    return State().initializationState;
}

Engine::Task<void> ApplicationVersionManager::CheckForUpdate(Engine::CancellationToken token) {
    Track("app_update_getting_availability");
    auto infoResult = co_await Platform::AppUpdateService::Current().GetAppUpdateInfo();
    // GetAppUpdateInfo receives no token, so cancellation is tested here, before any result is
    // tracked or an update is started.
    token.ThrowIfCancellationRequested();
    if (!infoResult.success) {
        Track("app_update_count_not_get_info");
        LogFailure(
            fmt::format("Failed to get app update info. Error: {0}", Platform::ToString(infoResult.error)));
        co_return;
    }
    Track("app_update_info_success");
    // A successful call may still carry no info, so this test must come before the dereference
    // below.
    if (!infoResult.info) {
        Track("app_update_info_result_null");
        LogFailure("appUpdateInfoOperation.GetResult() return null object, cannot force update");
        co_return;
    }
    const Platform::AppUpdateInfo info = *infoResult.info;
    if (info.availability != Platform::UpdateAvailability::UpdateAvailable)
        co_return;

    // Both versions are read before either is tested, so one run can report parse failures for
    // both.
    auto installed = InstalledVersion();
    auto minimum = ForcedMinimumVersion();
    // The comparison is strict. With a minimum of 1.5.0, an installed 1.4.0 gets the immediate
    // update, while 1.5.0 itself moves on to the staleness test. The return keeps the two flows
    // exclusive, even when the immediate one fails.
    if (installed && minimum && *installed < *minimum) {
        co_await RunImmediateUpdate(info, token);
        co_return;
    }
    // The day count is optional, and without it no flexible update starts. A value of 1 does
    // nothing; 2 starts the download.
    if (info.clientVersionStalenessDays &&
        *info.clientVersionStalenessDays >= FLEXIBLE_UPDATE_STALENESS_DAYS) {
        co_await RunFlexibleUpdate(info, token);
    }
}

Engine::Task<void> ApplicationVersionManager::RunImmediateUpdate(Platform::AppUpdateInfo info,
                                                                 Engine::CancellationToken token) {
    auto request = Platform::AppUpdateService::Current().StartUpdate(
        info, Platform::AppUpdateOptions{Platform::AppUpdateType::Immediate, false});
    co_await WaitUntilDone(request, token);
    // The store normally restarts the app; coming back here means the install did not happen.
    Track("app_update_completion_result_" + Lowercase(Platform::ToString(request->Error())));
    LogFailure(fmt::format("Fail to install new version. Install operation end with status: {0}",
                           Platform::ToString(request->Error())));
}

Engine::Task<void> ApplicationVersionManager::RunFlexibleUpdate(Platform::AppUpdateInfo info,
                                                                Engine::CancellationToken token) {
    auto request = Platform::AppUpdateService::Current().StartUpdate(
        info, Platform::AppUpdateOptions{Platform::AppUpdateType::Flexible, false});
    co_await WaitUntilDone(request, token);
    // The status is tracked for every outcome, before the branch, so failed downloads are counted
    // as well as finished ones.
    Track("app_update_result_" + Lowercase(Platform::ToString(request->Status())));
    // Only a finished download is handed to CompleteFlexibleUpdate; any other final status is
    // logged and nothing is installed.
    if (request->Status() == Platform::AppUpdateStatus::Downloaded) {
        co_await CompleteFlexibleUpdate();
    } else {
        LogFailure(fmt::format("Fail to download new version. Download operation end with status: {0}",
                               Platform::ToString(request->Status())));
    }
}

// Takes no token, so destroying the component does not cancel this step through AliveToken. Its
// event shares a prefix with the one in RunImmediateUpdate, so the event name alone does not tell
// which flow sent it.
Engine::Task<void> ApplicationVersionManager::CompleteFlexibleUpdate() {
    auto code = co_await Platform::AppUpdateService::Current().CompleteUpdate();
    Track("app_update_completion_result_" + Lowercase(Platform::ToString(code)));
    LogFailure(fmt::format("Fail to install new version. Install operation end with status: {0}",
                           Platform::ToString(code)));
}

// Forgets the instance and returns the state to None, so Initialize() can run again. The scene
// object itself is not destroyed here.
void ApplicationVersionManager::ResetForTests() { State() = ManagerState{}; }

} // namespace Quorvanel::Common
