#pragma once

#include <functional>
#include <string>

namespace Platform {

// The cloud services' check of their native dependencies, fixing what it can. It blocks: call it
// off the main thread. A desktop has no native part to check and answers Available.
class CloudServicesCheck {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    using Check = std::function<DependencyStatus()>;

    static DependencyStatus CheckAndFixDependencies();
    // Replaces the check (tests); an empty function restores the desktop one.
    static void SetCheck(Check check);
};

std::string ToString(CloudServicesCheck::DependencyStatus status);

} // namespace Platform
