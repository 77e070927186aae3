#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Quorvanel::Zolto {

// The row of the regular rolls still available in the turn: element i shows while more than i
// rolls remain. When a box is filled before the last regular roll, each untaken roll's element
// plays its coin clip, the highest first, with a pause after each.
class RollsIndicator : public Engine::Component {
public:
    static constexpr double COIN_CLIP_SECONDS = 0.3;

    std::vector<Engine::WeakRef<Engine::Image>> rollElements;
    float delayBeforeNextUnusedRollRewardAnimation = 0.5f;

    // Raised as an element starts its coin clip (its index).
    Engine::EventSource<int>& CoinClipStarted() { return coinClipStarted_; }

    void UpdateView(int remainingRolls);
    bool IsShown(int element) const;
    Engine::Task<void> PlayUnusedRollCoinRewardFeedback(int rolls);
    void StopCoinAnimations();
    void PlayRollsIndicatorElementIdleAnimations();

private:
    Engine::Task<void> RunCoins(int rolls, int generation);

    Engine::Event<int> coinClipStarted_;
    int generation_ = 0;
};

} // namespace Quorvanel::Zolto
