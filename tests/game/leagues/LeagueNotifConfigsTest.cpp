/*
 * Checks at which moments four league reminders accept a proposed notification slot. A test saves
 * a league state through LeaguesManager, counts a finished normal game where one is needed, then
 * asks a newly built config about a slot. The clock is frozen, so season ends and slots are exact
 * offsets from the same moment.
 */
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/leagues/LeagueGotFirstLeagueUpNotifConfig.h"
#include "game/leagues/LeagueLegendHasBeenRenewedNotifConfig.h"
#include "game/leagues/LeagueNearToLeagueUpNotifConfig.h"
#include "game/leagues/LeagueOnlyXTimeToCompleteNotifConfig.h"
#include "game/leagues/LeaguesManager.h"
#include "tests/game/leagues/LeaguesFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::DateTime;
using Quorvanel::Common::TimeSpan;

class LeagueNotifConfigsTest : public LeaguesFixture {
protected:
    void SetUp() override {
        LeaguesFixture::SetUp();
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([] { return NOW; });
        Quorvanel::Common::CurrentUserLifeCycleManager::Initialize();
        ZoltoServer::SetSavedLocalUser(User{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"});
    }
    // The clock source is static and outlives the test, so the real clock goes back in before the
    // next test runs.
    void TearDown() override {
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        LeaguesFixture::TearDown();
    }

    static void PlayANormalGame() {
        Quorvanel::Common::CurrentUserLifeCycleManager::AddEndedGameCount("Normal");
    }

    // The saved state: in `league`, the season ending in `seasonLeft`, the player at `rank`.
    static void Save(const std::string& league, std::optional<std::string> next, TimeSpan seasonLeft,
                     int rank = 10) {
        MyLeagueInformation information;
        information.leagueGroupID = "group";
        information.league.id = league;
        // Without a successor nextLeague stays absent, which is how the top league is saved.
        if (next) {
            information.nextLeague.emplace();
            information.nextLeague->id = *next;
        }
        information.remainingSecondsBeforeReset = static_cast<float>(seasonLeft.TotalSeconds());
        information.leaderboard.push_back(std::make_shared<UserRank>("bot", "Bot", "avatar_owl", 1, 50));
        // The id matches the local user saved in SetUp, so this row is the player's own; `rank` is
        // what the top five rule is tested on.
        information.leaderboard.push_back(
            std::make_shared<UserRank>("player-1", "Ada", "avatar_fox", rank, 20));
        LeaguesManager::SetPreviousLeagueInformation(information);
    }

    // Only the verdict is returned; the filled notification is dropped.
    template <class Config>
    static bool ValidAt(DateTime slot) {
        Config config;
        Platform::LocalNotification notification;
        return config.TryGetNotificationIfValid(slot, notification);
    }

    static inline const DateTime NOW = DateTime(2026, 3, 12, 10, 0, 0);
};

TEST_F(LeagueNotifConfigsTest, TheSeasonEndingSoonIsValidBetweenOneHourAndThreeDaysBeforeTheEnd) {
    Save("middle", "top", TimeSpan::FromDays(2));
    PlayANormalGame();
    // The season ends on 14 March at 10:00. A slot 24 hours before passes, 30 minutes before is
    // too late, and exactly one hour before is refused too, so that bound is exclusive.
    const DateTime end = NOW + TimeSpan::FromDays(2);
    EXPECT_TRUE(ValidAt<LeagueOnlyXTimeToCompleteNotifConfig>(NOW + TimeSpan::FromDays(1)));
    EXPECT_FALSE(ValidAt<LeagueOnlyXTimeToCompleteNotifConfig>(end - TimeSpan::FromMinutes(30)));
    EXPECT_FALSE(ValidAt<LeagueOnlyXTimeToCompleteNotifConfig>(end - TimeSpan::FromHours(1)));
}

TEST_F(LeagueNotifConfigsTest, WithoutANormalGameSinceLaunchOnlyTheSecondLeagueReminderCanBeValid) {
    // Rank 1 is well inside the top five, so the missing normal game is what refuses the near to
    // league up reminder.
    Save("middle", "top", TimeSpan::FromDays(2), 1);
    const DateTime slot = NOW + TimeSpan::FromDays(1);
    EXPECT_FALSE(ValidAt<LeagueOnlyXTimeToCompleteNotifConfig>(slot));
    EXPECT_FALSE(ValidAt<LeagueNearToLeagueUpNotifConfig>(slot));
    EXPECT_TRUE(ValidAt<LeagueGotFirstLeagueUpNotifConfig>(slot));
    // Slot, rank and season stay the same; only the move to the bottom league turns the answer
    // round.
    Save("bottom", "middle", TimeSpan::FromDays(2), 1);
    EXPECT_FALSE(ValidAt<LeagueGotFirstLeagueUpNotifConfig>(slot));
}

TEST_F(LeagueNotifConfigsTest, NearToLeagueUpNeedsTheTopFiveAndKeepsThirtyMinutesAfterTheEnd) {
    PlayANormalGame();
    // 14 March at 10:20, twenty minutes after the season's end and so inside the thirty minutes.
    const DateTime afterEnd = NOW + TimeSpan::FromDays(2) + TimeSpan::FromMinutes(20);
    Save("middle", "top", TimeSpan::FromDays(2), 6);
    EXPECT_FALSE(ValidAt<LeagueNearToLeagueUpNotifConfig>(NOW + TimeSpan::FromDays(1)));
    Save("middle", "top", TimeSpan::FromDays(2), 5);
    EXPECT_TRUE(ValidAt<LeagueNearToLeagueUpNotifConfig>(NOW + TimeSpan::FromDays(1)));
    EXPECT_TRUE(ValidAt<LeagueNearToLeagueUpNotifConfig>(afterEnd));

    // For the top league the accepted times are reversed: after the end is valid, a day before it
    // is not.
    Save("top", std::nullopt, TimeSpan::FromDays(2), 5);
    EXPECT_TRUE(ValidAt<LeagueLegendHasBeenRenewedNotifConfig>(afterEnd));
    EXPECT_FALSE(ValidAt<LeagueLegendHasBeenRenewedNotifConfig>(NOW + TimeSpan::FromDays(1)));
}

TEST_F(LeagueNotifConfigsTest, LeaguesSwitchedOffMakeNoneValid) {
    leagues["enabled"] = false;
    // Editing `leagues` changes nothing until it is sent to the remote configuration again.
    Configure();
    PlayANormalGame();
    Save("middle", "top", TimeSpan::FromDays(2), 1);
    EXPECT_FALSE(ValidAt<LeagueGotFirstLeagueUpNotifConfig>(NOW));
    EXPECT_FALSE(ValidAt<LeagueOnlyXTimeToCompleteNotifConfig>(NOW + TimeSpan::FromDays(1)));
}

} // namespace
} // namespace ZoltoTest
