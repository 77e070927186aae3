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

#include <memory>

namespace Quorvanel::Zolto {

namespace {

Engine::Task<void> InitializeXpBonus() {
    XpBonusManager::Initialize();
    co_return;
}

Engine::Task<void> InitializeHomeInfoSlideshow() {
    HomeInfoSlideshowManager::Initialize();
    co_return;
}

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
                HomePageContents::InstallMainPageWidget(
                    HomeInfosCarrousel::OBJECT_NAME,
                    [](Engine::SceneObject* page, Engine::Button*) { HomeInfosCarrousel::AddTo(page); });
            },
        // the home opening asks the game's own services
        .fillSeams = [] { Common::Slot<HomeOpeningServices>::Fill(std::make_shared<HomeOpeningServices>()); },
        .opensTemplates = {HomeScreen::TEMPLATE_PATH, ProfilePopup::TEMPLATE_PATH,
                           XpBonusPopup::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
