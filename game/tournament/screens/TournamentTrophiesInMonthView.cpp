/*
 * Draws one month's trophies from the values last seen, then animates those values towards the
 * credited ones. UpdateView does the static drawing, and PlayProgressAnim runs AddNewTrophies for
 * the round types whose counts differ, followed by AddRemainingDifference for whatever the counts
 * did not explain. Both send amounts through SendParticles, which raises the seen value in the
 * controller, and both then call the collect step, which moves the bar to the next span or shows
 * the ended panel. The bar's range and the progression panel's active state are shared between
 * these steps: the range limits the next portion and the panel keeps the loops going. A controller
 * has to be set before an animation can run.
 */
#include "game/tournament/screens/TournamentTrophiesInMonthView.h"

#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedDate.h"
#include "framework/localization/LocalizedText.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/ProgressCheckbox.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TrophiesProgressBar.h"
#include "game/tournament/screens/TrophyCounterView.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Quorvanel::Zolto {

namespace {

using Type = TournamentRoundType;

// A type absent from the map counts as zero, so seen and credited maps holding different types can
// be compared directly.
int CountOf(const std::map<Type, int>& counts, Type type) {
    const auto found = counts.find(type);
    return found != counts.end() ? found->second : 0;
}

// A type without a configured value is worth 0, which leads AddNewTrophies to update its counter
// without sending particles.
int ValueOf(Type type) {
    return CountOf(TournamentTrophiesSettings::Instance().WonRoundTypeToTrophyValue(), type);
}

int Round(float value) { return TournamentMatchupViewTools::RoundHalfToEven(value); }

} // namespace

void TournamentTrophiesInMonthView::SetController(
    std::shared_ptr<TournamentTrophiesInMonthController> controller) {
    controller_ = std::move(controller);
    UpdateView();
}

// The first pair of the type decides. The result is null both when no pair exists and when the
// pair's counter is gone, so callers treat the two alike.
TrophyCounterView* TournamentTrophiesInMonthView::CounterOf(Type type) const {
    for (const auto& [counterType, counter] : roundTypesToTrophyCounterView)
        if (counterType == type)
            return counter.Get();
    return nullptr;
}

