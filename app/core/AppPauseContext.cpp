/*
 * Answers the pause panel's questions by asking UIManager for a screen of a given type, with the
 * type taken from the pointer passed in. Nothing is cached, so each answer follows the current
 * screens.
 */
#include "app/core/AppPauseContext.h"

#include "framework/ui/UIManager.h"
#include "game/tournament/screens/TournamentGameScreen.h"
#include "game/tutorial/TutorialGameScreen.h"

namespace Quorvanel::Zolto {

PauseScreenContext::ScreenKind AppPauseContext::CurrentScreenKind() const {
    TutorialGameScreen* tutorial = nullptr;
    if (Common::UIManager::TryGetScreen(tutorial))
        return ScreenKind::Tutorial;
    // The tutorial is tested first; everything else is left to the base class.
    return HomePauseContext::CurrentScreenKind();
}

bool AppPauseContext::IsTournamentGameScreen() const {
    TournamentGameScreen* screen = nullptr;
    return Common::UIManager::TryGetScreen(screen);
}

void AppPauseContext::NoLongerChainingGames() {
    TournamentGameScreen* screen = nullptr;
    if (Common::UIManager::TryGetScreen(screen))
        screen->NoLongerChainingGames();
}

} // namespace Quorvanel::Zolto
