#include "game/bots/RandomPlayingBot.h"

#include "game/match/IPlayerController.h"

namespace Quorvanel::Zolto {

Engine::Task<void> RandomPlayingBot::RollsCompletedAsync(IPlayerController& playerController) {
    RollType rollType = RollType::Regular;
    // A roll the side could not make (its rewarded ad failed) brings no further event: the bot fills a box
    // with the dice it has rather than wait for ever.
    if (playerController.CanRoll(rollType)) {
        const bool rolled = co_await TryStartRollsWithDelay(playerController);
        if (rolled)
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
