/*
 * Runs a replaceable dependency check and turns its status into text. The check is stored as a
 * function behind a mutex, and an empty one counts as Available. Callers get the status as the
 * return value, on the thread that asked.
 */
#include "platform/CloudServicesCheck.h"

#include <mutex>

namespace Platform {

namespace {

std::mutex& CheckMutex() {
    static std::mutex mutex;
    return mutex;
}

CloudServicesCheck::Check& InstalledCheck() {
    static CloudServicesCheck::Check check;
    return check;
}

} // namespace

CloudServicesCheck::DependencyStatus CloudServicesCheck::CheckAndFixDependencies() {
    Check check;
    {
        // Installed on the main thread, read on a worker.
        std::lock_guard lock(CheckMutex());
        // Copied so that the check runs without the lock: a slow one does not hold up SetCheck,
        // and replacing it meanwhile does not disturb the running copy.
        check = InstalledCheck();
    }
    return check ? check() : DependencyStatus::Available;
}

void CloudServicesCheck::SetCheck(Check check) {
    std::lock_guard lock(CheckMutex());
    InstalledCheck() = std::move(check);
}

std::string ToString(CloudServicesCheck::DependencyStatus status) {
    using Status = CloudServicesCheck::DependencyStatus;
    switch (status) {
        case Status::Available:
            return "Available";
        case Status::UnavailableDisabled:
            return "UnavailableDisabled";
        case Status::UnavailableInvalid:
            return "UnavailableInvalid";
        case Status::UnavailableMissing:
            return "UnavailableMissing";
        case Status::UnavailablePermission:
            return "UnavailablePermission";
        case Status::UnavailableUpdating:
            return "UnavailableUpdating";
        case Status::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case Status::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one cast from an integer: 42 gives "42".
    return std::to_string(static_cast<int>(status));
}

} // namespace Platform
