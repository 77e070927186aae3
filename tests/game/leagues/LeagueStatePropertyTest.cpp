/*
 * Feeds random league states and recorded games through the save and checks that LeaguesManager
 * either refuses them or answers without throwing. The generators build mostly plausible values
 * with a share of extreme or malformed ones. Check() writes them to an in-memory save, makes the
 * manager read them anew, compares the result with the validator's verdict and then replays the
 * recorded games that were kept.
 */
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/leagues/LeagueNotifRules.h"
#include "game/leagues/LeagueStateValidator.h"
#include "game/leagues/LeaguesManager.h"
#include "tests/game/leagues/LeaguesFixture.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/PropertyCase.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::SaveManager;

// The weights 4, 1 and 1 give two draws in three from -20 to 399, since the upper bound of inRange
// is exclusive. The rest are split between the four listed extremes and arbitrary integers.
rc::Gen<int> ServerNumber() {
    return rc::gen::weightedOneOf<int>(
        {{4, rc::gen::inRange(-20, 400)},
         {1, rc::gen::element(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 10'001,
                              -10'001)},
         {1, rc::gen::arbitrary<int>()}});
}

// Seconds to a season's end: a week or so, or what no date can hold, or no number at all.
rc::Gen<std::optional<float>> SecondsBeforeReset() {
    // 700,000 seconds are about eight days. An absent value is one of five choices in a branch of
    // weight 1 out of 6, so about one draw in thirty has no number from there.
    return rc::gen::weightedOneOf<std::optional<float>>(
        {{4, rc::gen::map(rc::gen::inRange(0, 700'000), [](int s) { return std::optional<float>(s); })},
         {1, rc::gen::element<std::optional<float>>(std::nullopt, std::numeric_limits<float>::infinity(),
                                                    -1e30f, 3e11f, 1e20f)},
         {1, rc::gen::map(rc::gen::arbitrary<float>(), [](float s) { return std::optional<float>(s); })}});
}

rc::Gen<LeagueRemoteSetting> ServerLeague() {
    // Inside exec, `*` draws a value from a generator, so later draws can depend on earlier ones.
    return rc::gen::exec([] {
        LeagueRemoteSetting league;
        league.id = *rc::gen::element<std::string>("bottom", "top", "");
        league.crownsOnLose = *ServerNumber();
        league.crownsPerZolto = *ServerNumber();
        league.maxPlayersPerGroup = *ServerNumber();
        // The cast checks nothing: raw values from -3 to 7 reach the validator as they might from
        // a save.
        league.opponentDifficulty = static_cast<BotDifficulty>(*rc::gen::inRange(-3, 8));
        // Successor and crown threshold are drawn apart, so a league can have a threshold without
        // a successor or the other way round.
        if (*rc::gen::arbitrary<bool>())
            league.nextLeagueRankId = "top";
        if (*rc::gen::arbitrary<bool>())
            league.totalCrownsForNextLeague = *ServerNumber();
        // Up to two reward ranges. Both bounds are drawn independently, so a range can run
        // backwards or overlap the other.
        const int ranges = *rc::gen::inRange(0, 3);
        for (int i = 0; i < ranges; ++i)
            league.rankRewardSettings.push_back(
                {Quorvanel::Common::Range(static_cast<float>(*ServerNumber()),
                                          static_cast<float>(*ServerNumber())),
                 {"100_COIN"}});
        return league;
    });
}

rc::Gen<MyLeagueInformation> SavedInformation() {
    return rc::gen::exec([] {
        MyLeagueInformation information;
        information.leagueGroupID = "group";
        information.league = *ServerLeague();
        if (*rc::gen::arbitrary<bool>())
            information.nextLeague = *ServerLeague();
        information.remainingSecondsBeforeReset = *SecondsBeforeReset();
        const int rows = *rc::gen::inRange(0, 4);
        // About one row in six is a null pointer, because the leaderboard holds shared pointers
        // and its readers have to be tested with an empty one.
        for (int i = 0; i < rows; ++i)
            information.leaderboard.push_back(
                *rc::gen::weightedOneOf<bool>({{5, rc::gen::just(true)}, {1, rc::gen::just(false)}})
                    ? std::make_shared<UserRank>("p" + std::to_string(i), "P", "", *ServerNumber(),
                                                 *ServerNumber())
                    : nullptr);
        return information;
    });
}

// A recorded game as the server may send it: often whole, else cut short, with boxes twice or out of the
// scorecard, turns without rolls or rolls that are no five faces.
rc::Gen<GameState> RecordedGame() {
    return rc::gen::exec([] {
        GameState game = CompleteGame(*rc::gen::element<std::string>("a", "b", "c"));
        auto& boxes = game.player1.savedCombinations;
        // Half of the games leave here untouched, so the replay part of the check gets whole games
        // to work on.
        if (*rc::gen::arbitrary<bool>())
            return game;
        // The size goes from 0 to 14 while a whole game has 13 boxes. The copy of the first box is
        // used only when the list grows to 14.
        boxes.resize(*rc::gen::inRange<std::size_t>(0, 15), boxes.front());
        for (SavedCombination& box : boxes) {
            // Keys run from -1 to 14 but the boxes of a whole game from 1 to 13. As each key is
            // drawn on its own, duplicates are common.
            box.key = static_cast<DiceCombinationType>(*rc::gen::inRange(-1, 15));
            // A turn gets zero to three rolls with faces from -1 to 8. The number of dice, zero to
            // six, is drawn once per turn, so the rolls of one turn are equally long.
            box.value.rollsToDiceValues = *rc::gen::container<std::vector<std::vector<int>>>(
                *rc::gen::inRange(0, 4),
                rc::gen::container<std::vector<int>>(*rc::gen::inRange(0, 7), rc::gen::inRange(-1, 9)));
        }
        return game;
    });
}

class LeagueStatePropertyTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Keeps the generated states in memory, so no case depends on stored files.
        SaveManager::SetSaveSystem(std::make_unique<Quorvanel::Common::InMemorySaveSystem>());
        const nlohmann::json leagues = {{"enabled", true},
                                        {"crownsOnWin", 10},
                                        {"leagues", {League("bottom", "top", -1), League("top", nullptr)}}};
        // The defaults are set asynchronously and must be in place before a query reads the
        // ladder. The bottom league has difficulty -1, which makes the opponent depend on recorded
        // games.
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{LeaguesManager::REMOTE_CONFIG_KEY, leagues.dump()}}));
    }

public:
    // The saved league state is either refused when read or every league query and the replay of a
    // recorded game answer without an exception.
    void Check() {
        // at the full size every choice of the generators is as likely at the first case as at the last
        const MyLeagueInformation information = *rc::gen::resize(100, SavedInformation());
        const auto games = *rc::gen::resize(
            100, rc::gen::container<std::vector<GameState>>(*rc::gen::inRange(0, 5), RecordedGame()));
        std::string problem;
        const bool usable = LeagueStateValidator::IsUsable(information, problem);
        RC_CLASSIFY(usable, "kept");
        // Both values are written straight to the save, past the manager's own setters, so that
        // the reading side has to judge them.
        SaveManager::SetObject(LeaguesManager::PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY, information);
        SaveManager::SetArray(LeaguesManager::LEAGUE_RECENT_GAMES_KEY, games);
        // Makes the following queries read the save just written instead of what the manager
        // already holds.
        LeaguesManager::ResetForTests();
        try {
            const auto& saved = LeaguesManager::PreviousLeagueInformation();
            // Holds in both directions: a usable state must not be lost and a refused one must not
            // come back.
            RC_ASSERT(saved.has_value() == usable);
            // The results of these queries are dropped; what counts is that none of them throws.
            if (saved)
                (void)LeagueNotifRules::SeasonEnd(*saved);
            (void)LeaguesManager::CurrentLeague().GetRankUpRewardSetting();
            (void)LeaguesManager::GetOpponentDifficulty();
            for (const GameState& game : LeaguesManager::RecentGames())
                RC_ASSERT(LeagueStateValidator::IsCompleteRecordedGame(game, problem));
            std::optional<GameState> replayed;
            // A pop removes every game with the popped id. With the ids a, b and c the loop
            // therefore ends after at most three rounds, even for four games.
            while (LeaguesManager::TryPopRecentGame(replayed)) {
                const GameScenarioSO scenario = replayed->Player1AsGameScenario(true);
                RC_ASSERT(scenario.Turns().size() == static_cast<std::size_t>(DICE_COMBINATION_TYPE_COUNT));
                for (int turn = 0; turn < DICE_COMBINATION_TYPE_COUNT; ++turn) {
                    // Roll 0 is the turn's first roll; a turn without it or with fewer than five
                    // dice could not be played.
                    RC_ASSERT(scenario.GetDiceValues(turn, 0).size() == 5u);
                    (void)scenario.GetCombinationTypeToSelect(turn);
                }
            }
        } catch (const std::exception& error) {
            RC_FAIL(std::string("a league query threw: ") + error.what());
        }
    }
};

// A new case object is built for each generated state, so the setup is not shared between them.
RC_GTEST_PROP(LeagueSavedState, TheValidatorRefusesASavedLeagueStateOrEveryQueryAnswers, ()) {
    Engine::Testing::PropertyCase<LeagueStatePropertyTest>().Check();
}

} // namespace
} // namespace ZoltoTest
