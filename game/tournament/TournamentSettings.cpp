/*
 * Builds the tournament rules from built-in values and remote keys, then repairs what the
 * tournament cannot use. Reading works key by key on one object, so a failing key leaves its own
 * field alone and the others still load. Reading checks little beyond the parse; the match
 * duration, rewards and round settings wait for Validate, which must run before the rounds are
 * relied on. Validation edits the object in place and logs most repairs, and its later round
 * checks depend on values the earlier ones have already corrected.
 */
#include "game/tournament/TournamentSettings.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <functional>

namespace Quorvanel::Zolto {

namespace {

using Common::BoundedReader;
using Common::Log;
using Common::Range;
using Common::RemoteConfigManager;
using Common::TimeSpan;

// These three names only go into log texts; the keys used for reading are the constants of the
// class.
constexpr const char* SETTINGS_NAME = "TournamentSettings";
constexpr const char* ROUND_SETTINGS_NAME = "TournamentRoundSettings";
constexpr const char* REMOTE_SERVICE_NAME = "RemoteConfigService";

std::vector<Range> Ratios(std::initializer_list<Range> ranges) { return std::vector<Range>(ranges); }

// Builds one row of the built-in round table. Both delays are whole minutes, so 1 and 5 give a
// range from one to five minutes.
TournamentRoundSettings RoundSettings(Range score, int games, int delayStartMinutes, int delayEndMinutes,
                                      std::vector<std::string> rewards, std::vector<Range> ratios) {
    TournamentRoundSettings settings;
    settings.BotScoreRange = score;
    settings.GameAmount = games;
    settings.DelayOverridingBotPlayTimeOnAppQuit = {TimeSpan(0, delayStartMinutes, 0),
                                                    TimeSpan(0, delayEndMinutes, 0)};
    settings.Rewards = std::move(rewards);
    settings.BotRatioPlayTimes = std::move(ratios);
    return settings;
}

// Used to show a list in a log text: the default final rewards with ", " become "5000_COIN,
// 20_EXTRA_ROLL".
std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (const auto& text : texts) {
        if (!joined.empty())
            joined += separator;
        joined += text;
    }
    return joined;
}

// The read of a switch, a number or a text: a failure keeps the built-in value and is logged.
template <class T>
void ReadOrKeep(const char* key, T& field, const std::function<T()>& read) {
    // The field is assigned only after the read has returned, so a throw leaves the previous value
    // whole. Everything is caught here, which lets the caller go on to its next key, and the
    // original exception travels along as the cause.
    try {
        field = read();
    } catch (...) {
        Log::Exception(Engine::Exception(
            fmt::format("Fail to read \"{0}\" from remote config, keeping the built-in value. "
                        "Action: add the key to the remote config and its defaults",
                        key),
            std::current_exception()));
    }
}

// The read of a JSON key: a failure keeps the built-in value and logs the expected type.
void ParseOrKeep(const char* key, const char* typeName, const std::function<void()> read) {
    try {
        // The callback does its own assignment, so it must parse and check into locals first and
        // write the field as its last step. Otherwise a failure halfway would leave a mixture
        // instead of the built-in value.
        read();
    } catch (...) {
        Log::Exception(Engine::Exception(
            fmt::format(
                "Fail to parse {0} from \"{1}\" key. Action: ensure to respect format in {2} remote config",
                typeName, key, REMOTE_SERVICE_NAME),
            std::current_exception()));
    }
}

void LogInvalid(const std::string& message) { Log::Exception(Engine::Exception(message)); }

// Turns a JSON object keyed by round into a map. It either returns a complete result or throws, so
// one bad entry makes the caller keep the whole built-in table rather than a partly read one.
std::optional<std::map<TournamentRoundType, TournamentRoundSettings>> ParseRoundSettings(
    const std::string& text) {
    const auto json = Engine::ParseExternalJson(text);
    // A JSON null is a successful read with no table, not an error. It replaces the built-in
    // rounds, and validation then fills in a default for each of the four round types.
    if (json.is_null())
        return std::nullopt;
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    std::map<TournamentRoundType, TournamentRoundSettings> settings;
    for (const auto& [name, value] : json.items()) {
        // Keys may be names or numbers, so "Final" and "1" address the same entry; if both appear,
        // the one iterated later overwrites the other.
        const auto type = TryParseTournamentRoundType(name);
        if (!type)
            throw Engine::FormatException("Unknown round type \"" + name + "\"");
        // A null round is left out of the map, which makes validation treat it like a round that
        // was not configured.
        if (value.is_null())
            continue;
        settings[*type] = value.get<TournamentRoundSettings>();
    }
    return settings;
}

// The parsed rewards of the ids, or none while the rewards manager cannot parse (logged: the ids stay
// as configured).
std::optional<std::vector<Common::Reward>> TryParseRewards(const std::vector<std::string>& ids,
                                                           const char* what) {
    auto& rewards = Common::RewardsManager::Instance();
    // An empty result would look like a list of bad ids and make the callers filter it, so the
    // absent optional tells them to skip the check instead.
    if (rewards.GetInitializationState() != Common::InitializationState::Initialized) {
        Log::Warning(
            fmt::format("Cannot check the rewards of {0}: RewardsManager is not initialized. Action: "
                        "initialize the rewards "
                        "before the tournament",
                        what));
        return std::nullopt;
    }
    std::vector<Common::Reward> parsed;
    for (const auto& id : ids) {
        // The ids are parsed one at a time, so each adds at most one reward. An id that parses to
        // nothing adds none, and the result can be shorter than the list of ids; the round check
        // relies on that difference.
        auto one = rewards.ParseRewards(std::vector<std::string>{id});
        if (one.empty())
            continue;
        parsed.push_back(one.front());
    }
    return parsed;
}

// The ids whose first reward has (or has not) an amount, in their order.
std::vector<std::string> IdsWhere(const std::vector<std::string>& ids, bool withAmount) {
    std::vector<std::string> kept;
    for (const auto& id : ids) {
        const auto parsed = Common::RewardsManager::Instance().ParseRewards(std::vector<std::string>{id});
        if (!parsed.empty() && parsed.front().HasAmount() == withAmount)
            kept.push_back(id);
    }
    return kept;
}

} // namespace

