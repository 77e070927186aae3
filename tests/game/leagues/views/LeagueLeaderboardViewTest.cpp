/*
 * Checks how a league board compares the league information saved last time with the group the
 * server returns now. The same group gives a plain list or a movement of the player's row, a new
 * league gives a rank up, and a new group in the same league ends the season in a popup. Each test
 * saves the old group, sets the fetched one and then initializes the board, as that pair decides
 * the path taken. Rewards are checked together with the saved information, because a repeated
 * visit, tap or popup must not pay twice.
 */
#include "game/leagues/views/LeagueLeaderboardView.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/TesterTool.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ContinueButton.h"
#include "game/debug/DebugPopup.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueBoardTesterButtonHandler.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueLeaderboardListAdapter.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueNewSeasonPopup.h"
#include "game/leagues/views/LeagueRankUpAnimation.h"
#include "game/matchflow/EndGameLeagueViews.h"
#include "tests/game/leagues/views/LeagueViewsFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class LeagueLeaderboardViewTest : public LeagueViewsFixture {
protected:
    void SetUp() override {
        LeagueViewsFixture::SetUp();
        GoOnline();
        page = Engine::UIFactory::CreateStretched("Page", &Quorvanel::Common::UIManager::Root()->Owner());
        // The board is created but not initialized, so that a test can first set the saved and the
        // fetched group.
        board = LeagueLeaderboardView::Create(page);
    }

    void TearDown() override {
        Engine::SceneObject::DestroyImmediate(page);
        LeagueViewsFixture::TearDown();
    }

    // Shortens the way to the recycling list, which has an item for each row of data but views
    // only for a part of them.
    Engine::RecyclingList& List() const { return *board->leagueLeaderboardListAdapter->List(); }

    // Adds up the plays of the row views that exist at the moment of the call, since the count is
    // kept in each view and not in the board.
    int ConfettiPlays() const {
        int plays = 0;
        for (auto* row : board->Owner().GetComponentsInChildren<LeagueLeaderboardUserView>(true))
            plays += row->ConfettiPlays();
        return plays;
    }

    // The state alone isn't enough: the tests also need the movement to be over before they read
    // scroll positions and scores.
    bool Settled() const { return board->State() == LeagueState::Progressing && !board->IsMoving(); }

    // Owns the board. A test that replaces the page has to store the new one here, because
    // TearDown destroys whatever this points to.
    Engine::SceneObject* page = nullptr;
    LeagueLeaderboardView* board = nullptr;
};

TEST_F(LeagueLeaderboardViewTest, TheSameGroupAndScoreListsTheGroupAndScrollsToThePlayerAfterHalfASecond) {
    // Rows takes the player's index and score, so the player is ninth of ten with 40 crowns, low
    // enough to be out of sight at first.
    const auto group = Group("middle", "g1", Rows(8, 40));
    SaveAsPrevious(group);
    gateway.SetLeague(group);

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    EXPECT_EQ(board->State(), LeagueState::Progressing);
    EXPECT_FALSE(board->IsMoving());
    EXPECT_EQ(board->LocalPlayerIndex(), 8);
    EXPECT_EQ(List().Count(), 10);
    EXPECT_LT(List().ViewCount(), 10) << "only the visible rows own a view";
    // 1 is the top of the list and 0 its bottom, so the list starts at the top although the player
    // is near the end.
    EXPECT_FLOAT_EQ(List().NormalizedPosition(), 1.0f);
    // 0.4 seconds is still inside the half-second pause. After 0.7 more, 1.1 in all, the pause and
    // the scroll are both over.
    AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(List().NormalizedPosition(), 1.0f);
    AdvanceSeconds(0.7);
    EXPECT_LT(List().NormalizedPosition(), 0.05f);
    EXPECT_TRUE(List().IsItemVisible(8));
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g1");
}

