/*
 * Covers LeaguesManager from its configuration to its saved state: the order of the ladder, the
 * choice of opponent, the rank-up reward, the league fetches and the store of recorded games.
 * Offline tests write state through the setters, while fetch tests go online, prepare the
 * gateway's answers and look at the requests sent. Many call ResetForTests() between writing and
 * reading, so that the answer has to come from the save and not from memory.
 */
#include "game/leagues/LeaguesManager.h"

#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "game/leagues/LeagueStateValidator.h"
#include "tests/game/leagues/LeaguesFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::LogLevel;
using Quorvanel::Common::SaveManager;

class LeaguesManagerTest : public LeaguesFixture {
protected:
    // Reduces leagues to their ids, so that a ladder can be compared in order.
    static std::vector<std::string> Ids(const std::vector<LeagueRemoteSetting>& leagues) {
        std::vector<std::string> ids;
        for (const auto& league : leagues)
            ids.push_back(league.id);
        return ids;
    }

    // Swaps the ladder only; the enabled flag and the crowns per win keep their values.
    void UseLeagues(nlohmann::json list) {
        leagues["leagues"] = std::move(list);
        Configure();
    }

    // The id "saved" is in none of the configured ladders, so seeing it in an answer shows that
    // the league came from the save.
    static MyLeagueInformation SavedGroup(const std::string& groupID, BotDifficulty difficulty) {
        MyLeagueInformation information;
        information.leagueGroupID = groupID;
        information.league.id = "saved";
        information.league.name = "Saved";
        information.league.opponentDifficulty = difficulty;
        return information;
    }

    static std::vector<GameState> Games(std::initializer_list<const char*> ids) {
        std::vector<GameState> games;
        for (const char* id : ids)
            games.push_back(CompleteGame(id));
        return games;
    }

    // The difficulty is a plain number here, so a test can serve one the client does not know.
    void ServeLeague(const std::string& groupID, int difficulty = 3) {
        gateway.SetLeague(nlohmann::json{{"country", "FR"},
                                         {"leaderboard", nlohmann::json::array()},
                                         {"league", League("middle", "top", difficulty)},
                                         {"leagueGroupID", groupID},
                                         {"remainingSecondsBeforeReset", 3600.5}});
    }

    // Looks at the first recorded batch only, and at(0) throws when nothing was sent. Clear the
    // gateway's records before a fetch whose paths are to be read.
    std::vector<std::string> LeaguePaths() {
        std::vector<std::string> paths;
        const auto batches = gateway.Batches();
        for (const auto& request : batches.at(0))
            paths.push_back(request.path);
        return paths;
    }
};

TEST_F(LeaguesManagerTest, TheLadderRunsFromTheBottomLeagueToTheTopWhateverTheConfigurationOrder) {
    // Listed top first on purpose: the order must follow from the successor links.
    UseLeagues({League("top", nullptr), League("bottom", "middle"), League("middle", "top")});

    EXPECT_EQ(Ids(LeaguesManager::SortedLeagues()), (std::vector<std::string>{"bottom", "middle", "top"}));
    EXPECT_EQ(LeaguesManager::DefaultLeague().id, "bottom");
    // With no league saved, the current league falls back to the default one, the bottom of the
    // ladder.
    EXPECT_EQ(LeaguesManager::CurrentLeague().id, "bottom");
    EXPECT_TRUE(LeaguesManager::Enabled());
    EXPECT_EQ(LeaguesManager::CrownsOnWin(), 10);
}

