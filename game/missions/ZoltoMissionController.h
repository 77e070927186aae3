#pragma once

#include "engine/core/Subscription.h"
#include "framework/missions/MissionController.h"
#include "game/rules/DiceCombinationType.h"

namespace Quorvanel::Common {
class BaseScreen;
}

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;

// A mission that counts in matches: while activated it follows every screen that opens, and for a
// screen holding a match controller it counts the local player's boxes, bonuses and the match's end
// by its type (MissionType), until that screen closes. Only the player's side counts.
class ZoltoMissionController final : public Common::MissionController {
public:
    using MissionController::MissionController;

    // Follows the screens, only while the mission is ongoing.
    void Activate() override;
    // Stops following the screens; a match already followed is counted until its screen closes, the
    // progress operations ignoring a mission that is no longer ongoing.
    void Deactivate() override;
    Common::Reward GetDefaultReward() override;

private:
    void OnScreenOpened(Common::BaseScreen* screen);
    void OnScreenClosed(Common::BaseScreen* screen);
    void OnBonusScoreAdded(int bonusScore);
    void OnCombinationSaved(PlayerController& player, DiceCombinationType box);
    void OnGameEnded(GameController& match);
    bool IsOfType(const char* type) const { return Config().type == type; }

    Engine::Subscription screenOpened_, screenClosed_;
    Engine::Subscription gameEnded_, bonusScoreAdded_, combinationSaved_;
};

} // namespace Quorvanel::Zolto