// Five ranges, matching DEFAULT_GAME_AMOUNT. If one of the two changes alone, default rounds have
// either more ratios than games or games without a ratio.
std::vector<Range> TournamentSettings::DefaultRatios() {
    return Ratios({{0.2f, 0.22f}, {0.23f, 0.24f}, {0.241f, 0.25f}, {0.5f, 0.52f}, {0.521f, 0.541f}});
}

Common::TimeSpanRange TournamentSettings::DefaultDelayOverridingBotPlayTimeOnAppQuit() {
    return {TimeSpan(0, 2, 0), TimeSpan(0, 20, 0)};
}

// Each round has as many ratio ranges as games: 3 for Qualification, 5 for Quarter and Semi, 7 for
// Final. Keep them equal when editing, because validation cuts off ratios beyond the game amount.
std::map<TournamentRoundType, TournamentRoundSettings> TournamentSettings::BuiltInRoundSettings() {
    return {
        {TournamentRoundType::Qualification,
         RoundSettings({600, 600}, 3, 1, 5, {"300_COIN"},
                       Ratios({{0.2f, 0.22f}, {0.23f, 0.24f}, {0.241f, 0.25f}}))},
        {TournamentRoundType::Quarter,
         RoundSettings(
             {1175, 1250}, 5, 1, 5, {"500_COIN"},
             Ratios(
                 {{0.295f, 0.315f}, {0.385f, 0.395f}, {0.396f, 0.4f}, {0.505f, 0.51f}, {0.645f, 0.665f}}))},
        {TournamentRoundType::Semi,
         RoundSettings(
             {1300, 1375}, 5, 5, 10, {"700_COIN", "1_EXTRA_ROLL"},
             Ratios({{0.05f, 0.056f}, {0.1f, 0.115f}, {0.13f, 0.16f}, {0.2f, 0.22f}, {0.5f, 0.59f}}))},
        {TournamentRoundType::Final, RoundSettings({1935, 2025}, 7, 5, 15, {"2_EXTRA_ROLL", "1000_COIN"},
                                                   Ratios({{0.29f, 0.295f},
                                                           {0.38f, 0.39f},
                                                           {0.4f, 0.43f},
                                                           {0.45f, 0.495f},
                                                           {0.5f, 0.505f},
                                                           {0.51f, 0.55f},
                                                           {0.7f, 0.72f}}))},
    };
}