TEST_F(LeaguesManagerTest, ABrokenLadderRaisesAndAnEmptyOneHasNoDefaultLeague) {
    // Each list breaks the single chain in its own way: two ends, a link to a league that is not
    // listed, no end at all, or two leagues leading to the same successor.
    const std::vector<std::pair<const char*, nlohmann::json>> broken = {
        {"two top leagues", {League("a", nullptr), League("b", nullptr)}},
        {"a missing successor", {League("a", "ghost"), League("b", nullptr), League("c", "b")}},
        {"a cycle", {League("a", "b"), League("b", "a")}},
        {"a fork", {League("a", "c"), League("b", "c"), League("c", nullptr)}},
    };
    for (const auto& [name, list] : broken) {
        // Drops what the manager kept from the list before, so each case is judged on its own
        // ladder.
        LeaguesManager::ResetForTests();
        UseLeagues(list);
        EXPECT_THROW(LeaguesManager::SortedLeagues(), Engine::InvalidOperationException) << name;
    }
    LeaguesManager::ResetForTests();
    UseLeagues(nlohmann::json::array());
    // An empty ladder is not an error by itself. Only questions that need a league raise, and the
    // opponent's difficulty is one of them while nothing is saved.
    EXPECT_TRUE(LeaguesManager::SortedLeagues().empty());
    EXPECT_THROW(LeaguesManager::DefaultLeague(), Engine::InvalidOperationException);
    EXPECT_THROW(LeaguesManager::GetOpponentDifficulty(), Engine::InvalidOperationException);
}

TEST_F(LeaguesManagerTest, AnUnparsableConfigurationRaisesAndIsReadAgainNextTime) {
    extraValues.clear();
    // This dumps as a quoted JSON string: it is valid JSON, yet not the object that the settings
    // are read from.
    leagues = "not an object";
    Configure();
    EXPECT_ANY_THROW(LeaguesManager::Enabled());
    // No ResetForTests() stands between the two reads, so a failed read must not be remembered as
    // the answer.
    leagues = {{"enabled", true}, {"crownsOnWin", 3}, {"leagues", {League("only", nullptr)}}};
    Configure();
    EXPECT_EQ(LeaguesManager::CrownsOnWin(), 3);
    EXPECT_EQ(Ids(LeaguesManager::SortedLeagues()), (std::vector<std::string>{"only"}));
}

TEST_F(LeaguesManagerTest, ARealOpponentNeedsRecordedGamesOtherwiseANormalBotPlays) {
    // Difficulty -1 is BotDifficulty::NoAI, an opponent played from a recorded game. With none
    // stored, the answer falls back to Normal and a warning is logged.
    UseLeagues({League("bottom", "top", -1), League("top", nullptr)});
    EXPECT_EQ(LeaguesManager::GetOpponentDifficulty(), BotDifficulty::Normal);
    EXPECT_TRUE(Logged(LogLevel::Warning, "No recent games, cannot use real opponent difficulty"));

    // One stored game is enough to get the configured difficulty back.
    LeaguesManager::SetRecentGames(Games({"recorded"}));
    EXPECT_EQ(LeaguesManager::GetOpponentDifficulty(), BotDifficulty::NoAI);
}

TEST_F(LeaguesManagerTest, TheSavedLeagueDecidesTheOpponentAndSurvivesARestart) {
    LeaguesManager::SetPreviousLeagueInformation(SavedGroup("group-a", BotDifficulty::Hard));
    // Forgets the value just set in memory, so the answers below prove that it was written to the
    // save.
    LeaguesManager::ResetForTests();

    EXPECT_EQ(LeaguesManager::GetOpponentDifficulty(), BotDifficulty::Hard);
    EXPECT_EQ(LeaguesManager::CurrentLeague().id, "saved");
    EXPECT_TRUE(
        Logged(LogLevel::Info, "Using opponent difficulty from previous league informations: Saved => 4"));
}

TEST_F(LeaguesManagerTest, OnePopHandsOutAGameAndRemovesEveryGameWithItsId) {
    // Two games share an id, so a single pop has to empty both the list and the save, which then
    // holds an empty array.
    LeaguesManager::SetRecentGames(Games({"same", "same"}));
    std::optional<GameState> popped;

    ASSERT_TRUE(LeaguesManager::TryPopRecentGame(popped));
    EXPECT_EQ(popped->id, "same");
    EXPECT_FALSE(LeaguesManager::HasRecentGames());
    EXPECT_EQ(SaveManager::GetString(LeaguesManager::LEAGUE_RECENT_GAMES_KEY), "[]");
    // `popped` still holds the game from the first pop; a failed pop has to clear it.
    EXPECT_FALSE(LeaguesManager::TryPopRecentGame(popped));
    EXPECT_FALSE(popped.has_value());

    // The test does not fix which game is handed out. Popping "a" removes both of its copies and
    // leaves one game, while popping "b" leaves the two "a" games.
    LeaguesManager::SetRecentGames(Games({"a", "b", "a"}));
    ASSERT_TRUE(LeaguesManager::TryPopRecentGame(popped));
    // The count is taken after a reset, so the removal must have reached the save too.
    LeaguesManager::ResetForTests();
    ASSERT_EQ(LeaguesManager::RecentGames().size(), popped->id == "a" ? 1u : 2u);
    for (const auto& game : LeaguesManager::RecentGames())
        EXPECT_NE(game.id, popped->id);
}

