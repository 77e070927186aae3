/*
 * Plays the leaderboard page inside the real home screen, from opening the screen to leaving it in
 * the middle of a rank up. The page gets its league board on arrival, so the helpers open or move
 * to the page first and then wait for the board to appear. What must survive between two visits is
 * the saved league information: it tells the second visit that the rank up is already settled.
 */
#include "game/leagues/views/LeaderboardHomePage.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/HomeScreen.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueLeaderboardListAdapter.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueLeaderboardView.h"
#include "game/leagues/views/LeagueRankUpAnimation.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/game/leagues/views/LeagueViewsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class LeaderboardHomePageTest : public LeagueViewsFixture {
protected:
    void SetUp() override {
        LeagueViewsFixture::SetUp();
        // Replaces the current analytics service for the length of a test; TearDown sets it back
        // to null after the screen and the fixture are gone.
        Platform::AnalyticsService::SetCurrent(analytics);
        GoOnline();
        HomeScreen::RegisterTemplate();
    }
    void TearDown() override {
        // A test may have destroyed its screen already, so there may be none left to remove.
        if (auto* screen = Quorvanel::Common::UIManager::CurrentScreen())
            Engine::SceneObject::DestroyImmediate(&screen->Owner());
        LeagueViewsFixture::TearDown();
        Platform::AnalyticsService::SetCurrent(nullptr);
    }

    // Opens the home screen on its leaderboard page and answers the page's league board.
    LeagueLeaderboardView* OpenLeaderboardPage() {
        // The checks here are EXPECT because ASSERT can't be used in a function that returns a
        // value. A failed opening can therefore return null, which callers check before they use
        // the board.
        const auto opening = HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Leaderboard);
        EXPECT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 5));
        Engine::SceneObject* page = LeaderboardPage();
        EXPECT_TRUE(RunUntil([&] { return BoardOf(page) != nullptr; }, 3)) << "loaded at the arrival";
        return BoardOf(page);
    }
    // Needs an open home screen, since the screen is used without a null check; the page itself
    // may be null if the path isn't found.
    static Engine::SceneObject* LeaderboardPage() {
        auto* screen = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
        return screen->Owner().FindChild("Pages/Content/Leaderboard");
    }
    // Null means either that there is no page or that its board hasn't been built yet, which lets
    // callers poll it.
    static LeagueLeaderboardView* BoardOf(Engine::SceneObject* page) {
        return page != nullptr ? page->GetComponentInChildren<LeagueLeaderboardView>(true) : nullptr;
    }
    // Returns false if the move hasn't completed within 5 seconds.
    bool Move(BaseHomeScreen::Page page) {
        const auto moved = Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(page);
        return RunUntil([&] { return moved.IsCompleted(); }, 5);
    }

    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

TEST_F(LeaderboardHomePageTest, ThePageShowsThePlayersRowAndARankUpLeftMidwayIsNeitherReplayedNorPaidTwice) {
    // The player was fifth in the bottom league with 90 crowns, and the server now answers with a
    // group of the middle league, so the board has a rank up to show.
    SaveAsPrevious(Group("bottom", "g1", Rows(4, 90)));
    gateway.SetLeague(Group("middle", "g2", Rows(9, 0)));

    LeagueLeaderboardView* board = OpenLeaderboardPage();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 3));
    EXPECT_EQ(board->State(), LeagueState::ProgressionWithRankingMovement);
    // The old group stays on screen with the player's row, named and scored as the player.
    ASSERT_TRUE(RunUntil([&] { return board->leagueLeaderboardListAdapter->ViewAt(4) != nullptr; }, 3));
    LeagueLeaderboardUserView* row = board->leagueLeaderboardListAdapter->ViewAt(4);
    ASSERT_TRUE(row->User()->IsLocalUser());
    EXPECT_TRUE(row->Owner().ActiveInHierarchy());
    EXPECT_EQ(row->displayNameText->VisibleText(), "Ada");

    ASSERT_TRUE(RunUntil([&] { return board->RankUpAnimation() != nullptr; }, 10));
    ASSERT_TRUE(RunUntil([&] { return Driver::TextOf("LeagueRankUpAnimation/Caption") != ""; }, 3));
    ASSERT_TRUE(Driver::Click("LeagueRankUpAnimation/Chest/Button"));
    // One opened chest gives two entries, coins and an extra roll; both must have arrived before
    // the screen is dropped.
    ASSERT_TRUE(RunUntil([&] { return rewards->given.size() == 2; }, 2));

    // Left before the animation ends: the home screen goes, with its board and the animation.
    Engine::SceneObject::Destroy(&Quorvanel::Common::UIManager::CurrentScreen()->Owner());
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists("LeagueRankUpAnimation"));

    // This is a new board on a new screen. The new group was saved before the animation ended, so
    // saved and fetched information agree and the board goes straight to Progressing.
    board = OpenLeaderboardPage();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 3));
    EXPECT_EQ(board->State(), LeagueState::Progressing);
    // Leaves enough time for a replayed animation or a second payment to show itself before the
    // checks.
    AdvanceSeconds(8);
    EXPECT_EQ(board->RankUpAnimation(), nullptr);
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"50_COIN league_bottom_rank_up",
                                                        "1_EXTRA_ROLL league_bottom_rank_up"}));
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g2");
}

// The boards load at the first arrival on the page, not with the screen, and the league board's ranking
// movement holds until the board has loaded with the player still on the page.
TEST_F(LeaderboardHomePageTest, TheBoardsLoadAtTheFirstArrivalAndTheirMovementWaitsForThePlayer) {
    SaveAsPrevious(Group("bottom", "g1", Rows(4, 90)));
    gateway.SetLeague(Group("middle", "g2", Rows(9, 0)));
    const auto opening = HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main);
    ASSERT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 5));
    Engine::SceneObject* page = LeaderboardPage();
    ASSERT_NE(page, nullptr);
    AdvanceSeconds(1);
    EXPECT_EQ(BoardOf(page), nullptr) << "not built with the screen";

    // The gateway keeps its answers back until Open, which leaves the board loading while the
    // player moves between pages.
    const auto held = gateway.HoldBatches();
    ASSERT_TRUE(Move(BaseHomeScreen::Page::Leaderboard));
    ASSERT_TRUE(RunUntil([&] { return BoardOf(page) != nullptr; }, 3));
    LeagueLeaderboardView* board = BoardOf(page);
    // A negative wait holds the movement without a time limit; 0 lets it start.
    EXPECT_LT(board->waitForMovementSeconds, 0) << "held while it loads";
    ASSERT_TRUE(Move(BaseHomeScreen::Page::Main));
    // The answer arrives while the player is on the main page, so the load completes without
    // releasing the movement.
    held->Open();
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 5));
    AdvanceFrames(2);
    EXPECT_LT(board->waitForMovementSeconds, 0) << "left before it loaded: the movement still holds";

    ASSERT_TRUE(Move(BaseHomeScreen::Page::Leaderboard));
    AdvanceFrames(2);
    EXPECT_EQ(board->waitForMovementSeconds, 0) << "released once the player is back on the page";
    // The same pointer as before shows that the second arrival reused the board instead of
    // building another.
    EXPECT_EQ(BoardOf(page), board) << "loaded once";
}

} // namespace
} // namespace ZoltoTest
