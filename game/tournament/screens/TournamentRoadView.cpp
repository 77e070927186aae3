/*
 * Draws the tournament page and plays what happened since the player last looked. UpdateView
 * starts an asynchronous update that cancels the one before, copies the rounds into a snapshot,
 * and shows the pending block, the qualification block or the road. An animated update first draws
 * the old state, then records the values as seen, plays the progress and, if the round is over,
 * plays its end, which can collect a reward or set up the next tournament and start another
 * update. Views and currentDisplayedRound_ point into the snapshot, so it must stay alive while
 * they use it.
 */
#include "game/tournament/screens/TournamentRoadView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/popups/MessagePopup.h"
#include "framework/tools/AliveTokenProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ScrollRectTools.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/BaseTournamentRoadMatchupRewardStep.h"
#include "game/tournament/screens/TournamentGoalStatusPopup.h"
#include "game/tournament/screens/TournamentHowToPlayPopup.h"
#include "game/tournament/screens/TournamentLockedPopup.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentRoadMatchupView.h"
#include "game/tournament/screens/TournamentRoadQualificationView.h"
#include "game/tournament/screens/TournamentStartButton.h"
#include "game/tournament/screens/TournamentTimeline.h"
#include "game/tournament/screens/TournamentTrophyFlow.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

using Type = TournamentRoundType;

constexpr Type ROAD_TYPES[] = {Type::Quarter, Type::Semi, Type::Final};

// Blocks from its Block() to its destruction or the cancellation of its token: every exit of an animated
// part (normal, cancelled or failed) switches the dispatcher back on once the last block ends, and a
// cancelled update releases at once, even while it still waits for an animation to end.
class InputBlock {
public:
    InputBlock(Engine::WeakRef<Engine::EventSystem> dispatcher, const Engine::CancellationToken& token)
        : dispatcher_(std::move(dispatcher)), token_(token) {}
    // A copy would share blocked_, so the first of the two to be destroyed would end the block for
    // both.
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { Release(); }

    void Block() {
        if (*blocked_ || token_.IsCancellationRequested())
            return;
        *blocked_ = true;
        // The count is shared by all blocks. With two of them active it goes 1, 2, then 1 and 0 as
        // they end: the dispatcher is switched off at the first step and on again at the last.
        if (Count()++ == 0)
            if (auto* events = dispatcher_.Get())
                events->SetEnabled(false);
        // The callback holds the shared flag and a weak dispatcher instead of this. Cancellation
        // and the destructor may both reach Unblock; whichever comes first clears the flag, and
        // the other then leaves the count alone.
        registration_ = token_.Register(
            [blocked = blocked_, dispatcher = dispatcher_] { Unblock(*blocked, dispatcher); });
    }
    void Release() { Unblock(*blocked_, dispatcher_); }

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
    static void Unblock(bool& blocked, const Engine::WeakRef<Engine::EventSystem>& dispatcher) {
        if (!blocked)
            return;
        blocked = false;
        if (--Count() == 0)
            if (auto* events = dispatcher.Get())
                events->SetEnabled(true);
    }

    Engine::WeakRef<Engine::EventSystem> dispatcher_;
    Engine::CancellationToken token_;
    std::shared_ptr<bool> blocked_ = std::make_shared<bool>(false);
    Engine::CancellationRegistration registration_;
};

// A round counts as over either when its time has run out or as soon as the local player's matchup
// is decided, which can be earlier.
bool Over(const IReadOnlyTournamentRound& round) {
    return round.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner();
}
bool Won(const IReadOnlyTournamentRound& round) { return Over(round) && round.IsLocalUserAheadHisOpponent(); }

} // namespace

const IReadOnlyTournamentRound* TournamentRoadView::CurrentDisplayedRound() const {
    return currentDisplayedRound_;
}

bool TournamentRoadView::AreTitlesVisible() const {
    auto* titles = roadTitleAndRemainingUsersContainer.Get();
    return titles != nullptr && titles->ActiveSelf();
}

void TournamentRoadView::SetTitlesVisible(bool visible) {
    if (auto* titles = roadTitleAndRemainingUsersContainer.Get())
        titles->SetActive(visible);
    if (auto* titles = pendingQualificationTitleContainer.Get())
        titles->SetActive(visible);
}