TEST_F(LeaguesManagerTest, TheRankUpRewardIsTheRangeOfTheCrownsNeededElseTheRangeOfRankOne) {
    // Two reward ranges labelled "first" and "second", so the expected label tells which range was
    // picked.
    const auto rewards = [](const char* first, const char* second) {
        return nlohmann::json::array(
            {{{"range", first}, {"rewards", {"first"}}}, {{"range", second}, {"rewards", {"second"}}}});
    };
    struct Case {
        const char* name;
        nlohmann::json league;
        std::vector<std::string> expected;
    };
    // 300 crowns are needed. The first range ends at 299 and the second starts at 300, so the
    // lower bound has to be inclusive.
    nlohmann::json climbing = League("gold", "platinum");
    climbing["totalCrownsForNextLeague"] = 300;
    climbing["rankRewardSettings"] = rewards("0-299", "300-600");
    // Without a successor no crowns are looked up; rank 1 falls in "1-1" and gives the first
    // reward.
    nlohmann::json top = League("diamond", nullptr);
    top["rankRewardSettings"] = rewards("1-1", "2-3");
    // An empty successor id still counts as a successor, so the 2 crowns are looked up and not
    // rank 1. They match "3-2" only when its bounds are read as 2 to 3.
    nlohmann::json emptySuccessor = League("odd", "");
    emptySuccessor["totalCrownsForNextLeague"] = 2;
    emptySuccessor["rankRewardSettings"] = rewards("1-1", "3-2");
    // 5000 crowns lie in neither range, which must give an empty reward and no exception.
    nlohmann::json unmatched = League("none", "x");
    unmatched["totalCrownsForNextLeague"] = 5000;
    unmatched["rankRewardSettings"] = rewards("0-1", "2-3");
    const std::vector<Case> cases = {
        {"crowns range", climbing, {"second"}},
        {"top league", top, {"first"}},
        {"empty successor, reversed bounds", emptySuccessor, {"second"}},
        {"no range", unmatched, {}},
    };
    for (const auto& [name, json, expected] : cases)
        EXPECT_EQ(json.get<LeagueRemoteSetting>().GetRankUpRewardSetting().rewards, expected) << name;
}

TEST_F(LeaguesManagerTest, TheLeagueFetchAsksForRecordedGamesOnlyWhileFewerThanThreeAreStored) {
    GoOnline();
    ServeLeague("group-a");
    // Two stored games are fewer than three, so the fetch also asks for recorded games and the two
    // served ones take the place of "x" and "y".
    gateway.SetRecentGames({RecordedGame("r1"), RecordedGame("r2")});
    LeaguesManager::SetRecentGames(Games({"x", "y"}));

    const auto information = Await(LeaguesManager::GetMyLeagueInformation());
    ASSERT_TRUE(information.has_value());
    EXPECT_EQ(information->leagueGroupID, "group-a");
    EXPECT_EQ(information->league.id, "middle");
    EXPECT_FLOAT_EQ(information->remainingSecondsBeforeReset.value_or(0), 3600.5f);
    // The player, league and recorded games requests travel in one batch, in this order.
    EXPECT_EQ(LeaguePaths(), (std::vector<std::string>{"/zolto/v2/players/me", "/zolto/v2/players/me/league",
                                                       "/zolto/v2/players/me/league/recent-games"}));
    EXPECT_EQ(LeaguesManager::RecentGames().size(), 2u);
    EXPECT_EQ(LeaguesManager::RecentGames()[0].id, "r1");
    EXPECT_TRUE(Logged(LogLevel::Info, "Fetched 2 recent games."));
    // The fetch does not store the information: the league screens do.
    EXPECT_FALSE(LeaguesManager::PreviousLeagueInformation().has_value());

    // Without this the helper would return the paths of the first fetch again.
    gateway.ClearRecords();
    // At three stored games the third request is left out.
    LeaguesManager::SetRecentGames(Games({"x", "y", "z"}));
    Await(LeaguesManager::GetMyLeagueInformation());
    EXPECT_EQ(LeaguePaths(),
              (std::vector<std::string>{"/zolto/v2/players/me", "/zolto/v2/players/me/league"}));
}