TEST_F(LeagueLeaderboardViewTest, ASavedBoardWithoutThePlayerIsDroppedSoNoNewSeasonOrMovementFollows) {
    // An index of -1 builds a group without the player. With the player in it, going from g0 to g1
    // in the same league would count as an ended season.
    SaveAsPrevious(Group("middle", "g0", Rows(-1, 0)));
    gateway.SetLeague(Group("middle", "g1", Rows(3, 150)));

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    EXPECT_EQ(board->State(), LeagueState::Progressing);
    EXPECT_FALSE(Driver::Exists(LeagueNewSeasonPopup::TEMPLATE_PATH));
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g1");
}

TEST_F(LeagueLeaderboardViewTest, AFailedRequestShowsTheFailureAndAllowsAnotherLoad) {
    gateway.SetBatchStatus(500);
    board->Initialize(0);
    // HasLoaded also turns true when the load fails; the state tells the two apart.
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    EXPECT_EQ(board->State(), LeagueState::LoadingFailed);
    EXPECT_EQ(Driver::TextOf("Page/LeagueLeaderboard/LoadingMessage"),
              "Unable to get leaderboards !\nTry again later.");
    EXPECT_TRUE(board->CanBeInitialized());
}

TEST_F(LeagueLeaderboardViewTest, ABoardDisabledWhileLoadingLoadsAgainWhenAskedAgain) {
    gateway.SetLeague(Group("middle", "g1", Rows(3, 150)));
    board->Initialize(0);
    EXPECT_EQ(board->State(), LeagueState::Loading);
    // A call during a running load starts nothing new and only logs a warning.
    board->Initialize(0);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, LeagueLeaderboardView::INITIALIZE_TWICE_WARNING));
    // Disabling the page cuts the load and resets the state to None, which is what allows another
    // Initialize later.
    page->SetActive(false);
    EXPECT_EQ(board->State(), LeagueState::None);
    // The answer to the cut request still arrives; it must neither fill the board nor change its
    // state.
    PumpHttpUntilIdle();
    AdvanceFrames(2);
    EXPECT_EQ(board->State(), LeagueState::None) << "the cut load ends quietly";
    page->SetActive(true);
    ASSERT_TRUE(board->CanBeInitialized());
    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    EXPECT_EQ(board->State(), LeagueState::Progressing);
}

TEST_F(LeagueLeaderboardViewTest, MovingUpPlaysConfettiOnTheFinalScrollAndMovingDownDoesNot) {
    struct Case {
        const char* name;
        int previousIndex, previousScore, currentIndex, currentScore;
        int confetti;
    };
    // Indexes count from 0 at the top, so 6 to 2 is a climb of four places. The third case keeps
    // index 6 and gains 5 crowns: confetti, but no floating row.
    for (const Case& c : {Case{"up", 6, 80, 2, 170, 1}, Case{"down", 2, 170, 6, 80, 0},
                          Case{"same place, more crowns", 6, 80, 6, 85, 1}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host and board, so confetti counts and state from one case can't
        // leak into the next.
        auto* host = Engine::UIFactory::CreateStretched(std::string("Host_") + c.name, page);
        board = LeagueLeaderboardView::Create(host);
        SaveAsPrevious(Group("middle", "g1", Rows(c.previousIndex, c.previousScore)));
        gateway.SetLeague(Group("middle", "g1", Rows(c.currentIndex, c.currentScore)));
        // A negative wait holds the movement until SetWaitForMovement is called; the list loads
        // all the same.
        board->Initialize(-1);
        ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
        EXPECT_EQ(board->State(), LeagueState::ProgressionWithRankingMovement);
        // Held by the host: nothing moves until it lets go.
        AdvanceSeconds(3);
        EXPECT_EQ(board->FloatingCopy(), nullptr);
        // While the movement is held the old score stays saved, so a player who leaves now would
        // still see the movement next time.
        EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()
                      ->leaderboard[static_cast<size_t>(c.previousIndex)]
                      ->score,
                  c.previousScore);
        board->SetWaitForMovement(0);
        bool floated = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The floating copy exists only during the movement and is gone once the board has
                // settled, so it has to be looked for at each step of the wait.
                floated = floated || board->FloatingCopy() != nullptr;
                return Settled();
            },
            15));
        // A row floats only if its index changes; a higher score in the same place just counts up.
        EXPECT_EQ(floated, c.previousIndex != c.currentIndex);
        EXPECT_EQ(ConfettiPlays(), c.confetti);
        const auto& saved = LeaguesManager::PreviousLeagueInformation();
        EXPECT_EQ(saved->leaderboard[static_cast<size_t>(c.currentIndex)]->score, c.currentScore);
        EXPECT_TRUE(List().IsItemVisible(c.currentIndex));
        // A row hidden during the movement has to be visible again at the end, or the list would
        // keep a gap.
        for (const auto& row : board->leagueLeaderboardListAdapter->Data)
            EXPECT_FALSE(row->IsHidden());
        // The host goes before the next case saves and loads other groups, so that the old board
        // takes no part in them.
        Engine::SceneObject::Destroy(host);
        AdvanceFrames(1);
    }
}

