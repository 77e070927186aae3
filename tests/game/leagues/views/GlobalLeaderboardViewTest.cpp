/*
 * Loads the global leaderboard from a fake gateway and checks the podium, the scroll position of
 * the list and the failure message. The player's score is set before the board is initialized,
 * because it decides whether the player lands on the podium or in the list. Tests wait for the
 * load to end and then run a few more frames before they read the scroll position, where 1 is the
 * top.
 */
#include "game/leagues/views/GlobalLeaderboardView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/leagues/views/LeaderboardUserView.h"
#include "tests/game/leagues/views/LeagueViewsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class GlobalLeaderboardViewTest : public LeagueViewsFixture {
protected:
    void SetUp() override {
        LeagueViewsFixture::SetUp();
        GoOnline();
        LeaderboardsManager::Instance().Initialize();
        std::vector<nlohmann::json> rows;
        // Ranks 1 to 3 score 1000, 999 and 998; the other ten rows have ranks 50 to 59 and scores
        // from 200 down to 110 in steps of 10. The gap keeps podium and list apart.
        for (int i = 0; i < 13; ++i)
            rows.push_back({{"id", "u" + std::to_string(i)},
                            {"rank", i < 3 ? i + 1 : 47 + i},
                            {"score", i < 3 ? 1000 - i : 200 - 10 * (i - 3)}});
        gateway.SetGlobalLeaderboard(rows);
        page = Engine::UIFactory::CreateStretched("Page", &Quorvanel::Common::UIManager::Root()->Owner());
        board = GlobalLeaderboardView::Create(page);
    }
    void TearDown() override {
        if (page != nullptr)
            Engine::SceneObject::DestroyImmediate(page);
        LeagueViewsFixture::TearDown();
    }
    // Initialized means that loading has ended, not that it succeeded: the test with status 500
    // waits for the same state.
    bool Loaded() const {
        return board->GetInitializationState() == Quorvanel::Common::InitializationState::Initialized;
    }

    Engine::SceneObject* page = nullptr;
    GlobalLeaderboardView* board = nullptr;
};

TEST_F(GlobalLeaderboardViewTest, ThePodiumHoldsTheFirstThreeAndTheListCentresOnThePlayer) {
    // 155 falls between the rows scoring 160 and 150, so the player belongs in the middle of the
    // list and the list has to leave its top to show that row.
    LeaderboardsManager::SetGlobalScore(155);
    board->Initilialize();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 2));
    AdvanceFrames(3);
    for (const auto& top : board->topUserViews)
        EXPECT_TRUE(top->Owner().ActiveSelf());
    EXPECT_EQ(board->topUserViews[0]->User()->rank, 1);
    ASSERT_EQ(board->ListViews().size(), 10u);
    EXPECT_TRUE(board->ListViews()[4]->User()->IsLocalUser());
    EXPECT_LT(board->userViewsScrollRect->VerticalNormalizedPosition(), 0.95f);
    // A second call on a loaded board is refused with a warning instead of starting another load.
    board->Initilialize();
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Trying to initialize twice"));
}

TEST_F(GlobalLeaderboardViewTest, AChangeOfTheBoardsSizeCentresThePlayerAgain) {
    LeaderboardsManager::SetGlobalScore(155);
    board->Initilialize();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 2));
    AdvanceFrames(3);
    auto& scroll = *board->userViewsScrollRect;
    // Scrolling away by hand must last: a board that centred on the player in every frame would
    // pull the list back here.
    scroll.SetVerticalNormalizedPosition(1.0f);
    AdvanceFrames(3);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f) << "no centring without a change of size";

    // Moving the lower edge by 200 changes the height of the stretched page and so of the board
    // inside it, which is what triggers a new centring.
    page->GetComponent<Engine::RectTransform>()->SetOffsetMin({0, 200});
    AdvanceFrames(3);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.95f);
}

TEST_F(GlobalLeaderboardViewTest, APlayerOnThePodiumIsNotCentredAndACentringWithoutTargetEndsFalse) {
    // 5000 beats the best row's 1000, so the player takes the first podium place, has no row to
    // centre on, and the list stays at its top.
    LeaderboardsManager::SetGlobalScore(5000);
    board->Initilialize();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 2));
    AdvanceFrames(3);
    EXPECT_TRUE(board->topUserViews[0]->User()->IsLocalUser());
    EXPECT_FLOAT_EQ(board->userViewsScrollRect->VerticalNormalizedPosition(), 1.0f);
    // Without a target the task is already complete when the call returns, so its result can be
    // read without running a frame.
    const auto centring = board->StartCenterScrollRectToTarget(nullptr, false);
    ASSERT_TRUE(centring.IsCompleted());
    EXPECT_FALSE(centring.Result());
}

TEST_F(GlobalLeaderboardViewTest, AFailedFetchShowsWhyAndADestroyedBoardEndsQuietly) {
    gateway.SetBatchStatus(500);
    board->Initilialize();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 2));
    EXPECT_EQ(board->loadingMessage->VisibleText(), "Unable to get leaderboards !\nTry again later.");

    auto* second = GlobalLeaderboardView::Create(page);
    second->Initilialize();
    // The second board is destroyed while its request is still open; the answer that is pumped
    // next must not touch it. The first board, a sibling on the same page, has to come through
    // unharmed.
    Engine::SceneObject::DestroyImmediate(&second->Owner());
    PumpHttpUntilIdle();
    AdvanceFrames(2);
    EXPECT_TRUE(board->Owner().ActiveSelf());
}

} // namespace
} // namespace ZoltoTest
