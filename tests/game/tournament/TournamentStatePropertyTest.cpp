#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentStateValidator.h"
#include "tests/game/tournament/TournamentTestFixture.h"
#include "tests/support/engine/PropertyCase.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <exception>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// A counterexample shows as the saved text it stands for.
void showValue(const TournamentState& state, std::ostream& out) {
    out << Common::SaveManager::SerializerSettingsOfRecords().Serialize(state);
}

} // namespace Quorvanel::Zolto

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;
using Common::TimeSpan;
using Type = TournamentRoundType;

// What a saved number can be: a played score, a small negative, or one of the int range's ends.
rc::Gen<int> SavedNumber() {
    return rc::gen::weightedOneOf<int>(
        {{6, rc::gen::inRange(0, 2500)},
         {1, rc::gen::inRange(-50, 0)},
         {1, rc::gen::element(std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1,
                              std::numeric_limits<int>::min(), 1'000'000)},
         {1, rc::gen::arbitrary<int>()}});
}

// A date near the tournament's "now", or anywhere a saved date can stand, its two ends included.
rc::Gen<DateTime> SavedDate(DateTime now) {
    return rc::gen::weightedOneOf<DateTime>(
        {{6, rc::gen::map(rc::gen::inRange(-72 * 60, 72 * 60),
                          [now](int minutes) { return now + TimeSpan::FromMinutes(minutes); })},
         {1, rc::gen::element(DateTime::MinValue(), DateTime::MaxValue(),
                              DateTime::MaxValue() - TimeSpan::FromDays(1))},
         {1, rc::gen::map(rc::gen::inRange<std::int64_t>(0, DateTime::MaxTicks),
                          [](std::int64_t ticks) { return DateTime(ticks); })}});
}

rc::Gen<TournamentUser> SavedPlayer(DateTime now) {
    return rc::gen::exec([now] {
        TournamentUser user;
        user.id = *rc::gen::element<std::string>("a", "b", "");
        user.displayName = "Lena";
        user.scores = *rc::gen::container<std::vector<std::int32_t>>(*rc::gen::inRange(0, 8), SavedNumber());
        user.previousSeenScore = *SavedNumber();
        user.previousSeenPlayedGameAmount = *rc::gen::inRange(-2, 10);
        if (*rc::gen::arbitrary<bool>()) {
            std::vector<BotPlayTime> plan;
            const int games = *rc::gen::inRange(0, 8);
            DateTime at = *SavedDate(now);
            for (int i = 0; i < games; ++i) {
                plan.push_back({at, *SavedNumber()});
                // mostly in time order, now and then not
                at = *rc::gen::weightedOneOf<DateTime>(
                    {{5, rc::gen::just(at > DateTime::MaxValue() - TimeSpan::FromHours(2) ? at
                                                                                          : at.AddHours(1))},
                     {1, SavedDate(now)}});
            }
            user.botPlayTimes = std::move(plan);
        }
        return user;
    });
}

// A saved round: usually of the right shape, with the local user in one matchup, its amounts, scores,
// plans and dates drawn over their whole ranges.
rc::Gen<TournamentRound> SavedRound(Type type, DateTime now) {
    return rc::gen::exec([type, now] {
        TournamentRound round;
        round.type = *rc::gen::weightedOneOf<Type>(
            {{9, rc::gen::just(type)}, {1, rc::gen::element(Type::None, static_cast<Type>(3))}});
        round.startDateTime = *SavedDate(now);
        round.endDateTime = *SavedDate(now);
        round.rewardsHasBeenCollected =
            *rc::gen::weightedOneOf<bool>({{4, rc::gen::just(false)}, {1, rc::gen::just(true)}});
        round.roundSettings = *TournamentSettings().TryGetRoundSettings(type);
        round.roundSettings.GameAmount = *rc::gen::weightedOneOf<int>(
            {{6, rc::gen::inRange(1, 8)},
             {1, rc::gen::element(0, -1, 1001, std::numeric_limits<int>::max())}});
        const int expected = TournamentStateValidator::ExpectedMatchupCount(type);
        const int count =
            *rc::gen::weightedOneOf<int>({{9, rc::gen::just(expected)}, {1, rc::gen::inRange(0, 6)}});
        for (int i = 0; i < count; ++i)
            round.matchups.emplace_back(*SavedPlayer(now), *SavedPlayer(now));
        if (!round.matchups.empty()) {
            TournamentMatchup& local =
                round.matchups[*rc::gen::inRange<std::size_t>(0, round.matchups.size())];
            TournamentUser& player = *rc::gen::arbitrary<bool>() ? local.player1 : local.player2;
            player.isLocalUser = true;
            player.botPlayTimes.reset();
            if (*rc::gen::weightedOneOf<bool>({{9, rc::gen::just(false)}, {1, rc::gen::just(true)}}))
                (&player == &local.player1 ? local.player2 : local.player1).isLocalUser = true;
        }
        return round;
    });
}

rc::Gen<TournamentState> SavedState(DateTime now) {
    return rc::gen::exec([now] {
        TournamentState state;
        state.startDateTime = *SavedDate(now);
        const int rounds = *rc::gen::inRange(0, 5);
        Type type =
            *rc::gen::weightedOneOf<Type>({{4, rc::gen::just(Type::Qualification)},
                                           {1, rc::gen::element(Type::Quarter, Type::Semi, Type::Final)}});
        for (int i = 0; i < rounds && type != Type::None; ++i) {
            state.rounds.push_back(*SavedRound(type, now));
            type = NextRoundType(type);
        }
        return state;
    });
}

