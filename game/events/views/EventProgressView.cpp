/*
 * Draws an event's progress as the player last saw it, then animates it up to the current score,
 * stage by stage. UpdateView stores both states and paints the old one; PlayProgressAnim finds the
 * stages between them and awaits PlayOneStageAnim for each in turn. That step shares its score
 * range and particle count with OnParticleArrived through members, so the counter moves as
 * particles are caught. A completed stage then updates its checkbox, sends its reward off through
 * FlyReward and reveals the next stage. The coroutines recheck the token or a weak reference after
 * waits, because the view can be destroyed meanwhile.
 */
#include "game/events/views/EventProgressView.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/ProgressBar.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/ProgressCheckbox.h"
#include "framework/ui/ProgressCheckboxesHandler.h"
#include "framework/ui/UIManager.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/events/SimpleAvatarView.h"
#include "game/events/SimpleDiceSkinView.h"
#include "game/events/views/EventStageRewardAnim.h"
#include "game/events/views/EventViewKit.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/ZoltoRewardView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

std::string Localized(const char* key, const char* fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(key, fallback);
}

// Halves go to the even neighbour, as the counters have always shown them.
int RoundToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// A goal of 0 or less is met from the start: the bar is full, with no division.
float Progress(float value, int target) {
    if (target <= 0)
        return 1.0f;
    // The clamp keeps the bar in range: 150 of 200 gives 0.75, 250 of 200 gives 1, and a negative
    // score gives 0.
    return std::clamp(value / static_cast<float>(target), 0.0f, 1.0f);
}

// A stand-in of the reward holder at its place, showing the reward's own picture (the avatar, the dice
// skin or the consumable's icon, drawn by the same views as the holder's), to fly away.
Engine::SceneObject* CloneOf(Engine::SceneObject& holder, const std::optional<Common::Reward>& reward) {
    Engine::SceneObject* copy = Engine::UIFactory::CreateObject(holder.Name() + "Copy", holder.Parent());
    auto* rect = copy->GetComponent<Engine::RectTransform>();
    // Used only when the holder has no RectTransform; the copy then also keeps the placement
    // CreateObject gave it.
    glm::vec2 size{150, 150};
    if (const auto* source = holder.GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors(source->AnchorMin(), source->AnchorMax());
        rect->SetPivot(source->Pivot());
        rect->SetAnchoredPosition(source->AnchoredPosition());
        rect->SetSizeDelta(source->SizeDelta());
        // The picture takes 80% of the holder's size, and the views below use the width alone: a
        // 200 by 200 holder gives a picture of 160.
        size = source->SizeDelta() * 0.8f;
    }
    const std::string type = reward ? reward->type : std::string();
    if (type == "AVATAR") {
        EventViewKit::AvatarView(copy, "Avatar", {0, 0}, size.x)->UpdateAvatarImage(reward->name);
    } else if (type == "DICE_SKIN") {
        EventViewKit::DiceSkinView(copy, "DiceSkin", {0, 0}, size.x)
            ->UpdateDiceSkinMeshRenderer(reward->name);
    } else {
        const auto atlas = ZoltoRewardView::BuiltInAtlas();
        const char* icon = type == "COIN" ? ZoltoRewardView::COIN_ICON : ZoltoRewardView::EXTRA_ROLL_ICON;
        auto* picture = Engine::UIFactory::AddImage(copy, Engine::Color::White());
        picture->sprite =
            atlas && (type == "COIN" || type == "EXTRA_ROLL") ? atlas->GetSprite(icon) : nullptr;
        picture->preserveAspect = true;
        // Without a sprite, because the atlas is missing, the type is unknown or the reward could
        // not be parsed, a plain gold block flies instead of an invisible copy.
        if (!picture->sprite)
            picture->color = UiTheme::Gold();
    }
    // The copy crosses other controls on its way, so none of its graphics may catch a touch meant
    // for them.
    for (auto* graphic : copy->GetComponentsInChildren<Engine::Graphic>(true))
        graphic->raycastTarget = false;
    return copy;
}

} // namespace

void EventProgressView::Awake() { ListenToArrivals(); }

void EventProgressView::ListenToArrivals() {
    // Both Awake and each stage animation call this, so an existing connection is kept; a second
    // one would handle every caught particle twice.
    if (particleCaught_.Connected())
        return;
    if (auto* particles = eventPointParticleSystem.Get())
        particleCaught_ = particles->OnParticleCaught().Subscribe([this](int) { OnParticleArrived(); });
}

