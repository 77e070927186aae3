#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Color.h"
#include "game/events/EventsManager.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class SimpleAvatarView;
class SimpleDiceSkinView;

enum class EventShopPackState { Unlocked = 0, Locked = 1, SoldOut = 2 };

// One stage's reward in the event shop, bought with event points once its stage is completed, as many
// times as the stage allows. Any change of the wallet redraws it.
class EventShopPackView : public Engine::Component {
public:
    static constexpr const char* LOCKED_OBJECTIVE_TERM = "Events/EventsShopPackLockedObjective";
    static constexpr const char* ENDED_LOCKED_OBJECTIVE_TERM = "Events/EndedEventsShopPackLockedObjective";

    Engine::WeakRef<Engine::SceneObject> consumableRewardGroup;
    Engine::WeakRef<Engine::SceneObject> avatarGroup;
    Engine::WeakRef<Engine::SceneObject> diceSkinGroup;
    Engine::WeakRef<Engine::Image> rewardImage;
    Engine::WeakRef<SimpleAvatarView> avatarView;
    Engine::WeakRef<SimpleDiceSkinView> diceSkinView;
    Engine::WeakRef<Engine::Text> rewardAmount;
    Engine::WeakRef<Engine::Text> buyableOccurrencesCounterText;
    Engine::WeakRef<Engine::Text> priceText;
    Engine::WeakRef<Engine::Text> lockedObjectiveText;
    Engine::Color buyablePriceTextColor = Engine::Color::White();
    Engine::Color unbuyablePriceTextColor = {1.0f, 0.4f, 0.4f, 1};
    Engine::WeakRef<Engine::Button> button;
    Engine::AnimationClipPtr unlockedAnimation;
    Engine::AnimationClipPtr lockedAnimation;
    Engine::AnimationClipPtr soldOutAnimation;

    // A pack's look under `parent`.
    static EventShopPackView* Create(Engine::SceneObject* parent, const std::string& name);

    void Init(const PlayerEventReward& reward, bool eventIsEnded, const std::optional<std::string>& eventID);
    const std::optional<PlayerEventReward>& GetPlayerEventReward() const { return playerEventReward_; }
    bool EventIsEnded() const { return eventIsEnded_; }
    void SetEventIsEnded(bool ended);
    // The stored id, else the running event's.
    std::optional<std::string> EventID() const;
    bool CanBeBought() const;
    // Event points are the edition's that gave them (the saved "eventPointsEventId"): in an ended
    // edition's shop, points of another edition buy nothing.
    bool HeldPointsCanPay() const;
    EventShopPackState State() const { return state_; }
    const std::string& LockedObjectiveTerm() const { return lockedObjectiveTerm_; }
    // The latest purchase asked for; completes at once before any.
    Engine::Task<void> LastPurchase() const;

    void UpdateView();

    void Start() override;
    void OnDestroy() override;

private:
    void Play(const Engine::AnimationClipPtr& clip);
    Engine::Task<void> Buy();

    std::optional<PlayerEventReward> playerEventReward_;
    bool eventIsEnded_ = false;
    std::optional<std::string> eventID_;
    std::string lockedObjectiveTerm_ = LOCKED_OBJECTIVE_TERM;
    EventShopPackState state_ = EventShopPackState::Locked;
    std::optional<Engine::Task<void>> purchase_;
    Engine::Subscription clicked_;
    Engine::Subscription amountUpdated_;
};

} // namespace Quorvanel::Zolto
