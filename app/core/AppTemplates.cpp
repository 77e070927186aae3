#include "app/core/AppTemplates.h"

#include "app/core/PlaceholderScreen.h"
#include "framework/ui/UITemplates.h"
#include "framework/widgets/GradientBackgroundView.h"
#include "game/matchengine/GameScreen.h"
#include "game/news/NewsViews.h"
#include "game/tournament/TournamentUnlockPopupTemplate.h"

namespace Quorvanel::Zolto {

void AppTemplates::RegisterAll() {
    Common::UITemplates::RegisterDefaults();
    PlaceholderScreen::RegisterTemplate();
    TournamentUnlockPopupTemplate::Register();
    GameScreen::RegisterTemplates();
    Common::GradientBackgroundView::RegisterTemplate();
    NewsViews::Register();
}

} // namespace Quorvanel::Zolto
