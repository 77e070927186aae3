/*
 * Describes the missions feature to the app: a load step that starts the missions manager, the
 * popup templates it registers and opens, and a tester tool. Build only describes; the step and
 * the registration run when they are called later.
 */
#include "game/missions/MissionsManifest.h"

#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsDebugButton.h"
#include "framework/missions/MissionsListPopup.h"
#include "framework/missions/MissionsManager.h"
#include "framework/missions/MissionsUnlockPopupTemplate.h"
#include "game/app/LoadStepKeys.h"
#include "game/events/EventsManager.h"
#include "game/missions/ZoltoMissionsManagerHandler.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

Engine::Task<void> InitializeMissions() {
    // The key is read when the step runs, not when the manifest is built, so it reflects whether
    // events are enabled by then.
    co_await Common::MissionsManager::Instance().Initialize(std::make_shared<ZoltoMissionsManagerHandler>(),
                                                            MissionsManifest::MissionsConfigKey());
}

} // namespace

const char* MissionsManifest::MissionsConfigKey() {
    return EventsManager::IsEnabled() ? MISSIONS_CONFIG_FOR_EVENTS_KEY : MISSIONS_CONFIG_FOR_THEMES_KEY;
}

Common::FeatureManifest MissionsManifest::Build() {
    using namespace LoadSteps;
    // The three steps in braces are what MISSIONS waits for; without EVENTS among them the table
    // could be chosen too early.
    return {
        .name = "MissionsManifest",
        .loadSteps = {{MISSIONS, &InitializeMissions, {REMOTE_CONFIG, PLAYER_PROGRESSION, EVENTS}}},
        .registerTemplates =
            [] {
                Common::MissionsListPopup::RegisterTemplates();
                Common::MissionsUnlockPopupTemplate::Register();
            },
        .opensTemplates = {Common::MissionsManager::UNLOCK_POPUP_NAME,
                           Common::MissionsListPopup::TEMPLATE_NAME,
                           Common::MissionNotificationView::TEMPLATE_NAME},
        .testerTools = {Common::TesterTool::Of<Common::MissionsDebugButton>("MissionsDebugButton",
                                                                            "Missions list", "Missions")},
    };
}

} // namespace Quorvanel::Zolto
