#include "app/core/MatchTesterButtonHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/crypto/ActiveIfCheat.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/debug/DebugPopup.h"
#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

void MatchTesterButtonHandler::AddToDebugPopup() {
    const Engine::Color color(0.45f, 0.3f, 0.55f, 1);
    const auto add = [color](const char* name, const char* label, Tool which) {
        DebugPopup::AddExtraTool({name, label, color, [which](Engine::SceneObject& button) {
                                      button.AddComponent<MatchTesterButtonHandler>()->tool = which;
                                      // the forced finish fills boxes under the cheat switch only
                                      if (which == Tool::ForceWin || which == Tool::ForceLose)
                                          button.AddComponent<Common::ActiveIfCheat>();
                                  }});
    };
    add("MatchForceWinButton", "Match: finish, I win", Tool::ForceWin);
    add("MatchForceLoseButton", "Match: finish, I lose", Tool::ForceLose);
    add("MatchShowStarsButton", "Match: XP stars", Tool::ShowStars);
    add("MatchLevelUpsButton", "Match: level-ups", Tool::LevelUps);
}

void MatchTesterButtonHandler::OnTesterClick() {
    auto* match = Engine::Scene::Instance().FindObjectOfType<GameController>(false);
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
        case Tool::ShowStars:
            match->TestShowStars().Forget();
            break;
        case Tool::LevelUps:
            match->TestLevelUpPopup().Forget();
            break;
    }
}

} // namespace Quorvanel::Zolto
