#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/rewards/Reward.h"
#include "game/events/CurrentEventInformation.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
} // namespace Engine

namespace Quorvanel::Common {
class ProgressBar;
class ProgressCheckboxesHandler;
} // namespace Quorvanel::Common

namespace Quorvanel::Zolto {

class EventStageRewardAnim;
class SimpleAvatarView;
class SimpleDiceSkinView;

// Where a running event stands: one checkbox per stage, the bar and counter of the current stage, the
// active players and the current stage's reward. Its catch-up animation plays every stage advanced since
// the picture the player last saw, one after the other.
class EventProgressView : public Engine::Component {
public:
    static constexpr int MAX_PARTICLES_PER_STAGE = 100;
    static constexpr double STAGE_DELAY_SECONDS = 1.25;
    static constexpr double POLL_SECONDS = 0.1;
    static constexpr double REVEAL_DELAY_SECONDS = 0.5;
    static constexpr float REWARD_FLIGHT_SECONDS = 1.0f;

    // Where the reward of a completed stage flies to (none: it stays), and what then plays there.
    struct UnlockedRewardTarget {
        Engine::WeakRef<Engine::RectTransform> target;
        std::function<Engine::Task<void>()> action;
    };
    using UnlockedRewardTargetGetter = std::function<UnlockedRewardTarget(const std::string& rewardId)>;

    Engine::WeakRef<Common::ProgressCheckboxesHandler> progressCheckboxesHandler;
    Engine::WeakRef<Common::ProgressBar> collectiveProgressBar;
    Engine::WeakRef<Engine::Text> collectiveProgressBarText;
    Engine::WeakRef<Engine::Text> activePlayersAmountText;
    Engine::WeakRef<SimpleDiceSkinView> rewardDiceSkinView;
    Engine::WeakRef<SimpleAvatarView> rewardAvatarView;
    Engine::WeakRef<Engine::Image> otherRewardImage;
    Engine::WeakRef<EventStageRewardAnim> eventStageRewardAnim;
    Engine::WeakRef<Engine::RectTransform> eventPointParticleAttractor;
    Engine::WeakRef<Engine::UIParticleSystem> eventPointParticleSystem;
    UnlockedRewardTargetGetter GetUnlockedRewardTarget;

    // The still picture of what the player saw last; call it before PlayProgressAnim.
    void UpdateView(const EventPreviousSeenProgressionSave& previousSeenProgression,
                    const CurrentEventInformation& currentEventInfos);
    // Plays every stage advanced since the picture; the UI takes no touch meanwhile (released on every
    // exit). Fails with Engine::OperationCanceledException when the token or the view's life ends.
    [[nodiscard]] Engine::Task<void> PlayProgressAnim(Engine::CancellationToken cancellationToken,
                                                      std::function<void(int)> stageIndexChangedCallback);
    [[nodiscard]] Engine::Task<void> PlayOneStageAnim(float fromScore, int stageIndex,
                                                      Engine::CancellationToken cancellationToken,
                                                      std::function<void(int)> stageIndexChangedCallback);
    // None hides the holder.
    void DisplayStageReward(const std::optional<Common::Reward>& stageReward);

    int EventPointToEmit() const { return eventPointToEmit_; }
    // True while a catch-up animation runs.
    bool IsAnimating() const { return animating_; }

    void Awake() override;

private:
    const EventStageInformation* Stage(int index) const;
    std::optional<Common::Reward> RewardOf(const EventStageInformation& stage) const;
    void ShowProgress(int value, int target);
    void SetCounter(const std::string& text);
    void ShowCompleted();
    // Wired at creation, or at the first burst when the system was set after.
    void ListenToArrivals();
    void OnParticleArrived();
    Engine::Task<void> FlyReward(const std::string& rewardId, Engine::CancellationToken token);

    std::optional<CurrentEventInformation> currentEventInfos_;
    EventPreviousSeenProgressionSave previousSeenProgression_;
    int currentStageIndex_ = -1;
    int eventPointToEmit_ = 0;
    float fromScore_ = 0;
    float toScore_ = 0;
    bool animating_ = false;
    Engine::Subscription particleCaught_;
};

} // namespace Quorvanel::Zolto