// Null before the first UpdateView and for an index outside the stages. The pointer leads into
// currentEventInfos_, which UpdateView overwrites, so it must not be kept across a wait.
const EventStageInformation* EventProgressView::Stage(int index) const {
    if (!currentEventInfos_ || index < 0 || index >= static_cast<int>(currentEventInfos_->EventStages.size()))
        return nullptr;
    return &currentEventInfos_->EventStages[static_cast<size_t>(index)];
}

// A reward id that cannot be parsed is logged and becomes nullopt, which makes DisplayStageReward
// hide the holder, so a bad id does not stop the view.
std::optional<Common::Reward> EventProgressView::RewardOf(const EventStageInformation& stage) const {
    try {
        return Common::RewardsManager::Instance().ParseReward(stage.Config.RewardId);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure, this);
        return std::nullopt;
    }
}

void EventProgressView::SetCounter(const std::string& text) {
    if (auto* counter = collectiveProgressBarText.Get())
        counter->SetText(text);
}

// Bar and counter are set from the same whole number so that they agree: 110 of 200 gives a bar of
// 0.55 and the text "110/200".
void EventProgressView::ShowProgress(int value, int target) {
    if (auto* bar = collectiveProgressBar.Get())
        bar->SetProgress(Progress(static_cast<float>(value), target));
    SetCounter(fmt::format("{0}/{1}", value, target));
}

void EventProgressView::ShowCompleted() {
    Common::LocalizedText::Bind(collectiveProgressBarText.Get(), "Completed", "Completed");
}

// Paints the last seen score although currentEventInfos may already hold a higher one; only the
// stages, their goals and the number of players come from it. The stored copies are what
// PlayProgressAnim later compares.
void EventProgressView::UpdateView(const EventPreviousSeenProgressionSave& previousSeenProgression,
                                   const CurrentEventInformation& currentEventInfos) {
    previousSeenProgression_ = previousSeenProgression;
    currentEventInfos_ = currentEventInfos;
    // The binding is given a function instead of a finished text, and the amount is captured by
    // value because the caller's object may be gone when the function runs.
    if (auto* players = activePlayersAmountText.Get())
        Common::LocalizedText::Bind(players, [amount = currentEventInfos.UserAmount] {
            return fmt::format("{0} {1}", Localized("Events/ActivePlayers", "Active Players"), amount);
        });
    const int stageCount = static_cast<int>(currentEventInfos.EventStages.size());
    // The saved index may no longer fit the stage list. The inner max keeps the upper bound at 0
    // for an empty list, since std::clamp needs its bounds in order; Stage(0) is then null.
    const int k = std::clamp(previousSeenProgression.PreviousSeenStageIndex, 0, std::max(0, stageCount - 1));
    const int s = previousSeenProgression.PreviousSeenTotalScore;
    const EventStageInformation* stage = Stage(k);
    const int target = stage ? stage->Config.PointsToReach : 0;
    // The counter stops at the goal: a saved 120 with a goal of 100 reads "100/100". The bar can
    // take the raw score because Progress clamps it.
    const int shown = std::min(target, s);
    if (auto* bar = collectiveProgressBar.Get())
        bar->SetProgress(Progress(static_cast<float>(s), target));
    int completed = k;
    // Only the last stage can be shown as completed here. An earlier stage that was seen full
    // keeps its reward and its full counter, and is finished by the animation.
    if (stage && (k != stageCount - 1 || s < target)) {
        DisplayStageReward(RewardOf(*stage));
        SetCounter(fmt::format("{0}/{1}", std::max(0, shown), target));
    } else {
        DisplayStageReward(std::nullopt);
        ShowCompleted();
        // Counts the last stage as done as well: with three stages and k = 2, all 3 checkboxes are
        // completed. An event without stages has 0.
        completed = stage ? k + 1 : 0;
    }
    if (auto* checkboxes = progressCheckboxesHandler.Get())
        checkboxes->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(
            stageCount, completed, false);
}

