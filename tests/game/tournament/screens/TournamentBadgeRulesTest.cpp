/*
 * Checks when the tournament badge, the play badge and the opponent tooltip are due, by bringing
 * the tournament manager into a state and then asking the rules. The tests qualify with one game,
 * then register more games, move the clock so that the bot plays, or mark the values as seen. The
 * manager is static state, so each answer depends on what was registered and seen before the call,
 * and the order of the steps is part of each case.
 */
#include "game/tournament/TournamentBadgeRules.h"

#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "tests/game/tournament/screens/TournamentScreensFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::TimeSpan;

// The bonus carries the whole score and no box is filled here, so a game of any total takes one
// call.
PlayerState FinishedGame(int score) {
    PlayerState state = PlayerState::Default(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
    state.bonusScore = score;
    return state;
}
using Type = TournamentRoundType;

class TournamentBadgeRulesTest : public TournamentScreensFixture {
protected:
    // Qualified with one game against a target of 100; the quarter-final's bot ends on 1000.
    void ReachTheQuarterFinal(bool botAlwaysAhead = false) {
        TournamentSettings settings = Settings(100);
        settings.BetweenRoundStrategy = TournamentBetweenRoundStrategy::Immediate;
        settings.BotAlwaysAheadPlayer = botAlwaysAhead;
        TournamentManager::Initialize(settings);
        ASSERT_EQ(TournamentManager::GetCurrentRoundType(), Type::Qualification);
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(150)));
        // the target is no opponent who played
        EXPECT_EQ(TournamentBadgeRules::OpponentTooltipKey(), std::nullopt);
        // TryCollectReward hands back the display of the reward as a task. It is left unrun, since
        // only the change of round matters here.
        std::optional<Engine::Task<void>> display;
        ASSERT_TRUE(TournamentManager::TryCollectReward(Type::Qualification, display));
        TournamentManager::UpdateLastSeenValues(Type::Qualification);
        ASSERT_EQ(TournamentManager::GetCurrentRoundType(), Type::Quarter);
    }
    // The round is fetched anew on each call, so a test sees the state after its latest step. The
    // check is an EXPECT because ASSERT macros need a function that returns void.
    static TournamentRound Quarter() {
        TournamentRound round;
        EXPECT_TRUE(TournamentManager::TryGetRound(Type::Quarter, round));
        return round;
    }
    static int OpponentTotal() {
        const IReadOnlyTournamentMatchup* matchup = nullptr;
        // The round stays in a local so that it outlives the reading through the matchup pointer.
        // Without a matchup the result is -1, which no check for a positive total accepts.
        TournamentRound round = Quarter();
        EXPECT_TRUE(round.TryGetLocalUserMatchup(matchup));
        return matchup != nullptr ? matchup->GetNonLocalUser().TotalScore() : -1;
    }
    // Half the round gone: the bot has played part of his games.
    void LetTheOpponentPlay() {
        Jump(TimeSpan::FromSeconds(TournamentManager::GetMatchDuraction().TotalSeconds() * 0.6));
        ASSERT_GT(OpponentTotal(), 0);
    }
    static void Seen() { TournamentManager::UpdateLastSeenValues(Type::Quarter); }
};

TEST_F(TournamentBadgeRulesTest, ARoundNotStartedCallsThePlayerAndALockedTournamentNever) {
    ReachTheQuarterFinal();
    Seen();
    EXPECT_TRUE(TournamentBadgeRules::TournamentBadgeIsDue());
    EXPECT_TRUE(TournamentBadgeRules::PlayBadgeIsDue());

    // The manager is reset before it is initialised again, so that the round reached above does
    // not carry over into the locked case.
    TournamentSettings locked = Settings();
    locked.UnlockAtXPLevel = 40;
    TournamentManager::ResetForTests();
    TournamentManager::Initialize(locked);
    EXPECT_FALSE(TournamentBadgeRules::TournamentBadgeIsDue());
    EXPECT_FALSE(TournamentBadgeRules::PlayBadgeIsDue());
}

TEST_F(TournamentBadgeRulesTest, ChangedValuesShowTheBadgeEvenAheadAndOnceSeenARunningLeadShowsNone) {
    ReachTheQuarterFinal();
    // 2000 is above the 1000 the bot ends on, so the player leads and only the unseen change can
    // raise the tournament badge.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(2000)));
    ASSERT_FALSE(Quarter().PreviousSeenValueIsUpToDate());
    EXPECT_TRUE(TournamentBadgeRules::TournamentBadgeIsDue());
    EXPECT_FALSE(TournamentBadgeRules::PlayBadgeIsDue());

    Seen();
    // The round must still be running here, because a decided round raises the badge by itself, as
    // the next test shows.
    ASSERT_FALSE(Quarter().IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner());
    EXPECT_FALSE(TournamentBadgeRules::TournamentBadgeIsDue());
    EXPECT_FALSE(TournamentBadgeRules::PlayBadgeIsDue());
}

TEST_F(TournamentBadgeRulesTest, BehindWithGamesLeftCallsThePlayerAndWithEveryGamePlayedOnlyTheEndRemains) {
    ReachTheQuarterFinal();
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(1)));
    LetTheOpponentPlay();
    Seen();
    EXPECT_TRUE(TournamentBadgeRules::TournamentBadgeIsDue());
    EXPECT_TRUE(TournamentBadgeRules::PlayBadgeIsDue());

    const int games = Quarter().RoundSettings().GameAmount;
    // The count starts at 1 because one game was registered before the opponent played. Each game
    // adds a single point, so the player stays behind to the end.
    for (int game = 1; game < games; ++game)
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(1)));
    Seen();
    EXPECT_FALSE(TournamentBadgeRules::PlayBadgeIsDue()) << "behind with no game left";
    // the lost round is decided: the badge stays until the player has closed it on the page
    EXPECT_TRUE(Quarter().IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner());
    EXPECT_TRUE(TournamentBadgeRules::TournamentBadgeIsDue());
}

TEST_F(TournamentBadgeRulesTest, TheTooltipNamesTheLeadOnlyWhenTheOpponentIsStrictlyAhead) {
    ReachTheQuarterFinal();
    Seen();
    EXPECT_EQ(TournamentBadgeRules::OpponentTooltipKey(), std::nullopt) << "nothing new";
    LetTheOpponentPlay();
    EXPECT_EQ(TournamentBadgeRules::OpponentTooltipKey(), "OppLead");
    // The player has no points yet, so a game worth exactly the opponent's total makes a tie. The
    // clock does not move in between, so the two totals stay equal for the next check.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(OpponentTotal())));
    EXPECT_EQ(TournamentBadgeRules::OpponentTooltipKey(), "OppPlay") << "a tie";
    Seen();
    EXPECT_EQ(TournamentBadgeRules::OpponentTooltipKey(), std::nullopt) << "seen";
}

TEST_F(TournamentBadgeRulesTest, BotsThatAlwaysStayAheadNeverRaiseTheTooltip) {
    ReachTheQuarterFinal(true);
    Seen();
    // The opponent has scored since the values were seen, which gives "OppLead" in the test above;
    // the setting alone makes the difference.
    LetTheOpponentPlay();
    EXPECT_EQ(TournamentBadgeRules::OpponentTooltipKey(), std::nullopt);
}

} // namespace
} // namespace ZoltoTest
