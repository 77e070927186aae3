#pragma once

#include "framework/configs/Bound.h"
#include "framework/timing/Range.h"
#include "framework/timing/TimeSpan.h"
#include "framework/timing/TimeSpanRange.h"
#include "game/tournament/TournamentBetweenRoundStrategy.h"
#include "game/tournament/TournamentNewUnstartedRoundReminderSettings.h"
#include "game/tournament/TournamentRoundSettings.h"
#include "game/tournament/TournamentRoundType.h"
#include "game/tournament/TournamentSkipTimerRules.h"
#include "game/tournament/TournamentStartTimeSettings.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// Every tunable rule of the tournament. A default-constructed object holds the built-in values;
// FromRemoteConfig reads the fifteen remote keys over them, and Validate repairs what cannot be used,
// logging each repair.
class TournamentSettings {
public:
    static constexpr const char* ENABLED_KEY = "tournamentEnabled";
    static constexpr const char* TUNNEL_ENABLED_KEY = "tournamentTunnelEnabled";
    static constexpr const char* DISPLAY_PROGRESSION_KEY = "tournamentDisplayProgressionOnGameScreen";
    static constexpr const char* ROAD_MODE_KEY = "tournamentRoadMode";
    static constexpr const char* ALLOW_DOUBLE_REWARD_KEY = "tournamentAllowDoubleRewardWithAds";
    static constexpr const char* UNLOCK_AT_XP_LEVEL_KEY = "tournamentUnlockAtXPLevel";
    static constexpr const char* BOT_ALWAYS_AHEAD_KEY = "tournamentBotAlwaysAheadPlayer";
    static constexpr const char* BETWEEN_ROUND_STRATEGY_KEY = "tournamentBetweenRoundStrategy";
    static constexpr const char* DISPLAY_TUTO_KEY = "tournamentDisplayTutoOnFirstOne";
    static constexpr const char* SKIP_TIMER_KEY = "tournamentSkipTimer";
    static constexpr const char* UNLOCKABLE_REWARDS_KEY = "tournamentUnlockableRewards";
    static constexpr const char* ROUND_SETTINGS_KEY = "tournamentRoundSettings";
    static constexpr const char* MATCH_DURATION_KEY = "tournamentMatchDuration";
    static constexpr const char* START_TIME_KEY = "tournamentStartTimeConfig";
    static constexpr const char* REMINDER_KEY = "tournamentNewUnstartedRoundReminderConfig";

    // The fallbacks of the validation.
    static constexpr int DEFAULT_GAME_AMOUNT = 5;
    static inline const std::vector<std::string> DEFAULT_FINAL_REWARDS{"5000_COIN", "20_EXTRA_ROLL"};
    static constexpr Common::TimeSpan DEFAULT_MATCH_DURATION = Common::TimeSpan(24, 0, 0);
    // A round never lasts longer: beyond it the round's dates leave what a date can hold.
    static constexpr Common::TimeSpan MAX_MATCH_DURATION = Common::TimeSpan(30, 0, 0, 0);
    static constexpr Common::Bound<Common::TimeSpan> MATCH_DURATION{
        MATCH_DURATION_KEY, DEFAULT_MATCH_DURATION, Common::TimeSpan(1), MAX_MATCH_DURATION};
    static constexpr Common::Bound<std::int32_t> UNLOCK_AT_XP_LEVEL{UNLOCK_AT_XP_LEVEL_KEY, 8, 1, 10000};
    static constexpr Common::Range DEFAULT_SCORE_RANGE = Common::Range(400, 1000);
    static std::vector<Common::Range> DefaultRatios();
    static Common::TimeSpanRange DefaultDelayOverridingBotPlayTimeOnAppQuit();

    bool Enabled = true;
    bool RoadMode = true;
    std::optional<std::vector<std::string>> UnlockableRewards = std::vector<std::string>{};
    TournamentStartTimeSettings StartTimeSettings = TournamentStartTimeSettings::Default();
    int UnlockAtXPLevel = UNLOCK_AT_XP_LEVEL.fallback;
    bool BotAlwaysAheadPlayer = true;
    TournamentBetweenRoundStrategy BetweenRoundStrategy = TournamentBetweenRoundStrategy::Immediate;
    Common::TimeSpan MatchDuration = Common::TimeSpan(6, 0, 0);
    std::optional<std::map<TournamentRoundType, TournamentRoundSettings>> RoundTypesToSettings =
        BuiltInRoundSettings();
    bool AllowDoubleRewardWithAds = true;
    TournamentNewUnstartedRoundReminderSettings NewUnstartedRoundReminderSettings =
        TournamentNewUnstartedRoundReminderSettings::Default();
    bool DisplayTutoOnFirstTournament = true;
    bool TunnelEnabled = true;
    bool DisplayProgressionOnGameScreen = true;
    TournamentSkipTimerRules SkipTimerRules;

    static std::map<TournamentRoundType, TournamentRoundSettings> BuiltInRoundSettings();

    // The built-in values overwritten by the remote keys. A key the remote configuration cannot supply, or
    // one that does not parse, keeps its built-in value with a logged error.
    static TournamentSettings FromRemoteConfig();
    // Repairs, in order, the match duration, the unlockable rewards and the settings of every round type.
    void Validate();

    // The round type's settings after validation; absent for None.
    const TournamentRoundSettings* TryGetRoundSettings(TournamentRoundType type) const;

private:
    void ValidateMatchDuration();
    void ValidateUnlockableRewards();
    void ValidateRoundSettings();
    static TournamentRoundSettings DefaultRoundSettings(TournamentRoundType type);
    static void ValidateRoundSettings(TournamentRoundType type, TournamentRoundSettings& settings);
};

} // namespace Quorvanel::Zolto