TEST_F(LeagueLeaderboardViewTest, ALeagueChangeCountsToTheOldThresholdThenRanksUpAndPaysOnce) {
    // 90 crowns in the bottom league, and the fetched group is in the middle league with 0. The
    // score can't run from 90 to 0, so it counts up to the old league's threshold of 100 before
    // the rank up starts.
    SaveAsPrevious(Group("bottom", "g1", Rows(4, 90)));
    gateway.SetLeague(Group("middle", "g2", Rows(9, 0)));

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    ASSERT_EQ(board->State(), LeagueState::ProgressionWithRankingMovement);
    // The card still names the old league, although the fetched group belongs to the new one.
    EXPECT_EQ(Driver::TextOf("Page/LeagueLeaderboard/LeagueCard/Title"), "LEAGUE BOTTOM");
    ASSERT_TRUE(RunUntil([&] { return board->RankUpAnimation() != nullptr; }, 10));
    EXPECT_EQ(board->leagueLeaderboardListAdapter->Data[4]->score, 100) << "counted to the old threshold";
    // The league card is transparent while the animation plays and returns with the new league's
    // title.
    EXPECT_EQ(board->leagueInformationContainer->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(ConfettiPlays(), 0);

    // The chest waits for its tap; a second tap pays nothing more.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Driver::IsActive("LeagueRankUpAnimation/Chest/Button") &&
                   Driver::TextOf("LeagueRankUpAnimation/Caption") != "";
        },
        3));
    // Both taps come before the rewards are checked, so a chest that paid for each tap would give
    // four entries instead of two.
    ASSERT_TRUE(Driver::Click("LeagueRankUpAnimation/Chest/Button"));
    ASSERT_TRUE(Driver::Click("LeagueRankUpAnimation/Chest/Button"));
    ASSERT_TRUE(RunUntil([&] { return !rewards->given.empty(); }, 2));
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"50_COIN league_bottom_rank_up",
                                                        "1_EXTRA_ROLL league_bottom_rank_up"}));
    // Saving first means that leaving during the animation can't bring the same rank up back on
    // the next visit.
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->league.id, "middle")
        << "stored before the display";

    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 10));
    EXPECT_EQ(board->RankUpAnimation(), nullptr);
    EXPECT_FALSE(Driver::Exists("LeagueRankUpAnimation"));
    EXPECT_EQ(board->leagueInformationContainer->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(Driver::TextOf("Page/LeagueLeaderboard/LeagueCard/Title"), "LEAGUE MIDDLE");
    EXPECT_EQ(ConfettiPlays(), 0) << "no confetti after a change of league";
    // Checked again after the whole sequence, which would also catch a payment made late, at the
    // end of the animation.
    EXPECT_EQ(rewards->given.size(), 2u);
}

