/*
 * Loads the event's information and then plays a sequence over it. UpdatedView starts
 * LoadingRoutine, which stores the result and sets the Loaded state; the drawLoaded callback then
 * starts PlayLoadedSequence. That shows the progress seen last time, runs the tutorial if it is
 * still due, saves the current progress as seen and animates towards it. A new draw or the
 * destruction of the page cancels the running sequence.
 */
#include "game/events/views/EventCollectiveProgressView.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/tools/Log.h"
#include "game/app/UserDatas.h"
#include "game/events/views/EventContributorsListAdapter.h"
#include "game/events/views/EventPageSnapper.h"
#include "game/events/views/EventsTutorialManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

void EventCollectiveProgressView::Awake() {
    loading.drawLoaded = [this] {
        if (!currentEventInfos_)
            return;
        // The previous sequence is cancelled first, so that two of them do not drive the same
        // views.
        if (sequenceCancellation_)
            sequenceCancellation_->Cancel();
        // Linked to the component's own token, so the sequence also ends with the component.
        sequenceCancellation_.emplace(Engine::CancellationTokenSource::CreateLinked({AliveToken()}));
        sequence_ = PlayLoadedSequence(*currentEventInfos_, sequenceCancellation_->Token());
    };
    // Hidden until the sequence has filled the contributors list.
    if (auto* layout = osaLayoutGroup.Get())
        layout->SetActive(false);
}

void EventCollectiveProgressView::OnDestroy() {
    // The handler captures this, so the subscription is dropped with the component.
    stageRewardClicked_.Reset();
    if (sequenceCancellation_)
        sequenceCancellation_->Cancel();
}

// Forwards to the progress view; an empty getter is returned when that view is absent.
EventProgressView::UnlockedRewardTargetGetter EventCollectiveProgressView::GetUnlockedRewardTarget() const {
    auto* view = eventProgressView.Get();
    return view ? view->GetUnlockedRewardTarget : EventProgressView::UnlockedRewardTargetGetter{};
}

void EventCollectiveProgressView::SetUnlockedRewardTarget(
    EventProgressView::UnlockedRewardTargetGetter getter) {
    if (auto* view = eventProgressView.Get())
        view->GetUnlockedRewardTarget = std::move(getter);
}

void EventCollectiveProgressView::Initialize() {
    // When the loading state refuses, neither the state nor the click subscription is touched.
    if (!loading.AcceptInitialize())
        return;
    loading.SetState(LoadingState::Loading);
    if (auto* button = stageRewardButton.Get())
        stageRewardClicked_ = button->OnClick().Subscribe([this] { MoveToEventShopPage(); });
}

void EventCollectiveProgressView::MoveToEventShopPage() {
    if (auto* snapper = GetComponentInParent<EventPageSnapper>(true))
        snapper->ChangePage(1);
}

// Gives callers the task of the latest sequence to await, or a completed one when none has started
// yet.
Engine::Task<void> EventCollectiveProgressView::LoadedSequence() const {
    if (sequence_)
        return *sequence_;
    return Engine::Task<void>::CompletedTask();
}

void EventCollectiveProgressView::UpdatedView(Engine::Task<EventsManager::InfoResult> loadingTask) {
    LoadingRoutine(std::move(loadingTask)).Forget();
}

