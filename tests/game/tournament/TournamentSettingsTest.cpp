/*
 * Checks how tournament settings are read from remote config and repaired. A test replaces some of
 * the shipped values, reads them with FromRemoteConfig and usually calls Validate, or lets
 * TournamentManager::Initialize do the whole job. Repairs show up twice, as a changed value and as
 * a logged message, and the tests look at both. The last test reads reminder settings straight
 * from JSON and needs no fixture.
 */
#include "tests/game/tournament/TournamentTestFixture.h"

#include <gmock/gmock.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::Range;
using Engine::LogLevel;

class TournamentSettingsTest : public TournamentTestFixture {
protected:
    // The shipped defaults with some keys replaced.
    void UseShippedDefaultsWith(std::map<std::string, std::string> overrides) {
        // The shipped values can be listed only after RemoteConfigManager has been initialized.
        RunToCompletion(Common::RemoteConfigManager::Initialize());
        std::map<std::string, std::string> values;
        // Copies the keys that begin with "tournament". Text values are taken as they are, because
        // dump() would wrap them in quotes; other kinds are turned into JSON text.
        for (const auto& [key, value] : Common::RemoteConfigManager::DefaultValues()) {
            if (key.rfind("tournament", 0) == 0)
                values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
        // Applied last, so an override wins over the shipped value of the same key.
        for (auto& [key, value] : overrides)
            values[key] = value;
        UseRemoteValues(values);
    }
    // Dereferences the lookup without a check, so the type must have an entry. For types left out
    // of the config, that holds after Validate, which adds defaults.
    static const TournamentRoundSettings& Round(const TournamentSettings& settings,
                                                TournamentRoundType type) {
        return *settings.TryGetRoundSettings(type);
    }
};

TEST_F(TournamentSettingsTest, ShippedDefaultsReadWithoutAnyRepair) {
    UseShippedDefaultsWith({});
    TournamentSettings settings = TournamentSettings::FromRemoteConfig();
    settings.Validate();
    // Repairs are reported at the Exception level, so a count of zero shows that the shipped
    // values passed untouched.
    EXPECT_EQ(CountLogged(LogLevel::Exception), 0u);
    // A default-constructed object holds the built-in values; comparing with it keeps the shipped
    // config and the code's fallback in step.
    const TournamentSettings builtIn;
    EXPECT_EQ(settings.RoundTypesToSettings, builtIn.RoundTypesToSettings);
    EXPECT_EQ(settings.BetweenRoundStrategy, TournamentBetweenRoundStrategy::Immediate);
    EXPECT_EQ(settings.MatchDuration, Common::TimeSpan(6, 0, 0));
    EXPECT_EQ(settings.StartTimeSettings.FixedDayTimes, builtIn.StartTimeSettings.FixedDayTimes);
    EXPECT_EQ(settings.SkipTimerRules.DisableBeyondGameAmountInInterval, 16);
    EXPECT_EQ(settings.NewUnstartedRoundReminderSettings.MaxReminderAmount, 3);
    EXPECT_EQ(settings.NewUnstartedRoundReminderSettings.Rules.additiveAppLaunch, 1);
}

TEST_F(TournamentSettingsTest, StrategyNamesAreCaseSensitive) {
    // An unknown name falls back to Wait, not to the built-in Immediate, which applies when the
    // key is missing.
    UseShippedDefaultsWith({{"tournamentBetweenRoundStrategy", "immediate"}});
    EXPECT_EQ(TournamentSettings::FromRemoteConfig().BetweenRoundStrategy,
              TournamentBetweenRoundStrategy::Wait);
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "\"tournamentBetweenRoundStrategy\" contains wrong value. Falling back to Wait. "
                       "Action: Check values on "
                       "remote config (care about upper/lower case). Valid values: \"Wait\", "
                       "\"WaitWithSkipTimer\", \"Immediate\")"));
    // A number in text form is accepted too and is taken as the enum's value.
    UseShippedDefaultsWith({{"tournamentBetweenRoundStrategy", "1"}});
    EXPECT_EQ(TournamentSettings::FromRemoteConfig().BetweenRoundStrategy,
              TournamentBetweenRoundStrategy::WaitWithSkipTimer);
}

