/*
 * Builds saved tournaments by hand, loads them into the tournament manager and asks the
 * notification configs whether they would fire at a given moment. Users go into matchups, matchups
 * into rounds, and the rounds into a state that is written to the save store before the manager is
 * initialized from it. The manager and the store are reached through static calls, so a test that
 * starts a second tournament resets the manager in between. The last test leaves notifications
 * aside and drives the bots' planned games through the same setup.
 */
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "game/app/UserDatas.h"
#include "game/tournament/TournamentCollectRoundRewardNotifConfig.h"
#include "game/tournament/TournamentNewIsAvailableNotifConfig.h"
#include "game/tournament/TournamentStartFirstNotifConfig.h"
#include "game/tournament/TournamentState.h"
#include "game/tournament/TournamentStateValidator.h"
#include "tests/game/tournament/TournamentTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;
using Common::TimeSpan;
using Type = TournamentRoundType;

class TournamentNotifConfigsTest : public TournamentTestFixture {
protected:
    // The base setup must run first, because it installs the in-memory save store and the test
    // clock. The level table is then parsed before the XP is set: 100 XP is the table's threshold
    // for rank 10.
    void SetUp() override {
        TournamentTestFixture::SetUp();
        auto& progression = Common::PlayerProgressionManager::Instance();
        RunToCompletion(progression.Initialize("levelsConfig"));
        progression.ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json", R"([{"Rank":1,"Xp":0},{"Rank":10,"Xp":100}])"});
        progression.SetXp(100);
        Common::CurrentUserLifeCycleManager::Initialize();
    }

    // Only a bot gets a play plan: three games at the same hour on successive days from Base().
    // The scores are set apart from that plan, so a bot can be given a total its plan would not
    // produce.
    static TournamentUser Player(bool local, std::vector<int> scores) {
        TournamentUser user =
            local ? TournamentUser::FromUser(User{"me", "Ada", "avatar_fox", {}}, true) : TournamentUser{};
        if (!local) {
            user.id = "bot";
            user.botPlayTimes =
                std::vector<BotPlayTime>{{Base(), 400}, {Base().AddDays(1), 300}, {Base().AddDays(2), 200}};
        }
        user.scores = std::move(scores);
        return user;
    }
    static TournamentUser PaddingBot(DateTime start) {
        TournamentUser bot;
        bot.id = "pad";
        bot.botPlayTimes = std::vector<BotPlayTime>{{start, 100}};
        return bot;
    }
    // The player's matchup is always at index 0, which the bot test relies on. A round lasts six
    // hours, so one started seven hours ago ended an hour ago, while one started an hour ago has
    // five hours left.
    static TournamentRound Round(Type type, DateTime start, int local, int bot) {
        TournamentRound round;
        round.type = type;
        round.startDateTime = start;
        round.endDateTime = start + TimeSpan(6, 0, 0);
        round.roundSettings = *TournamentSettings().TryGetRoundSettings(type);
        round.matchups.push_back({Player(true, {local}), Player(false, {bot})});
        // the other matchups of the bracket: bots far from the player's matchup
        while (static_cast<int>(round.matchups.size()) < TournamentStateValidator::ExpectedMatchupCount(type))
            round.matchups.emplace_back(PaddingBot(start), PaddingBot(start));
        return round;
    }
    static void Start(std::vector<TournamentRound> rounds, DateTime start = Base()) {
        // The state has to be saved before Initialize, which loads the tournament from this key.
        Common::SaveManager::SetObject(TournamentManager::SAVE_KEY,
                                       TournamentState{start, std::move(rounds)});
        Common::SaveManager::SetInt(TournamentManager::TOURNAMENT_ID_KEY, 2);
        TournamentSettings settings;
        settings.BetweenRoundStrategy = TournamentBetweenRoundStrategy::Wait;
        TournamentManager::Initialize(settings);
    }
    // The moment is passed to the config and the test clock stays put, so a time hours ahead of
    // Now() can be asked about directly. Only the verdict is kept; the notification's content is
    // dropped.
    template <class Config>
    bool Valid(DateTime at) {
        Config config;
        Platform::LocalNotification notification;
        return config.TryGetNotificationIfValid(at, notification);
    }
};