// Starts from a default-constructed object, so every field already has a usable value before the
// first key is read. The result has not been through Validate.
TournamentSettings TournamentSettings::FromRemoteConfig() {
    TournamentSettings s;
    ReadOrKeep<bool>(ENABLED_KEY, s.Enabled, [] { return RemoteConfigManager::GetBool(ENABLED_KEY); });
    ReadOrKeep<bool>(TUNNEL_ENABLED_KEY, s.TunnelEnabled,
                     [] { return RemoteConfigManager::GetBool(TUNNEL_ENABLED_KEY); });
    ReadOrKeep<bool>(DISPLAY_PROGRESSION_KEY, s.DisplayProgressionOnGameScreen,
                     [] { return RemoteConfigManager::GetBool(DISPLAY_PROGRESSION_KEY); });
    ReadOrKeep<bool>(ROAD_MODE_KEY, s.RoadMode, [] { return RemoteConfigManager::GetBool(ROAD_MODE_KEY); });
    ReadOrKeep<bool>(ALLOW_DOUBLE_REWARD_KEY, s.AllowDoubleRewardWithAds,
                     [] { return RemoteConfigManager::GetBool(ALLOW_DOUBLE_REWARD_KEY); });
    // This key goes through its bound, with a fallback of 8 and limits of 1 and 10000, instead of
    // through ReadOrKeep.
    s.UnlockAtXPLevel = BoundedReader::GetInt(UNLOCK_AT_XP_LEVEL);
    ReadOrKeep<bool>(BOT_ALWAYS_AHEAD_KEY, s.BotAlwaysAheadPlayer,
                     [] { return RemoteConfigManager::GetBool(BOT_ALWAYS_AHEAD_KEY); });
    // The text is optional to tell two failures apart. If the read throws, it stays empty and the
    // built-in Immediate is kept; if a text arrives but names no strategy, the code below chooses
    // Wait.
    std::optional<std::string> strategyText;
    ReadOrKeep<std::optional<std::string>>(BETWEEN_ROUND_STRATEGY_KEY, strategyText, [] {
        return std::optional(RemoteConfigManager::GetString(BETWEEN_ROUND_STRATEGY_KEY));
    });
    if (strategyText) {
        if (const auto strategy = TryParseTournamentBetweenRoundStrategy(*strategyText)) {
            s.BetweenRoundStrategy = *strategy;
        } else {
            s.BetweenRoundStrategy = TournamentBetweenRoundStrategy::Wait;
            LogInvalid(
                fmt::format("\"{0}\" contains wrong value. Falling back to {1}. Action: Check values on "
                            "remote config (care about "
                            "upper/lower case). Valid values: {2})",
                            BETWEEN_ROUND_STRATEGY_KEY, ToString(TournamentBetweenRoundStrategy::Wait),
                            "\"Wait\", \"WaitWithSkipTimer\", \"Immediate\""));
        }
    }
    ReadOrKeep<bool>(DISPLAY_TUTO_KEY, s.DisplayTutoOnFirstTournament,
                     [] { return RemoteConfigManager::GetBool(DISPLAY_TUTO_KEY); });
    ParseOrKeep(SKIP_TIMER_KEY, "TournamentSkipTimerRules", [&s] {
        auto json = Engine::ParseExternalJson(RemoteConfigManager::GetString(SKIP_TIMER_KEY));
        // The screening works on the raw JSON with the bounds of both fields, so it has to come
        // before the conversion to the rules struct.
        BoundedReader::Screen(json, SKIP_TIMER_KEY, TournamentSkipTimerRules::INTERVAL,
                              TournamentSkipTimerRules::GAME_AMOUNT_IN_INTERVAL);
        s.SkipTimerRules = json.get<TournamentSkipTimerRules>();
    });
    ParseOrKeep(UNLOCKABLE_REWARDS_KEY, "string[]", [&s] {
        const auto json = Engine::ParseExternalJson(RemoteConfigManager::GetString(UNLOCKABLE_REWARDS_KEY));
        // JSON null is stored as an absent list and counts as a successful read. Validation later
        // logs it and puts an empty list in its place.
        s.UnlockableRewards =
            json.is_null() ? std::nullopt : std::optional(json.get<std::vector<std::string>>());
    });
    ParseOrKeep(ROUND_SETTINGS_KEY, "Dictionary<TournamentRoundType, TournamentRoundSettings>", [&s] {
        s.RoundTypesToSettings = ParseRoundSettings(RemoteConfigManager::GetString(ROUND_SETTINGS_KEY));
    });
    // Only the parse is guarded here. A zero or negative duration is stored as it is and caught by
    // ValidateMatchDuration.
    ParseOrKeep(MATCH_DURATION_KEY, "TimeSpan",
                [&s] { s.MatchDuration = RemoteConfigManager::GetObject<TimeSpan>(MATCH_DURATION_KEY); });
    ParseOrKeep(START_TIME_KEY, "TournamentStartTimeSettings", [&s] {
        auto startTime = RemoteConfigManager::GetObject<TournamentStartTimeSettings>(START_TIME_KEY);
        // A value that parses can still be unusable. The whole object is then replaced, so a
        // configured mode or delay is lost along with the day times.
        if (!startTime.IsValid()) {
            LogInvalid(
                "Invalid StartTimeSettings config. Applying default. Action: TournamentSettings "
                "\"tournamentStartTimeConfig\" must have "
                "non-empty array on property FixedDayTimes");
            startTime = TournamentStartTimeSettings::Default();
        }
        s.StartTimeSettings = startTime;
    });
    ParseOrKeep(REMINDER_KEY, "TournamentNewUnstartedRoundReminderSettings", [&s] {
        auto json = Engine::ParseExternalJson(RemoteConfigManager::GetString(REMINDER_KEY));
        // Screened before the conversion, like the skip timer rules, with the bounds kept by the
        // reminder type itself.
        TournamentNewUnstartedRoundReminderSettings::Screen(json, REMINDER_KEY);
        s.NewUnstartedRoundReminderSettings = json.get<TournamentNewUnstartedRoundReminderSettings>();
    });
    return s;
}