TEST_F(TournamentSettingsTest, MissingSwitchesKeepTheirBuiltInValuesAndTheManagerStillStarts) {
    // Supplies a single key, so everything else is missing. The manager must still end up
    // Initialized, with 3 as the unlock level and the built-in values for the rest.
    UseRemoteValues({{"tournamentUnlockAtXPLevel", "3"}});
    TournamentManager::Initialize();
    EXPECT_EQ(TournamentManager::GetInitializationState(), Common::InitializationState::Initialized);
    EXPECT_EQ(TournamentManager::UnlockAtXPLevel(), 3);
    EXPECT_TRUE(TournamentManager::IsEnabled());
    EXPECT_EQ(TournamentManager::Settings().BetweenRoundStrategy, TournamentBetweenRoundStrategy::Immediate);
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to read \"tournamentEnabled\" from remote config, keeping the built-in value."));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to parse Dictionary<TournamentRoundType, TournamentRoundSettings> from "
                       "\"tournamentRoundSettings\" "
                       "key. Action: ensure to respect format in RemoteConfigService remote config"));
    EXPECT_EQ(TournamentManager::Settings().RoundTypesToSettings, TournamentSettings().RoundTypesToSettings);
}

// Gives Quarter several bad values at once, puts a dice skin in the Final rewards and leaves out
// the other two types, so the different repairs run in one pass.
TEST_F(TournamentSettingsTest, RoundSettingsRepairs) {
    UseShippedDefaultsWith(
        {{"tournamentRoundSettings",
          R"({"Quarter":{"Rewards":["500_COIN"],"BotScoreRange":"-50-1000","GameAmount":0,)"
          R"("DelayOverridingBotPlayTimeOnAppQuit":{"Start":"-00:01:00","End":"00:05:00"},)"
          R"("BotRatioPlayTimes":["0.1-0.2","0.2-0.3","0.3-0.4","0.4-0.5","0.5-0.6","0.6-0.7"]},)"
          R"("Final":{"Rewards":["2_EXTRA_ROLL","red_DICE_SKIN"],"BotScoreRange":"1900-2000","GameAmount":7,"BotRatioPlayTimes":["0.1-0.2"]}})"}});
    TournamentSettings settings = TournamentSettings::FromRemoteConfig();
    settings.Validate();

    const auto& quarter = Round(settings, TournamentRoundType::Quarter);
    // The game amount of 0 becomes 5, and the six ratios are then cut to five to match the
    // repaired amount.
    EXPECT_EQ(quarter.GameAmount, 5);
    // "-50-1000" reads as -50 up to 1000; the lower bound is raised to 0 and the upper one is
    // kept.
    EXPECT_EQ(quarter.BotScoreRange, Range(0, 1000));
    EXPECT_EQ(quarter.BotRatioPlayTimes->size(), 5u);
    // A negative start makes the whole delay fall back to the default, including the end that was
    // valid.
    EXPECT_EQ(quarter.DelayOverridingBotPlayTimeOnAppQuit,
              TournamentSettings::DefaultDelayOverridingBotPlayTimeOnAppQuit());
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Invalid config on TournamentRoundSettings Quarter Game Amount must be positive, "
                       "fallback to default value (5)."));
    EXPECT_TRUE(
        Logged(LogLevel::Exception,
               "Invalid config on TournamentRoundSettings Quarter clamping min value of ScoreRange to 0."));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Invalid config on TournamentRoundSettings Quarter too many BotRatioPlayTimes."));
    EXPECT_TRUE(
        Logged(LogLevel::Exception,
               "Invalid config on TournamentRoundSettings Quarter for DelayOverridingBotPlayTimeOnAppQuit."));

    // The dice skin is dropped and the counted reward before it stays.
    EXPECT_EQ(Round(settings, TournamentRoundType::Final).Rewards,
              (std::vector<std::string>{"2_EXTRA_ROLL"}));
    EXPECT_TRUE(
        Logged(LogLevel::Exception,
               "Invalid config on TournamentRoundSettings Final Rewards must NOT contains avatar / skin"));

    // These types are absent from the config and get the general default, not their own built-in
    // entry. Qualification, for example, ends up with 5 games, although its built-in settings have
    // 3, and with no rewards.
    for (const auto type : {TournamentRoundType::Semi, TournamentRoundType::Qualification}) {
        const auto& defaulted = Round(settings, type);
        EXPECT_EQ(defaulted.GameAmount, 5);
        EXPECT_EQ(defaulted.BotScoreRange, Range(400, 1000));
        EXPECT_EQ(defaulted.BotRatioPlayTimes, TournamentSettings::DefaultRatios());
        EXPECT_FALSE(defaulted.Rewards.has_value());
        EXPECT_TRUE(Logged(LogLevel::Exception,
                           "Invalid config. Applying default TournamentRoundSettings (GameAmount:5, "
                           "ScoreRange:400-1000) Action: "
                           "TournamentSettings \"tournamentRoundSettings\" must contains settings for " +
                               ToString(type) + " on property RoundTypesToSettings"));
    }
}