// The group id fetched is compared with the one saved. Games recorded in another group are
// dropped, but with nothing saved there is no change to detect and they stay.
TEST_F(LeaguesManagerTest, ANewGroupClearsTheRecordedGamesBeforeTheNewOnesAreStored) {
    GoOnline();
    struct Case {
        const char* name;
        std::optional<std::string> savedGroup;
        std::string fetchedGroup;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"group changed", "group-a", "group-b", 0},
        {"same group", "group-a", "group-a", 3},
        {"nothing saved", std::nullopt, "group-b", 3},
    };
    for (const auto& [name, savedGroup, fetchedGroup, expected] : cases) {
        // The cases share one store, so what the former case left in the manager and in the save
        // is removed first.
        LeaguesManager::ResetForTests();
        SaveManager::SetString(LeaguesManager::PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY, "");
        if (savedGroup)
            LeaguesManager::SetPreviousLeagueInformation(SavedGroup(*savedGroup, BotDifficulty::Easy));
        // With three games stored the fetch asks for no new ones, so the final count shows only
        // whether the old ones were cleared.
        LeaguesManager::SetRecentGames(Games({"x", "y", "z"}));
        ServeLeague(fetchedGroup);
        Await(LeaguesManager::GetMyLeagueInformation());
        EXPECT_EQ(LeaguesManager::RecentGames().size(), expected) << name;
    }

    // Cleared first, then the same batch's recorded games are stored.
    LeaguesManager::SetPreviousLeagueInformation(SavedGroup("group-a", BotDifficulty::Easy));
    // With one game stored, the batch brings both a new group and new games. Clearing after
    // storing would leave nothing, while not clearing at all is covered by the first case above.
    LeaguesManager::SetRecentGames(Games({"x"}));
    gateway.SetRecentGames({RecordedGame("fresh")});
    ServeLeague("group-c");
    Await(LeaguesManager::GetMyLeagueInformation());
    ASSERT_EQ(LeaguesManager::RecentGames().size(), 1u);
    EXPECT_EQ(LeaguesManager::RecentGames()[0].id, "fresh");
}

TEST_F(LeaguesManagerTest, ServerAnswersAreCheckedAndFailuresLeaveTheResultAbsent) {
    GoOnline();
    // Three games keep the recorded games request out of these fetches; the last line checks that
    // no failed answer touched them.
    LeaguesManager::SetRecentGames(Games({"x", "y", "z"}));
    // Difficulty 9 is unknown, so it is replaced by Normal with a warning while the rest of the
    // answer is kept.
    ServeLeague("group-a", 9);
    const auto information = Await(LeaguesManager::GetMyLeagueInformation());
    ASSERT_TRUE(information.has_value());
    EXPECT_EQ(information->league.opponentDifficulty, BotDifficulty::Normal);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unknown opponent difficulty 9"));

    // A failed request shows as an absent result and an error in the log, not as an exception.
    gateway.SetStatusFor("GET", "/zolto/v2/players/me/league", 500, "boom");
    EXPECT_FALSE(Await(LeaguesManager::GetMyLeagueInformation()).has_value());
    EXPECT_FALSE(LogLines(LogLevel::Error).empty());

    // The status says success but the body is a long text that is no JSON, which has to end in an
    // absent result as well.
    gateway.SetStatusFor("GET", "/zolto/v2/players/me/league", 200, "{" + std::string(2000, 'x'));
    // The log lines of the 500 answer must not count for the check below.
    ClearLogs();
    EXPECT_FALSE(Await(LeaguesManager::GetMyLeagueInformation()).has_value());
    bool cut = false;
    // Looks under both levels for a line that names the league information and has no run of 513
    // "x". The body has 2000 of them, so such a line does not carry it whole.
    for (const auto level : {LogLevel::Error, LogLevel::Exception}) {
        for (const auto& line : LogLines(level))
            cut = cut || (line.find("league information") != std::string::npos &&
                          line.find(std::string(513, 'x')) == std::string::npos);
    }
    EXPECT_TRUE(cut);
    EXPECT_EQ(LeaguesManager::RecentGames().size(), 3u);
}

