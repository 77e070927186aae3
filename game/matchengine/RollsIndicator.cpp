/*
 * Shows the remaining rolls as a row of pictures and runs the coin sequence over them as a
 * coroutine. Stopping works through a generation counter: each run keeps the number it started
 * with and quits once the shared one has moved on. Coin colouring outlasts the sequence until the
 * idle call restores the accent colour.
 */
#include "game/matchengine/RollsIndicator.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "game/matchengine/MatchLayout.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {
constexpr Engine::Color COIN{1.0f, 0.9f, 0.3f, 1.0f};
} // namespace

void RollsIndicator::UpdateView(int remainingRolls) {
    remainingRolls = std::max(0, remainingRolls);
    for (std::size_t i = 0; i < rollElements.size(); ++i) {
        if (auto* picture = rollElements[i].Get())
            picture->Owner().SetActive(static_cast<int>(i) < remainingRolls);
    }
}

bool RollsIndicator::IsShown(int element) const {
    if (element < 0 || element >= static_cast<int>(rollElements.size()))
        return false;
    const Engine::Image* picture = rollElements[static_cast<std::size_t>(element)].Get();
    return picture != nullptr && picture->Owner().ActiveSelf();
}

Engine::Task<void> RollsIndicator::PlayUnusedRollCoinRewardFeedback(int rolls) {
    co_await RunCoins(rolls, generation_);
}

Engine::Task<void> RollsIndicator::RunCoins(int rolls, int generation) {
    const Engine::CancellationToken token = AliveToken();
    try {
        // Counts down, so 2 rolls play element 1 and then 0; zero or a negative count plays
        // nothing.
        for (int i = std::max(0, rolls) - 1; i >= 0; --i) {
            if (generation != generation_)
                co_return;
            if (i < static_cast<int>(rollElements.size())) {
                if (auto* picture = rollElements[static_cast<std::size_t>(i)].Get()) {
                    picture->Owner().SetActive(true);
                    picture->color = COIN;
                }
            }
            // Raised even when the row has no element for this index, so listeners still hear of
            // each coin.
            coinClipStarted_.Invoke(i);
            co_await Engine::Delay(COIN_CLIP_SECONDS, token);
            // A stop during the clip leaves this element visible and coin-coloured.
            if (generation != generation_)
                co_return;
            if (i < static_cast<int>(rollElements.size())) {
                if (auto* picture = rollElements[static_cast<std::size_t>(i)].Get())
                    picture->Owner().SetActive(false);
            }
            // The pause follows the last coin too: at the default delay, 2 rolls take about 1.6
            // seconds before the awaiting caller resumes.
            co_await Engine::Delay(delayBeforeNextUnusedRollRewardAnimation, token);
        }
    } catch (const Engine::OperationCanceledException&) {
    }
}

// A running sequence notices at its next check, after the delay it is waiting in.
void RollsIndicator::StopCoinAnimations() { ++generation_; }

void RollsIndicator::PlayRollsIndicatorElementIdleAnimations() {
    for (auto& element : rollElements) {
        if (auto* picture = element.Get())
            picture->color = MatchLayout::Accent;
    }
}

} // namespace Quorvanel::Zolto
