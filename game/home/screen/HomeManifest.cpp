/*
 * Assembles the table that plugs the home's features into start-up: two load steps, then functions
 * that register templates and the main page's carousel, fill two slots and add one step to the
 * match flow. Build itself runs none of them; it only hands the functions back, and their effects
 * come when the receiver of the manifest calls them. The helpers above it adapt the managers and
 * the home screen to the shapes that the table and the tournament slot take.
 */
#include "game/home/screen/HomeManifest.h"

#include "framework/tools/Slot.h"
#include "game/app/LoadStepKeys.h"
#include "game/home/ProfilePopup.h"
#include "game/home/XpBonusManager.h"
#include "game/home/XpBonusPopup.h"
#include "game/home/screen/CarrouselBanner.h"
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "game/home/screen/HomeInfosCarrousel.h"
#include "game/home/screen/HomeOpeningServices.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchflow/MatchFlow.h"
#include "game/matchflow/XpBonusOfferStep.h"
#include "game/tournament/TournamentPageRoute.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

// Initialize is an ordinary call; the coroutine around it only gives it the Task signature that a
// load step takes, and finishes without waiting for anything.
Engine::Task<void> InitializeXpBonus() {
    XpBonusManager::Initialize();
    co_return;
}

Engine::Task<void> InitializeHomeInfoSlideshow() {
    HomeInfoSlideshowManager::Initialize();
    co_return;
}

// The tournament's popups lead to the home screen's tournament page.
class HomeTournamentPageRoute final : public TournamentPageRoute {
public:
    // Hands on the home screen's own task, so awaiting Open means awaiting that whole move to the
    // tournament page.
    Engine::Task<void> Open() override {
        return HomeScreen::GoToHomeScreen(HomeScreen::Page::Tournament, true);
    }
};

} // namespace

Common::FeatureManifest HomeManifest::Build() {
    using namespace LoadSteps;
    return {
        .name = "HomeManifest",
        .loadSteps = {{XP_BONUS, &InitializeXpBonus, {REMOTE_CONFIG}},
                      {HOME_INFO_SLIDESHOW, &InitializeHomeInfoSlideshow, {REMOTE_CONFIG, LOCALIZATION}}},
        .registerTemplates =
            [] {
                HomeScreen::RegisterTemplate();
                ProfilePopup::RegisterTemplate();
                CarrouselBanner::RegisterTemplate();
                XpBonusPopup::RegisterTemplate();
                // The widget's second parameter, the play button, is left unnamed because the
                // carousel starts no match. The object name serves as the key, so running this
                // again replaces the entry and does not give the page a second carousel.
                HomePageContents::InstallMainPageWidget(
                    HomeInfosCarrousel::OBJECT_NAME,
                    [](Engine::SceneObject* page, Engine::Button*) { HomeInfosCarrousel::AddTo(page); });
            },
        .fillSeams =
            [] {
                // the home opening asks the game's own services
                Common::Slot<HomeOpeningServices>::Fill(std::make_shared<HomeOpeningServices>());
                // The slot is keyed by the base type, so tournament code can open the page without
                // depending on HomeScreen.
                Common::Slot<TournamentPageRoute>::Fill(std::make_shared<HomeTournamentPageRoute>());
            },
        .opensTemplates = {HomeScreen::TEMPLATE_PATH, ProfilePopup::TEMPLATE_PATH,
                           XpBonusPopup::TEMPLATE_PATH},
        // the XP multiplier's offer before a match's first turn
        .addFlowSteps =
            [] {
                MatchFlow::Instance().AfterSidesStartedSteps().Add("XpMultiplierOffer",
                                                                   &XpBonusOfferStep::Run);
            },
    };
}

} // namespace Quorvanel::Zolto