TEST_F(LeagueLeaderboardViewTest, AGroupChangeInTheLeagueShowsTheNewSeasonThenTheNewGroup) {
    // The league stays the same and only the group differs, which the board reads as the end of a
    // season and not as a rank up.
    SaveAsPrevious(Group("middle", "g1", Rows(2, 150)));
    gateway.SetLeague(Group("middle", "g2", Rows(9, 0)));

    board->Initialize(0);
    // The popup is looked for directly, because the board waits for it before it lists the new
    // group.
    ASSERT_TRUE(RunUntil([&] { return Driver::IsActive("UIManager/LeagueNewSeasonPopup"); }, 2, 0.02));
    EXPECT_EQ(board->State(), LeagueState::NotInLeagueNewSeason);
    EXPECT_TRUE(Driver::IsActive("Page/LeagueLeaderboard/NotInLeagueMessage"));
    EXPECT_EQ(Driver::TextOf("UIManager/LeagueNewSeasonPopup/Panel/Title"), "Season Ended");
    EXPECT_EQ(Driver::TextOf("UIManager/LeagueNewSeasonPopup/Panel/SeasonEnded/RewardsDescription"),
              "Progression Rewards");
    AdvanceSeconds(1);

    // The first tap pays the league's rewards, saves the new group and turns the popup to its
    // second page. It doesn't close the popup.
    ASSERT_TRUE(Driver::Click("UIManager/LeagueNewSeasonPopup/Continue"));
    ASSERT_TRUE(RunUntil(
        [&] { return Driver::TextOf("UIManager/LeagueNewSeasonPopup/Panel/Title") == "New Season !"; }, 2));
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"50_COIN middle", "1_EXTRA_ROLL middle"}));
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g2");
    EXPECT_TRUE(Driver::IsActive("UIManager/LeagueNewSeasonPopup/Panel/NewSeason"));

    // The second tap closes the popup, which lets the board go on to list g2.
    ASSERT_TRUE(Driver::Click("UIManager/LeagueNewSeasonPopup/Continue"));
    ASSERT_TRUE(RunUntil([&] { return board->State() == LeagueState::Progressing; }, 3));
    EXPECT_EQ(board->leagueLeaderboardListAdapter->myLeagueInformation->leagueGroupID, "g2");
    // Still the two entries from the first tap: closing the popup pays nothing.
    EXPECT_EQ(rewards->given.size(), 2u);
}

TEST_F(LeagueLeaderboardViewTest, ANewSeasonThatCannotBeBuiltIsSavedWithoutRewardsAndAFailedFetchIsRetried) {
    // The top league asks the server for the closed group: unknown to it, the request fails.
    SaveAsPrevious(Group("top", "g1", Rows(0, 400)));
    gateway.SetLeague(Group("top", "g2", Rows(9, 0)));
    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == LeagueState::LoadingFailed; }, 3));
    // Keeping g1 saved is what makes a retry work: the next load sees the same change of group
    // again and can still pay the season.
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g1") << "nothing saved";

    // The closed group answered without rows: nothing a retry would change.
    gateway.SetClosedGroup("g1",
                           {{"id", "g1"}, {"leaderboard", nlohmann::json::array()}, {"leagueID", "top"}});
    // The board is initialized again without being rebuilt, which LoadingFailed allows.
    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == LeagueState::Progressing; }, 3));
    // With no rows there is no final rank to pay by. The new group is saved all the same, so the
    // board doesn't stop at the same ended season on each visit.
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g2");
    EXPECT_TRUE(rewards->given.empty());
}

TEST_F(LeagueLeaderboardViewTest, ALegendSeasonPaysByFinalRankAndTheFirstTapCollects) {
    nlohmann::json previous = Group("top", "g1", Rows(0, 400));
    // The first range covers rank 1 alone, the second ranks 2 to 10. The player at index 0 has
    // rank 1 and so gets 500_COIN and not 100_COIN.
    previous["league"]["rankRewardSettings"] = {{{"range", "1-1"}, {"rewards", {"500_COIN"}}},
                                                {{"range", "2-10"}, {"rewards", {"100_COIN"}}}};
    SaveAsPrevious(previous);
    gateway.SetLeague(Group("top", "g2", Rows(9, 0)));
    // The answer for the closed group brings only its id, league and final rows; the reward ranges
    // are added to the saved information.
    nlohmann::json closed = {{"id", "g1"}, {"leagueID", "top"}, {"leaderboard", Rows(0, 400)}};
    gateway.SetClosedGroup("g1", closed);

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return Driver::IsActive("UIManager/LeagueNewSeasonPopup"); }, 2, 0.02));
    auto* popup = Driver::Get("UIManager/LeagueNewSeasonPopup").GetComponent<LeagueNewSeasonPopup>();
    EXPECT_TRUE(popup->IsLegend());
    // The label asks for a tap to collect, and a single tap is enough for the reward to be given
    // below.
    EXPECT_EQ(popup->continueButton->LabelType,
              Quorvanel::Common::ContinueButton::LabelTypes::TouchToCollect);
    EXPECT_EQ(Driver::TextOf("UIManager/LeagueNewSeasonPopup/Panel/SeasonEnded/RankDescription"),
              "You ranked #1");
    // The rank is given in words here, so the popup hides its row view of the player.
    EXPECT_FALSE(popup->leagueLeaderboardUserView->Owner().ActiveSelf());
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/LeagueNewSeasonPopup/Continue"));
    ASSERT_TRUE(RunUntil([&] { return !rewards->given.empty(); }, 2));
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"500_COIN top"}));
}

