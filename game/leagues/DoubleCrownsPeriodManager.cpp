/*
 * Starts, times and lengthens a bonus period kept in the save as a start and an end. No timer
 * runs: each query compares the clock with the saved period, so periods and cooldowns also pass
 * while the game is closed. The IsDoubleCrownsPeriodOnGoing overload taking a cooldown does the
 * arithmetic for the other overloads, the state query and the start. Initialize subscribes to
 * shown ads, which lengthen a running period, and a static State holds the parsed settings and
 * those subscriptions.
 */
#include "game/leagues/DoubleCrownsPeriodManager.h"

#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

// In ticks of 100 ns, the unit ToDateTime converts to before adding this.
constexpr std::int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000LL;

// Replacing it with a fresh State forgets the parsed settings and returns initialization to None,
// so Initialize can subscribe again.
struct State {
    std::optional<DoubleCrownsPeriodSettings> settings;
    Common::InitializationState initialization = Common::InitializationState::None;
    Engine::Subscription interstitialSubscription;
    Engine::Subscription rewardedSubscription;
};

void ResetState();

// Built at first use, which also registers the reset exactly once, so nothing depends on the order
// in which static objects are constructed.
State& TheState() {
    static State state;
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetState);
    return state;
}

void ResetState() { TheState() = State{}; }

// Puts saved, current and given times on one UTC scale, as the comparisons below need.
Common::DateTime AsUtc(Common::DateTime time) {
    return Common::DateTime::SpecifyKind(time.ToUniversalTime(), Common::DateTimeKind::Utc);
}

int PlayerLevel() { return Common::PlayerProgressionManager::Instance().Level(); }

} // namespace

void DoubleCrownsPeriodManager::Initialize() {
    auto& state = TheState();
    if (state.initialization != Common::InitializationState::None)
        return;
    state.interstitialSubscription = Common::AdsManager::InterstitialShown().Subscribe(&LengthenForAd);
    state.rewardedSubscription = Common::AdsManager::RewardedShown().Subscribe(&LengthenForAd);
    state.initialization = Common::InitializationState::Initialized;
}

Common::InitializationState DoubleCrownsPeriodManager::GetInitializationState() {
    return TheState().initialization;
}

const DoubleCrownsPeriodSettings& DoubleCrownsPeriodManager::Settings() {
    auto& state = TheState();
    if (!state.settings) {
        using Settings = DoubleCrownsPeriodSettings;
        // Parsed at the first call and kept until a reset, so a later change of the remote value
        // is not seen. The raw JSON is screened before it is converted. If a step throws, settings
        // stays empty and the next call tries again.
        auto json = Engine::ParseExternalJson(
            Common::RemoteConfigManager::GetString(DOUBLE_CROWNS_PERIOD_SETTINGS_REMOTE_KEY));
        Common::BoundedReader::Screen(json, DOUBLE_CROWNS_PERIOD_SETTINGS_REMOTE_KEY,
                                      Settings::UNLOCKED_AT_PLAYER_LEVEL, Settings::DURATION_IN_MINUTES,
                                      Settings::COOLDOWN_IN_MINUTES);
        state.settings = json.get<Settings>();
    }
    return *state.settings;
}

int DoubleCrownsPeriodManager::BonusDuration() { return Settings().durationInMinutes; }

bool DoubleCrownsPeriodManager::IsUnlocked() { return PlayerLevel() >= Settings().unlockedAtPlayerLevel; }

bool DoubleCrownsPeriodManager::TryStartDoubleCrownsPeriod() {
    const auto& settings = Settings();
    return TryStartDoubleCrownsPeriod(settings.durationInMinutes, settings.cooldownInMinutes,
                                      settings.unlockedAtPlayerLevel, PlayerLevel());
}

// Needs a high enough level, no running period and no cooldown left; a level equal to the minimum
// is enough. On success the new period replaces the saved one: 15 minutes started at 12:00 are
// saved as 12:00 to 12:15.
bool DoubleCrownsPeriodManager::TryStartDoubleCrownsPeriod(int durationInMinutes, int cooldownInMinutes,
                                                           int minimumPlayerLevel, int currentPlayerLevel) {
    if (currentPlayerLevel < minimumPlayerLevel)
        return false;
    Common::TimeSpan timeLeft;
    Common::TimeSpan delayUntilNext;
    if (IsDoubleCrownsPeriodOnGoing(cooldownInMinutes, timeLeft, delayUntilNext))
        return false;
    // With no period running, a delay above zero means that the last one is still cooling down.
    if (delayUntilNext != Common::TimeSpan::Zero())
        return false;
    const Common::DateTime now = NowUtc();
    SavePeriod({now, now + Common::TimeSpan::FromMinutes(durationInMinutes)});
    return true;
}

bool DoubleCrownsPeriodManager::IsDoubleCrownsPeriodOnGoing(Common::TimeSpan& delayUntilNext) {
    Common::TimeSpan timeLeft;
    return IsDoubleCrownsPeriodOnGoing(Settings().cooldownInMinutes, timeLeft, delayUntilNext);
}

bool DoubleCrownsPeriodManager::IsDoubleCrownsPeriodOnGoing(
    std::chrono::system_clock::duration& delayUntilNext) {
    Common::TimeSpan delay;
    const bool onGoing = IsDoubleCrownsPeriodOnGoing(delay);
    // Naming the tick unit lets duration_cast scale to whatever unit the system clock uses; a
    // coarser clock drops the remainder.
    delayUntilNext = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(delay.Ticks()));
    return onGoing;
}

