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
        Platform::AnalyticsService::SetCurrent(analytics);
        GoOnline();
        HomeScreen::RegisterTemplate();
    }
    void TearDown() override {
        if (auto* screen = Quorvanel::Common::UIManager::CurrentScreen())
            Engine::SceneObject::DestroyImmediate(&screen->Owner());
        LeagueViewsFixture::TearDown();
        Platform::AnalyticsService::SetCurrent(nullptr);
    }

    // Opens the home screen on its leaderboard page and answers the page's league board.
    LeagueLeaderboardView* OpenLeaderboardPage() {
        const auto opening = HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Leaderboard);
        EXPECT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 5));
        auto* screen = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
        Engine::SceneObject* page = screen->Owner().FindChild("Pages/Content/Leaderboard");
        return page != nullptr ? page->GetComponentInChildren<LeagueLeaderboardView>(true) : nullptr;
    }

    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

TEST_F(LeaderboardHomePageTest, ThePageShowsThePlayersRowAndARankUpLeftMidwayIsNeitherReplayedNorPaidTwice) {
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
    ASSERT_TRUE(RunUntil([&] { return rewards->given.size() == 2; }, 2));

    // Left before the animation ends: the home screen goes, with its board and the animation.
    Engine::SceneObject::Destroy(&Quorvanel::Common::UIManager::CurrentScreen()->Owner());
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists("LeagueRankUpAnimation"));

    board = OpenLeaderboardPage();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 3));
    EXPECT_EQ(board->State(), LeagueState::Progressing);
    AdvanceSeconds(8);
    EXPECT_EQ(board->RankUpAnimation(), nullptr);
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"50_COIN league_bottom_rank_up",
                                                        "1_EXTRA_ROLL league_bottom_rank_up"}));
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g2");
}

} // namespace
} // namespace ZoltoTest
