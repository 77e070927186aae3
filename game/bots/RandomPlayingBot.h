#pragma once

#include "game/bots/BotSO.h"

namespace Quorvanel::Zolto {

// Never keeps dice: rolls while the side can roll, then fills the first open box (at once when a roll could
// not be made).
class RandomPlayingBot : public BotSO {
public:
    Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) override;
};

} // namespace Quorvanel::Zolto
