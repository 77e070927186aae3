#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "framework/progression/ProgressBar.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "framework/widgets/ContinueButton.h"
#include "game/rewards/CurrencyParticleBurst.h"
#include "game/rewards/DiceSkinRewardView.h"
#include "game/rewards/PlayCollectPlayerProgressionIndicatorRewardAnimation.h"
#include "game/rewards/PlayCollectWalletRewardAnimation.h"
#include "game/rewards/RewardView.h"
#include "game/rewards/RewardViewWithImage.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// Shows one reward. An amount (coins, extra rolls, XP, event points) is collected into its counter
// with an animation, or first doubled by a rewarded ad; a new dice skin or avatar can be equipped
// at once, and shows the progress of its collection theme. Every path ends by closing the popup.
class RewardPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"RewardPopup"};
    static constexpr float POPUP_DEPTH = -500.0f;

    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<RewardView> extraRollRewardView;
    Engine::WeakRef<RewardView> coinRewardView;
    Engine::WeakRef<RewardView> xpRewardView;
    Engine::WeakRef<RewardView> eventPointsRewardView;
    Engine::WeakRef<DiceSkinRewardView> diceSkinRewardView;
    Engine::WeakRef<RewardViewWithImage> avatarRewardView;
    Engine::WeakRef<Common::ContinueButton> collectButton;
    Engine::WeakRef<Common::ContinueButton> continueButton;
    Engine::WeakRef<Engine::Button> doubleButton;
    Engine::WeakRef<Engine::Button> equipButton;
    Engine::WeakRef<Engine::Button> goToCollectionButton;
    Engine::WeakRef<Engine::SceneObject> themeGroup;
    Engine::WeakRef<Engine::Text> themeContextualText;
    Engine::WeakRef<Common::ProgressBar> themeProgressBar;
    Engine::WeakRef<Engine::Text> themeProgressBarText;
    Engine::WeakRef<Engine::SceneObject> vipSubscriptionGroup;
    Engine::WeakRef<PlayCollectWalletRewardAnimation> coinAnimatedWallet;
    Engine::WeakRef<PlayCollectWalletRewardAnimation> diceAnimatedWallet;
    Engine::WeakRef<PlayCollectPlayerProgressionIndicatorRewardAnimation> xpAnimatedIndicator;
    Engine::AnimationClipPtr goToCollectAnimation;
    Engine::AnimationClipPtr collectIconsDisappearingAnimation;
    Engine::AnimationClipPtr goToDoubleCollectAnimation;
    Engine::AnimationClipPtr doubleCollectIconsDisappearingAnimation;
    float delayBeforeClosingAfterWalletsIncrementation = 2.0f;
    std::vector<Engine::WeakRef<CurrencyParticleBurst>> confettisParticles;
    std::vector<Engine::WeakRef<CurrencyParticleBurst>> openingParticles;
    Engine::WeakRef<Engine::ShineEffect> extraRollsUiShiny;
    Engine::WeakRef<Engine::ShineEffect> coinsUiShiny;
    Engine::WeakRef<Engine::ShineEffect> xpUiShiny;
    Engine::WeakRef<Engine::ShineEffect> eventPointsUiShiny;
    // The light behind the reward, turning while the popup is shown.
    Engine::WeakRef<Engine::SceneObject> rays;

    const Common::Reward& GetReward() const { return reward_; }
    const std::string& RewardedAdsContext() const { return rewardedAdsContext_; }
    const std::string& ClaimPrecizeContext() const { return claimPrecizeContext_; }

    // Throws Engine::NotImplementedException: the popup needs its reward.
    Engine::Task<bool> OpenAndWaitClose() override;
    // Completes by the popup's wait mode; at once, without opening, for a skin or avatar that
    // cannot be shown. A type without a config throws the rewards service's error.
    Engine::Task<void> OpenAndWaitClose(Common::Reward reward, std::string rewardedAdsContext,
                                        std::string claimPrecizeContext, bool allowDouble);
    // Adds the popup under the UI root (registering its template when needed) and shows the reward.
    static Engine::Task<void> OpenAndWait(Common::Reward reward, std::string rewardedAdsContext,
                                          std::string claimPrecizeContext, bool allowDouble);

    // Called by the popup's opening clip.
    void PlaySound();
    void PlayOpeningParticleSystem();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool OnMessage(const std::string& name, const std::any& argument) override;

private:
    void HideEverything(bool allowDouble);
    bool ShowItem();
    void ShowAmount();
    void UpdateThemeGroup();
    void ListenToButtons();
    void RemoveHandlers();
    void HideDoubleAndCollectButtons();

    void OnCollect();
    void OnDouble();
    void OnEquip();
    void OnContinue();
    void OnGoToCollection();

    Engine::Task<void> Collect();
    Engine::Task<void> Double();
    Engine::Task<void> GoToCollection();
    Engine::Task<void> WalletStep(int amount);
    Engine::Task<void> LevelUpStep();
    void ReturnToStateMachineAndClose();

    // The view, counter and shine of the reward's type (null where the type has none).
    RewardView* AmountView() const;
    PlayCollectRewardAnimation* AnimatedCounter() const;
    Engine::ShineEffect* Shine() const;
    bool HasCounter() const;
    void PlayConfetti();
    Engine::ClipStatePtr PlayClip(const Engine::AnimationClipPtr& clip);
    Engine::ClipPlayer* Animancer();
    // Runs a step to its end; a failure is logged and the popup closes, so that no caller waits.
    void Run(Engine::Task<void> step);

    Common::Reward reward_;
    std::string rewardedAdsContext_;
    std::string claimPrecizeContext_;
    bool stepRunning_ = false;
    Engine::Subscription collectSubscription_;
    Engine::Subscription continueSubscription_;
    Engine::Subscription doubleSubscription_;
    Engine::Subscription equipSubscription_;
    Engine::Subscription goToCollectionSubscription_;
};

} // namespace Quorvanel::Zolto
