/*
 * Drives the tournament from the first qualification game to the end of the final through the
 * manager alone, with no screen involved. A fixed card is scored into one PlayerState, and that
 * same finished match is registered for each game the player has to play. The clock is moved by
 * hand between registrations, since a round has an end time as well as a score to reach. The last
 * part reads back the final, both totals and the analytics events the rounds left behind.
 */
#include "game/rules/CombinationUtils.h"
#include "tests/game/tournament/TournamentTestFixture.h"

#include <gmock/gmock.h>

#include <array>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::TimeSpan;

// One scripted 13-turn card: the dice of each turn and the box they fill.
struct ScriptedTurn {
    std::array<int, 5> dice;
    DiceCombinationType box;
};

const std::vector<ScriptedTurn> SCRIPT{
    {{1, 1, 1, 2, 3}, DiceCombinationType::Ones},
    {{2, 2, 2, 4, 5}, DiceCombinationType::Twos},
    {{3, 3, 3, 1, 2}, DiceCombinationType::Threes},
    {{4, 4, 4, 1, 2}, DiceCombinationType::Fours},
    {{5, 5, 5, 1, 2}, DiceCombinationType::Fives},
    {{6, 6, 6, 1, 2}, DiceCombinationType::Sixes},
    {{6, 6, 6, 5, 4}, DiceCombinationType::ThreeOfAKind},
    {{6, 6, 6, 6, 5}, DiceCombinationType::FourOfAKind},
    {{2, 2, 3, 3, 3}, DiceCombinationType::FullHouse},
    {{1, 2, 3, 4, 6}, DiceCombinationType::SmallStraight},
    {{1, 2, 3, 4, 5}, DiceCombinationType::LargeStraight},
    {{6, 6, 6, 6, 6}, DiceCombinationType::Zolto},
    {{6, 6, 5, 5, 4}, DiceCombinationType::Chance},
};

// The local player's final side after the scripted card, scored by the rules.
PlayerState PlayScriptedMatch() {
    PlayerState state = PlayerState::Default(User{"me", "Ada", "avatar_fox", {}});
    int upper = 0;
    for (const auto& turn : SCRIPT) {
        const int score = CombinationUtils::GetScore(turn.dice, turn.box, false);
        // This relies on the enum order: the upper boxes must not come after Sixes. The script
        // gives them 3 + 6 + 9 + 12 + 15 + 18 = 63.
        if (turn.box <= DiceCombinationType::Sixes)
            upper += score;
        state.rollsToDiceValues.push_back(std::vector<int>(turn.dice.begin(), turn.dice.end()));
        // The dice are pushed first because back() reads the entry just added for this turn.
        state.savedCombinations.push_back(
            {turn.box, CombinaisonScore{score, false, {state.rollsToDiceValues.back()}, {{}}}});
    }
    // The bonus belongs to no box, so it is set apart from the loop: 63 from the upper boxes and
    // 227 from the lower ones make 290, and 35 more gives the 325 asserted below.
    if (upper >= CombinationUtils::UPPER_SECTION_BONUS_THRESHOLD) {
        state.hasUpperSectionBonus = true;
        state.bonusScore = 35;
    }
    return state;
}

class WholeTournamentTest : public TournamentTestFixture {};

TEST_F(WholeTournamentTest, TheScriptedPlayerWinsEveryRoundUpToTheFinal) {
    TournamentSettings settings;
    settings.BetweenRoundStrategy = TournamentBetweenRoundStrategy::Immediate;
    settings.BotAlwaysAheadPlayer = false;
    // Equal ends pin the bot's score to 1000, so the result of a round does not hang on chance.
    for (const auto type :
         {TournamentRoundType::Quarter, TournamentRoundType::Semi, TournamentRoundType::Final}) {
        (*settings.RoundTypesToSettings)[type].BotScoreRange = Common::Range(1000, 1000);
    }
    TournamentManager::Initialize(settings);
    const PlayerState match = PlayScriptedMatch();
    ASSERT_EQ(match.score(), 325);

    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Qualification);
    int qualificationGames = 0;
    while (TournamentManager::GetCurrentRoundType() == TournamentRoundType::Qualification) {
        Jump(TimeSpan(0, 10, 0));
        ASSERT_TRUE(TournamentManager::TryRegisterGame(match));
        // Counting inside the loop makes a qualification that does not end fail here instead of
        // looping for ever.
        ASSERT_LE(++qualificationGames, 3);
    }
    EXPECT_EQ(qualificationGames, 2) << "650 reaches the target of 600";

    for (const auto type :
         {TournamentRoundType::Quarter, TournamentRoundType::Semi, TournamentRoundType::Final}) {
        ASSERT_EQ(TournamentManager::GetCurrentRoundType(), type);
        TournamentRound round;
        ASSERT_TRUE(TournamentManager::TryGetRound(type, round));
        ASSERT_TRUE(round.ContainsLocalUser()) << ToString(type);
        for (int game = 0; game < round.GameAmount(); ++game) {
            Jump(TimeSpan(0, 20, 0));
            ASSERT_TRUE(TournamentManager::TryRegisterGame(match)) << ToString(type) << " game " << game;
        }
        // Six more hours take the clock past the end of the round, as IsEndDateTimeReached
        // confirms for the final.
        Jump(TimeSpan(6, 0, 0));
    }

    EXPECT_EQ(TournamentManager::GetCurrentRoundType(), TournamentRoundType::Final)
        << "an uncollected final stays the last round";
    TournamentRound final;
    ASSERT_TRUE(TournamentManager::TryGetRound(TournamentRoundType::Final, final));
    EXPECT_TRUE(final.IsEndDateTimeReached());
    EXPECT_TRUE(final.IsLocalUserAheadHisOpponent());
    const IReadOnlyTournamentUser* local = nullptr;
    ASSERT_TRUE(final.TryGetLocalUser(local));
    // Seven games of 325 make 2275, well above the 1000 pinned for the opponent.
    EXPECT_EQ(local->TotalScore(), 7 * 325);
    EXPECT_EQ(final.matchups[0].NonLocalUser().TotalScore(), 1000);
    const auto ended = Events("RoundEnded");
    // One event for the qualification and one for each of the three knock-out rounds.
    ASSERT_EQ(ended.size(), 4u);
    for (const auto& event : ended)
        EXPECT_EQ(Parameter(event, "success"), Platform::AnalyticsParameterValue(std::int64_t{1}));
    EXPECT_EQ(Events("RoundStart").size(), 4u);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