bool DoubleCrownsPeriodManager::IsDoubleCrownsPeriodOnGoing(int cooldownInMinutes, Common::TimeSpan& timeLeft,
                                                            Common::TimeSpan& delayUntilNext) {
    // Cleared first so that the early returns leave defined values. With no saved period both stay
    // zero, which GetDoubleCrownsPeriodState reads as Ready.
    timeLeft = Common::TimeSpan::Zero();
    delayUntilNext = Common::TimeSpan::Zero();
    const auto period = SavedPeriod();
    if (!period)
        return false;
    const Common::DateTime now = NowUtc();
    const Common::TimeSpan cooldown = Common::TimeSpan::FromMinutes(cooldownInMinutes);
    if (now < period->startUTC) {
        Common::Log::Warning("Now is before start, should not happen.");
        timeLeft = period->startUTC - now;
        return false;
    }
    // The end itself still counts as running. For 12:00 to 12:15 with a cooldown of 60, at 12:05
    // timeLeft is 10 minutes and the delay is 70, the rest of the period plus the cooldown.
    if (now <= period->endUTC) {
        timeLeft = period->endUTC - now;
        delayUntilNext = (period->endUTC + cooldown) - now;
        return true;
    }
    // In the same example, 12:35 is 20 minutes past the end, so 40 remain. From 13:15 on nothing
    // remains, the delay stays zero and a new period may start.
    const Common::TimeSpan remaining = cooldown - (now - period->endUTC);
    if (remaining > Common::TimeSpan::Zero())
        delayUntilNext = remaining;
    return false;
}

DoubleCrownsPeriodState DoubleCrownsPeriodManager::GetDoubleCrownsPeriodState(
    Common::TimeSpan& timeLeft, Common::TimeSpan& delayUntilNext) {
    timeLeft = Common::TimeSpan::Zero();
    delayUntilNext = Common::TimeSpan::Zero();
    // Checked first, so below the unlock level both times stay zero whatever is saved.
    if (!IsUnlocked())
        return DoubleCrownsPeriodState::Unavailable;
    if (IsDoubleCrownsPeriodOnGoing(Settings().cooldownInMinutes, timeLeft, delayUntilNext))
        return DoubleCrownsPeriodState::OnGoing;
    return delayUntilNext != Common::TimeSpan::Zero() ? DoubleCrownsPeriodState::DelayUntilNext
                                                      : DoubleCrownsPeriodState::Ready;
}

// Judges the given moment and not the present one, with both ends included. Level and cooldown
// play no part, and without a saved period the answer is false.
bool DoubleCrownsPeriodManager::ShouldApplyDoubleCrownsBonus(Common::DateTime dateTime) {
    const auto period = SavedPeriod();
    const Common::DateTime instant = AsUtc(dateTime);
    return period && period->startUTC <= instant && instant <= period->endUTC;
}

bool DoubleCrownsPeriodManager::ShouldApplyDoubleCrownsBonus(std::chrono::system_clock::time_point time) {
    return ShouldApplyDoubleCrownsBonus(ToDateTime(time));
}

void DoubleCrownsPeriodManager::MakeDoubleCrownsPeriodReady() {
    Common::SaveManager::SetString(LAST_DOUBLE_CROWNS_PERIOD_KEY, "");
    Common::SaveManager::Save();
}

void DoubleCrownsPeriodManager::ForceEndOfDoubleCrownsPeriod() {
    auto period = SavedPeriod();
    if (!period)
        return;
    // The cooldown counts from endUTC, so it starts in full from this moment.
    period->endUTC = NowUtc();
    SavePeriod(*period);
}

std::optional<DoubleCrownsPeriod> DoubleCrownsPeriodManager::SavedPeriod() {
    DoubleCrownsPeriod period;
    if (!Common::SaveManager::TryGetObject(LAST_DOUBLE_CROWNS_PERIOD_KEY, period))
        return std::nullopt;
    // Normalised on reading, so callers can compare these directly with NowUtc.
    period.startUTC = AsUtc(period.startUTC);
    period.endUTC = AsUtc(period.endUTC);
    return period;
}

// The single place where this class reads the clock, so a different time provider shifts the whole
// period logic together.
Common::DateTime DoubleCrownsPeriodManager::NowUtc() {
    return AsUtc(Common::DateTimeNowProvider::GetNow()());
}

Common::DateTime DoubleCrownsPeriodManager::ToDateTime(std::chrono::system_clock::time_point time) {
    // One and a half seconds after the Unix epoch become 15,000,000 ticks.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            time.time_since_epoch());
    return Common::DateTime(TICKS_AT_UNIX_EPOCH + ticks.count(), Common::DateTimeKind::Utc);
}

void DoubleCrownsPeriodManager::ResetForTests() { ResetState(); }

void DoubleCrownsPeriodManager::LengthenForAd(Common::TimeSpan adDuration) {
    auto period = SavedPeriod();
    if (!period)
        return;
    const Common::DateTime now = NowUtc();
    // An ad shown before the period or during the cooldown changes nothing.
    if (now < period->startUTC || period->endUTC < now)
        return;
    // A 30-second ad moves an end of 12:15:00 to 12:15:30, and the cooldown that follows moves by
    // the same amount.
    period->endUTC = period->endUTC + adDuration;
    SavePeriod(*period);
}

// Saves at once, so a period just started or lengthened is not left waiting for a later save.
void DoubleCrownsPeriodManager::SavePeriod(const DoubleCrownsPeriod& period) {
    Common::SaveManager::SetObject(LAST_DOUBLE_CROWNS_PERIOD_KEY, period);
    Common::SaveManager::Save();
}

} // namespace Quorvanel::Zolto
