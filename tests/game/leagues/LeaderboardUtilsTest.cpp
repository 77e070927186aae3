/*
 * Checks how a leaderboard is rearranged around the local player: the player's row is placed by
 * score, ranks stay in sequence, names are replaced and missing rows are generated. The tests
 * build rows with known ids, ranks and scores, pass them with the player's score to
 * ShuffleUserInRanksAndFixPlayerAmount, and compare the returned order. Rows are shared pointers,
 * so a call also changes the rows of its input, and a test that needs fresh rows must build them
 * again. The last tests cover the row generator by itself and the update event of a row.
 */
#include "game/leagues/LeaderboardUtils.h"

#include "engine/core/Exceptions.h"
#include "game/collection/UsersLoader.h"
#include "tests/game/leagues/LeaguesFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::LogLevel;

class LeaderboardUtilsTest : public LeaguesFixture {
protected:
    // The saved user tells the code which row is the local player's, so rows with the id
    // "player-1" count as local in these tests.
    void SetUp() override {
        LeaguesFixture::SetUp();
        ZoltoServer::SetSavedLocalUser(User{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"});
    }

    // The fixed name shows whether a call replaced it, and the avatar made from the id shows whose
    // row the player took.
    static UserRankPtr Row(const std::string& id, int rank, int score) {
        return std::make_shared<UserRank>(id, "server name", "avatar_" + id, rank, score);
    }

    // Three podium rows, then scores 200 down to 110 with ranks 50 to 59.
    static std::vector<UserRankPtr> PodiumAndTenRows() {
        // The ranks jump from 3 to 50, so the podium must be handled apart from the rows around
        // the player.
        std::vector<UserRankPtr> rows{Row("p1", 1, 1000), Row("p2", 2, 990), Row("p3", 3, 980)};
        for (int i = 0; i < 10; ++i)
            rows.push_back(Row("u" + std::to_string(i), 50 + i, 200 - 10 * i));
        return rows;
    }

    static std::vector<int> Scores(const std::vector<UserRankPtr>& rows) {
        std::vector<int> scores;
        for (const auto& row : rows)
            scores.push_back(row->score);
        return scores;
    }
    static std::vector<int> Ranks(const std::vector<UserRankPtr>& rows) {
        std::vector<int> ranks;
        for (const auto& row : rows)
            ranks.push_back(row->rank);
        return ranks;
    }
};

TEST_F(LeaderboardUtilsTest, APlayerOutsideTheListTakesTheRowJustAboveTheirScore) {
    const auto input = PodiumAndTenRows();
    // The score 155 lies between 160 (u4) and 150 (u5). The player takes over the row of u4 at
    // index 3 + 4 = 7 and keeps its rank 54, so the list stays at 13 rows instead of growing.
    const auto rows = LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(input, 155, 3, 10, true);

    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[7]->id, "player-1");
    EXPECT_EQ(rows[7]->score, 155);
    EXPECT_EQ(rows[7]->rank, 54);
    // The stored avatar is still that of u4; the getters answer with the saved local user instead.
    EXPECT_EQ(rows[7]->avatarID, "avatar_u4");
    EXPECT_TRUE(rows[7]->IsLocalUser());
    EXPECT_EQ(rows[7]->GetDisplayName(), "Ada");
    EXPECT_EQ(rows[7]->GetAvatarID(), "avatar_fox");
    // The rows are shared: the input sees the change.
    EXPECT_EQ(input[7]->id, "player-1");
    EXPECT_NE(input[3]->displayName, "server name");
}

TEST_F(LeaderboardUtilsTest, APlayerFarBelowThePodiumIsBroughtToTheMiddleWithGeneratedRowsAfterThem) {
    const auto rows =
        LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(PodiumAndTenRows(), 105, 3, 10, true);

    ASSERT_EQ(rows.size(), 13u);
    // The player takes the last row, 110 at rank 59. To bring it to the middle of the ten, the
    // rows 200 to 170 are dropped, five stay above it, and four generated rows with ranks 60 to 63
    // fill the end: 3 + 5 + 1 + 4 = 13.
    EXPECT_EQ(rows[8]->id, "player-1");
    EXPECT_EQ(Scores(rows),
              (std::vector<int>{1000, 990, 980, 160, 150, 140, 130, 120, 105, 105, 105, 105, 105}));
    EXPECT_EQ(Ranks(rows), (std::vector<int>{1, 2, 3, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63}));

    // Without the patch the player stays at the bottom.
    const auto plain =
        LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(PodiumAndTenRows(), 105, 3, 10, false);
    EXPECT_EQ(plain[12]->id, "player-1");
    EXPECT_EQ(plain[12]->rank, 59);
}

TEST_F(LeaderboardUtilsTest, TheGeneratedNamesAndFillersFollowTheRowIds) {
    const auto first =
        LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(PodiumAndTenRows(), 105, 3, 10, true);
    const auto second =
        LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(PodiumAndTenRows(), 105, 3, 10, true);
    // The two inputs are built separately, so equal names and ids come from the seeds and not from
    // shared rows.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->displayName, second[i]->displayName) << i;
        EXPECT_EQ(first[i]->id, second[i]->id) << i;
    }
    EXPECT_EQ(LeaderboardUtils::SeedOf(""), 0);
    EXPECT_EQ(LeaderboardUtils::SeedOf("u1"), UsersLoader::StableSeed("u1"));
}

