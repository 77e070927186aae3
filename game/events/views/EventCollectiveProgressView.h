#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/events/EventsManager.h"
#include "game/events/views/EventProgressView.h"
#include "game/events/views/LoadingStateDisplay.h"

#include <optional>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

class EventContributorsListAdapter;
class EventsTutorialManager;

// The progress page of a joined event: loads the running edition, shows the progress as the player last
// saw it, the tutorial on the first visit, records the present progress as seen, then plays the
// catch-up animation while the contributors list follows the stage on display.
class EventCollectiveProgressView : public Engine::Component {
public:
    Engine::WeakRef<EventProgressView> eventProgressView;
    Engine::WeakRef<EventContributorsListAdapter> eventContributorsListAdapter;
    Engine::WeakRef<Engine::SceneObject> osaLayoutGroup;
    Engine::WeakRef<Engine::Button> stageRewardButton;
    Engine::AnimationClipPtr openingAfterLoading;
    Engine::WeakRef<EventsTutorialManager> eventsTutorial;
    LoadingStateDisplay loading;

    EventProgressView::UnlockedRewardTargetGetter GetUnlockedRewardTarget() const;
    void SetUnlockedRewardTarget(EventProgressView::UnlockedRewardTargetGetter getter);
    bool CanBeInitialized() const { return loading.CanBeInitialized(); }
    LoadingState State() const { return loading.State(); }
    const std::optional<CurrentEventInformation>& CurrentEventInfos() const { return currentEventInfos_; }

    // Accepted once (again after a failure): shows the loading state and binds the reward button.
    void Initialize();
    // Shows the loading state until the task ends, then the edition it brought or the failure.
    void UpdatedView(Engine::Task<EventsManager::InfoResult> loadingTask);
    void MoveToEventShopPage();
    // The latest loaded sequence (tutorial, then the animation); completes at once before any.
    Engine::Task<void> LoadedSequence() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<void> LoadingRoutine(Engine::Task<EventsManager::InfoResult> loadingTask);
    Engine::Task<void> PlayLoadedSequence(CurrentEventInformation info, Engine::CancellationToken token);
    void ShowContributors(const CurrentEventInformation& info, int stageIndex);

    std::optional<CurrentEventInformation> currentEventInfos_;
    std::optional<Engine::CancellationTokenSource> sequenceCancellation_;
    std::optional<Engine::Task<void>> sequence_;
    Engine::Subscription stageRewardClicked_;
};

} // namespace Quorvanel::Zolto