class TournamentStatePropertyTest : public TournamentTestFixture {
protected:
    // Every query the screens, the trophies and the notifications make of a round, and of its players.
    static void ReadRound(const TournamentRound& round) {
        (void)round.EndDateTime();
        (void)round.IsEndDateTimeReached();
        (void)round.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner();
        (void)round.IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames();
        (void)round.PreviousSeenValueIsUpToDate();
        (void)round.IsLocalUserAheadHisOpponent();
        (void)round.IsLocalUserScelledWinner();
        (void)TournamentManager::LocalUserHasGamesLeft(round);
        (void)TournamentAnalytics::GetRoundParameters(&round);
        for (const IReadOnlyTournamentMatchup* matchup : round.Matchups()) {
            (void)matchup->AheadPlayer().TotalScore();
            (void)matchup->WinnerIsScelled(round.GameAmount());
            (void)matchup->PreviousSeenValueIsUpToDate();
            const IReadOnlyTournamentUser* local = nullptr;
            const IReadOnlyTournamentUser* opponent = nullptr;
            if (matchup->TryGetLocalUserAndOpponent(local, opponent))
                (void)matchup->IsLocalUserAhead();
            for (const IReadOnlyTournamentUser* user : {&matchup->Player1(), &matchup->Player2()}) {
                (void)user->PreviousSeenPlayedGameAmount();
                (void)user->GetTotalScoreAtPlayedGameAmount(user->PreviousSeenPlayedGameAmount());
            }
        }
    }

    // The queries, then what the player and the tester tools do, over a day of play.
    void PlayOn() {
        for (int step = 0; step < 3; ++step) {
            (void)TournamentManager::GetCurrentRoundType();
            for (const Type type : TOURNAMENT_ROUND_TYPES) {
                TournamentRound round;
                if (TournamentManager::TryGetRound(type, round))
                    ReadRound(round);
                (void)TournamentManager::CanDisplaySkipTimer(type);
            }
            TournamentRound mine;
            if (TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(mine)) {
                ReadRound(mine);
                TournamentManager::UpdateLastSeenValues(mine.type);
                std::optional<Engine::Task<void>> display;
                (void)TournamentManager::TryCollectReward(mine.type, display);
            }
            (void)TournamentManager::HasBeenTried();
            (void)TournamentManager::TryRegisterGame(FinishedGame(250));
            TournamentManager::ForceBotPlayingNow();
            Jump(TimeSpan(8, 0, 0));
            TournamentManager::ForceNextStep();
        }
    }

public:
    // A saved tournament either is refused when it is loaded (kept aside, the next tournament starts) or
    // can be played on: no query, registration or tester tool ever throws.
    void Check() {
        // at the full size every choice of the generators is as likely at the first case as at the last
        const TournamentState saved = *rc::gen::resize(100, SavedState(Now()));
        std::string problem;
        const bool usable = TournamentStateValidator::IsValid(saved, problem);
        RC_CLASSIFY(usable, "kept");
        Common::SaveManager::SetObject(TournamentManager::SAVE_KEY, saved);
        Common::SaveManager::SetInt(TournamentManager::TOURNAMENT_ID_KEY, 2);
        try {
            TournamentManager::Initialize(TournamentSettings{});
            RC_ASSERT(Common::SaveManager::GetString(TournamentManager::DAMAGED_SAVE_KEY).empty() == usable);
            PlayOn();
        } catch (const std::exception& error) {
            RC_FAIL(std::string("a query threw: ") + error.what() + (usable ? "" : " (after a refusal)"));
        }
    }
};

RC_GTEST_PROP(TournamentSavedState, TheValidatorRefusesASavedTournamentOrEveryQueryAnswers, ()) {
    Engine::Testing::PropertyCase<TournamentStatePropertyTest>().Check();
}

// The property's shrunk counterexamples: a round that starts where no round can follow it (a forced step
// closes it at its start, and the next round would start a round's length later).
TEST_F(TournamentStatePropertyTest, TheShrunkCounterexamplesAreRefusedAndPlayOn) {
    const auto quarterStartingAt = [this](DateTime start) {
        TournamentRound quarter;
        quarter.type = Type::Quarter;
        quarter.startDateTime = start;
        quarter.endDateTime = Now();
        quarter.roundSettings = *TournamentSettings().TryGetRoundSettings(Type::Quarter);
        for (int i = 0; i < 4; ++i)
            quarter.matchups.emplace_back(TournamentUser{}, TournamentUser{});
        quarter.matchups[0].player2.isLocalUser = true;
        return TournamentState{Now(), {quarter}};
    };
    for (const DateTime start : {DateTime::MaxValue(), DateTime::MaxValue() - TimeSpan::FromDays(1)}) {
        SCOPED_TRACE(start.ToIsoString());
        TournamentManager::ResetForTests();
        Common::SaveManager::DeleteAll();
        const TournamentState saved = quarterStartingAt(start);
        std::string problem;
        EXPECT_FALSE(TournamentStateValidator::IsValid(saved, problem));
        EXPECT_EQ(problem, "the round Quarter starts or ends at a date no round can follow");
        Common::SaveManager::SetObject(TournamentManager::SAVE_KEY, saved);
        TournamentManager::Initialize(TournamentSettings{});
        EXPECT_FALSE(Common::SaveManager::GetString(TournamentManager::DAMAGED_SAVE_KEY).empty());
        EXPECT_NO_THROW(PlayOn());
    }
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