TEST_F(LeaderboardUtilsTest, AnEmptyListGivesThePlayerRankOneAndFillers) {
    const auto rows = LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount({}, 42, 3, 10, true);

    // Even without any input the full size is reached: 3 podium places and 10 rows, the player
    // being the first of the 13.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0]->id, "player-1");
    EXPECT_EQ(rows[0]->rank, 1);
    EXPECT_EQ(rows[0]->score, 42);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->rank, static_cast<int>(i) + 1);
        // A generated score lies 0 to 2 below the one before it, so after 42 comes 42, 41 or 40.
        EXPECT_LE(rows[i]->score, rows[i - 1]->score);
        EXPECT_GE(rows[i]->score, rows[i - 1]->score - 2);
    }
}

TEST_F(LeaderboardUtilsTest, TheLocalRowMovesToItsPlaceAndTheRowsBetweenShiftByOne) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        std::size_t localIndex;
        int localScore;
        std::size_t expectedPlace;
        std::vector<int> expectedScores;
    };
    // The score passed in only chooses the place; the moved row keeps its listed score. In the
    // first case 175 belongs between 190 and 180, so the row listed with 150 goes to index 2 and
    // the rows 180 to 160 move down by one. On a tie the player goes above all equal rows: 180
    // lands at index 2, before both others.
    const std::vector<Case> cases = {
        {"moves up", {200, 190, 180, 170, 160, 150, 140}, 5, 175, 2, {200, 190, 150, 180, 170, 160, 140}},
        {"moves down", {200, 190, 180, 170, 160, 150, 140}, 1, 155, 4, {200, 180, 170, 160, 190, 150, 140}},
        {"ties take the upper row",
         {200, 190, 180, 180, 170, 160, 150},
         6,
         180,
         2,
         {200, 190, 150, 180, 180, 170, 160}},
        {"already there",
         {200, 190, 180, 170, 160, 150, 140},
         3,
         170,
         3,
         {200, 190, 180, 170, 160, 150, 140}},
    };
    for (const auto& [name, scores, localIndex, localScore, expectedPlace, expectedScores] : cases) {
        std::vector<UserRankPtr> input;
        for (std::size_t i = 0; i < scores.size(); ++i)
            input.push_back(Row(i == localIndex ? "player-1" : "u" + std::to_string(i),
                                static_cast<int>(i) + 1, scores[i]));
        const auto rows =
            LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(input, localScore, 0, 7, false);
        ASSERT_EQ(rows.size(), 7u) << name;
        EXPECT_EQ(rows[expectedPlace]->id, "player-1") << name;
        EXPECT_EQ(Scores(rows), expectedScores) << name;
        // Ranks belong to the places and not to the rows, so they read 1 to 7 after any move.
        EXPECT_EQ(Ranks(rows), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << name;
    }
}

TEST_F(LeaderboardUtilsTest, GeneratedRowsAreCappedAt64AndNeedARowToContinue) {
    const auto rows = LeaderboardUtils::GenerateMoreRanks({Row("last", 10, 3)}, 100);

    EXPECT_TRUE(Logged(LogLevel::Warning, "Can't generate more than 64 fake ranks"));
    // One row given and 64 generated, although 100 were asked for.
    ASSERT_EQ(rows.size(), 65u);
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_TRUE(std::regex_match(rows[i]->id, guid)) << rows[i]->id;
        EXPECT_EQ(rows[i]->rank, 10 + static_cast<int>(i));
        EXPECT_GE(rows[i]->score, 0);
        EXPECT_LE(rows[i]->score, rows[i - 1]->score);
    }
    // Starting from 3, the scores must stop at 0 and not turn negative.
    EXPECT_EQ(rows.back()->score, 0);
    EXPECT_THROW(LeaderboardUtils::GenerateMoreRanks({}, 1), Engine::ArgumentOutOfRangeException);
}

TEST_F(LeaderboardUtilsTest, ChangingARowRaisesItsUpdatedEvent) {
    UserRank row("u", "n", "a", 1, 5);
    int updates = 0;
    const auto subscription = row.Updated().Subscribe([&](UserRank&) { ++updates; });
    row.SetScore(6);
    row.SetRank(2);
    row.SetIsHidden(true);
    // Each of the three setters raises the event once.
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(row.IsHidden());
    // A row without a name or an avatar in its JSON can still be read.
    EXPECT_EQ(nlohmann::json::parse(R"({"id":"x","rank":4,"score":9,"rewards":["1_EXTRA_ROLL"]})")
                  .get<UserRank>()
                  .Rewards(),
              (std::vector<std::string>{"1_EXTRA_ROLL"}));
}

} // namespace
} // namespace ZoltoTest
