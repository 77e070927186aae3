/*
 * Checks the tournament's record types directly: who leads a matchup, when its winner is settled,
 * how a player's total is built, when a final really ends and what the saved JSON looks like.
 * Records are assembled by hand with Player() and queried without starting TournamentManager. The
 * total-score test also goes through UserDatas, because the running game's points come from the
 * stored save, and the last test writes and reads a whole state through SaveManager. Times are
 * offsets from the fixture's Now() or fixed dates.
 */
#include "game/app/UserDatas.h"
#include "game/tournament/TournamentState.h"
#include "tests/game/tournament/TournamentTestFixture.h"

#include <gmock/gmock.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;
using Common::TimeSpan;

// The local flag decides id and name, so two bots made here share the id "bot". No play plan is
// set; tests that need one fill botPlayTimes themselves.
TournamentUser Player(std::vector<int> scores, bool local = false) {
    TournamentUser user;
    user.id = local ? "me" : "bot";
    user.displayName = local ? "Ada" : "Lena";
    user.isLocalUser = local;
    user.scores = std::move(scores);
    return user;
}

class TournamentRecordsTest : public TournamentTestFixture {};

TEST_F(TournamentRecordsTest, TiesGoToPlayer1BetweenBotsAndToTheLocalUserOtherwise) {
    const TournamentMatchup bots(Player({}), Player({}));
    // Addresses are compared because both bots hold equal fields, so values could not tell which
    // one was returned.
    EXPECT_EQ(&bots.AheadPlayer(), &bots.Player1());
    const TournamentMatchup localSecond(Player({300}), Player({300}, true));
    EXPECT_EQ(&localSecond.AheadPlayer(), &localSecond.Player2());
    EXPECT_TRUE(localSecond.IsLocalUserAhead());
    EXPECT_TRUE(localSecond.WinnerIsScelled(1)) << "the bot is done and tied with the local user";
    // Asking about a matchup of two bots answers false and logs a warning instead of throwing.
    EXPECT_FALSE(bots.IsLocalUserAhead());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "Using IsLocalUserAhead on a matchup that do not contain local user"));
    const TournamentMatchup bothLocal(Player({}, true), Player({}, true));
    EXPECT_THROW((void)bothLocal.GetNonLocalUser(), Engine::InvalidOperationException);
}

TEST_F(TournamentRecordsTest, SealedWinnerRules) {
    struct Case {
        std::vector<int> first;
        std::vector<int> second;
        bool secondIsLocal;
        bool sealed;
    };
    // The game amount is 2. A finished 200 is beaten by 300 from one game, since further games
    // can't undo that lead. A finished 200 against an open 200 is settled when the open side is
    // the local user, who wins ties, but not between bots. 100 against 50 + 50 is also level with
    // one game open, so it stays unsettled.
    for (const auto& c : {Case{{100, 100}, {50, 50}, false, true}, Case{{100, 100}, {300}, false, true},
                          Case{{100, 100}, {200}, true, true}, Case{{100, 100}, {200}, false, false},
                          Case{{300}, {100, 100}, false, true}, Case{{100}, {50, 50}, false, false},
                          Case{{100}, {50}, false, false}}) {
        const TournamentMatchup matchup(Player(c.first), Player(c.second, c.secondIsLocal));
        EXPECT_EQ(matchup.WinnerIsScelled(2), c.sealed) << c.first.size() << " vs " << c.second.size();
    }
}

TEST_F(TournamentRecordsTest, TotalScoreCountsTheRunningGameAndNeverDropsBelowTheLastSeenTotal) {
    TournamentUser local = Player({100, 200}, true);
    GameSave running;
    // The running game adds its 85 points to 100 + 200, giving 385. Once the save is cleared, the
    // total falls back to 300.
    running.playerState.bonusScore = 85;
    UserDatas::SetGameSave(GameMode::Tournament, running);
    EXPECT_EQ(local.TotalScore(), 385);
    UserDatas::ClearGameSave(GameMode::Tournament);
    EXPECT_EQ(local.TotalScore(), 300);
    // The last seen total acts as a floor: the scores sum to 300, but 385 was already shown.
    local.previousSeenScore = 385;
    EXPECT_EQ(local.TotalScore(), 385);

    TournamentUser bot = Player({100, 200, 300});
    // The first two scores give 100 + 200 = 300. Asking for 4 games when 3 were played uses all
    // three, 600, and logs it.
    EXPECT_EQ(bot.GetTotalScoreAtPlayedGameAmount(2), 300);
    EXPECT_EQ(bot.GetTotalScoreAtPlayedGameAmount(4), 600);
    EXPECT_TRUE(Logged(
        Engine::LogLevel::Exception,
        "Falling back to max index. Action: ensure value is less or equals to PlayedGameAmount property"));
    // A seen amount above the number of played games is capped: 5 reads as 3.
    bot.previousSeenPlayedGameAmount = 5;
    EXPECT_EQ(bot.PreviousSeenPlayedGameAmount(), 3);
}

