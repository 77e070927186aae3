/*
 * Answers update queries from a JSON settings file and logs the steps a store would take. Each
 * call reads the file again, so an edit takes effect on the next call without a restart. Texts
 * from the file are turned into enum values through name tables, and a missing file, key or name
 * ends in a fallback chosen by the caller. Tasks and requests are already finished when they are
 * returned.
 */
#include "platform/appupdate/AppUpdateService.h"

#include "engine/core/Console.h"
#include "platform/Folders.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace Platform {

namespace {

// The position of a name is the value of its enumerator, so the order must follow AppUpdateStatus:
// "Downloaded" is at index 3. ToString and FromName both rely on this.
constexpr std::array STATUS_NAMES = {"Unknown",    "Pending",   "Downloading", "Downloaded",
                                     "Installing", "Installed", "Failed",      "Canceled"};
constexpr std::array ERROR_NAMES = {"NoError",
                                    "NoErrorPartiallyAllowed",
                                    "ErrorUnknown",
                                    "ErrorApiNotAvailable",
                                    "ErrorInvalidRequest",
                                    "ErrorUpdateUnavailable",
                                    "ErrorUpdateNotAllowed",
                                    "ErrorDownloadNotPresent",
                                    "ErrorUpdateInProgress",
                                    "ErrorInternalError",
                                    "ErrorUserCanceled",
                                    "ErrorUpdateFailed",
                                    "ErrorPlayStoreNotFound",
                                    "ErrorAppNotOwned"};
constexpr std::array AVAILABILITY_NAMES = {"Unknown", "UpdateNotAvailable", "UpdateAvailable",
                                           "DeveloperTriggeredUpdateInProgress"};

// The match is exact and case-sensitive. "UpdateAvailable" is found at index 2 of
// AVAILABILITY_NAMES and becomes the enumerator with value 2; "updateavailable" matches nothing
// and gives the fallback.
template <class Enum, std::size_t N>
Enum FromName(const std::string& name, const std::array<const char*, N>& names, Enum fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return static_cast<Enum>(i);
    }
    return fallback;
}

nlohmann::json Settings() {
    std::ifstream file(Folders::BuiltInAssets() / "Resources" / "Settings" / "NetworkAppUpdate.json");
    if (!file)
        return nlohmann::json::object();
    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so callers can search the result without checking it.
    auto settings = nlohmann::json::parse(file, nullptr, false);
    return settings.is_object() ? settings : nlohmann::json::object();
}

// A missing key and a value of another type both give empty text, which no table contains, so
// FromName then picks its fallback.
std::string SettingText(const nlohmann::json& settings, const char* key) {
    auto found = settings.find(key);
    return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
}

class FinishedRequest : public AppUpdateRequest {
public:
    FinishedRequest(AppUpdateStatus status, AppUpdateErrorCode error) : status_(status), error_(error) {}
    bool IsDone() const override { return true; }
    AppUpdateStatus Status() const override { return status_; }
    AppUpdateErrorCode Error() const override { return error_; }

private:
    AppUpdateStatus status_;
    AppUpdateErrorCode error_;
};

// A function-local static exists from its first use, so the slot is ready even if another file
// reaches it during static initialisation.
std::shared_ptr<AppUpdateService>& Installed() {
    static std::shared_ptr<AppUpdateService> service;
    return service;
}

} // namespace

// at() throws std::out_of_range for a value beyond the table, so a new enumerator needs its name
// added as well.
const char* ToString(AppUpdateStatus status) { return STATUS_NAMES.at(static_cast<std::size_t>(status)); }
const char* ToString(AppUpdateErrorCode code) { return ERROR_NAMES.at(static_cast<std::size_t>(code)); }

// The local service is created on first need and then kept. SetCurrent with null empties the slot,
// and the next call here makes a new one.
AppUpdateService& AppUpdateService::Current() {
    if (!Installed())
        Installed() = std::make_shared<LocalAppUpdateService>();
    return *Installed();
}

void AppUpdateService::SetCurrent(std::shared_ptr<AppUpdateService> service) {
    Installed() = std::move(service);
}

Engine::Task<AppUpdateInfoResult> LocalAppUpdateService::GetAppUpdateInfo() {
    auto settings = Settings();
    AppUpdateInfo info;
    info.availability = FromName(SettingText(settings, "updateAvailability"), AVAILABILITY_NAMES,
                                 UpdateAvailability::UpdateNotAvailable);
    // Only a JSON integer is taken: 5 is stored, while "5" or 5.5 leaves the staleness absent.
    if (auto staleness = settings.find("clientVersionStalenessDays");
        staleness != settings.end() && staleness->is_number_integer()) {
        info.clientVersionStalenessDays = staleness->get<int>();
    }
    return Engine::Task<AppUpdateInfoResult>::FromResult(
        AppUpdateInfoResult{true, AppUpdateErrorCode::NoError, info});
}

// The two types report through different fields. An immediate request carries its outcome in the
// error and leaves the status Unknown; a flexible one carries it in the status with NoError.
std::shared_ptr<AppUpdateRequest> LocalAppUpdateService::StartUpdate(const AppUpdateInfo&,
                                                                     const AppUpdateOptions& options) {
    auto settings = Settings();
    if (options.type == AppUpdateType::Immediate) {
        Engine::Console::LogInfo(
            "App update: the store would now show its blocking update screen, install and restart the app.");
        return std::make_shared<FinishedRequest>(
            AppUpdateStatus::Unknown, FromName(SettingText(settings, "completionResult"), ERROR_NAMES,
                                               AppUpdateErrorCode::ErrorApiNotAvailable));
    }
    Engine::Console::LogInfo("App update: the store would now download the new version in the background.");
    return std::make_shared<FinishedRequest>(
        FromName(SettingText(settings, "flexibleResult"), STATUS_NAMES, AppUpdateStatus::Failed),
        AppUpdateErrorCode::NoError);
}

Engine::Task<AppUpdateErrorCode> LocalAppUpdateService::CompleteUpdate() {
    Engine::Console::LogInfo(
        "App update: the store would now install the downloaded version and restart the app.");
    // This is the same setting and fallback that an immediate start uses, so one entry drives both
    // outcomes.
    return Engine::Task<AppUpdateErrorCode>::FromResult(FromName(
        SettingText(Settings(), "completionResult"), ERROR_NAMES, AppUpdateErrorCode::ErrorApiNotAvailable));
}

} // namespace Platform
