/*
 * Covers the path of a finished match into the player's global score and on to the server.
 * RegisterGame adds the crowns to the saved total and queues the game as pending; marking the game
 * as sendable releases it, adds the second share if it was doubled, and lets the next batch send
 * it. The amounts come from the league settings or, with leagues off, from the leaderboard
 * settings read by Initialize. The last tests cover a failed initialization and the fetch of the
 * global board. The total and the pending games outlive a single call, so loops must reset them or
 * compare with the value before.
 */
#include "game/leagues/LeaderboardsManager.h"

#include "game/leagues/LeaguesManager.h"
#include "tests/game/leagues/LeaguesFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::LogLevel;
using Quorvanel::Common::InitializationState;
using Quorvanel::Common::SaveManager;
using Box = DiceCombinationType;

// Both sides of a match carry the same user; only the win flag and the filled boxes differ.
PlayerState Side(bool winner, std::vector<SavedCombination> boxes) {
    PlayerState side =
        PlayerState::Default(User{std::string("player-1"), std::string("Ada"), std::nullopt, std::nullopt});
    side.isWinner = winner;
    side.savedCombinations = std::move(boxes);
    return side;
}

// The flag marks a box that earned the extra bonus, which is paid apart from the five of a kind
// box itself.
SavedCombination BoxOf(Box box, int score, bool zoltoBonus = false) {
    return {box, CombinaisonScore{score, zoltoBonus, {}, {}}};
}

class LeaderboardsManagerTest : public LeaguesFixture {
protected:
    // The global score as the last write to disk holds it; -1 when it was never written.
    int PersistedScore() {
        const auto found = persisted->find(LeaderboardsManager::GLOBAL_SCORE_SAVE_KEY);
        if (found == persisted->end())
            return -1;
        // The pointer form of any_cast gives null on another type instead of throwing, so the
        // possible stored types can be tried in turn.
        if (const auto* value = std::any_cast<std::int32_t>(&found->second))
            return *value;
        if (const auto* value = std::any_cast<std::int64_t>(&found->second))
            return static_cast<int>(*value);
        if (const auto* text = std::any_cast<std::string>(&found->second))
            return std::stoi(*text);
        // A value of any other type gives -2, which keeps it apart from a score never written.
        return -2;
    }

    LeaderboardsManager& Manager() { return LeaderboardsManager::Instance(); }

    // A global score of 0 and no pending game.
    static void SetGlobalScoreAndForgetGames() {
        LeaderboardsManager::SetGlobalScore(0);
        // The list is read again on each round, because removing the front game changes it.
        while (!ZoltoServer::PendingGamesList().empty())
            ZoltoServer::RemovePendingGame(ZoltoServer::PendingGamesList().front().id);
    }

    // The new value takes effect only through Configure, so tests switch leagues here and not by
    // changing the field alone.
    void UseLeagues(bool enabled) {
        leagues["enabled"] = enabled;
        Configure();
    }
};

TEST_F(LeaderboardsManagerTest, TheCrownsOfAMatchFollowTheLeagueOrTheLeaderboardAmounts) {
    Manager().Initialize();
    struct Case {
        const char* name;
        bool leaguesOn;
        PlayerState side;
        int expected;
    };
    // In a league a win is worth 10, a loss -1, and a five of a kind box or a bonus elsewhere 5
    // each: 10 + 5 + 5 = 20 for the first case. A five of a kind box scored 0 pays nothing. With
    // leagues off a win gives 7, a loss 1 and the five of a kind 2.
    const std::vector<Case> cases = {
        {"league win, five of a kind and a bonus elsewhere", true,
         Side(true, {BoxOf(Box::Zolto, 50), BoxOf(Box::Chance, 20, true), BoxOf(Box::Ones, 3)}), 20},
        {"league win, empty five of a kind", true, Side(true, {BoxOf(Box::Zolto, 0)}), 10},
        {"league loss", true, Side(false, {BoxOf(Box::Zolto, 50)}), -1 + 5},
        {"leagues off win", false, Side(true, {BoxOf(Box::Zolto, 50)}), 7 + 2},
        {"leagues off loss", false, Side(false, {}), 1},
    };
    for (const auto& [name, leaguesOn, side, expected] : cases) {
        LeaguesManager::ResetForTests();
        UseLeagues(leaguesOn);
        // The total runs on from case to case, so only the difference is compared.
        const int before = LeaderboardsManager::GlobalScore();
        EXPECT_EQ(Manager().IncrementLocalScore(side), expected) << name;
        EXPECT_EQ(LeaderboardsManager::GlobalScore(), before + expected) << name;
    }
}

