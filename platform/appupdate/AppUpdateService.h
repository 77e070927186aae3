#pragma once

#include "engine/core/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

enum class UpdateAvailability {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3
};

enum class AppUpdateStatus {
    Unknown,
    Pending,
    Downloading,
    Downloaded,
    Installing,
    Installed,
    Failed,
    Canceled
};

enum class AppUpdateErrorCode {
    NoError,
    NoErrorPartiallyAllowed,
    ErrorUnknown,
    ErrorApiNotAvailable,
    ErrorInvalidRequest,
    ErrorUpdateUnavailable,
    ErrorUpdateNotAllowed,
    ErrorDownloadNotPresent,
    ErrorUpdateInProgress,
    ErrorInternalError,
    ErrorUserCanceled,
    ErrorUpdateFailed,
    ErrorPlayStoreNotFound,
    ErrorAppNotOwned,
};

enum class AppUpdateType { Immediate, Flexible };

// The names in the store service's own capitalisation ("ErrorUserCanceled", "Downloaded").
const char* ToString(AppUpdateStatus status);
const char* ToString(AppUpdateErrorCode code);

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    std::optional<int> clientVersionStalenessDays;
};

struct AppUpdateInfoResult {
    bool success = false;
    AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
    std::optional<AppUpdateInfo> info; // absent: the service answered without a record
};

// The options of a start: asset packs may never be deleted to make room.
struct AppUpdateOptions {
    AppUpdateType type = AppUpdateType::Immediate;
    bool allowAssetPackDeletion = false;
};

// A running update request: an immediate one ends with an error code, a flexible one reports
// done and a status.
class AppUpdateRequest {
public:
    virtual ~AppUpdateRequest() = default;
    virtual bool IsDone() const = 0;
    virtual AppUpdateStatus Status() const = 0;
    virtual AppUpdateErrorCode Error() const = 0;
};

// The store's in-app update service.
class AppUpdateService {
public:
    virtual ~AppUpdateService() = default;
    virtual Engine::Task<AppUpdateInfoResult> GetAppUpdateInfo() = 0;
    virtual std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                          const AppUpdateOptions& options) = 0;
    virtual Engine::Task<AppUpdateErrorCode> CompleteUpdate() = 0;

    // The installed service: the last one set, else the desktop stand-in.
    static AppUpdateService& Current();
    static void SetCurrent(std::shared_ptr<AppUpdateService> service);
};

// The desktop stand-in: there is no store, so it reports what the settings asset
// Resources/Settings/NetworkAppUpdate.json says ("updateAvailability", "clientVersionStalenessDays",
// "flexibleResult", "completionResult") and logs what the store would do.
class LocalAppUpdateService : public AppUpdateService {
public:
    Engine::Task<AppUpdateInfoResult> GetAppUpdateInfo() override;
    std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                  const AppUpdateOptions& options) override;
    Engine::Task<AppUpdateErrorCode> CompleteUpdate() override;
};

} // namespace Platform
