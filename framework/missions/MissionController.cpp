/*
 * Runs one mission: it combines a table row with a saved progress state, derives the status from
 * both and the clock, and handles progress, claiming, unlocking and expiry. The status is computed
 * on demand, so changing the value, the dates or a flag is enough to move the mission on. Changes
 * are followed by RaiseUpdated so that listeners can react. A cancellable delayed task checks for
 * expiry, and a lifetime token tells suspended coroutines that the controller is gone. The state
 * must be set before anything asks for the status.
 */
#include "framework/missions/MissionController.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TimeKind.h"
#include "framework/missions/MissionRewardedAds.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvanel::Common {

namespace {

// multiplier × value with halves to the even neighbour, as the product is rounded everywhere else in the
// economy; computed in double and clamped to [minimum, int maximum], whatever a saved multiplier holds.
int ClampedProduct(float multiplier, double value, int minimum) {
    const double product = std::nearbyint(static_cast<double>(multiplier) * value);
    // Written as a negated comparison so that a NaN product also ends at the minimum. Otherwise
    // 1.5 × 3 = 4.5 gives 4 and 1.5 × 5 = 7.5 gives 8.
    if (!(product >= minimum))
        return minimum;
    // Checked before the cast, because converting a double beyond the int range is undefined.
    if (product >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(product);
}

// The arguments are taken by value, so the tokens and the callback live in the coroutine's own
// frame during the wait.
Engine::Task<void> WaitThenCheckExpiry(MissionController* controller, double seconds,
                                       Engine::CancellationToken check, Engine::CancellationToken lifetime,
                                       std::function<void()> onDue) {
    co_await Engine::Delay(seconds, check, Engine::TimeKind::Unscaled);
    // onDue holds a raw controller pointer, so both tokens are checked before it runs. The
    // destructor cancels both, and a newer schedule cancels the first.
    if (check.IsCancellationRequested() || lifetime.IsCancellationRequested() || controller == nullptr)
        co_return;
    onDue();
}

} // namespace

// A state with the matching id is adopted as it is, and the dates and multipliers passed in are
// ignored in favour of its own. With no state, or one for another mission, a fresh state is built
// and doubtful arguments are replaced with a warning.
MissionController::MissionController(MissionConfig config, std::shared_ptr<MissionProgressState> state,
                                     DateTime startDateTime, DateTime endDateTime,
                                     float valueToReachMultiplier, float rewardAmountMultiplier)
    : config_(std::move(config)) {
    if (state) {
        if (state->Id == config_.id) {
            // The state is shared, not copied, so progress made here is visible to whoever else
            // holds it. It is moved only on a match, which leaves its id readable for the warning
            // below.
            state_ = std::move(state);
            ScheduleExpiryCheck();
            return;
        }
        Log::Warning(fmt::format(
            "MissionController:: MissionProgressState id ({0}) does not match the config id ({1}). "
            "Action: Check that the caller is correctly matching both.",
            state->Id, config_.id));
    }
    const DateTime now = Now();
    if (startDateTime == DateTime()) {
        Log::Warning(
            "MissionController:: MissionProgressState is null and startDate is default. Action: Check that "
            "the "
            "caller is correctly matching both.");
        startDateTime = now;
    }
    // Only Event missions use the stored end; Day and Week missions count theirs from the start.
    if (config_.durationType == DurationType::Event && endDateTime == DateTime()) {
        Log::Warning(
            "MissionController::  endDateTime is default while durationType is Event. Action: Check that the "
            "caller is correctly matching both.");
        endDateTime = now.AddDays(1);
    }
    if (valueToReachMultiplier < 1) {
        Log::Warning(
            "MissionController::  valueToReachMultiplier is less than 1. Action: Check that the caller is "
            "correctly matching both.");
        valueToReachMultiplier = 1;
    }
    if (rewardAmountMultiplier < 1) {
        Log::Warning(
            "MissionController::  rewardAmountMultiplier is less than 1. Action: Check that the caller is "
            "correctly matching both.");
        rewardAmountMultiplier = 1;
    }
    state_ = std::make_shared<MissionProgressState>();
    state_->Id = config_.id;
    state_->CreationDateTime = now;
    state_->StartDateTime = startDateTime;
    state_->EndDateTime = endDateTime;
    state_->ValueToReachMultiplier = valueToReachMultiplier;
    state_->RewardAmountMultiplier = rewardAmountMultiplier;
    // Comes last because scheduling asks for the status, which reads state_.
    ScheduleExpiryCheck();
}

// A waiting expiry check and an ad being shown can both outlive this object; the cancelled tokens
// keep them from touching it.
MissionController::~MissionController() {
    CancelExpiryCheck();
    lifetime_.Cancel();
}

DateTime MissionController::Now() { return DateTimeNowProvider::GetNow()(); }

// Computed on each call from the row and the saved multiplier, so a changed row also moves the
// target of a running mission. A row value of 5 with multiplier 1.5 gives 7.5, rounded to 8.
int MissionController::GetValueToReach() const {
    // at least 1: a target of 0 would be reached without playing
    return ClampedProduct(state_->ValueToReachMultiplier, static_cast<double>(config_.valueToReach), 1);
}

// For Day and Week the end follows StartDateTime, so moving the start, as UnlockWithAd and Expire
// do, moves the end too.
DateTime MissionController::EndDateTime() const {
    switch (config_.durationType) {
        case DurationType::Day:
            return state_->StartDateTime.AddDays(1);
        case DurationType::Week:
            return state_->StartDateTime.AddDays(7);
        case DurationType::Event:
            return state_->EndDateTime;
    }
    throw Engine::ArgumentException(fmt::format("MissionController:: EndDateTime - Unknown duration type {0}",
                                                static_cast<int>(config_.durationType)));
}

TimeSpan MissionController::RemainingTime() const { return EndDateTime() - Now(); }
TimeSpan MissionController::UpcomingTime() const { return state_->StartDateTime - Now(); }

// Both ends count as inside, in line with Status, where a mission has ended only once the
// remaining time is below zero.
bool MissionController::IsWithinPeriod() const {
    const DateTime now = Now();
    return state_->StartDateTime <= now && now <= EndDateTime();
}

// The order of the checks decides the result. An ended Event is Expired even if completed or
// claimed, while a Day or Week mission keeps Completed or Claimed after its end, so its reward can
// still be collected. Completed also comes before Upcoming.
MissionStatus MissionController::Status() const {
    const bool ended = RemainingTime() < TimeSpan::Zero();
    if (config_.durationType == DurationType::Event && ended)
        return MissionStatus::Expired;
    if (state_->HasBeenClaimed)
        return MissionStatus::Claimed;
    if (state_->Value() >= GetValueToReach())
        return MissionStatus::Completed;
    if (state_->StartDateTime > Now())
        return MissionStatus::Upcoming;
    if (ended)
        return MissionStatus::Expired;
    // Reached only while the mission is running. With value 3 of 10 and the progress unseen it is
    // JustProgressed; once seen, or at value 0, HasSeenStart chooses between InProgress and New.
    if (state_->HasSeenProgress || state_->Value() <= 0)
        return state_->HasSeenStart ? MissionStatus::InProgress : MissionStatus::New;
    return MissionStatus::JustProgressed;
}

bool MissionController::IsOnGoing() const {
    const auto status = Status();
    return status == MissionStatus::New || status == MissionStatus::JustProgressed ||
           status == MissionStatus::InProgress;
}

float MissionController::GetCompletionRatio() const {
    const int target = GetValueToReach();
    if (target <= 0) {
        // No target: done or not, never a NaN that would break the list's ordering.
        const auto status = Status();
        return status == MissionStatus::Completed || status == MissionStatus::Claimed ? 1.0f : 0.0f;
    }
    return static_cast<float>(state_->Value()) / static_cast<float>(target);
}

// Reports the multiplied target, not the table's figure, so it agrees with the completion ratio.
AnalyticsParameters MissionController::GetTrackingParameters() const {
    return {{"mission_id", std::to_string(config_.id)},
            {"mission_type", config_.type},
            {"mission_value_to_reach", static_cast<std::int64_t>(GetValueToReach())},
            {"duration_type", ToString(config_.durationType)},
            {"completion_ratio", GetCompletionRatio()}};
}

// Caps at the target but does not check the status; the callers do that first. At 8 of 10,
// IncreaseBy(5) stores 10, and Status then gives Completed unless an Event has ended.
void MissionController::ChangeValue(int value) {
    state_->SetValue(std::min(GetValueToReach(), value));
    RaiseUpdated();
}

void MissionController::IncreaseByOne() {
    if (IsOnGoing())
        ChangeValue(state_->Value() + 1);
}

void MissionController::IncreaseBy(int value) {
    if (value > 0 && IsOnGoing())
        ChangeValue(state_->Value() + value);
}

// Progress only moves forward: with 6 stored, SetTo(4) does nothing.
void MissionController::SetTo(int value) {
    if (value > state_->Value() && IsOnGoing())
        ChangeValue(value);
}

// The early return keeps repeated calls from notifying listeners when nothing changed; the two
// methods below do the same.
void MissionController::MarkStartSeen() {
    if (state_->HasSeenStart)
        return;
    state_->HasSeenStart = true;
    RaiseUpdated();
}

void MissionController::MarkProgressSeen() {
    if (state_->HasSeenProgress)
        return;
    state_->HasSeenProgress = true;
    RaiseUpdated();
}

void MissionController::MarkStatusAsTracked() {
    const auto status = Status();
    if (state_->LastTrackedStatus == status)
        return;
    state_->LastTrackedStatus = status;
    RaiseUpdated();
}

// The first parsed reward wins if there are several. The fallback message is logged only when none
// was found, and the default reward is then used.
Reward MissionController::ParseOrDefault(const std::string& rewardID, const std::string& fallbackMessage) {
    auto rewards = RewardsManager::Instance().ParseRewards(std::vector<std::string>{rewardID});
    if (rewards.size() > 1)
        Log::Warning(
            fmt::format("MissionController:: GetReward - More than one reward found for mission {0}. Action: "
                        "Check the reward configuration in the remote config.",
                        config_.id));
    if (!rewards.empty())
        return rewards.front();
    Log::Warning(fallbackMessage);
    return GetDefaultReward();
}

// Resolved once and cached, so the reward stays the same for this controller's life even if the
// item is unlocked later.
const Reward& MissionController::GetReward() {
    if (reward_)
        return *reward_;
    Log::Info(fmt::format("MissionController:: GetReward - Mission {0} has reward {1}", config_.id,
                          config_.reward));
    Reward reward = ParseOrDefault(
        config_.reward,
        fmt::format("MissionController:: GetReward - No reward found for mission {0}. Falling "
                    "back to default. Action: Check the reward configuration in the remote config.",
                    config_.id));
    // Ownership is asked only once the unlockables are initialized; before that the main reward is
    // kept, and cached.
    if (UnlockablesManager::State() == InitializationState::Initialized &&
        UnlockablesManager::IsUnlocked(reward.Id()))
        reward = ParseOrDefault(
            config_.rewardIfFirstIsOwned,
            fmt::format("MissionController:: GetReward - No reward found for mission {0}. Falling "
                        "back to 1 extra roll. Action: Check the reward configuration in the remote config.",
                        config_.id));
    // Applied before caching, so the multiplier cannot be applied twice. An amount of 25 with
    // multiplier 1.5 gives 37.5, rounded to 38.
    if (reward.CanBeMultiplied() && state_->RewardAmountMultiplier > 1)
        reward.amount = ClampedProduct(state_->RewardAmountMultiplier, static_cast<double>(reward.amount), 0);
    reward_ = std::move(reward);
    return *reward_;
}

Engine::Task<void> MissionController::ClaimReward(Engine::SceneObject* fastRewardSourceGo, bool showPopup) {
    if (Status() != MissionStatus::Completed)
        co_return;
    // A copy, because GetReward returns a reference into this controller, which the listeners may
    // drop.
    const Reward reward = GetReward();
    const std::string context = fmt::format("mission_{0}", config_.id);
    Engine::WeakRef<Engine::SceneObject> source(fastRewardSourceGo);
    // What was granted can differ from what was asked (an owned skin becomes coins): that is shown.
    // Keyed by the mission and its creation, so a renewed mission of the same row is a new cause.
    const GrantKey cause{MISSION_CLAIM_GRANTS,
                         fmt::format("{0}@{1}", config_.id, state_->CreationDateTime.Ticks())};
    // Granting comes before the claimed flag, so if it throws, the flag is still unset and the
    // claim can be tried again.
    auto& rewards = RewardsManager::Instance();
    std::vector<Reward> granted =
        rewards.GiveRewards(rewards.ParseRewards(std::vector<std::string>{reward.Id()}), context, cause);
    // No co_await stands between the status check and this line, so a second call on the same
    // thread finds the mission already claimed.
    state_->HasBeenClaimed = true;
    // Without this, an Event mission would turn Expired at its end and be deactivated although it
    // was claimed.
    CancelExpiryCheck();
    // The listeners may drop this controller: nothing below reads a member.
    RaiseUpdated();
    if (!showPopup)
        co_return;
    try {
        // The weak reference is read only here, after the listeners have run, so no raw pointer is
        // carried past them.
        co_await RewardsManager::Instance().Display(std::move(granted), "mission_reward", context, true,
                                                    source.Get(), true);
    } catch (...) {
        Log::Exception(
            Engine::Exception("Fail to display the reward of " + context + " (the reward was granted)",
                              std::current_exception()));
    }
}

Engine::Task<void> MissionController::UnlockWithAd() {
    if (Status() != MissionStatus::Upcoming)
        co_return;
    // Taken before the wait, because the controller may be destroyed while the ad is showing. The
    // local token can be checked without touching a member.
    const auto lifetime = lifetime_.Token();
    const bool watched = co_await MissionRewardedAds::TryShowRewardedAd("unlock_upcoming_mission");
    if (!watched || lifetime.IsCancellationRequested())
        co_return;
    // Starting from now gives a Day or Week mission its full length after the unlock; an Event
    // keeps its fixed end.
    state_->StartDateTime = Now();
    AnalyticsManager::TrackDesignEvent("mission_purchased", GetTrackingParameters());
    Activate();
    RaiseUpdated();
}

// Does not end the mission at once but moves its start back so that 5 seconds remain: a Day
// mission started at now - 1 day + 5 s ends at now + 5 s. Event missions are refused, as their end
// does not depend on the start.
void MissionController::Expire() {
    if (!IsOnGoing())
        return;
    const DateTime now = Now();
    switch (config_.durationType) {
        case DurationType::Day:
            state_->StartDateTime = now.AddDays(-1).AddSeconds(5);
            break;
        case DurationType::Week:
            state_->StartDateTime = now.AddDays(-7).AddSeconds(5);
            break;
        default:
            throw Engine::ArgumentException(fmt::format(
                "MissionController:: Expire - Unknown duration type {0}", ToString(config_.durationType)));
    }
    // The earlier wait was set for the old end, so it must be replaced.
    ScheduleExpiryCheck();
}

void MissionController::CancelExpiryCheck() {
    if (!expiryCheck_)
        return;
    expiryCheck_->Cancel();
    expiryCheck_.reset();
}

// Cancels any earlier wait first, so at most one check is live. Missions that are not ongoing,
// such as upcoming or claimed ones, get none.
void MissionController::ScheduleExpiryCheck() {
    CancelExpiryCheck();
    if (!IsOnGoing())
        return;
    expiryCheck_.emplace();
    // The extra second puts the check past the end, since exactly zero remaining time does not yet
    // count as ended. With 5 seconds left it waits 6.
    const double seconds = std::max(0.0, RemainingTime().TotalSeconds() + 1);
    WaitThenCheckExpiry(this, seconds, expiryCheck_->Token(), lifetime_.Token(), [this] {
        CheckExpiry();
    }).Forget();
}

// The status is read again because the mission may have been completed during the wait: a Day or
// Week mission then stays Completed and nothing happens. Deactivate runs before listeners are
// told.
void MissionController::CheckExpiry() {
    if (Status() != MissionStatus::Expired)
        return;
    Deactivate();
    RaiseUpdated();
}

} // namespace Quorvanel::Common