TEST_F(LeaguesManagerTest, ACancelledFetchEndsWithACancellationAfterItsCallbacksRan) {
    GoOnline();
    ServeLeague("group-a");
    gateway.SetRecentGames({RecordedGame("r1")});
    Engine::CancellationTokenSource source;
    auto task = LeaguesManager::GetMyLeagueInformation(source.Token());
    // Cancelled right after the start, before the test pumps the answers through.
    source.Cancel();
    PumpHttpUntil([&] { return task.IsCompleted(); });
    // The cancellation surfaces only when the result is read. The recorded game was stored all the
    // same, so callers must not take a cancelled fetch for one without effects.
    EXPECT_THROW(task.Result(), Engine::OperationCanceledException);
    EXPECT_EQ(LeaguesManager::RecentGames().size(), 1u);
}

TEST_F(LeaguesManagerTest, AClosedGroupIsFetchedByItsEncodedIdAndAnEmptyBodyIsNoGroup) {
    GoOnline();
    // The raw id is "week/12 FR". Its slash and space must go out as %2F and %20, or the slash
    // would split the path and the gateway would not find the group.
    gateway.SetClosedGroup("week%2F12%20FR", {{"id", "week/12 FR"},
                                              {"country", "FR"},
                                              {"leaderboard", {{{"id", "u1"}, {"rank", 1}, {"score", 90}}}},
                                              {"leagueID", "gold"},
                                              {"createdAt", "2026-12-20T10:00:00Z"},
                                              {"updatedAt", "2026-12-27T10:00:00Z"}});
    const auto closed = Await(LeaguesManager::GetClosedLeagueInformation("week/12 FR"));
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->leagueID, "gold");
    ASSERT_EQ(closed->leaderboard.size(), 1u);
    EXPECT_EQ(closed->leaderboard[0]->score, 90);
    EXPECT_TRUE(Logged(LogLevel::Info, "Fetched closed league information for week/12 FR"));

    // Success with an empty body means that there is no such group: the result is absent, but no
    // error may be logged.
    gateway.On("GET", "/zolto/v2/closed-league-groups/empty", [](const auto&) { return SubAnswer{200, ""}; });
    ClearLogs();
    EXPECT_FALSE(Await(LeaguesManager::GetClosedLeagueInformation("empty")).has_value());
    EXPECT_TRUE(LogLines(LogLevel::Error).empty());

    gateway.ClearRecords();
    // An empty id is answered without a request, as the batch count shows.
    EXPECT_FALSE(Await(LeaguesManager::GetClosedLeagueInformation("")).has_value());
    EXPECT_EQ(gateway.BatchCount(), 0u);
}

// The manager keeps what it has read, so replacing or wiping the store underneath must make it
// read again. ResetForTests() is deliberately not called here, because the store change alone has
// to be enough.
TEST_F(LeaguesManagerTest, ARestoredStoreIsReadAfreshNotAnsweredFromWhatTheOldStoreHeld) {
    LeaguesManager::SetPreviousLeagueInformation(SavedGroup("group-a", BotDifficulty::Easy));
    LeaguesManager::SetRecentGames(Games({"old"}));
    // Starts from a full copy of the store and changes only the two league entries.
    auto other = SaveManager::Dump();
    other[LeaguesManager::PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY] =
        nlohmann::json(SavedGroup("group-b", BotDifficulty::Hard)).dump();
    other[LeaguesManager::LEAGUE_RECENT_GAMES_KEY] = nlohmann::json(Games({"new1", "new2"})).dump();

    SaveManager::Restore(other);
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "group-b");
    ASSERT_EQ(LeaguesManager::RecentGames().size(), 2u);
    EXPECT_EQ(LeaguesManager::RecentGames()[0].id, "new1");

    // Wiping the store must drop the held values just as restoring one does.
    SaveManager::DeleteAll();
    EXPECT_FALSE(LeaguesManager::PreviousLeagueInformation().has_value());
    EXPECT_FALSE(LeaguesManager::HasRecentGames());
}

