/*
 * Draws whole league screens into a phone frame and checks chosen pixels as well as the state of
 * the views. The tests save a previous group, serve a current one through the gateway, build a
 * board under a page on the UI root and run time until the wanted view exists; only then do they
 * draw. Equal groups give the plain board, a higher league gives the rank-up animation, and a new
 * group in the same league gives the new season popup.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "game/leagues/views/LeagueAndGlobalLeaderboardView.h"
#include "game/leagues/views/LeagueLeaderboardListAdapter.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueLeaderboardView.h"
#include "tests/game/leagues/views/LeagueViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class LeagueViewsRenderTest : public LeagueViewsFixture {
protected:
    // The page goes before the base teardown, while the UI holding it still exists; it is null if
    // the test stopped before making one.
    void TearDown() override {
        if (page != nullptr)
            Engine::SceneObject::DestroyImmediate(page);
        LeagueViewsFixture::TearDown();
    }
    Engine::SceneObject* page = nullptr;
};

TEST_F(LeagueViewsRenderTest, TheLeagueBoardDrawsThePlayersRowInItsOwnColour) {
    GoOnline();
    // The same group is saved and served, so no popup or animation covers the board. The player's
    // index 5 is the one ViewAt() is asked for below.
    const auto group = Group("middle", "g1", Rows(5, 100));
    SaveAsPrevious(group);
    gateway.SetLeague(group);
    page = Engine::UIFactory::CreateStretched("Page", &Quorvanel::Common::UIManager::Root()->Owner());
    Engine::UIFactory::AddImage(page, Engine::Color(0.06f, 0.1f, 0.3f, 1));
    auto* boards = LeagueAndGlobalLeaderboardView::Create(page, 0);
    boards->Initialize();
    LeagueLeaderboardView* board = boards->LeagueBoard();
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 2));
    AdvanceSeconds(1.5);
    LeagueLeaderboardUserView* row = board->leagueLeaderboardListAdapter->ViewAt(5);
    ASSERT_NE(row, nullptr);
    auto frame = DrawPhoneFrame("league_board");
    // Between the name and the crowns, where only the row's background is drawn.
    const Engine::UIRect place =
        row->backgroundImage->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
    // A tenth of the row's width to the right of its centre: 50 pixels for a row 500 wide.
    const Engine::Color drawn = frame->PixelAt(static_cast<int>(place.center().x + place.size().x * 0.1f),
                                               static_cast<int>(place.center().y));
    EXPECT_NEAR(drawn.g, row->localUserBackgroundColor.g, 0.08f);
    // A grey with the same green level would pass the check above but not this one.
    EXPECT_GT(drawn.g, drawn.r);
}

TEST_F(LeagueViewsRenderTest, TheNewSeasonPopupAndTheRankUpDrawOverTheBoard) {
    GoOnline();
    SaveAsPrevious(Group("bottom", "g1", Rows(4, 90)));
    gateway.SetLeague(Group("middle", "g2", Rows(9, 0)));
    page = Engine::UIFactory::CreateStretched("Page", &Quorvanel::Common::UIManager::Root()->Owner());
    auto* board = LeagueLeaderboardView::Create(page);
    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->RankUpAnimation() != nullptr; }, 10));
    AdvanceSeconds(2);
    auto frame = DrawPhoneFrame("league_rank_up");
    EXPECT_EQ(PixelAtCentreOf(*frame, "LeagueRankUpAnimation/Chest/Top").a, 1.0f);

    // Same league but another group id: a new season without a change of league.
    SaveAsPrevious(Group("middle", "g1", Rows(2, 150)));
    gateway.SetLeague(Group("middle", "g3", Rows(9, 0)));
    auto* second = LeagueLeaderboardView::Create(Engine::UIFactory::CreateStretched("Second", page));
    second->Initialize(0);
    ASSERT_TRUE(RunUntil(
        [&] { return Engine::Testing::UITestDriver::IsActive("UIManager/LeagueNewSeasonPopup"); }, 3));
    AdvanceSeconds(1);
    DrawPhoneFrame("league_new_season");
}

} // namespace
} // namespace ZoltoTest