// A saved total at the top of the int range takes the match's crowns without wrapping around.
TEST_F(LeaderboardsManagerTest, ATotalAtTheTopOfTheRangeStaysThere) {
    Manager().Initialize();
    UseLeagues(false);
    LeaderboardsManager::SetGlobalScore(std::numeric_limits<int>::max() - 2);
    // The match still reports its full 7 + 2 = 9 crowns, though the total has room for 2 and stops
    // at the maximum.
    EXPECT_EQ(Manager().IncrementLocalScore(Side(true, {BoxOf(Box::Zolto, 50)})), 9);
    EXPECT_EQ(LeaderboardsManager::GlobalScore(), std::numeric_limits<int>::max());
}

TEST_F(LeaderboardsManagerTest, BeforeInitializationTheLeaguesOffAmountsAreZero) {
    UseLeagues(false);
    EXPECT_EQ(Manager().GetInitializationState(), InitializationState::None);
    // With leagues off the amounts come from settings that Initialize has not read yet, so even a
    // win with a five of a kind adds nothing.
    EXPECT_EQ(Manager().IncrementLocalScore(Side(true, {BoxOf(Box::Zolto, 50)})), 0);
}

TEST_F(LeaderboardsManagerTest, ADoubledGameCountsTwiceAndTheScoreIsOnDiskAtOnce) {
    GoOnline();
    Manager().Initialize();
    const PlayerState player = Side(true, {BoxOf(Box::Zolto, 50)});
    const PlayerState bot = Side(false, {});

    // A league win with a five of a kind gives 10 + 5 = 15, counted and written when the game is
    // registered and not when it is sent.
    EXPECT_EQ(Manager().RegisterGame("doubled", player, bot), 15);
    EXPECT_EQ(PersistedScore(), 15);
    // The game has to be marked as doubled before it is released, since the release is what adds
    // the second 15.
    ASSERT_TRUE(ZoltoServer::TryMarkGameAsDoubled("doubled"));
    Manager().MarkGameAsSendable("doubled");
    EXPECT_EQ(LeaderboardsManager::GlobalScore(), 30);
    EXPECT_EQ(PersistedScore(), 30);

    // A game that was not doubled adds its 15 once, at registration, and nothing at release: 30 +
    // 15 = 45.
    Manager().RegisterGame("plain", player, bot);
    Manager().MarkGameAsSendable("plain");
    EXPECT_EQ(LeaderboardsManager::GlobalScore(), 45);

    // An unknown id is logged as an exception but not thrown, and the total stays.
    Manager().MarkGameAsSendable("unknown");
    EXPECT_EQ(LeaderboardsManager::GlobalScore(), 45);
    EXPECT_TRUE(Logged(LogLevel::Exception, "\"unknown\" not found"));
}

TEST_F(LeaderboardsManagerTest, ADoubledShareCountsOnceWhicheverPathReleasesTheGame) {
    GoOnline();
    Manager().Initialize();
    const PlayerState player = Side(true, {BoxOf(Box::Zolto, 50)});
    const PlayerState bot = Side(false, {});
    struct Case {
        const char* name;
        std::vector<std::string> releases; // "popup" marks the game, "home" marks every game
    };
    for (const auto& [name, releases] :
         {Case{"popup twice", {"popup", "popup"}}, Case{"home opening after a lost popup", {"home", "home"}},
          Case{"popup then home opening", {"popup", "home"}},
          Case{"home opening then popup", {"home", "popup"}}}) {
        // The games use the same ids in each case, so the queue must be emptied and the total set
        // to 0 first.
        SetGlobalScoreAndForgetGames();
        Manager().RegisterGame("doubled", player, bot);
        Manager().RegisterGame("plain", player, bot);
        ASSERT_TRUE(ZoltoServer::TryMarkGameAsDoubled("doubled"));
        for (const auto& release : releases) {
            if (release == "popup")
                Manager().MarkGameAsSendable("doubled");
            else
                Manager().MarkAllGamesAsSendable();
        }
        // Two registrations give 15 + 15 and the doubled share 15 more. A second release, by
        // either path, must add nothing.
        EXPECT_EQ(LeaderboardsManager::GlobalScore(), 15 + 15 + 15) << name;
        EXPECT_EQ(PersistedScore(), 45) << name;
        EXPECT_TRUE(ZoltoServer::PendingGamesList().front().isSendableToLeaderboard) << name;
    }
}

