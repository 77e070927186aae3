#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/missions/MissionController.h"
#include "framework/rewards/BaseRewardView.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// One row of a missions list: text, reward, progress, kind, countdown, and the claim, ad and
// tester-only complete buttons.
class MissionView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> description;
    Engine::WeakRef<Engine::Text> progressLabel;
    Engine::WeakRef<Engine::Text> timer;
    Engine::WeakRef<Engine::Text> upcomingTimer;
    Engine::WeakRef<Engine::Text> missionsCounter;
    Engine::WeakRef<BaseRewardView> rewardView;
    Engine::WeakRef<Engine::Image> progressBar;
    Engine::WeakRef<Engine::SceneObject> timerContainer;
    Engine::WeakRef<Engine::Button> claimButton;
    Engine::WeakRef<Engine::Button> upcomingShortcutAdButton;
    Engine::WeakRef<Engine::Button> forceCompleteButton;
    Engine::WeakRef<Engine::Image> missionsTypeBG;
    Engine::Color dailyBG = Engine::Color::White();
    Engine::Color weeklyBG = Engine::Color::White();
    Engine::Color eventBG = Engine::Color::White();
    Engine::Color completedTextColor = Engine::Color::Green();
    Engine::WeakRef<Engine::Animator> statusAnimator;

    // The name the tester-status check logs when a player's tap on the complete button is refused.
    static constexpr const char* FORCE_COMPLETE_TOOL = "MissionView complete button";

    void Init(std::shared_ptr<MissionController> controller);
    void UpdateView(bool forceUpdateStatus);
    // The tester-only complete button shows, and acts, on a tester's device in cheat mode, for an ongoing
    // mission.
    void UpdateForceCompleteButtonState();
    static bool ForceCompleteAllowed();
    void Disappear();
    void DisappearAnimComplete();
    const std::shared_ptr<MissionController>& Controller() const { return controller_; }

    void Update() override;
    void OnDestroy() override;

    // The countdown text: the shared nice time-span format ("59s", "1:01", "1:01:01", days by
    // their translated term); a negative span reads as "0s".
    static std::string CompactTime(TimeSpan span);

private:
    void StartCountdown();
    void StopCountdown();
    void Tick();
    void OnClaim();
    void OnAd();
    void OnForceComplete();
    void Unbind();

    std::shared_ptr<MissionController> controller_;
    MissionStatus lastDrawnStatus_ = MissionStatus::None;
    MissionStatus lastAnimatedStatus_ = MissionStatus::None;
    std::optional<Engine::CancellationTokenSource> countdown_;
    Engine::Subscription claimSubscription_, adSubscription_, forceSubscription_, cheatSubscription_;
    bool bound_ = false;
};

// On the animated child of a row: the status clips end here.
class MissionViewContainer : public Engine::Component {
public:
    void ExpiredAnimComplete();
    void ClaimedAnimComplete();
};

} // namespace Quorvanel::Common
