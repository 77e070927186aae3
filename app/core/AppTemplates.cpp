/*
 * Fills the template registry and the home page's extension points in a single pass, which
 * AppScene::Build makes before it instantiates anything. Most calls only store a builder under a
 * path or name, and the objects are built when a screen or popup is opened. Order matters in two
 * ways: a later registration of a path replaces an earlier one, and the main page's widgets follow
 * their order of installation.
 */
#include "app/core/AppTemplates.h"

#include "app/core/AppPauseContext.h"
#include "app/core/MatchTesterButtonHandler.h"
#include "app/core/StorePurchaseRestore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsListPopup.h"
#include "framework/missions/MissionsUnlockPopupTemplate.h"
#include "framework/progression/InputPopup.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "game/collection/views/CollectionViews.h"
#include "game/debug/DebugPopup.h"
#include "game/events/EventButtonTemplate.h"
#include "game/events/JoinedEventCheatPopup.h"
#include "game/events/views/EventViews.h"
#include "game/home/PauseScreenContext.h"
#include "game/home/ProfilePopup.h"
#include "game/home/screen/CarrouselBanner.h"
#include "game/home/screen/HomeInfosCarrousel.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/HomeScreen.h"
#include "game/leagues/views/LeagueViews.h"
#include "game/matchengine/GameScreen.h"
#include "game/news/NewsViews.h"
#include "game/offers/OfferTemplates.h"
#include "game/shop/FreeBoostersPopup.h"
#include "game/shop/ShopPopup.h"
#include "game/store/page/ShopNavigation.h"
#include "game/store/page/ShopPage.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"
#include "game/tournament/screens/TournamentHomeEntryPoints.h"
#include "game/tournament/screens/TournamentScreens.h"
#include "game/tournament/screens/TournamentTrophiesTemplates.h"
#include "game/tutorial/TutorialCompletedOfferPopup.h"
#include "game/tutorial/TutorialGameScreen.h"

#include <memory>

namespace Quorvanel::Zolto {

void AppTemplates::RegisterAll() {
    // The framework's defaults go first so that the game's own templates can replace them.
    Common::UITemplates::RegisterDefaults();
    HomeScreen::RegisterTemplate();
    // The missions' progress toasts show during a match.
    if (!Engine::Resources::HasTemplate(Common::MissionNotificationView::TEMPLATE_NAME))
        Common::MissionsListPopup::RegisterTemplates();
    TournamentUnlockPopupTemplate::Register();
    Common::MissionsUnlockPopupTemplate::Register();
    GameScreen::RegisterTemplates();
    TutorialGameScreen::RegisterTemplates();
    TutorialCompletedOfferPopup::Install();
    Common::GradientBackgroundView::RegisterTemplate();
    NewsViews::Register();
    // ShopPage::Build is passed as a function and not called here; the home page runs it to fill
    // its shop page.
    HomePageContents::Install(BaseHomeScreen::Page::Shop, &ShopPage::Build);
    ShopPopup::RegisterTemplate();
    ShopNavigation::Install();
    CollectionViews::RegisterAll();
    Common::InputPopup::RegisterTemplate();
    JoinedEventCheatPopup::RegisterTemplate();
    EventViews::RegisterAll();
    // The builder receives the page and its play button, which lets the event button start a match
    // through the same path as the player's own press.
    HomePageContents::InstallMainPageWidget(
        EventButtonTemplate::OBJECT_NAME, [](Engine::SceneObject* page, Engine::Button* play) {
            // The callback can outlive the play button, so it holds a weak reference. Once the
            // button is destroyed, Get returns null and the press does nothing; a raw pointer
            // would dangle.
            EventButtonTemplate::Build(page, [play = Engine::WeakRef<Engine::Button>(play)] {
                if (Engine::Button* live = play.Get())
                    live->Press();
            });
        });
    LeagueViews::RegisterAll();
    MatchTesterButtonHandler::AddToDebugPopup();
    TournamentScreens::Install();
    // Stays between the event button above and the info carousel at the end, which keeps the
    // widget order that AppManifest describes.
    TournamentHomeEntryPoints::Install();
    TournamentTrophiesTemplates::RegisterAll();
    ProfilePopup::RegisterTemplate();
    // The pause panel reaches the app's screens through this shared object. AppPauseContext knows
    // the tutorial and tournament screens, so the panel's own code need not include them.
    PauseScreenContext::SetCurrent(std::make_shared<AppPauseContext>());
    PurchaseRestore::SetCurrent(std::make_shared<StorePurchaseRestore>());
    // Registers only when no such template exists yet, so an earlier registration is kept.
    FreeBoostersPopup::RegisterTemplateIfMissing();
    // The home screen gets the offer as a function pointer and so does not depend on the shop's
    // popup.
    BaseHomeScreen::SetFreeBoostersOffer(&FreeBoostersPopup::TryOpenAndWaitClose);
    OfferTemplates::Register();
    DebugPopup::RegisterTemplates();
    CarrouselBanner::RegisterTemplate();
    // The widget signature also passes the play button, which the carousel ignores.
    HomePageContents::InstallMainPageWidget(
        HomeInfosCarrousel::OBJECT_NAME,
        [](Engine::SceneObject* page, Engine::Button*) { HomeInfosCarrousel::AddTo(page); });
}

} // namespace Quorvanel::Zolto
