#include "game/bots/RandomPlayingBot.h"

#include "game/match/IPlayerController.h"

namespace Quorvanel::Zolto {

Engine::Task<void> RandomPlayingBot::RollsCompletedAsync(IPlayerController& playerController) {
    RollType rollType = RollType::Regular;
    if (playerController.CanRoll(rollType)) {
        co_await StartRollsWithDelay(playerController);
        co_return;
    }
    for (int value = 1; value <= DICE_COMBINATION_TYPE_COUNT; ++value) {
        const auto box = static_cast<DiceCombinationType>(value);
        if (!playerController.HasAlreadySaved(box) && playerController.CanSelect(box)) {
            co_await SelectAndSaveCombinationWithDelay(playerController, box);
            co_return;
        }
    }
}

} // namespace Quorvanel::Zolto
