#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/rewards/Reward.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/store/ShineRotating.h"

#include <vector>

namespace Quorvanel::Zolto {

// The VIP membership's daily chest: ready to collect (glowing, with a turning shine) or waiting with
// a countdown. A collect grants the rewards, marks the day collected and saves before the rewards are
// shown, and the button is off from the tap on, so the chest never pays twice.
class SubscriptionDailyRewardsChest : public Engine::Component {
public:
    static constexpr const char* DEBUG_REWARDS[] = {"1_EXTRA_ROLL", "1_COIN"};

    Engine::WeakRef<Engine::SceneObject> container;
    Engine::WeakRef<Engine::Text> timerText;
    // Made when the chest first waits.
    Engine::WeakRef<Common::TimeSpanViewUpdater> timeSpanViewUpdater;
    Engine::WeakRef<Engine::Text> rewardsText;
    Engine::WeakRef<Engine::Button> collectButton;
    Engine::WeakRef<Engine::Image> dailyRewardAvailabilityImage;
    Engine::SpritePtr dailyRewardAvailableSprite;
    Engine::SpritePtr dailyRewardNotAvailableSprite;
    Engine::WeakRef<Engine::UIParticleSystem> availableGlowParticleSystem;
    Engine::WeakRef<Engine::UIParticleSystem> availableOutlineParticleSystem;
    Engine::WeakRef<ShineRotating> shineRotating;
    Engine::AnimationClipPtr availableAnimation;
    Engine::WeakRef<Engine::Button> activeDailyRewardDebugButton;
    Engine::WeakRef<Engine::Button> forceAvailabilityButton;
    Engine::WeakRef<Engine::Button> forceUnavailabilityButton;

    // The built-in chest under the parent (a card of 960 x 600 UI units).
    static SubscriptionDailyRewardsChest* Create(Engine::SceneObject* parent);

    bool IsReadyToCollect() const { return isReadyToCollect_; }
    const std::vector<Common::Reward>& DailyRewards() const { return dailyRewards_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateView();

private:
    void EnterReadyState();
    void EnterWaitingState();
    [[nodiscard]] Engine::Task<void> Collect();
    void ForceAvailability();
    void ForceWait();
    static bool CheatActive();
    static bool IsStillMember();
    void ShowRewardsText();

    bool isReadyToCollect_ = false;
    bool collecting_ = false;
    std::vector<Common::Reward> dailyRewards_;
    Engine::ClipPlayer* player_ = nullptr;
    Engine::Subscription collectClicked_;
    Engine::Subscription forceClicked_;
    Engine::Subscription debugClicked_;
    Engine::Subscription waitClicked_;
    Engine::Subscription purchaseClaimed_;
};

} // namespace Quorvanel::Zolto
