#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"
#include "framework/tools/InitializationState.h"

#include <chrono>
#include <optional>

namespace Quorvanel::Zolto {

struct DoubleCrownsPeriodSettings {
    static constexpr Common::Bound<int> UNLOCKED_AT_PLAYER_LEVEL{"unlockedAtPlayerLevel", 0, 0, 1'000'000};
    // A period and its cooldown last up to a year: the next period stays a representable date.
    static constexpr Common::Bound<int> DURATION_IN_MINUTES{"durationInMinutes", 0, 0, 525'600};
    static constexpr Common::Bound<int> COOLDOWN_IN_MINUTES{"cooldownInMinutes", 0, 0, 525'600};

    int unlockedAtPlayerLevel = 0;
    int durationInMinutes = 0;
    int cooldownInMinutes = 0;
    QUORVANEL_SERIALIZE_FIELDS(DoubleCrownsPeriodSettings, unlockedAtPlayerLevel, durationInMinutes,
                               cooldownInMinutes)
};

// A period, both ends in UTC.
struct DoubleCrownsPeriod {
    Common::DateTime startUTC;
    Common::DateTime endUTC;
    QUORVANEL_SERIALIZE_FIELDS(DoubleCrownsPeriod, startUTC, endUTC)
};

enum class DoubleCrownsPeriodState {
    Unknown = 0,
    Unavailable = 1,
    OnGoing = 2,
    DelayUntilNext = 3,
    Ready = 4
};

// The double-crowns periods: the first league match once the feature is unlocked and no cooldown
// runs starts one, in which league matches earn twice the crowns; an ad watched during it lengthens
// it by the ad's time. Every time is read from the game clock and compared as an instant. The
// settings are read once from "doubleCrownsPeriodSettings"; a missing or unparsable value raises
// from every operation that needs them. Main thread only.
class DoubleCrownsPeriodManager {
public:
    static constexpr const char* DOUBLE_CROWNS_PERIOD_SETTINGS_REMOTE_KEY = "doubleCrownsPeriodSettings";
    static constexpr const char* LAST_DOUBLE_CROWNS_PERIOD_KEY = "lastDoubleCrownsPeriod";

    // Once: the shown interstitials and rewarded ads lengthen a running period.
    static void Initialize();
    static Common::InitializationState GetInitializationState();
    static const DoubleCrownsPeriodSettings& Settings();
    static int BonusDuration();
    static bool IsUnlocked();

    static bool TryStartDoubleCrownsPeriod();
    static bool TryStartDoubleCrownsPeriod(int durationInMinutes, int cooldownInMinutes,
                                           int minimumPlayerLevel, int currentPlayerLevel);
    static bool IsDoubleCrownsPeriodOnGoing(Common::TimeSpan& delayUntilNext);
    static bool IsDoubleCrownsPeriodOnGoing(int cooldownInMinutes, Common::TimeSpan& timeLeft,
                                            Common::TimeSpan& delayUntilNext);
    // The match engine's form, with its clock type.
    static bool IsDoubleCrownsPeriodOnGoing(std::chrono::system_clock::duration& delayUntilNext);
    static DoubleCrownsPeriodState GetDoubleCrownsPeriodState(Common::TimeSpan& timeLeft,
                                                              Common::TimeSpan& delayUntilNext);
    // The instant lies inside the saved period, both ends included.
    static bool ShouldApplyDoubleCrownsBonus(Common::DateTime dateTime);
    static bool ShouldApplyDoubleCrownsBonus(std::chrono::system_clock::time_point time);
    // Forgets the saved period: Ready again for an unlocked player.
    static void MakeDoubleCrownsPeriodReady();
    // Ends the saved period now, which starts its cooldown.
    static void ForceEndOfDoubleCrownsPeriod();

    static std::optional<DoubleCrownsPeriod> SavedPeriod();
    static Common::DateTime NowUtc();
    static Common::DateTime ToDateTime(std::chrono::system_clock::time_point time);
    static void ResetForTests();

    // The ad handler: an ad shown while a period runs adds the time it took to the period.
    static void LengthenForAd(Common::TimeSpan adDuration);

private:
    static void SavePeriod(const DoubleCrownsPeriod& period);
};

} // namespace Quorvanel::Zolto
