#include "app/core/AppTemplates.h"

#include "app/core/PlaceholderScreen.h"
#include "app/core/StorePurchaseRestore.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/progression/InputPopup.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "game/events/EventButtonTemplate.h"
#include "game/events/JoinedEventCheatPopup.h"
#include "game/home/PauseScreenContext.h"
#include "game/home/ProfilePopup.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/HomePauseContext.h"
#include "game/leagues/views/LeagueViews.h"
#include "game/matchengine/GameScreen.h"
#include "game/news/NewsViews.h"
#include "game/store/page/StorePage.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"

#include <memory>

namespace Quorvanel::Zolto {

void AppTemplates::RegisterAll() {
    Common::UITemplates::RegisterDefaults();
    PlaceholderScreen::RegisterTemplate();
    TournamentUnlockPopupTemplate::Register();
    GameScreen::RegisterTemplates();
    Common::GradientBackgroundView::RegisterTemplate();
    NewsViews::Register();
    HomePageContents::Install(BaseHomeScreen::Page::Shop, &StorePage::Build);
    Common::InputPopup::RegisterTemplate();
    JoinedEventCheatPopup::RegisterTemplate();
    HomePageContents::InstallMainPageWidget(
        EventButtonTemplate::OBJECT_NAME, [](Engine::SceneObject* page, Engine::Button* play) {
            EventButtonTemplate::Build(page, [play = Engine::WeakRef<Engine::Button>(play)] {
                if (Engine::Button* live = play.Get())
                    live->Press();
            });
        });
    LeagueViews::RegisterAll();
    ProfilePopup::RegisterTemplate();
    PauseScreenContext::SetCurrent(std::make_shared<HomePauseContext>());
    PurchaseRestore::SetCurrent(std::make_shared<StorePurchaseRestore>());
}

} // namespace Quorvanel::Zolto
