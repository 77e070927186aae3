#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/rewards/CollectedRewardType.h"
#include "game/rewards/CurrencyParticleBurst.h"

namespace Quorvanel::Zolto {

// A collected amount flying to its counter: a burst of currency items leaves the source, and when
// the first one reaches the counter, the counter bounces and counts up. The clips play on this
// object's clip player.
class PlayCollectRewardAnimation : public Engine::Component {
public:
    CollectedRewardType _rewardType = CollectedRewardType::COIN;
    Engine::AnimationClipPtr hiddenAnimation;
    Engine::AnimationClipPtr idleAnimation;
    Engine::AnimationClipPtr openingAnimation;
    Engine::AnimationClipPtr closingAnimation;
    Engine::AnimationClipPtr bounceAnimation;
    bool hiddenBeforeCollectSequence = false;
    Engine::WeakRef<CurrencyParticleBurst> currencyParticle;
    int maxParticlesToShow = 200;
    float incrementationDuration = 1.5f;

    CollectedRewardType RewardType() const { return _rewardType; }
    CurrencyParticleBurst* CurrencyParticle() const { return currencyParticle.Get(); }
    bool FirstParticleReachedTheWallet() const { return firstParticleReachedTheWallet_; }

    // Prepares for the amount, then plays the opening clip; null without a clip.
    Engine::ClipStatePtr PlayOpeningAnimation(int amount);
    Engine::ClipStatePtr PlayClosingAnimation();
    // Emits the amount's items, waits for the first to arrive (not at all for 0, and at most the
    // items' lifetime plus 1 s of unscaled time), bounces and counts up.
    Engine::Task<void> PlayCollectSequenceAnimation(int amount);

    // Completes when the clip has ended, or neutrally when it was stopped, replaced or destroyed.
    static Engine::Task<void> WaitClip(Engine::ClipStatePtr state);

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void InitBeforeAnimation(int amount);
    // Frame-stepped; the base waits one frame.
    virtual Engine::Task<void> StartIncrementation(int amount);

private:
    Engine::ClipStatePtr Play(const Engine::AnimationClipPtr& clip);
    Engine::ClipPlayer* Animancer();
    Engine::Task<void> WaitFirstParticle(int amount);

    bool firstParticleReachedTheWallet_ = false;
    Engine::WeakRef<Engine::ClipPlayer> animancer_;
    Engine::Subscription particleCaught_;
};

} // namespace Quorvanel::Zolto
