/*
 * Describes the tournament feature to the framework as one value: its load step, templates, slots,
 * flow steps and tester tools. Build itself initializes nothing; it returns functions that the
 * framework calls when their stage comes. The load step sets up the tournament first and the
 * monthly trophies after their settings have loaded. The template stage registers popups, screens
 * and home widgets, while the seam stage connects the tournament to interfaces that other features
 * declare.
 */
#include "game/tournament/screens/TournamentManifest.h"

#include "framework/tools/Slot.h"
#include "game/app/LoadStepKeys.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/TournamentTabTooltip.h"
#include "game/tournament/Force5SRemainingForTournamentButtonHandler.h"
#include "game/tournament/TournamentForceBotPlayingNowButtonHandler.h"
#include "game/tournament/TournamentForceNextStepButtonHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"
#include "game/tournament/screens/TournamentHomeEntryPoints.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"
#include "game/tournament/screens/TournamentScreens.h"
#include "game/tournament/screens/TournamentTrophiesTemplates.h"

namespace Quorvanel::Zolto {

namespace {

// The tournament reads its settings and saved state, then the monthly trophies their ladder and months.
Engine::Task<void> InitializeTournaments() {
    TournamentManager::Initialize();
    // Awaited because the trophies manager is initialized right after and must find its settings
    // complete. Starting it without waiting would let it run on settings still being loaded.
    co_await TournamentTrophiesSettings::Instance().Initialize();
    TournamentTrophiesManager::Initialize();
}

} // namespace

Common::FeatureManifest TournamentManifest::Build() {
    using namespace LoadSteps;
    // Designated initializers must follow the order in which FeatureManifest declares its fields,
    // so a new entry has to go in its declared place.
    return {
        .name = "TournamentManifest",
        .loadSteps = {{TOURNAMENT,
                       &InitializeTournaments,
                       {REMOTE_CONFIG, ZOLTO_SERVER, PLAYER_PROGRESSION, UNLOCKABLES}}},
        .registerTemplates =
            [] {
                // From here on the popups become known by their templates; the keys in
                // opensTemplates below name the ones this feature opens.
                TournamentUnlockPopupTemplate::Register();
                TournamentNewRoundUnlockedPopup::RegisterTemplate();
                TournamentScreens::Install();
                // its screens open the solo matches of the home's solo button
                HomePageContents::EnableSoloButton();
                // Registers a page widget, so it has to run before the main page is built for the
                // entry points to appear on it.
                TournamentHomeEntryPoints::Install();
                TournamentTrophiesTemplates::RegisterAll();
            },
        .fillSeams =
            [] {
                TournamentPage::SetRoadAndTrophiesEnabled(true);
                // The home declares the tooltip's interface and the tournament supplies it through
                // the slot, so the home needs no tournament screen. The object finds the tooltip
                // when it is used, so filling the slot before a page exists works.
                Common::Slot<TournamentTabTooltip>::Fill(TournamentHomeEntryPoints::TabTooltip());
            },
        .opensTemplates = {TournamentUnlockPopupTemplate::TEMPLATE_PATH,
                           TournamentRoadAndTrophiesView::TEMPLATE_PATH,
                           TournamentNewRoundUnlockedPopup::TEMPLATE_PATH},
        .addFlowSteps = &TournamentScreens::AddFlowAnswers,
        .testerTools =
            {
                Common::TesterTool::Of<Force5SRemainingForTournamentButtonHandler>(
                    "Tournament5sButton", "Tournament: 5 s left", "Tournament"),
                Common::TesterTool::Of<TournamentForceBotPlayingNowButtonHandler>(
                    "TournamentBotsButton", "Tournament: bots play", "Tournament"),
                Common::TesterTool::Of<TournamentForceNextStepButtonHandler>(
                    "TournamentNextStepButton", "Tournament: next step", "Tournament"),
            },
    };
}

} // namespace Quorvanel::Zolto
