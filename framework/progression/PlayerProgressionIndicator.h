#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/progression/ProgressBar.h"

#include <functional>

namespace Quorvanel::Common {

class Sound;

// The level and XP widget: the level number, a bar of the way to the next level and "earned/needed".
class PlayerProgressionIndicator : public Engine::Component {
public:
    Engine::Text* levelLabel = nullptr;
    Engine::Transform* icon = nullptr;
    Engine::Text* xpLabel = nullptr;
    ProgressBar* progressBar = nullptr;

    Engine::Transform* Icon() const { return icon; }
    bool HasBeenUpdated() const { return hasBeenUpdated_; }

    void Start() override;
    void UpdateViewAndProgressWithXP(int xp);
    // The bar runs through nLevelPassed level-ups while the labels count up; answers the label animation.
    Engine::Task<void> PlayProgressAnimation(int fromXP, int toXP, float animDuration, int nLevelPassed,
                                             float startDelay, const Sound* sound,
                                             std::function<void()> onComplete);

private:
    void ShowXp(int xp);
    static Engine::Task<void> AnimateXpLabel(Engine::WeakRef<PlayerProgressionIndicator> self, int fromXP,
                                             int toXP, float duration, float startDelay,
                                             Engine::CancellationToken token);

    bool hasBeenUpdated_ = false;
};

} // namespace Quorvanel::Common
