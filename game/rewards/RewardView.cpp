/*
 * Writes a reward's text to its label, either at once or as a number that counts up frame by
 * frame. The length of the count depends on the target amount.
 */
#include "game/rewards/RewardView.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

void RewardView::UpdateView(const std::string& text) {
    if (auto* label = description.Get())
        label->SetText(text);
}

// With the default fields, 100 takes 1.2 * 100 / 200 = 0.6 seconds. A threshold of zero or less
// gives 0 instead of dividing by it.
float RewardView::IncrementationDuration(int to) const {
    if (amountToReachMaxIncrementationDuration <= 0)
        return 0.0f;
    return maxIncrementationDuration * static_cast<float>(to) /
           static_cast<float>(amountToReachMaxIncrementationDuration);
}

Engine::Task<void> RewardView::UpdateViewProgressively(int from, int to) {
    Engine::WeakRef<RewardView> self(this);
    const Engine::CancellationToken token = AliveToken();
    const float duration = IncrementationDuration(to);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += static_cast<float>(Engine::Application::Instance().DeltaTime());
        // The view can be destroyed while the coroutine waits for a frame, so it is looked up
        // again on each pass.
        RewardView* view = self.Get();
        if (view == nullptr)
            co_return;
        // The last frame usually overshoots the duration, so the curve's result is held within 0
        // to 1.
        const float value = std::clamp(view->animationCurve.Evaluate(elapsed / duration), 0.0f, 1.0f);
        view->UpdateView("+" + std::to_string(static_cast<int>(std::floor(
                                   static_cast<float>(from) + static_cast<float>(to - from) * value))));
        co_await Engine::NextFrame(token);
    }
}

} // namespace Quorvanel::Zolto