// Hides all three pictures first and then shows the one that fits the type, so a picture of the
// previous stage cannot stay behind. An unknown type leaves the holder visible without a picture.
void EventProgressView::DisplayStageReward(const std::optional<Common::Reward>& stageReward) {
    if (auto* view = rewardAvatarView.Get())
        view->Owner().SetActive(false);
    if (auto* view = rewardDiceSkinView.Get())
        view->Owner().SetActive(false);
    if (auto* image = otherRewardImage.Get())
        image->Owner().SetActive(false);
    auto* holder = eventStageRewardAnim.Get();
    if (!stageReward) {
        if (holder)
            holder->Owner().SetActive(false);
        return;
    }
    if (holder)
        holder->Owner().SetActive(true);
    const std::string& type = stageReward->type;
    if (type == "DICE_SKIN") {
        if (auto* view = rewardDiceSkinView.Get()) {
            view->Owner().SetActive(true);
            view->UpdateDiceSkinMeshRenderer(stageReward->name);
        }
    } else if (type == "AVATAR") {
        if (auto* view = rewardAvatarView.Get()) {
            view->Owner().SetActive(true);
            view->UpdateAvatarImage(stageReward->name);
        }
    } else if (type == "COIN" || type == "EXTRA_ROLL") {
        if (auto* image = otherRewardImage.Get()) {
            image->Owner().SetActive(true);
            const auto atlas = ZoltoRewardView::BuiltInAtlas();
            image->sprite = atlas ? atlas->GetSprite(type == "COIN" ? ZoltoRewardView::COIN_ICON
                                                                    : ZoltoRewardView::EXTRA_ROLL_ICON)
                                  : nullptr;
        }
    }
}

void EventProgressView::OnParticleArrived() {
    // currentStageIndex_ is -1 until the first stage is played, so a particle caught before that
    // finds no stage and changes nothing.
    const EventStageInformation* stage = Stage(currentStageIndex_);
    auto* particles = eventPointParticleSystem.Get();
    if (!stage || !particles)
        return;
    const int e = eventPointToEmit_;
    const int n = particles->AliveCount();
    // Share of the burst that has already landed, from 0 with all e particles alive to 1 with
    // none. Going from 0 to 250 with 100 emitted and 60 still alive gives 0.4, so the counter
    // shows 100. The test for 0 avoids a division by zero.
    const float ratio =
        e == 0 ? 0.0f : std::clamp(static_cast<float>(n - e) / static_cast<float>(0 - e), 0.0f, 1.0f);
    ShowProgress(RoundToEven(fromScore_ + (toScore_ - fromScore_) * ratio), stage->Config.PointsToReach);
}

Engine::Task<void> EventProgressView::PlayProgressAnim(Engine::CancellationToken cancellationToken,
                                                       std::function<void(int)> stageIndexChangedCallback) {
    // Links the caller's token with the life of this view, so one token ends the waits below in
    // either case.
    const Engine::CancellationToken token = Common::AliveTokenProvider::GetLinked(this, {cancellationToken});
    Common::Log::Info(fmt::format("Start anim. AliveToken cancelled? {0}", token.IsCancellationRequested()));
    token.ThrowIfCancellationRequested();
    if (!currentEventInfos_ || currentEventInfos_->EventStages.empty())
        co_return;
    const int stageCount = static_cast<int>(currentEventInfos_->EventStages.size());
    const int c = currentEventInfos_->GetCurrentOrLastStageIndex();
    // Stages k to c are to be played: k is the last one seen, c the one the event has reached.
    const int k = std::clamp(previousSeenProgression_.PreviousSeenStageIndex, 0, stageCount - 1);
    const int s = previousSeenProgression_.PreviousSeenTotalScore;
    const EventStageInformation& current = *Stage(c);
    // Nothing is new when the same stage has the same score, or when its goal was already seen as
    // met. With k below c the animation runs even without new points in stage k, because its
    // checkbox still has to change.
    if (k == c && (s == current.TotalScore || s >= current.Config.PointsToReach))
        co_return;
    // After a wait "this" may point to a destroyed view, so later access goes through this
    // reference.
    Engine::WeakRef<EventProgressView> self(this);
    // Held for the whole animation: its destruction releases the touches on every way out.
    std::optional<InputBlockerForCurrentUI> blocker;
    if (Common::UIManager::Root())
        blocker.emplace();
    animating_ = true;
    // Clears animating_ on a normal end and on an exception alike. It holds a weak reference
    // because the exception may be caused by the view's own destruction.
    struct AnimatingFlag {
        Engine::WeakRef<EventProgressView> view;
        ~AnimatingFlag() {
            if (auto* alive = view.Get())
                alive->animating_ = false;
        }
    } flag{self};
    float from = static_cast<float>(s);
    // Only the first stage starts at the seen score; the later ones start at 0. With s = 80, goals
    // of 100, k = 0 and c = 2, the first two run from 80 to 100 and from 0 to 100, and the third
    // from 0 to its current score.
    for (int i = k; i <= c; ++i) {
        co_await Engine::Delay(STAGE_DELAY_SECONDS, token);
        if (!self.Get())
            throw Engine::OperationCanceledException();
        co_await self.Get()->PlayOneStageAnim(from, std::min(i, stageCount - 1), token,
                                              stageIndexChangedCallback);
        from = 0;
    }
}

