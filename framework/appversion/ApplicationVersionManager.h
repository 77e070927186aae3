#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/tools/InitializationState.h"

#include <string>

namespace Platform {
struct AppUpdateInfo;
}

namespace Quorvanel::Common {

// Asks the store once per launch whether a newer version exists, then forces the blocking update
// when the installed version is below the remote "forcedMinVersion", or starts the background
// download once the installed version has been outdated for two days or more.
class ApplicationVersionManager : public Engine::Component {
public:
    static constexpr int FLEXIBLE_UPDATE_STALENESS_DAYS = 2;

    // The persistent instance, created on first use while the application is playing (else null).
    static ApplicationVersionManager* Instance();

    // Starts the check without waiting for it; the returned task is already complete.
    Engine::Task<void> Initialize();
    static InitializationState GetInitializationState();

    static void ResetForTests();

private:
    static Engine::Task<void> CheckForUpdate(Engine::CancellationToken token);
    static Engine::Task<void> RunImmediateUpdate(Platform::AppUpdateInfo info,
                                                 Engine::CancellationToken token);
    static Engine::Task<void> RunFlexibleUpdate(Platform::AppUpdateInfo info,
                                                Engine::CancellationToken token);
    static Engine::Task<void> CompleteFlexibleUpdate();
};

} // namespace Quorvanel::Common