// The three steps work on separate fields, so their order affects only the order of the logs.
void TournamentSettings::Validate() {
    ValidateMatchDuration();
    ValidateUnlockableRewards();
    ValidateRoundSettings();
}

void TournamentSettings::ValidateMatchDuration() {
    // Zero and negative durations get their own log and default; a positive one goes through the
    // bound, from the smallest time span up to 30 days.
    if (MatchDuration > TimeSpan::Zero()) {
        MatchDuration = BoundedReader::Within(MatchDuration, MATCH_DURATION, "");
        return;
    }
    LogInvalid(
        fmt::format("Invalid config. Applying default MatchDuration ({0}) Action: {1} \"{2}\" must have "
                    "valid timespan value on property {3}",
                    DEFAULT_MATCH_DURATION.ToString(), SETTINGS_NAME, MATCH_DURATION_KEY, "MatchDuration"));
    // This fallback is 24 hours, not the 6 hours a default-constructed object starts with. A key
    // that fails to parse therefore gives 6 hours, while one that parses to zero gives 24.
    MatchDuration = DEFAULT_MATCH_DURATION;
}

void TournamentSettings::ValidateUnlockableRewards() {
    if (!UnlockableRewards) {
        LogInvalid(
            "Invalid config. Action: TournamentSettings \"tournamentUnlockableRewards\" must contains "
            "UnlockableRewards property");
        // After this the list is present, though empty, and there is nothing left to check.
        UnlockableRewards.emplace();
        return;
    }
    const auto parsed = TryParseRewards(*UnlockableRewards, UNLOCKABLE_REWARDS_KEY);
    // Without a ready rewards manager the ids stay as configured.
    if (!parsed)
        return;
    // An unlockable reward is recognised by having no amount. A single reward with one is enough
    // to trigger the log and the filtering below.
    if (std::none_of(parsed->begin(), parsed->end(),
                     [](const Common::Reward& reward) { return reward.HasAmount(); }))
        return;
    LogInvalid(
        "Invalid config. Action: TournamentSettings \"tournamentUnlockableRewards\": UnlockableRewards "
        "property must contains only "
        "unlockable rewards");
    UnlockableRewards = IdsWhere(*UnlockableRewards, false);
}