Engine::Task<void> EventProgressView::PlayOneStageAnim(float fromScore, int stageIndex,
                                                       Engine::CancellationToken cancellationToken,
                                                       std::function<void(int)> stageIndexChangedCallback) {
    cancellationToken.ThrowIfCancellationRequested();
    const EventStageInformation* stage = Stage(stageIndex);
    if (!stage)
        co_return;
    Engine::WeakRef<EventProgressView> self(this);
    // Gives access to the view after a wait, or throws if the token was cancelled or the view is
    // gone. Calling it again after each wait is what keeps the code below from using a dead view.
    const auto alive = [&self, &cancellationToken]() -> EventProgressView& {
        cancellationToken.ThrowIfCancellationRequested();
        if (!self.Get())
            throw Engine::OperationCanceledException();
        return *self.Get();
    };
    // The stage index, the score range and the particle count must be set before Emit, because
    // OnParticleArrived reads them for each caught particle.
    currentStageIndex_ = stageIndex;
    // A copy, since UpdateView can replace currentEventInfos_ during the waits below and leave the
    // pointer dangling.
    const EventStageInformation stageCopy = *stage;
    const int target = stageCopy.Config.PointsToReach;
    const float to = static_cast<float>(std::min(target, stageCopy.TotalScore));
    fromScore_ = fromScore;
    toScore_ = to;
    // One particle for each point up to the cap: 80 to 100 emits 20, while 0 to 250 emits 100 that
    // stand for 2.5 points each.
    eventPointToEmit_ = std::min(RoundToEven(std::fabs(to - fromScore)), MAX_PARTICLES_PER_STAGE);
    Common::Log::Info("Updating particle system");
    ListenToArrivals();
    if (auto* particles = eventPointParticleSystem.Get()) {
        particles->maxParticles = eventPointToEmit_;
        if (auto* attractor = eventPointParticleAttractor.Get())
            particles->SetTarget(attractor);
        particles->Emit(eventPointToEmit_);
    }
    Common::Log::Info("Wait for end particle system emission");
    // Polls until the system has stopped and its last particle is gone. Without a particle system
    // the loop ends at once and the next step alone moves the bar.
    while (true) {
        auto* particles = alive().eventPointParticleSystem.Get();
        if (!particles || (!particles->IsPlaying() && particles->AliveCount() < 1))
            break;
        co_await Engine::Delay(POLL_SECONDS, cancellationToken);
    }
    Common::Log::Info("Update progress bar and text to last value");
    // Sets the exact end value, which the arrivals may not have reached, for instance when nothing
    // was emitted.
    alive().ShowProgress(RoundToEven(to), target);
    // A stage still in progress ends here; the steps below belong to a completed stage.
    if (!stageCopy.Completed())
        co_return;
    Common::Log::Info("Updating checkbox");
    Common::ProgressCheckbox* checkbox = nullptr;
    auto* checkboxes = alive().progressCheckboxesHandler.Get();
    if (!checkboxes || !checkboxes->TryGetCheckboxAt(stageIndex, checkbox))
        co_return;
    Common::Log::Info("Current becomes successfullyCompleted");
    co_await checkbox->PlayCurrentBecomesSuccessfullyCompletedTransition();
    Common::Log::Info("Play event Stage Reward anim");
    if (auto* holder = alive().eventStageRewardAnim.Get())
        co_await holder->PlayBecomingUnlockedAnim();
    // An empty std::function would throw when called, so without a getter the flight is skipped
    // and the reward stays in its holder.
    if (alive().GetUnlockedRewardTarget)
        co_await alive().FlyReward(stageCopy.Config.RewardId, cancellationToken);
    checkboxes = alive().progressCheckboxesHandler.Get();
    Common::ProgressCheckbox* next = nullptr;
    // No checkbox follows the last stage, so the event is finished and the counter gives way to
    // the completed text.
    if (!checkboxes || !checkboxes->TryGetCheckboxAt(stageIndex + 1, next)) {
        alive().ShowCompleted();
        co_return;
    }
    Common::Log::Info("Play new checkbox become available");
    co_await next->PlayUnavailableBecomesCurrentTransition();
    co_await Engine::Delay(REVEAL_DELAY_SECONDS, cancellationToken);
    // The view is fetched again after the two waits; the reference then serves up to the next
    // wait, at the locking animation.
    EventProgressView& view = alive();
    if (auto* bar = view.collectiveProgressBar.Get())
        bar->SetProgress(0);
    const EventStageInformation* nextStage = view.Stage(stageIndex + 1);
    if (nextStage)
        view.DisplayStageReward(view.RewardOf(*nextStage));
    // Reports the index of the stage now on show, after its reward has been set: finishing stage 1
    // passes 2.
    if (stageIndexChangedCallback)
        stageIndexChangedCallback(stageIndex + 1);
    view.SetCounter(fmt::format("0/{0}", nextStage ? nextStage->Config.PointsToReach : 0));
    if (auto* holder = view.eventStageRewardAnim.Get()) {
        // FlyReward may have hidden the holder, which has to be active again for the locking
        // animation to be seen.
        holder->Owner().SetActive(true);
        Common::Log::Info("Stage reward anim => become locked");
        co_await holder->PlayBecomingLockedAnim();
    }
    // Makes a cancellation during the last animation end in an exception instead of a normal
    // return, so PlayProgressAnim does not go on to another stage.
    alive();
}