TEST_F(LeaderboardsManagerTest, ALeagueMatchCountsCrownsQueuesTheGameAndTheNextBatchSendsIt) {
    GoOnline();
    Manager().Initialize();
    const int crowns =
        Manager().RegisterGame("league-game", Side(true, {BoxOf(Box::Zolto, 50)}), Side(false, {}));
    EXPECT_EQ(crowns, 15);
    ASSERT_EQ(ZoltoServer::PendingGamesList().size(), 1u);
    EXPECT_FALSE(ZoltoServer::PendingGamesList()[0].isSendableToLeaderboard);
    // Until this call the game waits in the queue and is not sendable.
    Manager().MarkGameAsSendable("league-game");

    gateway.SetLeague(nlohmann::json{{"league", League("middle", "top")}, {"leagueGroupID", "g"}});
    Await(LeaguesManager::GetMyLeagueInformation());

    // The game travels in the same batch as the league request and ahead of it. Once the server
    // has stored it, it leaves the queue.
    const auto batch = gateway.Batches().at(0);
    ASSERT_GE(batch.size(), 3u);
    EXPECT_EQ(batch[1].method + " " + batch[1].path, "POST /zolto/v2/players/me/games");
    EXPECT_EQ(batch[2].path, "/zolto/v2/players/me/league");
    ASSERT_EQ(gateway.StoredGames().size(), 1u);
    EXPECT_EQ(gateway.StoredGames()[0]["id"], "league-game");
    EXPECT_TRUE(ZoltoServer::PendingGamesList().empty());
}

TEST_F(LeaderboardsManagerTest, AFailedInitializationReturnsToNoneAndTriesAgainAtTheNextFetch) {
    leaderboards = "{broken";
    Configure();
    EXPECT_ANY_THROW(Manager().Initialize());
    // The state must fall back to None after the throw, or the manager could not be initialized
    // later.
    EXPECT_EQ(Manager().GetInitializationState(), InitializationState::None);

    leaderboards = R"({"scoreOnWin":4})";
    Configure();
    EXPECT_TRUE(Manager().RetriesAtNextFetch());
    Manager().TryInitializeAgain();
    EXPECT_EQ(Manager().GetInitializationState(), InitializationState::Initialized);
    // With leagues off the win amount comes from the repaired settings, so the result 4 proves
    // that they were read.
    UseLeagues(false);
    EXPECT_EQ(Manager().IncrementLocalScore(Side(true, {})), 4);
    EXPECT_EQ(SaveManager::GetString(LeaderboardsManager::OLD_LEADERBOARDS_SAVE_KEY, "x"), "");

    // A repeated call only warns and does not throw.
    Manager().Initialize();
    EXPECT_TRUE(Logged(LogLevel::Warning, "Try to initialize twice"));
}

TEST_F(LeaderboardsManagerTest, TheGlobalBoardSendsTheScoreAndPreparesTheRowsAroundThePlayer) {
    GoOnline();
    LeaderboardsManager::SetGlobalScore(155);
    std::vector<nlohmann::json> rows;
    // Index 0 to 2 is the podium; from index 3 the ranks start at 50 and the scores at 200. Index
    // 7 has rank 47 + 7 = 54 and score 200 - 40 = 160, the row just above 155 that the player
    // takes.
    for (int i = 0; i < 13; ++i)
        rows.push_back({{"id", "u" + std::to_string(i)},
                        {"rank", i < 3 ? i + 1 : 47 + i},
                        {"score", i < 3 ? 1000 - i : 200 - 10 * (i - 3)}});
    gateway.SetGlobalLeaderboard(rows);

    const auto ranks = Await(Manager().GetCurrentLeaderboards());

    EXPECT_EQ(gateway.Batches().at(0).back().path,
              "/zolto/v2/leaderboards/global?score=155&playerAmount=10&includeTheFirst3=true");
    ASSERT_TRUE(ranks.globalLeaderboardRanks.has_value());
    const auto& board = *ranks.globalLeaderboardRanks;
    ASSERT_EQ(board.size(), 13u);
    EXPECT_EQ(board[7]->id, "player-1");
    EXPECT_EQ(board[7]->rank, 54);
    EXPECT_EQ(board[7]->score, 155);
    // The test never calls Initialize: the fetch did it.
    EXPECT_EQ(Manager().GetInitializationState(), InitializationState::Initialized);

    // A score beyond an int is malformed, not a wrapped number.
    gateway.SetGlobalLeaderboard({{{"id", "u0"}, {"rank", 1}, {"score", 1e300}}});
    EXPECT_ANY_THROW(Await(Manager().GetCurrentLeaderboards()));
    gateway.SetStatusFor("GET", "/zolto/v2/leaderboards/global", 200, "{not json");
    EXPECT_ANY_THROW(Await(Manager().GetCurrentLeaderboards()));
    // A failed request gives a result without rows, while a successful answer with malformed
    // content throws, so callers have to handle both.
    gateway.SetStatusFor("GET", "/zolto/v2/leaderboards/global", 503);
    EXPECT_FALSE(Await(Manager().GetCurrentLeaderboards()).globalLeaderboardRanks.has_value());
}

} // namespace
} // namespace ZoltoTest
