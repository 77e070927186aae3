#include "game/notifications/NotificationsManifest.h"

#include "game/app/AskForNotifPopup.h"
#include "game/app/LoadStepKeys.h"
#include "game/app/NotifsManager.h"
#include "game/notifications/ZoltoNotifConfigRegistry.h"

namespace Quorvanel::Zolto {

namespace {

// A manager that exists already (a run after a cloud restore) keeps its state and its opened notification.
Engine::Task<void> InitializeNotifications() {
    NotifsManager* existing = nullptr;
    if (NotifsManager::TryGetInstance(existing))
        co_return;
    ZoltoNotifConfigRegistry::Install();
    co_await NotifsManager::CreateInstance()->Initialize();
}

} // namespace

Common::FeatureManifest NotificationsManifest::Build() {
    using namespace LoadSteps;
    return {
        .name = "NotificationsManifest",
        .loadSteps = {{NOTIFICATIONS, &InitializeNotifications, {REMOTE_CONFIG, LOCALIZATION, ANALYTICS}}},
        .registerTemplates = &AskForNotifPopup::RegisterTemplate,
        .opensTemplates = {AskForNotifPopup::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