Engine::Task<void> EventProgressView::FlyReward(const std::string& rewardId,
                                                Engine::CancellationToken token) {
    // Kept in this coroutine's frame until the end, because the action may be a lambda coroutine
    // whose captures live inside the function object.
    const UnlockedRewardTarget target = GetUnlockedRewardTarget(rewardId);
    Engine::WeakRef<EventProgressView> self(this);
    auto* holder = eventStageRewardAnim.Get();
    auto* destination = target.target.Get();
    if (holder && destination) {
        Common::Log::Info("Instantiate copy to make it move to shop icon");
        // Stays empty when parsing fails, and CloneOf then draws its gold block, so the flight
        // still takes place.
        std::optional<Common::Reward> reward;
        try {
            reward = Common::RewardsManager::Instance().ParseReward(rewardId);
        } catch (const std::exception& failure) {
            Common::Log::Exception(failure, this);
        }
        // The copy sits beside the holder in the scene and can be destroyed with it, hence the
        // weak reference. The holder is hidden next so that the reward is not seen twice.
        Engine::WeakRef<Engine::SceneObject> copy(CloneOf(holder->Owner(), reward));
        holder->Owner().SetActive(false);
        Engine::UISystem::Refresh();
        auto tween = Engine::UITweens::Move(*copy->GetComponent<Engine::RectTransform>(),
                                            destination->TransformPoint(destination->Rect().center()),
                                            REWARD_FLIGHT_SECONDS);
        tween->OnComplete([copy, token] {
            if (token.IsCancellationRequested() || !copy.Get())
                return;
            Common::Log::Info("Destroying copy");
            Engine::SceneObject::Destroy(copy.Get());
        });
        try {
            co_await Engine::Tweens::AwaitCompletion(tween);
        } catch (const Engine::OperationCanceledException&) {
            // The copy went away before the end of its flight.
        }
        // Tells the two causes of the exception above apart: a cancelled token ends the coroutine
        // here, while a lost copy lets it go on to the action.
        token.ThrowIfCancellationRequested();
        Common::Log::Info("Movement end");
    }
    // Runs even when there was no holder or destination and so no flight.
    if (target.action) {
        Common::Log::Info("Play anim");
        co_await target.action();
        token.ThrowIfCancellationRequested();
    }
    // The token alone does not cover this: PlayOneStageAnim is public and can be given one that is
    // not linked to the view's life.
    if (!self.Get())
        throw Engine::OperationCanceledException();
}

} // namespace Quorvanel::Zolto