// The season of one ended group pays once: a board shown again while its popup waits (GLOBAL, then LEAGUE)
// opens no second popup; a second popup of the same season, and one opened again after the saved
// information went back to the ended group, pay nothing.
TEST_F(LeagueLeaderboardViewTest, ASeasonPaysOnceWhateverPopupsItsBoardAndTheSaveOpen) {
    nlohmann::json previous = Group("top", "g1", Rows(0, 400));
    previous["league"]["rankRewardSettings"] = {{{"range", "1-1"}, {"rewards", {"500_COIN"}}}};
    SaveAsPrevious(previous);
    gateway.SetLeague(Group("top", "g2", Rows(9, 0)));
    gateway.SetClosedGroup("g1", {{"id", "g1"}, {"leagueID", "top"}, {"leaderboard", Rows(0, 400)}});
    // Counts the popups in the scene at each call, so it can be used inside a wait.
    const auto popups = [] {
        return Engine::Scene::Instance().FindObjectsOfType<LeagueNewSeasonPopup>().size();
    };

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return Driver::IsActive("UIManager/LeagueNewSeasonPopup"); }, 2, 0.02));
    // Stands for a switch to the other board and back while the popup is still waiting for its
    // tap.
    board->Owner().SetActive(false);
    AdvanceFrames(1);
    board->Owner().SetActive(true);
    AdvanceSeconds(1);
    EXPECT_EQ(popups(), 1u) << "the board shown again leaves its waiting popup alone";
    ZoltoTest::DrawPhoneFrame("league_new_season_after_a_switch_of_boards");

    // Both are copies, because paying the season replaces the saved information that the second
    // popup has to be opened with.
    const MyLeagueInformation ended = *LeaguesManager::PreviousLeagueInformation();
    const MyLeagueInformation started = *board->MyInformation();
    auto* second =
        Quorvanel::Common::UIManager::AddPopup<LeagueNewSeasonPopup>(LeagueNewSeasonPopup::TEMPLATE_PATH);
    // The task ends when the popup closes, so waiting for it here would block before the taps that
    // close it.
    second->OpenAndWaitClose(ended, started).Forget();
    ASSERT_TRUE(
        RunUntil([&] { return second->CurrentState() == Quorvanel::Common::UIState::Opened; }, 2, 0.02));
    AdvanceSeconds(1);
    // each tap lands on the popup on top: the second pays, then closes; the first pays nothing
    const auto tap = [&] {
        const bool tapped = Driver::Click("UIManager/LeagueNewSeasonPopup/Continue");
        // Never true, so this is a plain wait of 1.5 seconds in which the popup can react before
        // the next tap.
        RunUntil([] { return false; }, 1.5);
        return tapped;
    };
    // Four taps follow, two for each popup. The first collects in the second popup and the next
    // closes it; the last two do the same in the first popup, which finds the season already paid.
    ASSERT_TRUE(tap());
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"500_COIN top"}));
    ASSERT_TRUE(tap());
    ASSERT_TRUE(RunUntil([&] { return popups() == 1u; }, 2));
    ASSERT_TRUE(tap());
    ASSERT_TRUE(tap());
    ASSERT_TRUE(RunUntil([&] { return popups() == 0u; }, 3));
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"500_COIN top"}));

    // the ended group saved again, as if the new season's information never reached the disk
    SaveAsPrevious(previous);
    // A new page and board start without memory of the earlier popup, so what stops a second
    // payment has to live outside the board.
    Engine::SceneObject::DestroyImmediate(page);
    page = Engine::UIFactory::CreateStretched("Page", &Quorvanel::Common::UIManager::Root()->Owner());
    board = LeagueLeaderboardView::Create(page);
    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == LeagueState::NotInLeagueNewSeason; }, 2, 0.02));
    ASSERT_TRUE(RunUntil(
        [&] {
            // The count comes first because front() on an empty result is undefined; the && skips
            // it until there is exactly one popup.
            return popups() == 1u && Engine::Scene::Instance()
                                             .FindObjectsOfType<LeagueNewSeasonPopup>()
                                             .front()
                                             ->CurrentState() == Quorvanel::Common::UIState::Opened;
        },
        3));
    // The popup opens for the ended group once more, and its tap adds no reward but still moves
    // the saved information on to g2.
    ASSERT_TRUE(tap());
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"500_COIN top"}));
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g2");
}