// Final of 7 games: the local user finished at 1900, his opponent at 1200 after 4 games.
class FinalEffectiveEndTest : public TournamentRecordsTest {
protected:
    // The plan opens with the four games already in the scores, then adds the remaining ones at
    // one, two, three hours from now. Three remaining games make it match the game amount of 7.
    TournamentRound Final(std::vector<int> remaining) {
        TournamentRound round;
        round.type = TournamentRoundType::Final;
        round.startDateTime = Now();
        round.endDateTime = Now() + TimeSpan(6, 0, 0);
        round.roundSettings.GameAmount = 7;
        TournamentUser opponent = Player({300, 300, 300, 300});
        // The plan is optional, so it has to be created before entries can be pushed through it.
        opponent.botPlayTimes.emplace();
        for (int i = 0; i < 4; ++i)
            opponent.botPlayTimes->push_back({Now().AddMinutes(i), 300});
        for (std::size_t i = 0; i < remaining.size(); ++i)
            opponent.botPlayTimes->push_back({Now().AddHours(1.0 + i), remaining[i]});
        round.matchups.emplace_back(Player({300, 300, 300, 300, 300, 200, 200}, true), opponent);
        return round;
    }
};

TEST_F(FinalEffectiveEndTest, EndsWhenTheOpponentOvertakesOrAtHisLastPlannedGame) {
    // 1200 + 300 + 250 = 1750 is still behind 1900; the next 200 takes the lead, three hours from
    // now.
    EXPECT_EQ(Final({300, 250, 200}).EndDateTime(), Now().AddHours(3))
        << "1950 > 1900 at the third remaining game";
    // Here the plan stops at 1850.
    EXPECT_EQ(Final({300, 250, 100}).EndDateTime(), Now().AddHours(3))
        << "never overtakes: his last planned game";
    // Four past games plus two remaining make 6 entries, one short of 7.
    TournamentRound shortPlan = Final({300, 100});
    EXPECT_EQ(shortPlan.EndDateTime(), shortPlan.endDateTime)
        << "a plan shorter than the game amount keeps the stored end";
    TournamentRound sealed = Final({300, 250, 200});
    // With all seven scores in, 2100 against 1900, nothing is left to wait for, so the end lies
    // one second in the past and already counts as reached.
    sealed.matchups[0].player2.scores = {300, 300, 300, 300, 300, 300, 300};
    EXPECT_EQ(sealed.EndDateTime(), Now().AddSeconds(-1));
    EXPECT_TRUE(sealed.IsEndDateTimeReached());
}

TEST_F(TournamentRecordsTest, SavedFormKeepsTheFieldNamesNumbersAndTexts) {
    TournamentState state;
    state.startDateTime = DateTime(2025, 3, 12, 7, 0, 0);
    TournamentRound round;
    round.type = TournamentRoundType::Quarter;
    round.startDateTime = DateTime(2025, 3, 12, 8, 0, 0);
    round.endDateTime = DateTime(2025, 3, 12, 14, 0, 0);
    // The settings are borrowed from Qualification although the round is a Quarter; the record
    // saves the settings it holds, whatever its type.
    round.roundSettings = *TournamentSettings().TryGetRoundSettings(TournamentRoundType::Qualification);
    TournamentUser bot = Player({250});
    bot.botPlayTimes = std::vector<BotPlayTime>{{DateTime(2025, 3, 12, 9, 30, 0), 250}};
    TournamentUser local = Player({}, true);
    // An empty optional has to appear as null in the saved text, not be left out.
    local.avatarID.reset();
    round.matchups.emplace_back(local, bot);
    state.rounds.push_back(round);
    Common::SaveManager::SetObject(TournamentManager::SAVE_KEY, state);

    // The comparison is on exact text, so member order, letter case, the enum written as a number
    // and ranges written as strings are all part of the format that existing saves depend on.
    const std::string golden =
        R"({"StartDateTime":"2025-03-12T07:00:00","Rounds":[{"Type":4,"StartDateTime":"2025-03-12T08:00:00","EndDateTime":"2025-03-12T14:00:00",)"
        R"("Matchups":[{"Player1":{"id":"me","displayName":"Ada","avatarID":null,"isLocalUser":true,"scores":[],"previousSeenPlayedGameAmount":0,)"
        R"("previousSeenScore":0,"botPlayTimes":null},"Player2":{"id":"bot","displayName":"Lena","avatarID":null,"isLocalUser":false,"scores":[250],)"
        R"("previousSeenPlayedGameAmount":0,"previousSeenScore":0,"botPlayTimes":[{"PlayTime":"2025-03-12T09:30:00","ScoreToAdd":250}]}}],)"
        R"("RewardsHasBeenCollected":false,"RoundSettings":{"Rewards":["300_COIN"],"BotScoreRange":"600-600","GameAmount":3,)"
        R"("DelayOverridingBotPlayTimeOnAppQuit":{"Start":"00:01:00","End":"00:05:00"},"BotRatioPlayTimes":["0.2-0.22","0.23-0.24","0.241-0.25"]},)"
        R"("EndEventHasBeenSent":false}]})";
    EXPECT_EQ(Common::SaveManager::GetString(TournamentManager::SAVE_KEY), golden);

    TournamentState read;
    ASSERT_TRUE(Common::SaveManager::TryGetObject(TournamentManager::SAVE_KEY, read));
    // Writing the loaded state again must give the same text, which would expose a member that is
    // saved but not read back.
    EXPECT_EQ(Common::SaveManager::SerializerSettingsOfRecords().Serialize(read), golden);
    EXPECT_EQ(read.rounds[0].matchups[0].player2.botPlayTimes->at(0).PlayTime,
              DateTime(2025, 3, 12, 9, 30, 0));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