// Walks the four playable rounds, not the map, so a round absent from the configuration is noticed
// too. An absent table becomes an empty map first, which sends all four through the default
// branch.
void TournamentSettings::ValidateRoundSettings() {
    if (!RoundTypesToSettings)
        RoundTypesToSettings.emplace();
    for (const auto type : TOURNAMENT_ROUND_TYPES) {
        auto found = RoundTypesToSettings->find(type);
        if (found == RoundTypesToSettings->end()) {
            LogInvalid(fmt::format(
                "Invalid config. Applying default {0} (GameAmount:{1}, ScoreRange:{2}) Action: {3} \"{4}\" "
                "must contains settings "
                "for {5} on property {6}",
                ROUND_SETTINGS_NAME, DEFAULT_GAME_AMOUNT, Common::RangeConverter::Write(DEFAULT_SCORE_RANGE),
                SETTINGS_NAME, ROUND_SETTINGS_KEY, ToString(type), "RoundTypesToSettings"));
            (*RoundTypesToSettings)[type] = DefaultRoundSettings(type);
            // The defaults already satisfy the per-round checks, with 5 games, 5 ratios and a
            // score range of 400 to 1000, so they are not validated again.
            continue;
        }
        ValidateRoundSettings(type, found->second);
    }
}

// Sets rewards for Final alone, the one round that must have some; other rounds keep what a new
// TournamentRoundSettings holds.
TournamentRoundSettings TournamentSettings::DefaultRoundSettings(TournamentRoundType type) {
    TournamentRoundSettings settings;
    if (type == TournamentRoundType::Final)
        settings.Rewards = DEFAULT_FINAL_REWARDS;
    settings.BotScoreRange = DEFAULT_SCORE_RANGE;
    settings.GameAmount = DEFAULT_GAME_AMOUNT;
    settings.BotRatioPlayTimes = DefaultRatios();
    settings.DelayOverridingBotPlayTimeOnAppQuit = DefaultDelayOverridingBotPlayTimeOnAppQuit();
    return settings;
}