TEST_F(LeagueLeaderboardViewTest, TheEndOfMatchBoardHoldsItsMovementUntilThePopupLetsGo) {
    SaveAsPrevious(Group("middle", "g1", Rows(6, 80)));
    gateway.SetLeague(Group("middle", "g1", Rows(2, 170)));
    auto* host = Engine::UIFactory::CreateStretched("EndPopupHost", page);
    auto& views = Quorvanel::Common::Slot<IEndGameLeagueViews>::Get();
    // The second call for the same host must not add another board, which the count of 1 below
    // confirms.
    views.AddBoard(*host);
    views.AddBoard(*host);
    auto* endBoard = host->GetComponentInChildren<LeagueLeaderboardView>(true);
    ASSERT_NE(endBoard, nullptr);
    EXPECT_EQ(host->GetComponentsInChildren<LeagueLeaderboardView>(true).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return endBoard->HasLoaded(); }, 2));
    // The player moves from index 6 to 2, so a board that wasn't held would have shown its
    // floating copy within these two seconds.
    AdvanceSeconds(2);
    EXPECT_EQ(endBoard->FloatingCopy(), nullptr) << "held";
    // Replaces the endless hold by a wait of half a second, after which the movement runs as on
    // the page.
    views.ReleaseMovement(*host, 0.5f);
    EXPECT_FLOAT_EQ(endBoard->waitForMovementSeconds, 0.5f);
    ASSERT_TRUE(
        RunUntil([&] { return endBoard->State() == LeagueState::Progressing && !endBoard->IsMoving(); }, 15));
}

TEST_F(LeagueLeaderboardViewTest, AfterACloudRestoreTheBoardComparesWithTheRestoredGroupAndPaysNothing) {
    // This device saw g1; the other device, whose save is restored, already settled g1 and saw g2.
    SaveAsPrevious(Group("middle", "g1", Rows(2, 150)));
    const auto restoredGroup = Group("middle", "g2", Rows(4, 60));
    // The dump keeps the rest of the save as it is and swaps only the league information, as a
    // restore from another device would.
    auto restored = Quorvanel::Common::SaveManager::Dump();
    restored[LeaguesManager::PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY] = restoredGroup.dump();
    Quorvanel::Common::SaveManager::Restore(restored);
    // The server returns the very group that was restored. A board still comparing with g1 would
    // see a new group in the same league, open the season popup and pay again.
    gateway.SetLeague(restoredGroup);

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    AdvanceSeconds(2);
    EXPECT_EQ(board->State(), LeagueState::Progressing);
    EXPECT_FALSE(Driver::Exists("UIManager/LeagueNewSeasonPopup"));
    EXPECT_TRUE(rewards->given.empty());
    EXPECT_EQ(LeaguesManager::PreviousLeagueInformation()->leagueGroupID, "g2");
}

