/*
 * Decides whether this device is a tester's by checking that the app's version is above the one in
 * production, as told by a server. Initialize runs the check and saves the result, and IsTester
 * reads it back once the state is Initialized. A completed check is remembered in the save, so
 * later runs skip the request. A local override, held in memory only, goes before all of this.
 */
#include "framework/qa/QA.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "framework/qa/Version.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/Request.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "platform/AppInfo.h"
#include "platform/http/HttpClient.h"
#include "platform/http/NetworkSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

namespace {

constexpr double VERSION_REQUEST_WAIT_SECONDS = 2.0;

// The state lives in a function static, so its first use also registers the reset that puts it
// back to None.
InitializationState& StateOfQA() {
    static InitializationState state = InitializationState::None;
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&QA::ResetForTests);
    return state;
}

bool& LocalOverrideOfQA() {
    static bool on = false;
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&QA::ResetForTests);
    return on;
}

} // namespace

// A missing "version" throws, which Initialize turns into "not a tester".
void from_json(const nlohmann::json& json, QA::RemoteVersion& value) {
    json.at("version").get_to(value.version);
}

QA& QA::Instance() {
    static QA instance{Platform::NetworkSettings::GetString("versionUrl")};
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&QA::ResetForTests);
    return instance;
}

Engine::Task<void> QA::Initialize() {
    if (StateOfQA() != InitializationState::None) {
        Log::Warning(
            "You are trying to Initialize() the same QA object twice, probably a bug. Action: search all "
            "instances of QA.Initialize(), you should have only one.");
        co_return;
    }
    Log::Info("Initializing...");
    // Set before the first wait, so that a second call made while the request is running is turned
    // away too.
    StateOfQA() = InitializationState::IsInitializing;
    if (LocalTesterOverride()) {
        // The saved flags are left as they are, so a later run without the override is not
        // affected.
        Log::Info("The local tester override is on: this run is a tester's, the version check is skipped.");
    } else if (!IsVersionChecked()) {
        try {
            Log::Info("Checking if user is tester (appVersion > prodVersion).");
            bool isTester = co_await IsVersionAboveProduction();
            SaveManager::SetBool(IS_TESTER_KEY, isTester);
            Log::Info(fmt::format("Checking if user is tester completed. isTester: {0}",
                                  SaveManager::GetBool(IS_TESTER_KEY) ? "True" : "False"));
        } catch (...) {
            LogException("Error while getting the production version.", std::current_exception());
            // A failure saves false but leaves the version unchecked, so the next run asks the
            // server again.
            SaveManager::SetBool(IS_TESTER_KEY, false);
        }
    }
    // Reached after a failed check as well; code polling for Initialized, such as IsTesterWitness,
    // would otherwise wait on.
    StateOfQA() = InitializationState::Initialized;
    Log::Info("Initialized");
}

bool QA::AllowsTesterTool(const std::string& toolName) {
    if (IsTester())
        return true;
    Log::Warning(toolName + " is a testers' tool and this device is not a tester's. Nothing done.");
    return false;
}

bool QA::IsTester() {
    if (LocalTesterOverride())
        return true;
    // Until initialization ends the answer is false, even if an earlier run saved true. The
    // warning is kept to a playing app outside batch mode.
    if (StateOfQA() == InitializationState::Initialized)
        return SaveManager::GetBool(IS_TESTER_KEY, false);
    auto& app = Engine::Application::Instance();
    if (!app.IsBatchMode() && app.IsPlaying()) {
        Log::Warning(
            "QA has not been initialized yet, returning false by default. Action: make sure QA.Initialize is "
            "called somewhere early.");
    }
    return false;
}

void QA::SetLocalTesterOverride(bool on) { LocalOverrideOfQA() = on; }
bool QA::LocalTesterOverride() { return LocalOverrideOfQA(); }

bool QA::IsVersionChecked() { return SaveManager::GetBool(IS_VERSION_CHECKED_KEY, false); }
void QA::SetIsVersionChecked(bool checked) { SaveManager::SetBool(IS_VERSION_CHECKED_KEY, checked); }

// Makes the next run check again. The state is not reset, so Initialize stays refused in the
// current run.
void QA::Clear() {
    SetIsVersionChecked(false);
    SaveManager::SetBool(IS_TESTER_KEY, false);
}

Engine::Task<bool> QA::IsVersionAboveProduction() {
    const std::string url = Instance().getVersionUrl;
    if (url.empty())
        throw Engine::InvalidOperationException(
            "The version endpoint URI is not set on the \"QA\" settings asset. Action: set getVersionUrl");

    // The delay and the request are both created before either is awaited, so they run side by
    // side and the wait is capped at 2 seconds.
    auto wait = Engine::Delay(VERSION_REQUEST_WAIT_SECONDS, ApplicationPlayToken::Token(),
                              Engine::TimeKind::Unscaled);
    // The values are escaped so that a space or an ampersand in them cannot break the query.
    auto request = Request::Get(fmt::format("{0}?identifier={1}&version={2}&platform={3}", url,
                                            Platform::UrlEscape(Platform::AppInfo::Identifier()),
                                            Platform::UrlEscape(Platform::AppInfo::Version()),
                                            Platform::UrlEscape(Platform::AppInfo::PlatformName())));
    // The first of the two to finish sets the result, 0 for the delay and 1 for the request; the
    // later TrySetResult has no effect. Each callback holds its own copy, as the slower one can
    // run after this coroutine has returned.
    Engine::TaskCompletionSource<int> firstDone;
    wait.ContinueWith([firstDone](const Engine::Task<void>&) mutable { firstDone.TrySetResult(0); });
    request.ContinueWith([firstDone](const Engine::Task<Request::Result<std::string>>&) mutable {
        firstDone.TrySetResult(1);
    });
    if (co_await firstDone.Task() == 0) {
        Log::Warning("QA request is too long (exceed 2s). Aborting request");
        // A timeout or a request error gives false without marking the version as checked, so the
        // question stays open for the next run.
        co_return false;
    }
    // The request has already finished here, so this only fetches its result.
    auto answer = co_await request;
    if (answer.error.hasError) {
        Log::Warning("Error while getting the production version + " + answer.error.ToString());
        co_return false;
    }
    auto production = Engine::ParseExternalJson(answer.data).get<RemoteVersion>();
    Version applicationVersion = Version::Parse(Platform::AppInfo::Version());
    Version productionVersion = Version::Parse(production.version);
    // Marked only after both versions were parsed, since a parse that throws must leave the check
    // to be repeated. With 1.5 installed and 1.4 in production the device is a tester's; with
    // equal versions it is not.
    SetIsVersionChecked(true);
    co_return applicationVersion > productionVersion;
}

void QA::LogException(const std::string& message, std::exception_ptr inner) {
    Log::Exception(Engine::Exception("[QA] " + message, std::move(inner)));
}

InitializationState QA::GetInitializationState() { return StateOfQA(); }

void QA::ResetForTests() {
    StateOfQA() = InitializationState::None;
    LocalOverrideOfQA() = false;
    // The instance is built once per process, so its URL has to be read from the settings again
    // here.
    Instance().getVersionUrl = Platform::NetworkSettings::GetString("versionUrl");
}

} // namespace Quorvanel::Common