// Gives two nulls for a type with no entry, such as Qualification or any type before Initialize
// has filled the map. Either half can also be null on its own, so callers check both.
std::pair<TournamentRoadMatchupView*, BaseTournamentRoadMatchupRewardStep*> TournamentRoadView::ViewsOf(
    TournamentRoundType type) const {
    const auto found = roundTypeToMatchupViews_.find(type);
    if (found == roundTypeToMatchupViews_.end())
        return {nullptr, nullptr};
    return {found->second.first.Get(), found->second.second.Get()};
}

// The reference is kept once found, so a later block reaches the same dispatcher even while an
// earlier one has it switched off. The scene roots are searched just when there is no current
// event system.
Engine::EventSystem* TournamentRoadView::Dispatcher() {
    if (eventSystem_.Get() == nullptr) {
        Engine::EventSystem* found = Engine::EventSystem::Current();
        if (found == nullptr) {
            for (Engine::SceneObject* root : Engine::Scene::Instance().RootObjects())
                if ((found = root->GetComponentInChildren<Engine::EventSystem>(true)) != nullptr)
                    break;
        }
        eventSystem_ = Engine::WeakRef<Engine::EventSystem>(found);
    }
    return eventSystem_.Get();
}

void TournamentRoadView::Initialize() {
    initializationState_ = Common::InitializationState::IsInitializing;
    if (auto* container = matchupViewContainer.Get()) {
        Engine::SceneObject* band =
            completedBackground.Get() != nullptr ? &completedBackground.Get()->Owner() : nullptr;
        // Walks backwards because SetParent takes the child out of the list and shifts those after
        // it. Detaching before Destroy also keeps the old strips out of the layout that follows.
        // The completed band is kept, since it belongs to the container and is not rebuilt.
        for (std::size_t i = container->ChildCount(); i-- > 0;) {
            Engine::SceneObject* child = container->GetChild(i);
            if (child == band)
                continue;
            child->SetParent(nullptr, false);
            Engine::SceneObject::Destroy(child);
        }
        // The road is built from the top down: the final first, the quarter last. Where a
        // separator is created, it comes before its strip and so stands above it, which is the
        // height the completed band climbs to when that round is won.
        for (Type type : {Type::Final, Type::Semi, Type::Quarter}) {
            BaseTournamentRoadMatchupRewardStep* step =
                type == Type::Final
                    ? finalRewardStep.Get()
                    : (roundRewardSeparatorTemplate ? roundRewardSeparatorTemplate(container) : nullptr);
            TournamentRoadMatchupView* strip = matchupViewTemplate ? matchupViewTemplate(container) : nullptr;
            if (strip != nullptr)
                strip->RewardSeparator = Engine::WeakRef<BaseTournamentRoadMatchupRewardStep>(step);
            roundTypeToMatchupViews_[type] = {Engine::WeakRef<TournamentRoadMatchupView>(strip),
                                              Engine::WeakRef<BaseTournamentRoadMatchupRewardStep>(step)};
        }
    }
    LayOutRoad();
    // Initialize can run again, as ScrollToCurrentMatchup calls it; the check keeps one click from
    // being handled twice. After RemoveListeners the subscription is connected anew.
    if (auto* button = collectButton.Get(); button != nullptr && !collectSubscription_.Connected())
        collectSubscription_ = button->OnClick().Subscribe([this] { CollectButton_OnClick().Forget(); });
    if (auto* road = roadContainer.Get())
        road->SetActive(true);
    BaseTournamentView::Initialize();
    initializationState_ = Common::InitializationState::Initialized;
}

// Stacks the children from the top edge down around the container's centre. In a container 1000
// high, a first child 200 high is placed at 500 - 100 = 400, and the next one starts at 300 less
// ROAD_SPACING. The band is skipped because it lies behind the strips and takes no room.
void TournamentRoadView::LayOutRoad() {
    auto* container = matchupViewContainer.Get();
    auto* rect = container != nullptr ? container->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return;
    const Engine::SceneObject* band =
        completedBackground.Get() != nullptr ? &completedBackground.Get()->Owner() : nullptr;
    float top = rect->SizeDelta().y / 2;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        Engine::SceneObject* child = container->GetChild(i);
        auto* childRect = child->GetComponent<Engine::RectTransform>();
        if (child == band || childRect == nullptr || child->IsDestroying())
            continue;
        const float height = childRect->SizeDelta().y;
        childRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        childRect->SetAnchoredPosition({0, top - height / 2});
        top -= height + ROAD_SPACING;
    }
}