// The animation loops use this as their condition: once ShowEnded(true) hides the panel, they
// stop. A missing panel counts as not shown.
bool TournamentTrophiesInMonthView::ProgressionShown() const {
    auto* panel = progressionPanel.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void TournamentTrophiesInMonthView::ShowEnded(bool ended) {
    if (auto* panel = progressionPanel.Get())
        panel->SetActive(!ended);
    if (auto* panel = endedPanel.Get())
        panel->SetActive(ended);
}

void TournamentTrophiesInMonthView::ShowRewardOfNextThreshold() {
    Common::Reward reward;
    if (auto* view = rewardView.Get(); view != nullptr && controller_->TryGetRewardForLastSeenIndex(reward))
        view->SetReward(reward);
}

// Trophies that still fit below the top of the bar's current span. With a top of 50 and a seen
// value of 42 the room is 8; with a seen value of 55 it is 0 rather than negative. The range comes
// from the bar and not from the month, so the bar must be moved to the next span before the next
// portion is measured. Without a bar there is no room.
int TournamentTrophiesInMonthView::RoomInSpan() const {
    auto* bar = progressBar.Get();
    if (bar == nullptr)
        return 0;
    return std::max(
        0, Round(bar->ProgressRange().Max() - static_cast<float>(controller_->LastSeenTrophiesValue())));
}

void TournamentTrophiesInMonthView::UpdateView() {
    if (!controller_)
        return;
    const TournamentTrophiesInMonthController& month = *controller_;
    // Month and year are captured by value, so the bound text function keeps no reference to the
    // controller.
    if (auto* title = titleText.Get())
        Common::LocalizedText::Bind(title, [number = month.Month(), year = month.Year()] {
            return Common::LocalizedDate::MonthAndYear(number, year);
        });
    std::vector<Type> types;
    for (const auto& [type, count] : month.LastSeenWonRoundTypesToCounts())
        types.push_back(type);
    // Counters whose type has no seen count are added too, so that they are set to 0 instead of
    // keeping the number of a month drawn earlier.
    for (const auto& [type, counter] : roundTypesToTrophyCounterView)
        if (std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    for (const Type type : types) {
        if (auto* counter = CounterOf(type))
            counter->SetCount(CountOf(month.LastSeenWonRoundTypesToCounts(), type));
        else
            Common::Log::Error(
                fmt::format("No counter found for roundType {0}. Action: edit the prefab to add missing "
                            "counter view on {1} field",
                            ToString(type), "roundTypesToTrophyCounterView"));
    }
    // No range left, or a month completed or over, means the ended panel. The counters are already
    // drawn by now, while the value texts, checkboxes, reward and bar are left as they were.
    Common::Range range;
    if (!month.TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(range) ||
        month.IsCompletedOrEndTimeIsReached()) {
        ShowEnded(true);
        return;
    }
    for (const auto& [type, value] : TournamentTrophiesSettings::Instance().WonRoundTypeToTrophyValue()) {
        // The init capture copies the structured binding, which C++17 does not let a lambda
        // capture by name.
        const auto found =
            std::find_if(roundTypesToTrophyValueText.begin(), roundTypesToTrophyValueText.end(),
                         [type = type](const auto& pair) { return pair.first == type; });
        if (found != roundTypesToTrophyValueText.end() && found->second.Get() != nullptr)
            found->second.Get()->SetText(fmt::format("+{}", value));
        else
            Common::Log::Error(
                fmt::format("No text found for roundType {0}. Action: edit the prefab to add missing "
                            "text on {1} field",
                            ToString(type), "roundTypesToTrophyValueText"));
    }
    ShowEnded(false);
    // The index of the first threshold not yet collected doubles as the number of completed ones:
    // index 2 means that thresholds 0 and 1 are ticked.
    if (auto* checkboxes = progressCheckboxesHandler.Get())
        checkboxes->SetProgressCheckboxesAmountAndSuccessfullyCompletedProgressCheckboxesAmount(
            TournamentTrophiesSettings::Instance().GetIndexesCount(),
            month.LastSeenIndexWithoutRewardCollected(), false);
    ShowRewardOfNextThreshold();
    if (auto* bar = progressBar.Get())
        bar->SetRangeAndCurrentProgress(range, month.LastSeenTrophiesValue());
}

void TournamentTrophiesInMonthView::KillCancellationTokenSource() {
    if (cancellationTokenSource_) {
        cancellationTokenSource_->Cancel();
        cancellationTokenSource_.reset();
    }
}

Engine::Task<void> TournamentTrophiesInMonthView::PlayProgressAnim(Engine::CancellationToken token) {
    if (!controller_) {
        Common::Log::Error(
            "Cannot play animation until controller has been assigned. Action: Ensure a controller is "
            "assigne before calling this method");
        co_return;
    }
    // A run still in progress is cancelled before its source is replaced. The new source is linked
    // to the caller's token, so the run ends when the caller cancels, when the card is destroyed
    // or when another run starts.
    KillCancellationTokenSource();
    cancellationTokenSource_ = Engine::CancellationTokenSource::CreateLinked({token});
    const Engine::CancellationToken own = cancellationTokenSource_->Token();
    // the month stays alive through the animation even if the card is given another one
    const std::shared_ptr<TournamentTrophiesInMonthController> month = controller_;
    InputBlockerForCurrentUI blocker;
    // The types are copied into a set first because AddNewTrophies updates the seen counts while
    // this loop is suspended. Types found only among the seen counts are included, so a count that
    // went down is corrected as well.
    std::set<Type> types;
    for (const auto& [type, count] : month->WonRoundTypesToCounts())
        types.insert(type);
    for (const auto& [type, count] : month->LastSeenWonRoundTypesToCounts())
        types.insert(type);
    for (const Type type : types) {
        if (CountOf(month->WonRoundTypesToCounts(), type) ==
            CountOf(month->LastSeenWonRoundTypesToCounts(), type))
            continue;
        co_await AddNewTrophies(type, own);
        own.ThrowIfCancellationRequested();
    }
    co_await AddRemainingDifference(own);
}

Engine::Task<void> TournamentTrophiesInMonthView::SendParticles(TrophyCounterView& counter,
                                                                std::optional<int> newCount, int amount,
                                                                Engine::CancellationToken token) {
    Engine::WeakRef<TrophiesProgressBar> bar = progressBar;
    // The start is what the bar shows, which can lag behind the seen value because the closing bar
    // animation below is not awaited. The end is counted from the seen value, so the lag does not
    // add up.
    const int from =
        bar.Get() != nullptr ? bar.Get()->CurrentProgress() : controller_->LastSeenTrophiesValue();
    const int to = controller_->LastSeenTrophiesValue() + amount;
    // Stored before the first wait, so cancelling the particles does not lose the amount.
    controller_->SetLastSeenTrophiesValue(to);
    // Maps a share of the emission to a bar position: from 10 to 15, a share of 0.4 gives 12. The
    // bar is held weakly and looked up on each call, as it may go away meanwhile.
    auto moveBar = [bar, from, to](float share) {
        if (auto* target = bar.Get())
            target->SetCurrentProgress(
                Round(static_cast<float>(from) + share * static_cast<float>(to - from)));
    };
    if (newCount)
        co_await counter.PlayAddTrophiesAnimation(*newCount, amount, moveBar, token);
    else
        co_await counter.PlayTrophyParticlesEmission(amount, moveBar, token);
    if (auto* target = bar.Get())
        target->SetCurrentProgressWithAnim(to).Forget();
    token.ThrowIfCancellationRequested();
}

Engine::Task<void> TournamentTrophiesInMonthView::AddNewTrophies(Type type, Engine::CancellationToken token) {
    TournamentTrophiesInMonthController& month = *controller_;
    const int credited = CountOf(month.WonRoundTypesToCounts(), type);
    TrophyCounterView* counter = CounterOf(type);
    if (counter == nullptr) {
        if (type != Type::None && type != Type::Qualification)
            Common::Log::Error(
                fmt::format("No counter found for roundType {0}. Action: edit the prefab to add missing "
                            "counter view on {1} field",
                            ToString(type), "roundTypesToTrophyCounterView"));
        // seen, so that the month can become up to date and later visits do not replay a wait for nothing
        month.UpdateLastSeenWonRoundTypesToCount(type);
        co_return;
    }
    Engine::WeakRef<TrophyCounterView> counterRef(counter);
    // Must be computed before the seen count is updated on the next line. With 3 credited, 1 seen
    // and a value of 10, 20 trophies are left to send.
    int left = (credited - CountOf(month.LastSeenWonRoundTypesToCounts(), type)) * ValueOf(type);
    month.UpdateLastSeenWonRoundTypesToCount(type);
    // Reached when the type is worth nothing or the credited count is not above the seen one. The
    // counter still takes the credited count, with no amount and no bar movement.
    if (left < 1) {
        co_await counter->PlayAddTrophiesAnimation(credited, 0, {}, token);
        token.ThrowIfCancellationRequested();
        co_return;
    }
    bool first = true;
    // Sends the amount span by span. With 20 left, a seen value of 42 and spans ending at 50 and
    // 100, the first pass sends 8, the collect step moves the bar to the next span, and the second
    // pass sends 12. The counter is looked up again on each pass because it may be destroyed
    // during the waits.
    while (left >= 1 && ProgressionShown() && counterRef.Get() != nullptr) {
        const int portion = std::min(left, RoomInSpan());
        if (portion < 1) {
            // the seen value already passed the span's end: the counter still shows its count, and the
            // collect step moves the span on before anything more is sent
            if (first)
                co_await counterRef.Get()->PlayAddTrophiesAnimation(credited, 0, {}, token);
            first = false;
            const bool collected = co_await CollectRewardIfCanThenMoveToNextIndexOrSetEndedState(token);
            token.ThrowIfCancellationRequested();
            // Nothing was collected, so no new span will make room and another pass would repeat
            // this one. The rest is credited at once without particles, the card is redrawn, and
            // zeroing the remainder ends the loop.
            if (!collected && ProgressionShown()) {
                month.SetLastSeenTrophiesValue(month.LastSeenTrophiesValue() + left);
                UpdateView();
                left = 0;
            }
            continue;
        }
        left -= portion;
        co_await SendParticles(*counterRef.Get(), first ? std::optional<int>(credited) : std::nullopt,
                               portion, token);
        first = false;
        // Called after the last portion too, so a portion that exactly fills the span still
        // collects its threshold.
        co_await CollectRewardIfCanThenMoveToNextIndexOrSetEndedState(token);
        token.ThrowIfCancellationRequested();
    }
}

Engine::Task<void> TournamentTrophiesInMonthView::AddRemainingDifference(Engine::CancellationToken token) {
    TournamentTrophiesInMonthController& month = *controller_;
    if (!ProgressionShown() || month.LastSeenTrophiesValue() >= month.TrophiesValue())
        co_return;
    // Only counters already showing a trophy may emit particles. If there are none, the loop below
    // moves just the bar.
    std::vector<Engine::WeakRef<TrophyCounterView>> showing;
    for (const auto& [type, counter] : roundTypesToTrophyCounterView)
        if (counter.Get() != nullptr && counter.Get()->CurrentCount() > 0)
            showing.push_back(counter);
    Common::Range range;
    if (showing.empty()) {
        Common::Log::Error(
            "Detect a difference between TrophiesValue and LastSeenTrophiesValue but has no "
            "TrophyCounterView with "
            "trophy (cannot emit trophiesValue particle). Falling back to bar animation without particle. "
            "Action: "
            "ensure you use RegisterTrophy and add trophy to TrophyCounterView before increasing "
            "LastSeenTrophiesValue");
    }
    while (ProgressionShown() &&
           month.TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(range) &&
           month.LastSeenTrophiesValue() < month.TrophiesValue()) {
        // One pass goes no further than the end of the current span, so that its threshold is
        // collected before the next span starts.
        const int target = std::min(month.TrophiesValue(), Round(range.Max()));
        const int delta = target - month.LastSeenTrophiesValue();
        if (delta >= 1 && !showing.empty()) {
            const int perView = delta / static_cast<int>(showing.size());
            for (std::size_t i = 0; i < showing.size(); ++i) {
                auto* counter = showing[i].Get();
                const bool last = i + 1 == showing.size();
                // The last counter takes everything still missing, including the division's
                // remainder. For a delta of 10 over 3 counters the amounts are 3, 3 and 4; for a
                // delta of 2 the first two get 0 and are skipped, and the last sends 2. This works
                // because SendParticles has already raised the seen value for the earlier ones.
                const int amount = last ? target - month.LastSeenTrophiesValue() : perView;
                if (counter != nullptr && amount >= 1)
                    co_await SendParticles(*counter, std::nullopt, amount, token);
                token.ThrowIfCancellationRequested();
            }
        } else if (delta >= 1) {
            month.SetLastSeenTrophiesValue(target);
            if (auto* bar = progressBar.Get())
                co_await bar->SetCurrentProgressWithAnim(target);
            token.ThrowIfCancellationRequested();
        }
        const bool collected = co_await CollectRewardIfCanThenMoveToNextIndexOrSetEndedState(token);
        token.ThrowIfCancellationRequested();
        // With no movement and no collection, the next pass would find the same state, so the loop
        // has to stop here.
        if (!collected && delta < 1)
            break;
    }
}

Engine::Task<bool> TournamentTrophiesInMonthView::CollectRewardIfCanThenMoveToNextIndexOrSetEndedState(
    Engine::CancellationToken token) {
    Engine::WeakRef<TournamentTrophiesInMonthView> self(this);
    const std::shared_ptr<TournamentTrophiesInMonthController> month = controller_;
    Common::ProgressCheckbox* checkbox = nullptr;
    auto* checkboxes = progressCheckboxesHandler.Get();
    // Read before collecting, because the index + 1 used further down must mean the threshold
    // after the one collected here.
    const int index = month->LastSeenIndexWithoutRewardCollected();
    // Only the tick depends on the checkbox. If it is missing, the animation is skipped and
    // collecting is still attempted below.
    if (month->CanCollectLastSeenIndexRewardFromLastSeenTrophiesValue() && checkboxes != nullptr &&
        checkboxes->TryGetCheckboxAt(index, checkbox)) {
        Engine::WeakRef<Common::ProgressCheckbox> box(checkbox);
        co_await Engine::Delay(STEP_SECONDS, token);
        if (auto* target = box.Get())
            co_await target->PlayCurrentBecomesSuccessfullyCompletedTransition();
        token.ThrowIfCancellationRequested();
    }
    std::vector<Common::Reward> rewards;
    std::string collectId;
    // Comes after the tick, so a cancellation during the tick leaves the reward uncollected for a
    // later run.
    if (!month->TryCollectLastSeenIndexRewardFromPreviousSeenTrophiesValue(rewards, collectId))
        co_return false;
    co_await Engine::Delay(STEP_SECONDS, token);
    co_await Engine::Delay(COLLECTING_SECONDS, token);
    // The task is kept and awaited only after the card has changed to the next span or to the
    // ended panel.
    Engine::Task<void> display =
        Common::RewardsManager::Instance().Display(rewards, ADS_CONTEXT, collectId, false, nullptr, false);
    co_await Engine::Delay(STEP_SECONDS, token);
    auto* view = self.Get();
    Common::Range range;
    if (view != nullptr && month->TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(range) &&
        !month->IsCompletedOrEndTimeIsReached()) {
        // The new range is what gives RoomInSpan room again for the rest of a split amount.
        if (auto* bar = view->progressBar.Get())
            bar->SetRangeAndCurrentProgress(range, month->LastSeenTrophiesValue());
        view->ShowRewardOfNextThreshold();
        co_await display;
        co_await Engine::Delay(STEP_SECONDS, token);
        Common::ProgressCheckbox* next = nullptr;
        if (auto* handler = view->progressCheckboxesHandler.Get();
            handler != nullptr && handler->TryGetCheckboxAt(index + 1, next))
            co_await next->PlayUnavailableBecomesCurrentTransition();
        co_await Engine::Delay(NEXT_THRESHOLD_SECONDS, token);
    } else {
        // The card may have been destroyed during the waits. Its panels are then left alone, but
        // the reward display is still awaited.
        if (view != nullptr)
            view->ShowEnded(true);
        co_await display;
    }
    co_return true;
}

} // namespace Quorvanel::Zolto