TEST_F(LeaguesManagerTest, RecordedGamesAreKeptUpToTheLimitFromTheServerAndFromTheSave) {
    GoOnline();
    ServeLeague("group-a");
    std::vector<nlohmann::json> many;
    // The checks below need a limit of at most 500, so raise this count if the limit grows past
    // it.
    for (int i = 0; i < 500; ++i)
        many.push_back(RecordedGame("r" + std::to_string(i)));
    gateway.SetRecentGames(many);
    Await(LeaguesManager::GetMyLeagueInformation());
    ASSERT_EQ(LeaguesManager::RecentGames().size(), LeaguesManager::MAX_STORED_RECENT_GAMES);
    // The games are cut at the end of the list, so the first one served stays first.
    EXPECT_EQ(LeaguesManager::RecentGames()[0].id, "r0");
    // The saved text is parsed directly. Reading it through the manager would cut it again and
    // hide a save that is too long.
    const auto saved = nlohmann::json::parse(SaveManager::GetString(LeaguesManager::LEAGUE_RECENT_GAMES_KEY));
    EXPECT_EQ(saved.size(), LeaguesManager::MAX_STORED_RECENT_GAMES);

    // A save written before the limit (or a cloud copy) is cut when read.
    SaveManager::SetString(LeaguesManager::LEAGUE_RECENT_GAMES_KEY, nlohmann::json(many).dump());
    LeaguesManager::ResetForTests();
    EXPECT_EQ(LeaguesManager::RecentGames().size(), LeaguesManager::MAX_STORED_RECENT_GAMES);
}

// A reset time out of range is dropped on its own; the league information around it is kept. The
// rule is checked on both ways in, the server's answer and the save.
TEST_F(LeaguesManagerTest, ASeasonResetNoDateCanHoldReadsAsNoReset) {
    GoOnline();
    LeaguesManager::SetRecentGames(Games({"x", "y", "z"}));
    struct Case {
        double seconds;
        bool kept;
    };
    // A negative value such as -60 is a season that ended a minute ago and is kept. 1e11 seconds,
    // about 3,170 years, still fit, while 9.3e11, about 29,500 years, do not.
    for (const auto& [seconds, kept] : {Case{3600, true}, Case{-60, true}, Case{1e11, true},
                                        Case{9.3e11, false}, Case{1e13, false}, Case{-1e12, false}}) {
        nlohmann::json group = {{"league", League("middle", "top")},
                                {"leagueGroupID", "g"},
                                {"remainingSecondsBeforeReset", seconds}};
        gateway.SetLeague(group);
        const auto information = Await(LeaguesManager::GetMyLeagueInformation());
        ASSERT_TRUE(information.has_value()) << seconds;
        EXPECT_EQ(information->remainingSecondsBeforeReset.has_value(), kept) << seconds;

        // The same JSON now goes through the save, and the reset makes sure that it is read from
        // there.
        LeaguesManager::ResetForTests();
        SaveManager::SetString(LeaguesManager::PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY, group.dump());
        EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->remainingSecondsBeforeReset.has_value(), kept)
            << "saved " << seconds;
    }
}