void TournamentRoadView::RemoveListeners() {
    collectSubscription_.Reset();
    BaseTournamentView::RemoveListeners();
}

// The pending view and the qualification block are not shown together by an update, so at most one
// target reacts. On the road neither is active and the call does nothing.
void TournamentRoadView::OnStartButtonFailFeedback() {
    Engine::Component* target = nullptr;
    if (auto* pending = pendingView.Get(); pending != nullptr && pending->IsActiveAndEnabled())
        target = pending;
    else if (auto* block = qualificiationView.Get(); block != nullptr && block->IsActiveAndEnabled())
        target = block;
    if (target == nullptr)
        return;
    auto* animator = target->Owner().GetComponent<Engine::Animator>();
    if (animator == nullptr)
        animator = target->Owner().AddComponent<Engine::Animator>();
    animator->SetTrigger(WAIT_FEEDBACK_TRIGGER);
}

// Returns before the drawing is complete: animations, popups and reward steps go on in the
// forgotten task, which the next UpdateView, leaving the page or destroying the view cancels.
bool TournamentRoadView::UpdateView(bool animateProgress) {
    BaseTournamentView::UpdateView(animateProgress);
    UpdateViewAsync(animateProgress).Forget();
    return true;
}

void TournamentRoadView::OnPageUnselect() {
    BaseTournamentView::OnPageUnselect();
    CancelAnimation();
}

void TournamentRoadView::OnPageSelectTransitionEndAsync() { UpdateView(true); }

// Rebuilds the strips before looking one up, so the target is an instance that is laid out now.
// Qualification has no place on the road and returns before the skip flag is set.
void TournamentRoadView::ScrollToCurrentMatchup() {
    Initialize();
    const IReadOnlyTournamentRound* round = CurrentDisplayedRound();
    if (round == nullptr || round->Type() == Type::None || round->Type() == Type::Qualification)
        return;
    // the road already stands on the matchup: the next animated update does not scroll again
    Common::ScrollRectTools* tools = ScrollTools();
    Engine::RectTransform* target = CentringTargetOf(round->Type());
    if (tools != nullptr && target != nullptr)
        tools->CenterOnItem(*target);
    skipScrollOnNextAnimatedUpdate_ = true;
}

Common::ScrollRectTools* TournamentRoadView::ScrollTools() {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr)
        return nullptr;
    return scroll->Owner().GetOrAddComponent<Common::ScrollRectTools>();
}

Engine::RectTransform* TournamentRoadView::CentringTargetOf(TournamentRoundType type) const {
    // the strip is its template's instance: its own rectangle is the one laid out in the road
    TournamentRoadMatchupView* strip = ViewsOf(type).first;
    return strip != nullptr ? strip->Owner().GetComponent<Engine::RectTransform>() : nullptr;
}

// Height from the bottom of the road to the centre of the round's reward step. Positions are
// measured from the container's middle, so with a height of 1000 and a step at -300 the band is
// 500 - 300 = 200 high. A won final fills the whole road; a type without a step gives 0, which
// hides the band.
float TournamentRoadView::GetCompletedBackgroundHeightForRoundType(TournamentRoundType type) const {
    auto* container = matchupViewContainer.Get();
    auto* rect = container != nullptr ? container->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return 0.0f;
    const float height = rect->Rect().height;
    if (type == Type::Final)
        return height;
    const auto [strip, step] = ViewsOf(type);
    (void)strip;
    if (step == nullptr)
        return 0.0f;
    auto* stepRect = step->Owner().GetComponent<Engine::RectTransform>();
    return stepRect != nullptr ? height / 2 + stepRect->AnchoredPosition().y : 0.0f;
}

// Every update starts with the collect button hidden, so code that offers the final's reward must
// show it after this call. The start button is hidden once the final is over, as no game is left
// to start.
void TournamentRoadView::SetCurrentDisplayedRound(const IReadOnlyTournamentRound* round) {
    if (auto* button = collectButton.Get())
        button->Owner().SetActive(false);
    if (auto* button = startButton.Get()) {
        button->UpdateView(round);
        button->Owner().SetActive(!(round != nullptr && round->Type() == Type::Final && Over(*round)));
    }
    currentDisplayedRound_ = round;
}

void TournamentRoadView::SetBandHeight(float height) {
    auto* band = completedBackground.Get();
    if (band == nullptr)
        return;
    band->SetSizeDelta({band->SizeDelta().x, height});
    band->Owner().SetActive(height > 0.0f);
}