TEST_F(TournamentNotifConfigsTest, TheCollectConfigsFollowTheFirstUncollectedRoundWithThePlayer) {
    const struct {
        Type type;
        int local;
        bool round;
        bool final;
    } cases[] = {
        {Type::Quarter, 900, true, false},
        {Type::Final, 900, true, true},
        {Type::Quarter, 100, false, false}, // lost: nothing to collect, and no new tournament either
    };
    for (const auto& c : cases) {
        // The first round is over and can have a reward to collect. After a quarter, a semi still
        // in progress is added; the final has no round after it.
        std::vector<TournamentRound> rounds{Round(c.type, Now().AddHours(-7), c.local, 400)};
        if (c.type == Type::Quarter)
            rounds.push_back(Round(Type::Semi, Now().AddHours(-1), 0, 0));
        Start(std::move(rounds));
        // A won final satisfies both collect configs, a won quarter only this one.
        EXPECT_EQ(Valid<TournamentCollectRoundRewardNotifConfig>(Now()), c.round) << ToString(c.type);
        EXPECT_EQ(Valid<TournamentCollectFinalRoundRewardNotifConfig>(Now()), c.final) << ToString(c.type);
        EXPECT_FALSE(Valid<TournamentNewIsAvailableNotifConfig>(Now())) << ToString(c.type);
        TournamentManager::ResetForTests();
    }
}

TEST_F(TournamentNotifConfigsTest, ANewTournamentIsAnnouncedOnlyFromItsStart) {
    const DateTime start = Now().AddHours(6);
    Start({}, start);
    EXPECT_FALSE(Valid<TournamentNewIsAvailableNotifConfig>(start.AddHours(-1)));
    // The start itself counts: the announcement is valid at that exact moment, not just after it.
    EXPECT_TRUE(Valid<TournamentNewIsAvailableNotifConfig>(start));
    EXPECT_TRUE(Valid<TournamentStartFirstNotifConfig>(start.AddHours(1)));
    EXPECT_FALSE(Valid<TournamentStartFirstNotifConfig>(start.AddHours(-1)));
}

TEST_F(TournamentNotifConfigsTest, TheFirstTournamentReminderStopsOnceAGameIsUnderWayOrEnded) {
    const DateTime start = Now().AddHours(6);
    Start({}, start);
    UserDatas::SetGameSave(GameMode::Tournament, GameSave{});
    EXPECT_FALSE(Valid<TournamentStartFirstNotifConfig>(start)) << "an unfinished tournament game is saved";
    UserDatas::ClearGameSave(GameMode::Tournament);
    // Valid again once the save is cleared, which shows that the refusal below comes from the
    // ended game count alone.
    EXPECT_TRUE(Valid<TournamentStartFirstNotifConfig>(start));
    Common::CurrentUserLifeCycleManager::AddEndedGameCount(ToString(GameMode::Tournament));
    EXPECT_FALSE(Valid<TournamentStartFirstNotifConfig>(start));
}

TEST_F(TournamentNotifConfigsTest, BotsPlayTheirNextPlannedGameNowButNeverForThePlayer) {
    Start({});
    TournamentManager::ForceBotPlayingNow();
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "Cannot make the bot play until the tournamend has been started"));
    TournamentManager::ResetForTests();
    Start({Round(Type::Final, Now().AddHours(-1), 100, 400)});
    int updates = 0;
    // Subscribed after Start, so updates raised while loading are not counted.
    auto subscription = TournamentManager::StateUpdated().Subscribe([&] { ++updates; });
    TournamentRound before;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Final, before));
    const std::size_t played = before.matchups[0].player2.scores.size();
    // Keeps the index into the bot's three-game plan in range. With one game played, for example,
    // the forced one is entry 1: it must add 300 points and have its play time moved from the next
    // day to Now().
    ASSERT_LT(played, 3u);
    TournamentManager::ForceBotPlayingNow();
    TournamentRound round;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Final, round));
    const TournamentUser& bot = round.matchups[0].player2;
    ASSERT_EQ(bot.scores.size(), played + 1);
    EXPECT_EQ(bot.scores.back(), (*bot.botPlayTimes)[played].ScoreToAdd);
    EXPECT_EQ((*bot.botPlayTimes)[played].PlayTime, Now());
    EXPECT_EQ(round.matchups[0].player1.scores, before.matchups[0].player1.scores);
    EXPECT_EQ(updates, 1);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