// Repairs one round in place, through a reference into the map. The order matters: the game amount
// must be settled before the ratios are cut to it, and the score range before an empty ratio list
// is judged.
void TournamentSettings::ValidateRoundSettings(TournamentRoundType type, TournamentRoundSettings& settings) {
    const std::string typeName = ToString(type);
    if (settings.GameAmount < 1) {
        LogInvalid(
            fmt::format("Invalid config on {0} {1} Game Amount must be positive, fallback to default value "
                        "({2}). Action: {3} \"{4}\" {5} "
                        "must be positive (> 0).",
                        ROUND_SETTINGS_NAME, typeName, DEFAULT_GAME_AMOUNT, SETTINGS_NAME, ROUND_SETTINGS_KEY,
                        "GameAmount"));
        settings.GameAmount = DEFAULT_GAME_AMOUNT;
    }
    // Tells the bound checks which round a value came from, for instance
    // "tournamentRoundSettings/Semi".
    const std::string source = std::string(ROUND_SETTINGS_KEY) + "/" + typeName;
    settings.GameAmount =
        BoundedReader::Within(settings.GameAmount, TournamentRoundSettings::GAME_AMOUNT, source);
    if (settings.BotScoreRange.Min() < 0) {
        LogInvalid(
            fmt::format("Invalid config on {0} {1} clamping min value of ScoreRange to 0. Action: {2} "
                        "\"{3}\" ScoreRange must be more or "
                        "equal to 0. Negative value is not allowed",
                        ROUND_SETTINGS_NAME, typeName, SETTINGS_NAME, ROUND_SETTINGS_KEY));
        // Both ends are raised, not just the lower one. A range of -50 to 300 becomes 0 to 300,
        // and -50 to -10 becomes 0 to 0 instead of 0 to -10.
        settings.BotScoreRange.start = std::max(0.0f, settings.BotScoreRange.start);
        settings.BotScoreRange.end = std::max(0.0f, settings.BotScoreRange.end);
    }
    settings.BotScoreRange.start =
        BoundedReader::Within(settings.BotScoreRange.start, TournamentRoundSettings::BOT_SCORE_START, source);
    settings.BotScoreRange.end =
        BoundedReader::Within(settings.BotScoreRange.end, TournamentRoundSettings::BOT_SCORE_END, source);
    // Only Final is required to give a reward. Other rounds may have an absent or empty list, and
    // a filled list of any round goes on to the check of its contents.
    if (type == TournamentRoundType::Final && (!settings.Rewards || settings.Rewards->empty())) {
        LogInvalid(
            fmt::format("Invalid config on {0} {1} empty reward is not allowed on roundType {2}, fallback to "
                        "[{3}]. Action: {4} \"{5}\" "
                        "Rewards must be set and not empty for final {6}",
                        ROUND_SETTINGS_NAME, typeName, typeName, Joined(DEFAULT_FINAL_REWARDS, ", "),
                        SETTINGS_NAME, ROUND_SETTINGS_KEY, ROUND_SETTINGS_NAME));
        settings.Rewards = DEFAULT_FINAL_REWARDS;
    } else if (settings.Rewards) {
        const auto parsed = TryParseRewards(*settings.Rewards, ROUND_SETTINGS_KEY);
        if (parsed) {
            const auto counted =
                std::count_if(parsed->begin(), parsed->end(),
                              [](const Common::Reward& reward) { return reward.HasAmount(); });
            // Each id yields at most one reward, so equal counts mean that every id has an amount.
            // With two ids of which one is a skin, the count is 1 against 2 and the list is
            // filtered; an id that parses to nothing has the same effect.
            if (static_cast<std::size_t>(counted) != settings.Rewards->size()) {
                LogInvalid(
                    fmt::format("Invalid config on {0} {1} Rewards must NOT contains avatar / skin (They are "
                                "added dynamically from {2} "
                                "property). Action: Remove avatar/skin from round rewards",
                                ROUND_SETTINGS_NAME, typeName, "UnlockableRewards"));
                settings.Rewards = IdsWhere(*settings.Rewards, true);
            }
        }
    }
    // The steps below dereference the list, so an absent one is turned into an empty one here.
    if (!settings.BotRatioPlayTimes)
        settings.BotRatioPlayTimes.emplace();
    // A ratio outside [0, 1] would plan a bot game outside the round (or past what a date can hold).
    std::erase_if(*settings.BotRatioPlayTimes, [&source](const Range& ratio) {
        // One bad end drops the whole range: 0.9 to 1.2 is removed, not shortened to 1. This can
        // empty the list, which is why the emptiness check comes later.
        return !BoundedReader::Keeps(ratio.start, TournamentRoundSettings::BOT_RATIO, source) ||
               !BoundedReader::Keeps(ratio.end, TournamentRoundSettings::BOT_RATIO, source);
    });
    // A negative value at either end discards both, giving the default of 2 to 20 minutes.
    if (settings.DelayOverridingBotPlayTimeOnAppQuit.Min() < TimeSpan::Zero()) {
        LogInvalid(
            fmt::format("Invalid config on {0} {1} for {2}. Action: {3} \"{4}\" Must be equal or more than "
                        "TimeSpan.Zero falling back to "
                        "default {5}",
                        ROUND_SETTINGS_NAME, typeName, "DelayOverridingBotPlayTimeOnAppQuit", SETTINGS_NAME,
                        ROUND_SETTINGS_KEY, DefaultDelayOverridingBotPlayTimeOnAppQuit().ToString()));
        settings.DelayOverridingBotPlayTimeOnAppQuit = DefaultDelayOverridingBotPlayTimeOnAppQuit();
    }
    auto& delay = settings.DelayOverridingBotPlayTimeOnAppQuit;
    // The bound serves as a test here: if it would change either end, the whole pair goes back to
    // the default. Taking over a single corrected end could pair it with an unrelated other one.
    if (BoundedReader::Within(delay.Start, TournamentRoundSettings::DELAY_ON_APP_QUIT_START, source) !=
            delay.Start ||
        BoundedReader::Within(delay.End, TournamentRoundSettings::DELAY_ON_APP_QUIT_END, source) != delay.End)
        delay = DefaultDelayOverridingBotPlayTimeOnAppQuit();
    bool ratiosReplaced = false;
    // An empty list is accepted when the highest bot score is 0, as there are then no points to
    // spread over play times.
    if (settings.BotRatioPlayTimes->empty() && settings.BotScoreRange.Max() > 0) {
        if (type == TournamentRoundType::Qualification) {
            // Qualification may leave its ratios out: it gets one range fixed at 0, with no log.
            settings.BotRatioPlayTimes = std::vector<Range>{Range(0, 0)};
        } else {
            LogInvalid(
                fmt::format("Invalid config on {0} {1} BotRatioPlayTimes is empty but the score range is "
                            "more than 0. Action: {2} \"{3}\" "
                            "Must contains at list one valid BotRatioPlayTimes",
                            ROUND_SETTINGS_NAME, typeName, SETTINGS_NAME, ROUND_SETTINGS_KEY));
            settings.BotRatioPlayTimes = DefaultRatios();
            // The five default ratios may exceed a small game amount. With 3 games they are cut to
            // 3 below, and the flag stops a second log blaming the configuration for a list it did
            // not supply.
            ratiosReplaced = true;
        }
    }
    if (static_cast<int>(settings.BotRatioPlayTimes->size()) > settings.GameAmount) {
        // Keeps the first ratios and drops those at the end: 7 ratios for 5 games lose the last
        // two. A list shorter than the game amount is left alone.
        settings.BotRatioPlayTimes->resize(static_cast<std::size_t>(settings.GameAmount));
        if (!ratiosReplaced) {
            LogInvalid(
                fmt::format("Invalid config on {0} {1} too many BotRatioPlayTimes. Action: {2} \"{3}\" must "
                            "contains no more "
                            "BotRatioPlayTimes than game amount",
                            ROUND_SETTINGS_NAME, typeName, SETTINGS_NAME, ROUND_SETTINGS_KEY));
        }
    }
}

// The pointer leads into the map of this object, so it must not outlive the object or a
// replacement or removal of that entry. Before Validate it can be null for a playable round too.
const TournamentRoundSettings* TournamentSettings::TryGetRoundSettings(TournamentRoundType type) const {
    if (!RoundTypesToSettings)
        return nullptr;
    const auto found = RoundTypesToSettings->find(type);
    return found == RoundTypesToSettings->end() ? nullptr : &found->second;
}

} // namespace Quorvanel::Zolto