// The flag tells a request that failed from a group that is not there, as both give an absent
// result.
TEST_F(LeaguesManagerTest, AClosedGroupRequestThatIsNeverSentCountsAsFailed) {
    bool failed = false;
    // No server address: the batch sends nothing and calls no handler.
    EXPECT_FALSE(Await(LeaguesManager::GetClosedLeagueInformation("g1", &failed)).has_value());
    EXPECT_TRUE(failed);

    GoOnline();
    gateway.SetClosedGroup("g1",
                           {{"id", "g1"}, {"leaderboard", nlohmann::json::array()}, {"leagueID", "top"}});
    // The flag is still true from the call before, so a success has to set it back to false.
    EXPECT_TRUE(Await(LeaguesManager::GetClosedLeagueInformation("g1", &failed)).has_value());
    EXPECT_FALSE(failed);
    // The gateway has no group under this id, and that answer counts as a failure, unlike an empty
    // body.
    EXPECT_FALSE(Await(LeaguesManager::GetClosedLeagueInformation("unknown", &failed)).has_value());
    EXPECT_TRUE(failed);

    // Connectivity lost since the league fetch.
    Platform::NetworkReachability::SetOverrideForTests(false);
    // The override alone is not enough: the network checker has to update its connected state
    // before the manager can see the change.
    Await(Quorvanel::Common::NetworkChecker::UpdateIsConnectedState());
    gateway.ClearRecords();
    EXPECT_FALSE(Await(LeaguesManager::GetClosedLeagueInformation("g1", &failed)).has_value());
    EXPECT_TRUE(failed);
    // While offline the request is given up before any batch goes out.
    EXPECT_EQ(gateway.BatchCount(), 0u);
}

// Only whole recorded games are replayed, from the server and from the save alike: a game short of its
// thirteen turns would leave the league match without a script before its end.
TEST_F(LeaguesManagerTest, OnlyWholeRecordedGamesAreKeptFromTheServerAndFromTheSave) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> damage;
    };
    // Each entry spoils a whole game in one respect, so a refusal points to one rule.
    const std::vector<Case> broken = {
        {"two turns", [](GameState& game) { game.player1.savedCombinations.resize(2); }},
        {"a box twice",
         [](GameState& game) {
             // The fourth turn now fills box 5 like the fifth one, and box 4 is missing. There are
             // still 13 turns, so counting them would not find this.
             game.player1.savedCombinations[3].key = game.player1.savedCombinations[4].key;
         }},
        {"no box",
         [](GameState& game) { game.player1.savedCombinations[0].key = DiceCombinationType::None; }},
        {"a turn without a roll",
         [](GameState& game) { game.player1.savedCombinations[5].value.rollsToDiceValues.clear(); }},
        {"a face of 7",
         [](GameState& game) {
             // One roll of five dice, but 7 is not a face.
             game.player1.savedCombinations[6].value.rollsToDiceValues = {{1, 2, 3, 4, 7}};
         }},
        {"four dice",
         [](GameState& game) {
             // The faces are legal, but a roll needs five of them.
             game.player1.savedCombinations[7].value.rollsToDiceValues = {{1, 2, 3, 4}};
         }},
    };
    GoOnline();
    ServeLeague("group-a");
    std::vector<nlohmann::json> served{RecordedGame("whole")};
    std::vector<GameState> saved{CompleteGame("whole")};
    for (const Case& c : broken) {
        GameState game = CompleteGame(c.name);
        std::string problem;
        // Proves that the game was whole before the damage, so the refusal afterwards is due to
        // the damage alone.
        ASSERT_TRUE(LeagueStateValidator::IsCompleteRecordedGame(game, problem)) << problem;
        c.damage(game);
        EXPECT_FALSE(LeagueStateValidator::IsCompleteRecordedGame(game, problem)) << c.name;
        served.push_back(nlohmann::json(game));
        saved.push_back(game);
    }
    gateway.SetRecentGames(served);
    Await(LeaguesManager::GetMyLeagueInformation());
    // Seven games are served and only the whole one is kept.
    ASSERT_EQ(LeaguesManager::RecentGames().size(), 1u);
    EXPECT_EQ(LeaguesManager::RecentGames()[0].id, "whole");
    // One warning covers the six refused games and quotes the problem of the first, the game cut
    // to two turns.
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "6 recorded games are left out (the recorded game \"two turns\" holds 2 "
                       "turns of 13)"));

    // Written as raw text to get the damaged games past the manager's setter; they have to be left
    // out when the save is read.
    SaveManager::SetString(LeaguesManager::LEAGUE_RECENT_GAMES_KEY, nlohmann::json(saved).dump());
    LeaguesManager::ResetForTests();
    ASSERT_EQ(LeaguesManager::RecentGames().size(), 1u);
    EXPECT_EQ(LeaguesManager::RecentGames()[0].id, "whole");
}

} // namespace
} // namespace ZoltoTest