TEST_F(LeagueLeaderboardViewTest, ASeasonResetTooFarForAnyDateStillListsTheGroupWithoutATimer) {
    auto group = Group("middle", "g1", Rows(3, 150));
    // 1e12 seconds are about 31,700 years, too far ahead to be turned into a date.
    group["remainingSecondsBeforeReset"] = 1e12;
    gateway.SetLeague(group);

    board->Initialize(0);
    ASSERT_TRUE(RunUntil([&] { return board->HasLoaded(); }, 1, 0.01));
    EXPECT_EQ(board->State(), LeagueState::Progressing);
    EXPECT_EQ(List().Count(), 10);
    // The time is stored as missing, so nothing later tries to build a date from it.
    EXPECT_FALSE(LeaguesManager::PreviousLeagueInformation()->remainingSecondsBeforeReset.has_value());
}

TEST_F(LeagueLeaderboardViewTest, TheTestersMenuPlaysTheBoardsToolsForTestersOnly) {
    const auto group = Group("middle", "g1", Rows(6, 80));
    SaveAsPrevious(group);
    gateway.SetLeague(group);
    board->Initialize(0);
    // The tools are tried on a board at rest, so that a movement seen later comes from the tool
    // and not from the load.
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3));
    DebugPopup::RegisterTemplates();
    // The tools are registered before the menu is first opened, so their absence from it is due to
    // the player not being a tester.
    for (const Quorvanel::Common::TesterTool& tool : LeagueBoardTesterButtonHandler::Tools())
        Quorvanel::Common::TesterTools::Add(tool);
    // Closes the other popups first, so that the menu is built anew for the current tester status
    // and its path leads to a single popup.
    const auto openMenu = [] {
        Quorvanel::Common::UIManager::CloseAllPopups();
        AdvanceSeconds(1);
        Quorvanel::Common::UIManager::AddPopup<DebugPopup>(DebugPopup::TEMPLATE_PATH)
            ->OpenAndWaitClose()
            .Forget();
        AdvanceSeconds(1);
    };
    const std::string menu = "UIManager/DebugPopup/Panel/Tools/Content/";

    openMenu();
    EXPECT_FALSE(Driver::Exists(menu + "LeagueNewSeasonButton")) << "a player's menu holds no tool";
    // placed by any other template, the tool refuses a player
    Engine::Button* bare =
        Engine::UIFactory::CreateButton(&Quorvanel::Common::UIManager::Root()->Owner(), "Bare", "Bare",
                                        Engine::Color::Blue(), Engine::Color::White());
    // Puts the first tool on a plain button outside the menu, where no filter hides it, so the
    // tool's own check for testers has to refuse.
    LeagueBoardTesterButtonHandler::Tools().front().install(bare->Owner());
    AdvanceFrames(1);
    bare->Press();
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/LeagueNewSeasonPopup"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "is a testers' tool"));

    // The earlier status is cleared first, and the saved flag and the version check are set before
    // Initialize, which is when they take effect.
    Quorvanel::Common::QA::ResetForTests();
    Quorvanel::Common::SaveManager::SetBool(Quorvanel::Common::QA::IS_TESTER_KEY, true);
    Quorvanel::Common::QA::SetIsVersionChecked(true);
    Await(Quorvanel::Common::QA::Initialize());
    openMenu();
    // The saved and the fetched group are equal, so no movement would start without the tool.
    ASSERT_TRUE(Driver::Click(menu + "LeagueMovementButton"));
    ASSERT_TRUE(RunUntil([&] { return board->IsMoving(); }, 2));
    // The menu stays open while the movement plays, and the next tool is tapped in it once the
    // board is at rest.
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 15));
    ASSERT_TRUE(Driver::Click(menu + "LeagueNewSeasonButton"));
    EXPECT_TRUE(RunUntil([&] { return Driver::Exists("UIManager/LeagueNewSeasonPopup"); }, 2));
    EXPECT_TRUE(Driver::Exists(menu + "LeagueRankUpButton"));
}

} // namespace
} // namespace ZoltoTest