TEST_F(TournamentSettingsTest, EmptyRatiosAndEmptyFinalRewards) {
    UseShippedDefaultsWith(
        {{"tournamentRoundSettings",
          R"({"Qualification":{"BotScoreRange":"600-600","GameAmount":3},"Quarter":{"BotScoreRange":"0-0","GameAmount":5},)"
          R"("Semi":{"BotScoreRange":"1300-1375","GameAmount":3},"Final":{"Rewards":[],"BotScoreRange":"1900-2000","GameAmount":7,)"
          R"("BotRatioPlayTimes":["0.1-0.2"]}})"}});
    TournamentSettings settings = TournamentSettings::FromRemoteConfig();
    settings.Validate();
    // A fixed score of 600 without ratios is given a single 0-0 ratio, and no message is logged
    // for it.
    EXPECT_EQ(Round(settings, TournamentRoundType::Qualification).BotRatioPlayTimes,
              (std::vector<Range>{Range(0, 0)}));
    // With a range of 0-0 the bot has no points to spread over time, so the empty list is left
    // alone.
    EXPECT_TRUE(Round(settings, TournamentRoundType::Quarter).BotRatioPlayTimes->empty());
    const auto& semi = Round(settings, TournamentRoundType::Semi);
    const auto defaults = TournamentSettings::DefaultRatios();
    // Semi has 3 games and a real score range, so it takes the first three default ratios.
    EXPECT_EQ(semi.BotRatioPlayTimes, (std::vector<Range>(defaults.begin(), defaults.begin() + 3)));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Invalid config on TournamentRoundSettings Semi BotRatioPlayTimes is empty but the "
                       "score range is more than 0."));
    // The borrowed list must already be cut to the game amount, otherwise the check for too many
    // ratios would report a list the repair itself supplied.
    EXPECT_FALSE(Logged(LogLevel::Exception, "too many BotRatioPlayTimes"));
    EXPECT_FALSE(Logged(LogLevel::Exception, "Qualification BotRatioPlayTimes"));
    // The final may not go without a reward, so an empty list is replaced by the default one.
    EXPECT_EQ(Round(settings, TournamentRoundType::Final).Rewards, TournamentSettings::DEFAULT_FINAL_REWARDS);
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Invalid config on TournamentRoundSettings Final empty reward is not allowed on "
                       "roundType Final, fallback to "
                       "[5000_COIN, 20_EXTRA_ROLL]."));
}

TEST_F(TournamentSettingsTest, StartTimeWithoutDayTimesUnlockableRewardsAndDuration) {
    // The start config has no fixed day times, the reward list contains plain coins, and the
    // duration is zero. The duration value is JSON text itself, so it carries its own quotes.
    UseShippedDefaultsWith(
        {{"tournamentStartTimeConfig", R"({"Mode":"DelayFromLastEnd","DelayFromLastEnd":"02:00:00"})"},
         {"tournamentUnlockableRewards", R"(["fox_AVATAR","100_COIN","red_DICE_SKIN"])"},
         {"tournamentMatchDuration", R"("00:00:00")"}});
    TournamentSettings settings = TournamentSettings::FromRemoteConfig();
    settings.Validate();
    // The requested two hours are lost, since a start config without day times is replaced as a
    // whole by the default.
    EXPECT_EQ(settings.StartTimeSettings.DelayFromLastEnd, Common::TimeSpan(6, 0, 0));
    EXPECT_TRUE(Logged(LogLevel::Exception, "Invalid StartTimeSettings config. Applying default."));
    // The coin entry is removed and the two unlockable ones keep their order.
    EXPECT_EQ(settings.UnlockableRewards, (std::vector<std::string>{"fox_AVATAR", "red_DICE_SKIN"}));
    EXPECT_TRUE(
        Logged(LogLevel::Exception, "UnlockableRewards property must contains only unlockable rewards"));
    // A match of zero length is replaced by one day, written 1.00:00:00 in the message.
    EXPECT_EQ(settings.MatchDuration, Common::TimeSpan(24, 0, 0));
    EXPECT_TRUE(
        Logged(LogLevel::Exception,
               "Invalid config. Applying default MatchDuration (1.00:00:00) Action: TournamentSettings "
               "\"tournamentMatchDuration\" must have valid timespan value on property MatchDuration"));
}

