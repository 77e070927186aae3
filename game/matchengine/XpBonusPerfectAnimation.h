#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/matchengine/BaseAnimation.h"
#include "game/matchengine/GameScreenAnimationParametersSO.h"

namespace Quorvanel::Zolto {

// Flies the perfect-game bonus (+N) into the XP bar, which then fills by it. Its own wait completes
// as soon as the bonus has reached the bar (false when the animation is destroyed first); the
// animation itself ends a little later, with its caption gone.
class XpBonusPerfectAnimation : public BaseAnimation {
public:
    static constexpr float FLIGHT_SECONDS = 0.8f;

    Engine::WeakRef<Engine::SceneObject> bonus;
    Engine::WeakRef<Engine::Image> bonusAmountImg;
    Engine::WeakRef<Engine::Text> bonusAmountLabel;
    Engine::WeakRef<Engine::Text> caption;
    int progresBarStartXp = 0;
    int progresBarTargetXp = 0;
    float xpAnimationDuration = 0.0f;
    // The timings, from the game screen's animation settings asset.
    static const GameScreenAnimationParametersSO& AnimationParams() {
        return GameScreenAnimationParametersSO::Instance();
    }
    // The timeline: the bonus shows, flies at collectAt, the caption goes at hideTextAt, the
    // animation ends at endAt (seconds from Init).
    float collectAt = 0.6f;
    float hideTextAt = 1.5f;
    float endAt = 1.9f;

    static XpBonusPerfectAnimation* Create(Engine::SceneObject* parent);

    XpBonusPerfectAnimation* Init(int perfectBonus, int startXp, int targetXp, float duration);
    // Runs the base's wait with the same flag and completes when the bonus has reached the bar.
    Engine::Task<void> WaitAnimation(bool destroyAtEnd);
    void CollectBonus();
    void HideText();
    bool BonusReachedBar() const { return animationTaskCompletionSource_.IsCompleted(); }

    void OnDestroy() override;

private:
    void Schedule(float at, void (XpBonusPerfectAnimation::*step)());
    void OnBonusReachedBar();

    Engine::TaskCompletionSource<bool> animationTaskCompletionSource_;
};

} // namespace Quorvanel::Zolto
