#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/events/EventsManager.h"
#include "game/events/views/LoadingStateDisplay.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class EventPageSnapper;
class EventShopPackView;
class Wallet;

// The event shop page: one pack per stage of the event, a badge while some pack can be bought now, and
// the event-point wallet, refreshed each time the page comes into view.
class EventShopView : public Engine::Component {
public:
    Engine::WeakRef<Engine::SceneObject> shopPacksParent;
    Engine::WeakRef<Wallet> eventPointsWallet;
    Engine::WeakRef<Engine::SceneObject> newRewardAvailableFeedback;
    LoadingStateDisplay loading;

    // Accepted once (again after a failure); none means the running event.
    void Initialize(const std::optional<std::string>& eventID = std::nullopt);
    // Shows the loading state until the task ends, then the packs of the edition it brought.
    void UpdatedView(Engine::Task<EventsManager::InfoResult> loadingTask);
    bool EventIsEnded() const { return eventIsEnded_; }
    void SetEventIsEnded(bool ended);
    bool RewardCanBeBought() const;
    bool CanBeInitialized() const { return loading.CanBeInitialized(); }
    LoadingState State() const { return loading.State(); }
    const std::vector<Engine::WeakRef<EventShopPackView>>& Packs() const { return eventShopPackViews_; }
    const std::vector<PlayerEventReward>& PlayerEventRewards() const { return playerEventRewards_; }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> LoadingRoutine(Engine::Task<EventsManager::InfoResult> loadingTask);
    void DrawLoaded();
    void OnPageChanged(int page);

    std::vector<Engine::WeakRef<EventShopPackView>> eventShopPackViews_;
    std::vector<PlayerEventReward> playerEventRewards_;
    Engine::WeakRef<EventPageSnapper> hScrollSnap_;
    bool eventIsEnded_ = false;
    std::optional<std::string> eventID_;
    Engine::Subscription pageChanged_;
    Engine::Subscription amountUpdated_;
};

} // namespace Quorvanel::Zolto