void TournamentRoadView::CancelAnimation() {
    if (cancellationTokenSource_) {
        // Moves the source out before cancelling. Cancel may run callbacks or resume waiting code
        // that starts a new update; that update's source then lands in an empty field and is not
        // wiped by this call.
        auto source = std::move(*cancellationTokenSource_);
        cancellationTokenSource_.reset();
        source.Cancel();
    }
}

Engine::Task<void> TournamentRoadView::UpdateViewAsync(bool animateProgress) {
    CancelAnimation();
    // Linked to the view's own life, so destroying the view ends the update as surely as a newer
    // update does.
    cancellationTokenSource_.emplace(
        Engine::CancellationTokenSource::CreateLinked({Common::AliveTokenProvider::Get(this)}));
    const Engine::CancellationToken token = cancellationTokenSource_->Token();
    Engine::WeakRef<TournamentRoadView> self(this);
    try {
        const bool animate = animateProgress && TournamentManager::IsUnlocked();
        // Rounds are copied into shared storage because views keep bare pointers to them. The
        // member keeps the latest snapshot for the drawn views, and the coroutine's own reference
        // keeps its rounds valid after a newer update has replaced the member.
        auto snapshot = std::make_shared<Snapshot>();
        TournamentRound round;
        if (TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
            snapshot->displayed = round;
        for (Type type : ROAD_TYPES) {
            TournamentRound other;
            if (TournamentManager::TryGetRound(type, other))
                snapshot->rounds.emplace(type, other);
        }
        snapshot_ = snapshot;
        if (snapshot->displayed && snapshot->displayed->Type() == Type::Qualification) {
            co_await DisplayAndUpdateQualification(snapshot, animate, token);
        } else if (snapshot->displayed) {
            co_await DisplayAndUpdateRoad(snapshot, animate, token);
        } else {
            if (auto* road = roadContainer.Get())
                road->SetActive(false);
            if (auto* block = pendingQualificationContainer.Get())
                block->SetActive(true);
            if (auto* pending = pendingView.Get())
                pending->Owner().SetActive(true);
            if (auto* block = qualificiationView.Get())
                block->Owner().SetActive(false);
            SetCurrentDisplayedRound(nullptr);
        }
        // Tests the caller's request and not animate: in a locked tournament animate is false, yet
        // a visit to the page must still open the locked or coming-soon popup and then go back to
        // the main page.
        if (!animateProgress)
            co_return;
        if (TournamentManager::IsUnlocked()) {
            if (TournamentManager::ShouldOpenTutorialPopup()) {
                // Besides leaving the page a moment to settle, this wait stops an update that was
                // replaced during its end animation, so that the tutorial is left to the newer
                // update.
                co_await Engine::Delay(0.4, token);
                auto* popup = Common::UIManager::AddPopup<TournamentHowToPlayPopup>(
                    TournamentHowToPlayPopup::TEMPLATE_PATH);
                co_await popup->OpenAndWaitClose();
            }
        } else {
            co_await Engine::Delay(0.4, token);
            if (TournamentManager::IsEnabled()) {
                auto* popup =
                    Common::UIManager::AddPopup<TournamentLockedPopup>(TournamentLockedPopup::TEMPLATE_PATH);
                co_await popup->OpenAndWaitClose();
            } else {
                auto* popup = Common::UIManager::AddPopup<Common::MessagePopup>(COMING_SOON_POPUP_PATH);
                co_await popup->OpenAndWaitClose();
            }
            BaseHomeScreen* home = nullptr;
            if (Common::UIManager::TryGetScreen(home))
                co_await home->MoveToPage(BaseHomeScreen::Page::Main);
        }
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation is the normal end of a replaced update, so it is just logged. The handler
        // touches no member, as the view may already be gone.
        Common::Log::Info(CANCELLED_MESSAGE);
    }
}

Engine::Task<void> TournamentRoadView::DisplayAndUpdateQualification(std::shared_ptr<Snapshot> snapshot,
                                                                     bool animate,
                                                                     Engine::CancellationToken token) {
    const TournamentRound& round = *snapshot->displayed;
    if (auto* road = roadContainer.Get())
        road->SetActive(false);
    if (auto* block = pendingQualificationContainer.Get())
        block->SetActive(true);
    if (auto* pending = pendingView.Get())
        pending->Owner().SetActive(false);
    SetCurrentDisplayedRound(&round);
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    round.TryGetLocalUserMatchup(matchup);
    // Held weakly because the block is used again after the first draw and across waits.
    Engine::WeakRef<TournamentRoadQualificationView> block = qualificiationView;
    if (auto* view = block.Get()) {
        view->Owner().SetActive(true);
        view->UpdateView(matchup, round.RoundSettings().GameAmount);
    }
    if (!animate)
        co_return;
    InputBlock input{Engine::WeakRef<Engine::EventSystem>(Dispatcher()), token};
    // Read before the seen values are recorded, and kept for the whole method, so the block and
    // the flash further down depend on the same answer.
    const bool lostOnTime = round.IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames();
    if (lostOnTime)
        input.Block();
    // Recorded before the animation is awaited, so leaving the page halfway through does not undo
    // it.
    TournamentManager::UpdateLastSeenValues(Type::Qualification);
    if (auto* view = block.Get())
        co_await view->PlayProgressAnim(token);
    // The progress animation may return normally after a cancellation; without this check a
    // replaced update would still flash the timer.
    token.ThrowIfCancellationRequested();
    if (lostOnTime) {
        if (auto* button = startButton.Get())
            co_await button->PlayTimoutAnimation();
    }
    input.Release();
    co_await PlayEndAnimAndCycleUpdateIfRoundEnded(snapshot, token);
}

Engine::Task<void> TournamentRoadView::DisplayAndUpdateRoad(std::shared_ptr<Snapshot> snapshot, bool animate,
                                                            Engine::CancellationToken token) {
    const TournamentRound& round = *snapshot->displayed;
    SetCurrentDisplayedRound(&round);
    // The code relies on a round's numeric value doubling from one round to the one before it.
    // Twice the value is also the number of players left: a value of 2 prints 4/8.
    if (auto* text = remainingUsersText.Get())
        text->SetText(fmt::format("{0}/8", static_cast<int>(round.Type()) * 2));
    if (auto* block = pendingQualificationContainer.Get())
        block->SetActive(false);
    if (auto* road = roadContainer.Get())
        road->SetActive(true);
    const IReadOnlyTournamentMatchup* displayedMatchup = nullptr;
    // True when the final is won and its progress has already been seen, for example when the
    // player comes back without having collected. The order of the tests matters: displayedMatchup
    // is null until TryGetLocalUserMatchup has filled it.
    const bool finalCollectable =
        round.Type() == Type::Final && Over(round) && round.TryGetLocalUserMatchup(displayedMatchup) &&
        displayedMatchup->PreviousSeenValueIsUpToDate() && displayedMatchup->IsLocalUserAhead();
    for (Type type : ROAD_TYPES) {
        const auto [strip, step] = ViewsOf(type);
        const auto found = snapshot->rounds.find(type);
        const TournamentRound* r = found != snapshot->rounds.end() ? &found->second : nullptr;
        // The displayed round is taken from its own copy, so the strip and the end animation work
        // on the same object.
        if (type == round.Type())
            r = &round;
        const IReadOnlyTournamentMatchup* matchup = nullptr;
        if (r == nullptr || !r->TryGetLocalUserMatchup(matchup)) {
            if (strip != nullptr)
                strip->UpdateView(RoundState::Unavailable, nullptr, 0, type, false);
            if (step != nullptr)
                step->UpdateView(RoundState::Unavailable, type);
            continue;
        }
        const int games = r->RoundSettings().GameAmount;
        // A round leaves this branch drawn in its final state. One that is over but not yet
        // collected goes on below as Current, so that its result can still be animated.
        if (Over(*r) && r->RewardsHasBeenCollected()) {
            const RoundState state = Won(*r) ? RoundState::SuccessfullyCompleted : RoundState::Failed;
            if (step != nullptr)
                step->UpdateView(state, type);
            if (strip != nullptr)
                strip->UpdateView(state, matchup, games, type, false);
            continue;
        }
        RoundState state = RoundState::Unavailable;
        if (type == Type::Final && finalCollectable)
            state = RoundState::SuccessfullyCompleted;
        else if (type == round.Type())
            state = RoundState::Current;
        const IReadOnlyTournamentUser* local = nullptr;
        const IReadOnlyTournamentUser* opponent = nullptr;
        // a round the player has not seen started is first drawn closed, so that its opening animates
        if (state == RoundState::Current && matchup->TryGetLocalUserAndOpponent(local, opponent) &&
            local != nullptr && opponent != nullptr && local->PreviousSeenPlayedGameAmount() == 0 &&
            opponent->PreviousSeenPlayedGameAmount() == 0)
            state = RoundState::Unavailable;
        if (step != nullptr)
            step->UpdateView(state, type);
        if (strip != nullptr)
            strip->UpdateView(state, matchup, games, type, Over(*r));
    }
    // The band first reaches the step of the round before this one, which is already won. For the
    // quarter that is the qualification, which has no step on the road, so the height is 0 and the
    // band is hidden.
    SetBandHeight(GetCompletedBackgroundHeightForRoundType(
        static_cast<Type>(static_cast<std::int32_t>(round.Type()) * 2)));
    // The win has been shown before, so there is nothing left to animate: the collect button
    // appears, the band fills the road and the update ends here, even for an animated call.
    if (finalCollectable) {
        if (auto* button = collectButton.Get()) {
            button->Owner().SetActive(true);
            button->SetInteractable(true);
        }
        SetBandHeight(GetCompletedBackgroundHeightForRoundType(Type::Final));
        co_return;
    }
    if (!animate)
        co_return;
    if (skipScrollOnNextAnimatedUpdate_) {
        // The flag serves one animated update; the longer pause takes the place of the scroll.
        skipScrollOnNextAnimatedUpdate_ = false;
        co_await Engine::Delay(0.5, token);
    } else {
        Common::ScrollRectTools* tools = ScrollTools();
        Engine::RectTransform* target = CentringTargetOf(round.Type());
        if (tools != nullptr && target != nullptr) {
            // AwaitCompletion takes no token, so the cancellation kills the tween to stop the
            // scroll, and the check after the wait ends the update. The registration lasts until
            // the end of this block.
            Engine::TweenPtr centring = tools->CenterProgressivelyOnItem(*target, SCROLL_SECONDS);
            // a cancelled update stops the scroll where it stands
            Engine::CancellationRegistration stop = token.Register([centring] { centring->Kill(); });
            co_await Engine::Tweens::AwaitCompletion(centring);
            token.ThrowIfCancellationRequested();
        }
        co_await Engine::Delay(0.25, token);
    }
    RoundState newState = RoundState::Current;
    if (Over(round))
        newState = Won(round) ? RoundState::SuccessfullyCompleted : RoundState::Failed;
    // Must come after the strips are drawn, because the player views draw last-seen values:
    // recorded earlier, the old score would be lost and the progress would have nothing to start
    // from.
    TournamentManager::UpdateLastSeenValues(round.Type());
    // The input is blocked just for a round that is over; progress in an open round leaves the
    // page usable.
    InputBlock input{Engine::WeakRef<Engine::EventSystem>(Dispatcher()), token};
    if (Over(round))
        input.Block();
    if (round.IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames()) {
        if (auto* button = startButton.Get())
            co_await button->PlayTimoutAnimation();
        token.ThrowIfCancellationRequested();
    }
    Engine::WeakRef<TournamentRoadMatchupView> strip(ViewsOf(round.Type()).first);
    if (auto* view = strip.Get())
        co_await view->PlayProgressAnim(newState, token);
    token.ThrowIfCancellationRequested();
    // the end of the round blocks again where it needs to: a lost round's popup takes touches
    input.Release();
    co_await PlayEndAnimAndCycleUpdateIfRoundEnded(snapshot, token);
}

Engine::Task<void> TournamentRoadView::PlayEndAnimAndCycleUpdateIfRoundEnded(
    std::shared_ptr<Snapshot> snapshot, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const TournamentRound& round = *snapshot->displayed;
    // An open round, or one the local player is not in, has no end to play. Returning here is the
    // usual way out of an animated update.
    if (!Over(round) || !round.ContainsLocalUser())
        co_return;
    Engine::WeakRef<TournamentRoadView> self(this);
    const Type type = round.Type();
    if (Won(round)) {
        std::optional<Engine::Task<void>> display;
        {
            // Just the road rounds call Block on this object. For the qualification it stays
            // unused, and its release does nothing.
            InputBlock input{Engine::WeakRef<Engine::EventSystem>(Dispatcher()), token};
            if (type == Type::Qualification) {
                if (auto* block = qualificiationView.Get())
                    if (auto* chest = block->chestView.Get())
                        co_await chest->PlayOpeningAnim(token);
            } else {
                input.Block();
                if (type == Type::Final)
                    if (auto* text = remainingUsersText.Get())
                        text->SetText("1/8");
                // Starts from the height now on screen, so the band grows without a jump. From 200
                // to 600, a ratio of 0.5 gives 200 + 400 * 0.5 = 400.
                const float from =
                    completedBackground.Get() != nullptr ? completedBackground.Get()->SizeDelta().y : 0;
                const float to = GetCompletedBackgroundHeightForRoundType(type);
                if (auto* band = completedBackground.Get())
                    band->Owner().SetActive(true);
                co_await TournamentTimeline::Ratio(1.0, token, [&](float r) {
                    if (auto* view = self.Get())
                        view->SetBandHeight(from + (to - from) * r);
                });
                if (auto* step = ViewsOf(type).second)
                    co_await step->PlayBecomeSuccessFullyCompletedAnim(token);
                token.ThrowIfCancellationRequested();
            }
            // The final is not collected here: the player does it with the button. Its values are
            // already recorded as seen, so a later update finds it collectable and shows the
            // button without this animation.
            if (type == Type::Final) {
                co_await Engine::Delay(1.3, token);
                if (auto* button = collectButton.Get()) {
                    button->Owner().SetActive(true);
                    button->SetInteractable(true);
                }
                co_return;
            }
            co_await Engine::Delay(0.25, token);
            // Fills display when there is a reward to show. It is declared outside the scope so
            // that the input block has ended before the display is awaited.
            TournamentManager::TryCollectReward(type, display);
            input.Release();
            TournamentManager::ClearRunningGame();
        }
        if (display) {
            // Takes no token: once the reward is collected, its display runs to its end even if
            // the page is left meanwhile.
            co_await *display;
            if (type == Type::Qualification && self.Get() != nullptr)
                self.Get()->UpdateView(false);
            // Waits on the view's life and not on token, which the UpdateView just above has
            // cancelled after a qualification.
            co_await Engine::Delay(1.0, Common::AliveTokenProvider::Get(this));
        }
        // Moves on to the next round if the page is still in view; otherwise the next selection of
        // the page starts the animated update.
        if (auto* view = self.Get(); view != nullptr && view->IsFocused)
            view->UpdateView(true);
        co_return;
    }
    co_await Engine::Delay(1.0, token);
    auto* popup = Common::UIManager::AddPopup<TournamentGoalStatusPopup>(FAIL_POPUP_PATH);
    // The popup reads the round by reference; this coroutine's snapshot keeps it valid until the
    // popup closes.
    co_await popup->OpenAndWaitClose(round, TournamentManager::GetFinalRewards());
    // the trophy of the round before the lost one is credited before the next tournament is set up
    const Type lastWon =
        type == Type::Qualification ? Type::None : static_cast<Type>(static_cast<std::int32_t>(type) * 2);
    const Engine::Task<bool> trophy =
        TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(lastWon);
    // Runs before the trophy display is awaited and with no token check after the popup, so a
    // player who leaves the page meanwhile still gets a new tournament.
    TournamentManager::SetupNextTournament();
    co_await trophy;
    token.ThrowIfCancellationRequested();
    if (auto* view = self.Get(); view != nullptr && view->IsFocused)
        view->UpdateView(true);
}

Engine::Task<void> TournamentRoadView::CollectButton_OnClick() {
    // Disabled before anything else, so a second tap during the collection does not start another
    // one.
    if (auto* button = collectButton.Get())
        button->SetInteractable(false);
    // Points into the current snapshot, which UpdateView replaces below, so it must not be read
    // after that call.
    const IReadOnlyTournamentRound* round = CurrentDisplayedRound();
    if (round == nullptr || round->Type() != Type::Final || !Won(*round))
        co_return;
    std::optional<Engine::Task<void>> display;
    if (!TournamentManager::TryCollectReward(Type::Final, display))
        co_return;
    // Redraws without animation before the reward display, so the page behind it already shows the
    // collected state. The trophy flow comes last, once that display has ended.
    UpdateView(false);
    if (display)
        co_await *display;
    co_await TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(Type::Final);
}

// Cancelling here also frees any input block the running update still holds, so the event system
// is not left switched off.
void TournamentRoadView::OnDestroy() {
    BaseTournamentView::OnDestroy();
    CancelAnimation();
}

} // namespace Quorvanel::Zolto