// Feeds in values that parse but are far too large or negative, and then lets the manager start
// and play a game. Numbers like these would otherwise reach the date arithmetic; 4000000 days, for
// instance, is more than ten thousand years.
TEST_F(TournamentSettingsTest, DelaysRatiosAndCountsFromOutsideKeepEveryDateRepresentable) {
    RunToCompletion(Common::RemoteConfigManager::Initialize());
    // The shipped round settings are JSON inside a string, so they are parsed, changed in three
    // places and dumped back to text for the override.
    auto rounds = nlohmann::json::parse(Common::RemoteConfigManager::DefaultValues()
                                            .at(TournamentSettings::ROUND_SETTINGS_KEY)
                                            .get<std::string>());
    rounds["Qualification"]["BotRatioPlayTimes"][1] = "0.2-100000000";
    rounds["Quarter"]["GameAmount"] = 1000000;
    rounds["Semi"]["BotScoreRange"] = "1300-99999999";
    UseShippedDefaultsWith(
        {{"tournamentStartTimeConfig",
          R"({"Mode":7,"FixedDayTimes":["Monday 07:00:00"],"DelayFromLastEnd":"4000000.00:00:00"})"},
         {"tournamentSkipTimer",
          R"({"Enable":true,"Interval":"4000000.00:00:00","DisableBeyondGameAmountInInterval":1})"},
         {"tournamentBetweenRoundStrategy", "WaitWithSkipTimer"},
         {"tournamentNewUnstartedRoundReminderConfig",
          R"({"Rules":{"additiveAppLaunch":2147483647,"additiveDay":-3},"MaxReminderAmount":1e12})"},
         {"tournamentUnlockAtXPLevel", "-8"},
         {TournamentSettings::ROUND_SETTINGS_KEY, rounds.dump()}});
    TournamentManager::Initialize();
    const TournamentSettings& settings = TournamentManager::Settings();
    // Mode 7 isn't a known strategy and becomes DelayFromLastEnd.
    EXPECT_EQ(settings.StartTimeSettings.Mode, TournamentStartTimeStrategy::DelayFromLastEnd);
    EXPECT_EQ(settings.StartTimeSettings.DelayFromLastEnd, Common::TimeSpan(6, 0, 0));
    EXPECT_EQ(settings.SkipTimerRules.Interval, Common::TimeSpan(6, 0, 0));
    // The interval is replaced but the game limit of 1 is kept, so these rules are repaired member
    // by member.
    EXPECT_EQ(settings.SkipTimerRules.DisableBeyondGameAmountInInterval, 1);
    // Both rule values fall to 0: the launch count at the top of the 32-bit range and the negative
    // day count.
    EXPECT_EQ(settings.NewUnstartedRoundReminderSettings.Rules.additiveAppLaunch, 0);
    EXPECT_EQ(settings.NewUnstartedRoundReminderSettings.Rules.additiveDay, 0);
    // 1e12 doesn't fit a 32-bit integer, so the default of 3 remains.
    EXPECT_EQ(settings.NewUnstartedRoundReminderSettings.MaxReminderAmount, 3);
    EXPECT_EQ(settings.UnlockAtXPLevel, 8);
    EXPECT_EQ(Round(settings, TournamentRoundType::Quarter).GameAmount, 5);
    EXPECT_EQ(Round(settings, TournamentRoundType::Semi).BotScoreRange, Range(1300, 1000));
    // The middle ratio, with its upper end of 100000000, is dropped, and its neighbours stay in
    // order.
    EXPECT_EQ(Round(settings, TournamentRoundType::Qualification).BotRatioPlayTimes,
              (std::vector<Range>{{0.2f, 0.22f}, {0.241f, 0.25f}}));
    EXPECT_TRUE(Logged(LogLevel::Error, "\"tournamentRoundSettings/Qualification/BotRatioPlayTimes\""));
    // the round plans its bot from the ratios, the skip rule counts back one interval from now
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    // With the limit at 1, this one game is enough to bring the interval into play in the next
    // check.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(100)));
    EXPECT_NO_THROW((void)TournamentManager::CanDisplaySkipTimer(TournamentRoundType::None));
}

TEST(TournamentReminderSettingsTest, PresentMembersReplaceTheDefaultsAndAbsentOrNullOnesKeepThem) {
    // Starts from the defaults and reads the JSON over them, so what survives shows which members
    // the text replaced.
    const auto read = [](const char* text) {
        auto settings = TournamentNewUnstartedRoundReminderSettings::Default();
        nlohmann::json::parse(text).get_to(settings);
        return settings;
    };
    const auto replaced = read(R"({"Rules":{"additiveDay":2},"MaxReminderAmount":5})");
    EXPECT_EQ(replaced.Rules.additiveDay, 2);
    EXPECT_EQ(replaced.Rules.additiveAppLaunch, 0); // the rules are read whole, not merged
    EXPECT_EQ(replaced.MaxReminderAmount, 5);
    // An absent member and an explicit null are treated alike: the launch rule stays at 1 and the
    // reminder maximum at 3.
    for (const char* text : {"{}", R"({"Rules":null,"MaxReminderAmount":null})"}) {
        const auto kept = read(text);
        EXPECT_EQ(kept.Rules.additiveAppLaunch, 1) << text;
        EXPECT_EQ(kept.MaxReminderAmount, 3) << text;
    }
    // An array is rejected with a type error, not treated as an empty object that would keep the
    // defaults.
    EXPECT_THROW(read("[]"), nlohmann::json::type_error);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
