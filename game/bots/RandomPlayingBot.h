#pragma once

#include "game/bots/BotSO.h"

namespace Quorvanel::Zolto {

// Never keeps dice: rolls while regular rolls remain, then fills the first open box.
class RandomPlayingBot : public BotSO {
public:
    Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) override;
};

} // namespace Quorvanel::Zolto