Engine::Task<void> EventCollectiveProgressView::LoadingRoutine(
    Engine::Task<EventsManager::InfoResult> loadingTask) {
    // The component can be destroyed while the load is awaited, so after the await it is reached
    // only through this reference.
    Engine::WeakRef<EventCollectiveProgressView> self(this);
    loading.SetState(LoadingState::Loading);
    std::optional<EventsManager::InfoResult> result;
    std::exception_ptr failure;
    try {
        result = co_await loadingTask;
    } catch (...) {
        // Kept for later, since the page must be checked for being alive before the failure is
        // shown on it.
        failure = std::current_exception();
    }
    auto* page = self.Get();
    if (!page)
        co_return;
    // Covers a thrown exception, a reported error and a result without data; only the exception is
    // logged here.
    if (!result || result->error || !result->data) {
        page->loading.SetState(LoadingState::LoadingFailed);
        if (failure)
            Common::Log::Exception(Engine::Exception("The event could not be loaded", failure), page);
        co_return;
    }
    // Must be set before the Loaded state, because drawLoaded returns early without it.
    page->currentEventInfos_ = result->data;
    // A reload passes through Loading, so Loaded always redraws and replays the sequence.
    page->loading.SetState(LoadingState::Loaded);
    if (page->openingAfterLoading) {
        Engine::ClipStatePtr clip =
            page->Owner().GetOrAddComponent<Engine::ClipPlayer>()->Play(page->openingAfterLoading);
        if (clip) {
            try {
                // Nothing follows the opening clip, so its cancellation is simply swallowed.
                co_await clip->WaitEnd();
            } catch (const Engine::OperationCanceledException&) {
            }
        }
    }
}

void EventCollectiveProgressView::ShowContributors(const CurrentEventInformation& info, int stageIndex) {
    if (info.EventStages.empty())
        return;
    // Keeps the index inside the list: with 3 stages, 5 becomes 2 and -1 becomes 0. The empty case
    // has to return first, as the upper bound would be -1.
    const int index = std::clamp(stageIndex, 0, static_cast<int>(info.EventStages.size()) - 1);
    if (auto* list = eventContributorsListAdapter.Get())
        list->SetCurrentEventStageInformation(info.EventStages[static_cast<size_t>(index)]);
}

// The information is taken by value, so a reload that replaces currentEventInfos_ does not change
// it under a running sequence.
Engine::Task<void> EventCollectiveProgressView::PlayLoadedSequence(CurrentEventInformation info,
                                                                   Engine::CancellationToken token) {
    Engine::WeakRef<EventCollectiveProgressView> self(this);
    // Progress saved for another event does not count, so a new event starts from stage 0 with
    // score 0.
    EventPreviousSeenProgressionSave seen{info.EventId, 0, 0};
    if (const auto saved = EventsManager::PreviousSeenProgression(); saved && saved->EventID == info.EventId)
        seen = *saved;
    // Drawn from the old progress before the save below overwrites it; this is where the animation
    // starts.
    if (auto* view = eventProgressView.Get())
        view->UpdateView(seen, info);
    ShowContributors(info, seen.PreviousSeenStageIndex);
    if (auto* layout = osaLayoutGroup.Get())
        layout->SetActive(true);
    try {
        if (UserDatas::EventsProgressionTutorialEnded()) {
            if (auto* tutorial = eventsTutorial.Get())
                tutorial->Owner().SetActive(false);
        } else if (auto* tutorial = eventsTutorial.Get()) {
            // The save happens after this await, so a sequence cancelled during the tutorial
            // leaves the old progress to be animated next time.
            co_await tutorial->Display();
            // Throwing sends a destroyed page or a cancelled token to the same handler as a
            // cancelled animation.
            if (!self.Get() || token.IsCancellationRequested())
                throw Engine::OperationCanceledException();
        }
        if (info.EventStages.empty())
            co_return;
        const int c = info.GetCurrentOrLastStageIndex();
        // Seen from here on: an animation cut short is not played again.
        EventsManager::SetPreviousSeenProgression(EventPreviousSeenProgressionSave{
            info.EventId, c, info.EventStages[static_cast<size_t>(c)].TotalScore});
        // Looked up again through the weak reference, as the tutorial may have been awaited since
        // the start.
        auto* view = self.Get() ? self.Get()->eventProgressView.Get() : nullptr;
        if (!view)
            co_return;
        // The callback switches the contributors to each stage the animation reports, and does
        // nothing once the page is gone.
        auto animation = view->PlayProgressAnim(token, [self, info](int stage) {
            if (auto* page = self.Get())
                page->ShowContributors(info, stage);
        });
        co_await animation;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation is an expected end and is logged as information; other exceptions leave
        // through the task.
        Common::Log::Info("Task has been cancelled");
    }
}

} // namespace Quorvanel::Zolto
