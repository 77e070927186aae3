/*
 * Declares the match's test tools for the testers' menu and runs the chosen one. Each entry made
 * by Tools carries a callback that writes its Tool value into the handler, and OnTesterClick later
 * reads that field to pick the call on the running GameController.
 */
#include "app/core/MatchTesterButtonHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

std::vector<Common::TesterTool> MatchTesterButtonHandler::Tools() {
    // The value is captured by copy, because the callback outlives this call. Only the two
    // finishing tools change where they show; the other two keep the default.
    const auto tool = [](const char* name, const char* label, Tool which) {
        Common::TesterTool declared = Common::TesterTool::Of<MatchTesterButtonHandler>(
            name, label, "Match", [which](MatchTesterButtonHandler& handler) { handler.tool = which; });
        // the forced finish fills boxes under the cheat mode only
        if (which == Tool::ForceWin || which == Tool::ForceLose)
            declared.shows = Common::TesterTool::Shows::InCheatMode;
        return declared;
    };
    return {tool("MatchForceWinButton", "Match: finish, I win", Tool::ForceWin),
            tool("MatchForceLoseButton", "Match: finish, I lose", Tool::ForceLose),
            tool("MatchShowStarsButton", "Match: XP stars", Tool::ShowStars),
            tool("MatchLevelUpsButton", "Match: level-ups", Tool::LevelUps)};
}

void MatchTesterButtonHandler::OnTesterClick() {
    auto* match = Engine::Scene::Instance().FindObjectOfType<GameController>(false);
    // An ended match counts as none. Returning here also leaves the popups, and so the testers'
    // menu, open.
    if (match == nullptr || match->GameIsEnded()) {
        Common::Log::Warning("No match is in play: start a match first", &Owner());
        return;
    }
    // the menu goes first, so the tool plays in view
    Common::UIManager::CloseAllPopups();
    switch (tool) {
        case Tool::ForceWin:
            match->ForceEnd(true);
            break;
        case Tool::ForceLose:
            match->ForceEnd(false);
            break;
        // The two display tools are tasks whose end the click does not wait for.
        case Tool::ShowStars:
            match->TestShowStars().Forget();
            break;
        case Tool::LevelUps:
            match->TestLevelUpPopup().Forget();
            break;
    }
}

} // namespace Quorvanel::Zolto
