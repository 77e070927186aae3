/*
 * Displays the player's level, the bar towards the next one and the XP count, all derived from
 * PlayerProgressionManager. A direct update sets everything at once, while an animation moves the
 * bar and the XP label side by side. At the top of the table the bar is hidden and no XP is
 * counted. Work that continues over later frames holds only weak references to the widget.
 */
#include "framework/progression/PlayerProgressionIndicator.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/progression/PlayerProgressionManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvanel::Common {
namespace {

PlayerProgressionManager& Manager() { return PlayerProgressionManager::Instance(); }

} // namespace

void PlayerProgressionIndicator::Start() {
    const auto state = Manager().GetPlayerProgressionForXp();
    if (!state.Next) {
        if (levelLabel != nullptr)
            levelLabel->SetText(std::to_string(state.Current.Rank));
        if (progressBar != nullptr)
            progressBar->Owner().SetActive(false);
        return;
    }
    // An update made before Start may show an XP other than the saved one, and must not be
    // overwritten.
    if (!hasBeenUpdated_) {
        UpdateViewAndProgressWithXP(Manager().Xp());
    }
}

// At the top of the table there is no next level to count towards: only the level shows.
void PlayerProgressionIndicator::ShowXp(int xp) {
    const auto state = Manager().GetPlayerProgressionForXp(xp);
    if (xpLabel != nullptr && state.Next) {
        // Both numbers count from the current level's start: with levels at 100 and 250, an XP of
        // 180 shows "80/150".
        xpLabel->SetText(std::to_string(xp - state.Current.Xp) + "/" +
                         std::to_string(state.Next->Xp - state.Current.Xp));
    }
}

void PlayerProgressionIndicator::UpdateViewAndProgressWithXP(int xp) {
    hasBeenUpdated_ = true;
    const auto state = Manager().GetPlayerProgressionForXp(xp);
    if (levelLabel != nullptr)
        levelLabel->SetText(std::to_string(state.Current.Rank));
    if (!state.Next) {
        if (progressBar != nullptr)
            progressBar->Owner().SetActive(false);
        return;
    }
    if (progressBar != nullptr)
        progressBar->SetProgress(Manager().GetInBetweenLevelsProgressForXP(xp));
    ShowXp(xp);
}

// Starts the bar and the label together. The returned task covers the label only; onComplete goes
// with the bar's animation.
Engine::Task<void> PlayerProgressionIndicator::PlayProgressAnimation(int fromXP, int toXP, float animDuration,
                                                                     int nLevelPassed, float startDelay,
                                                                     const Sound* sound,
                                                                     std::function<void()> onComplete) {
    const int fromRank = Manager().GetPlayerProgressionForXp(fromXP).Current.Rank;
    if (progressBar != nullptr) {
        // The bar keeps the callback for later, when this widget may be gone.
        Engine::WeakRef<PlayerProgressionIndicator> self(this);
        progressBar->SetProgressAnimated(
            Manager().GetInBetweenLevelsProgressForXP(fromXP),
            Manager().GetInBetweenLevelsProgressForXP(toXP), animDuration, nLevelPassed, startDelay, sound,
            std::move(onComplete), [self, fromRank](int fills) {
                if (auto* alive = self.Get(); alive != nullptr && alive->levelLabel != nullptr) {
                    // Each fill of the bar is one level gained: from rank 4, the second fill shows
                    // 6. This relies on ranks rising by one from row to row.
                    alive->levelLabel->SetText(std::to_string(fromRank + fills));
                }
            });
    }
    return AnimateXpLabel(Engine::WeakRef<PlayerProgressionIndicator>(this), fromXP, toXP, animDuration,
                          startDelay, AliveToken());
}

// Static, with a weak reference instead of `this`, because the widget can be destroyed while the
// coroutine is suspended.
Engine::Task<void> PlayerProgressionIndicator::AnimateXpLabel(
    Engine::WeakRef<PlayerProgressionIndicator> self, int fromXP, int toXP, float duration, float startDelay,
    Engine::CancellationToken token) {
    if (startDelay > 0) {
        auto delay = Engine::Delay(startDelay, token);
        co_await delay;
    }
    float elapsed = 0;
    // The body runs only for a duration above zero, so the division by it is sound.
    while (elapsed < duration) {
        // Time is added before drawing, so the last pass has a ratio clamped to 1 and ends on
        // toXP, as far as a float holds it exactly. From 100 to 200 over one second, 0.25 s shows
        // the XP 125.
        elapsed += static_cast<float>(Engine::Application::Instance().DeltaTime());
        const float ratio = std::clamp(elapsed / duration, 0.0F, 1.0F);
        const int xp = static_cast<int>(
            std::floor(static_cast<float>(toXP - fromXP) * ratio + static_cast<float>(fromXP)));
        // Looked up again in each pass, since the widget may have died during the previous frame's
        // wait.
        auto* alive = self.Get();
        if (alive == nullptr)
            co_return;
        // Finds the level again for each value, so the count restarts from the new level's start
        // when the XP crosses it.
        alive->ShowXp(xp);
        auto frame = Engine::NextFrame(token);
        co_await frame;
    }
}

} // namespace Quorvanel::Common
