/*
 * Plays the tournament's screens as a player would: the matchup arithmetic, the popup after a
 * game, the road page and the popup that ends a round. A typical case starts a tournament,
 * registers finished games with TournamentManager, opens a popup or the page, then runs frames
 * until a state is reached and taps objects by their path. TournamentManager's state is static and
 * the screens draw from it, so games and jumps in time come before the screen that shows them.
 * Jump moves the tournament's clock without running a frame, while the Advance calls run the
 * animations.
 */
#include "engine/core/Exceptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/consumables/ConsumablesManager.h"
#include "game/app/Consumable.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/UserDatas.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchflow/EndGameScoreRating.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentEndGamePopup.h"
#include "game/tournament/screens/TournamentEndGamePopupRoundView.h"
#include "game/tournament/screens/TournamentGameScreenIntro.h"
#include "game/tournament/screens/TournamentGoalStatusPopup.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentMatchupViewTools.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tournament/screens/TournamentProgressBar.h"
#include "game/tournament/screens/TournamentRoadMatchupRewardStep.h"
#include "game/tournament/screens/TournamentRoadMatchupView.h"
#include "game/tournament/screens/TournamentRoadTimerArea.h"
#include "game/tournament/screens/TournamentRoadUserView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentStartButton.h"
#include "tests/game/app/FakeHomeScreenRoute.h"
#include "tests/game/tournament/screens/TournamentScreensFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::TimeSpan;
using Tools = TournamentMatchupViewTools;
using Type = TournamentRoundType;

// The whole score goes in as bonus score on a default state, so a test can ask for a total without
// building the moves that lead to it. The user is the same "me" the fixture saves as the local
// user.
PlayerState FinishedGame(int score) {
    PlayerState state = PlayerState::Default(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
    state.bonusScore = score;
    return state;
}

// With a margin m of 0.1 the split moves from 0.5 towards 0.9 or 0.1 in proportion to the lead,
// and 150 points use up the whole way. A lead of 75, from 100 against 175, is half of it: 0.5 +
// 0.5 * 0.8 / 2 = 0.7. The opponent's score comes first in the call, so a lead of the local player
// gives the larger x.
TEST(TournamentMatchupViewToolsTest, TheSplitIsEvenForATieAndStopsAtTheMarginsBeyond150Points) {
    struct Case {
        int opponent, local;
        float expected;
    };
    const float m = 0.1f;
    for (const Case& c :
         {Case{500, 500, 0.5f}, Case{0, 0, 0.5f}, Case{100, 250, 1 - m}, Case{100, 900, 1 - m},
          Case{250, 100, m}, Case{900, 100, m}, Case{100, 175, 0.5f + 0.5f * (1 - 2 * m) / 2}}) {
        EXPECT_FLOAT_EQ(Tools::ComputeAnchorMax(c.opponent, c.local, m).x, c.expected)
            << c.opponent << " vs " << c.local;
        // The split moves along x alone; the top anchor stays at full height whatever the scores
        // are.
        EXPECT_FLOAT_EQ(Tools::ComputeAnchorMax(c.opponent, c.local, m).y, 1.0f);
    }
}

// A target of 0 has no ratio to give, so it counts as an empty bar. Elsewhere the ratio is held
// between 0 and 1: 250 of 200 would be 1.25 and becomes 1, -5 of 100 becomes 0, and 50 of 200
// stays 0.25.
TEST(TournamentMatchupViewToolsTest, FillsFromATargetOf0Are0AndEveryFillIsClamped) {
    EXPECT_EQ(Tools::Fill(50, 0), 0.0f);
    EXPECT_EQ(Tools::Fill(-5, 100), 0.0f);
    EXPECT_EQ(Tools::Fill(250, 200), 1.0f);
    EXPECT_FLOAT_EQ(Tools::Fill(50, 200), 0.25f);
    // 2.5 is the telling value: rounding halves upwards would give 3, while both rules turn 3.5
    // into 4.
    EXPECT_EQ(Tools::RoundHalfToEven(2.5f), 2);
    EXPECT_EQ(Tools::RoundHalfToEven(3.5f), 4);
}

// The helpers build on each other: StartTournament opens the qualification, ReachTheQuarterFinal
// wins it, OpenEndPopup shows the result of a game already registered, and Reselect makes the road
// catch up with what has changed since.
class TournamentScreensTest : public TournamentScreensFixture {
protected:
    // The player's games in his round still to collect, -1 without one.
    static int PlayedGames() {
        TournamentRound round;
        const IReadOnlyTournamentUser* local = nullptr;
        return TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round) &&
                       round.TryGetLocalUser(local)
                   ? local->PlayedGameAmount()
                   : -1;
    }
    // The UI's input dispatcher, enabled or not.
    static Engine::EventSystem& Dispatcher() {
        for (auto* root : Engine::Scene::Instance().RootObjects())
            if (auto* events = root->GetComponent<Engine::EventSystem>())
                return *events;
        throw std::runtime_error("no input dispatcher");
    }
    // The tournament set up and started: its first query opens the qualification.
    static void StartTournament(const TournamentSettings& settings) {
        TournamentManager::Initialize(settings);
        // A failed ASSERT leaves just this helper, not the test that called it, so the caller goes
        // on to its next line.
        ASSERT_EQ(TournamentManager::GetCurrentRoundType(), Type::Qualification);
    }
    // The player's side is attached while the object is inactive, so it is in place when the
    // object becomes active. The object belongs to the scene; the caller gets a reference and does
    // not delete it.
    GameController& MakeMatch(int score) {
        Engine::SceneObject* object = Engine::SceneObject::Create("GameController");
        object->SetActive(false);
        auto* controller = object->AddComponent<GameController>();
        controller->player = MakeSide(true);
        object->SetActive(true);
        // With a score of 0 the side is left without a game, which is enough for tests that look
        // at the round alone. A positive score is loaded to the end before the popup gets the
        // controller.
        if (score > 0)
            RunToCompletion(controller->player->Initialize(FinishedGame(score)));
        return *controller;
    }

    // Opens the popup for the first round whose reward is still to collect, so the game must be
    // registered before the call. The score goes to the match alone; it is not registered with the
    // tournament. The answer arrives in the caller's result, which outlives the popup.
    TournamentEndGamePopup* OpenEndPopup(std::optional<Engine::Task<TournamentEndGameResult>>& result,
                                         int score = 0) {
        TournamentRound round;
        // An EXPECT, since ASSERT returns without a value and this function has a popup to return.
        EXPECT_TRUE(TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round));
        auto* popup = Quorvanel::Common::UIManager::AddPopup<TournamentEndGamePopup>(
            TournamentEndGamePopup::TEMPLATE_PATH);
        popup->Initialize(MakeMatch(score), round);
        // The answer is waited for before the popup opens, so a button pressed at the earliest
        // moment already has a task to complete.
        result = popup->WaitResult();
        popup->OpenAndWaitClose().Forget();
        AdvanceSeconds(1);
        return popup;
    }

    // Null while the page has no road. The road is looked up on each call, because a new home
    // screen builds a new road and a pointer kept from before would dangle.
    static TournamentRoadView* Road() {
        Engine::SceneObject* object = Driver::Find("Tournament/TournamentRoadView");
        return object != nullptr ? object->GetComponent<TournamentRoadView>() : nullptr;
    }
    // Leaving the page and coming back makes the road update from the tournament's present state.
    // Tests call it after registering a game or jumping in time, which do not by themselves select
    // the page again.
    void Reselect() {
        auto* home = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
        RunToCompletion(home->MoveToPage(BaseHomeScreen::Page::Main));
        RunToCompletion(home->MoveToPage(BaseHomeScreen::Page::Tournament));
    }
    // The qualification won with one game and its reward collected: the quarter-final is the player's round.
    void ReachTheQuarterFinal() {
        // The target is 100 and the game scores 150, so the first of the three games already wins
        // the round.
        StartTournament(Settings(100));
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(150)));
        std::optional<Engine::Task<void>> display;
        // The reward can be collected once the round is won, and collecting it is what makes the
        // next round the player's. The display task is not awaited here, as the reward popup needs
        // the taps below to go away.
        ASSERT_TRUE(TournamentManager::TryCollectReward(Type::Qualification, display));
        TournamentManager::UpdateLastSeenValues(Type::Qualification);
        TapThroughRewards(20);
    }
    // Taps through the reward popup until it has gone.
    void TapThroughRewards(double seconds) {
        // The popup needs a moment to appear. Without this wait the first check could find no
        // popup yet and take it for one already gone.
        AdvanceSeconds(0.5);
        App().RunUntil(
            [] {
                // The condition does the tapping itself: each time it is checked it clicks
                // whichever of the two buttons is active, so the number of rewards need not be
                // known. If the popup outlasts the time given, the assertion below reports it.
                for (const char* button :
                     {"UIManager/RewardPopup/CollectButton", "UIManager/RewardPopup/ContinueButton"})
                    if (Driver::IsActive(button))
                        Driver::Click(button);
                return !Driver::Exists("UIManager/RewardPopup");
            },
            seconds);
        ASSERT_FALSE(Driver::Exists("UIManager/RewardPopup"));
    }
};

// An animation on an inactive object might never advance, and whoever awaited it would be stuck.
// The hidden area must therefore hand back a finished task, while the same area shown again takes
// its full time.
TEST_F(TournamentScreensTest, AHiddenTimerAreaCompletesItsTimeOutAtOnceWithAWarning) {
    auto* object =
        Engine::UIFactory::CreateObject("TimerArea", &Quorvanel::Common::UIManager::Root()->Owner());
    auto* area = object->AddComponent<TournamentRoadTimerArea>();
    object->SetActive(false);
    const auto task = area->PlayTimoutAnimation();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, TournamentRoadTimerArea::INACTIVE_WARNING));
    object->SetActive(true);
    const auto shown = area->PlayTimoutAnimation();
    EXPECT_FALSE(shown.IsCompleted());
    // The extra tenth of a second keeps the check from resting on the very last frame of the
    // animation.
    AdvanceSeconds(TournamentRoadTimerArea::TIME_OUT_SECONDS + 0.1);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(TournamentScreensTest, TheGameScreensRoundBannersUseTheRoundsNamesNotTheTypes) {
    for (const auto& [type, name] :
         std::vector<std::pair<Type, std::string>>{{Type::Qualification, "Qualification"},
                                                   {Type::Quarter, "Quarter-final"},
                                                   {Type::Semi, "Semi-final"},
                                                   {Type::Final, "Final"}}) {
        EXPECT_EQ(TournamentGameScreenIntro::RoundName(type), name);
        TournamentGameScreenIntro::PlayBanner(&Quorvanel::Common::UIManager::Root()->Owner(), type, 5, 2);
        AdvanceFrames(1);
        EXPECT_EQ(Driver::TextOf("UIManager/TournamentGameScreenBanner/Card/RoundType"), name);
        // The banner has to be gone before the next pass, as the text is found by the same path
        // for each round.
        App().RunUntil([] { return !Driver::Exists("UIManager/TournamentGameScreenBanner"); }, 10);
    }
}

// These names are separate from those on the game screen's banners: the same round reads "Semi
// Finals" here and "Semi-final" there. The qualification has no matchup name, so asking for one is
// an error and not an empty text.
TEST_F(TournamentScreensTest, RoundNamesFallBackToTheirEnglishNamesAndTheQualificationHasNone) {
    EXPECT_EQ(TournamentMatchupView::GetRoundTypeDisplayName(Type::Semi), "Semi Finals");
    EXPECT_EQ(TournamentMatchupView::GetRoundTypeDisplayName(Type::Quarter), "Quarter Finals");
    EXPECT_EQ(TournamentMatchupView::GetRoundTypeDisplayName(Type::Final), "Final");
    // Written as try and catch instead of EXPECT_THROW, so that the message can be compared as
    // well. An exception of another type is not caught here and fails the test.
    try {
        TournamentMatchupView::GetRoundTypeDisplayName(Type::Qualification);
        ADD_FAILURE() << "no name for the qualification";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "String not defined for Qualification");
    }
}

// A qualification over offers no choice: once the player's side and the rating have played, the rest
// plays by itself and the popup says so; one touch then goes home.
TEST_F(TournamentScreensTest, AQualificationOverSaysTouchToContinueAndOneTouchGoesHome) {
    constexpr const char* HINT = "UIManager/TournamentEndGamePopup/ContinueButton/Hint/Text";
    struct Case {
        const char* name;
        std::vector<int> games;
        const char* ribbonTerm;
        const char* title;
    };
    // The target is 200. One game of 300 wins at once with two games unused, while 10 + 10 + 10 =
    // 30 after the third and last game loses.
    for (const Case& c : {Case{"won with its first game", {300}, "VictoryPopup", "VICTORY"},
                          Case{"lost after its third", {10, 10, 10}, "Defeat", "DEFEAT"}}) {
        SCOPED_TRACE(c.name);
        // The second case starts from nothing: with the first case's won round left in place, its
        // three games would not be the first ones of a qualification.
        TournamentManager::ResetForTests();
        Quorvanel::Common::SaveManager::DeleteAll();
        StartTournament(Settings(200));
        for (int score : c.games)
            ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(score)));
        std::optional<Engine::Task<TournamentEndGameResult>> result;
        TournamentEndGamePopup* popup = OpenEndPopup(result, c.games.back());
        const std::string played = std::to_string(c.games.size());
        // The counter names the next game and stops at the last one: after one game it reads 2/3,
        // after three games min(4, 3) gives 3/3. The text can be read although the bar that holds
        // it is hidden.
        EXPECT_EQ(Driver::TextOf("UIManager/TournamentEndGamePopup/BottomBar/PlayButton/Counter"),
                  std::to_string(std::min<std::size_t>(c.games.size() + 1, 3)) + "/3");
        // The game's id is the count of games played in the round, so "1" in the first case and
        // "3" in the second.
        EXPECT_EQ(popup->GameId(), played);
        EXPECT_FALSE(popup->ShowBottomBar());
        EXPECT_FALSE(Driver::IsActive("UIManager/TournamentEndGamePopup/BottomBar"));
        EXPECT_FALSE(Driver::IsActive(HINT)) << "no touch is asked for while the game's end plays";
        // The end plays without a tap, so the test has to wait for it to finish; the two frames
        // after it let the ribbon and the hint show.
        ASSERT_TRUE(App().RunUntil([&] { return popup->EndAnimationDone(); }, 10));
        AdvanceFrames(2);
        EXPECT_EQ(popup->RibbonTerm(), c.ribbonTerm);
        EXPECT_EQ(Driver::TextOf("UIManager/TournamentEndGamePopup/Panel/Ribbon/Title"), c.title);
        ASSERT_TRUE(popup->WaitsForContinue());
        ASSERT_TRUE(Driver::IsActive(HINT));
        EXPECT_EQ(Driver::TextOf(HINT), "Touch to Continue");
        DrawPhoneFrame(std::string("tournament_end_game_qualification_") + c.ribbonTerm);
        ASSERT_TRUE(Driver::Click("UIManager/TournamentEndGamePopup/ContinueButton"));
        AdvanceFrames(2);
        ASSERT_TRUE(result->IsCompleted()) << "one touch goes on";
        EXPECT_EQ(result->Result(), TournamentEndGameResult::Home);
        ASSERT_TRUE(App().RunUntil([] { return !Driver::Exists("UIManager/TournamentEndGamePopup"); }, 5));
    }
}

// Bots not kept ahead: the player's fifth quarter-final game puts him ahead of an opponent who has games
// left, so the round stays open although he has nothing more to play in it.
TEST_F(TournamentScreensTest, AfterEveryGameOfARoundStillOpenThePopupOffersNoPlayAndGoesHome) {
    // Five games of 300 make 1500, above the 1000 the opponent is set to reach, yet the round is
    // not closed while the opponent still has games to come. The assertion on the round below
    // makes sure the test really stands in that state.
    ReachTheQuarterFinal();
    for (int game = 0; game < 5; ++game)
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(300)));
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Quarter, quarter));
    ASSERT_FALSE(quarter.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner());
    std::optional<Engine::Task<TournamentEndGameResult>> result;
    TournamentEndGamePopup* popup = OpenEndPopup(result);
    EXPECT_FALSE(popup->ShowBottomBar());
    EXPECT_FALSE(Driver::IsActive("UIManager/TournamentEndGamePopup/BottomBar/PlayButton"));
    ASSERT_TRUE(App().RunUntil([&] { return popup->OpeningDone(); }, 5));
    // The play button is hidden and cannot be clicked, so its handler is called directly. Even
    // then the popup must answer Home, because a sixth game would be refused by a round of five.
    popup->PlayFromEventButton();
    AdvanceFrames(2);
    ASSERT_TRUE(result->IsCompleted());
    EXPECT_EQ(result->Result(), TournamentEndGameResult::Home) << "no game the round would refuse";
    EXPECT_EQ(PlayedGames(), 5);
}

// Three hours into the quarter-final the opponent has played three games (about 600 points); the player's
// first game scores 300.
TEST_F(TournamentScreensTest, ContinuingPlaysTheEndTheNextGameTurnsCurrentAndTheOpponentsGamesFill) {
    ReachTheQuarterFinal();
    // The opponent's 1000 points spread over five games are about 200 a game, so three games make
    // the 600 or so. The jump comes before the popup opens, so these games are already in the
    // round it is given.
    Jump(TimeSpan(3, 0, 0));
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(300)));
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Quarter, quarter));
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    ASSERT_TRUE(quarter.TryGetLocalUserMatchup(matchup));
    const IReadOnlyTournamentUser& opponent = matchup->GetNonLocalUser();
    ASSERT_GE(opponent.PlayedGameAmount(), 1);
    // The rest of the test needs the opponent above the player's 300; otherwise no lead would
    // change hands.
    ASSERT_GT(opponent.TotalScore(), 300);

    std::optional<Engine::Task<TournamentEndGameResult>> result;
    TournamentEndGamePopup* popup = OpenEndPopup(result, 300);
    ASSERT_TRUE(App().RunUntil([&] { return popup->OpeningDone(); }, 10));
    EXPECT_EQ(popup->LeaderChanges(), 0) << "the player's count-up keeps him ahead of the seen 0";
    Quorvanel::Common::ProgressCheckbox* next = nullptr;
    // Checkboxes count from 0. The player has played game 0, so index 1 is the game he would play
    // next.
    ASSERT_TRUE(popup->localUserView.Get()->TryGetCheckboxAt(1, next));

    // the rest of the round plays by itself once the rating is done
    ASSERT_TRUE(App().RunUntil([&] { return popup->EndAnimationDone(); }, 10));
    EXPECT_FALSE(popup->WaitsForContinue()) << "the bottom bar offers the choice";
    // The targeted state is read rather than what is drawn, so the check does not depend on how
    // far the checkbox's own animation has come.
    EXPECT_EQ(next->TargetedState(), Quorvanel::Common::ProgressCheckbox::State::Current);
    for (int i = 0; i < opponent.PlayedGameAmount(); ++i) {
        Quorvanel::Common::ProgressCheckbox* game = nullptr;
        ASSERT_TRUE(popup->opponentView.Get()->TryGetCheckboxAt(i, game));
        EXPECT_EQ(game->TargetedState(), Quorvanel::Common::ProgressCheckbox::State::SuccessfullyCompleted)
            << i;
    }
    EXPECT_EQ(Driver::TextOf("UIManager/TournamentEndGamePopup/Panel/MatchupView/VersusBar/OpponentScore"),
              std::to_string(opponent.TotalScore()));
    // The lead goes by what the popup has drawn so far. The player counts up to 300 against a seen
    // 0 and stays ahead, then the opponent's games fill in and pass him: one change and one flash
    // of the lighting.
    EXPECT_EQ(popup->LeaderChanges(), 1) << "the opponent overtakes";
    EXPECT_EQ(popup->lighting.Get()->Flashes(), 1);
    EXPECT_TRUE(popup->ShowBottomBar());
    ASSERT_TRUE(Driver::Click("UIManager/TournamentEndGamePopup/BottomBar/HomeButton"));
    AdvanceFrames(2);
    ASSERT_TRUE(result->IsCompleted());
    EXPECT_EQ(result->Result(), TournamentEndGameResult::Home);
}

TEST_F(TournamentScreensTest, TheMatchsStarsFillTheStarChestWhichOpensAfterItsTapsOnceFull) {
    using Wallet = Quorvanel::Common::ConsumablesManager<Consumable>;
    // The stars held and the 4 earned are set against the 10 the chest needs: 2 + 4 = 6 leaves it
    // closed, 7 + 4 = 11 completes it.
    struct Case {
        int starsHeld;
        TournamentEndGamePopup::ChestStep expected;
    };
    // 260 points earn 4 stars; 10 fill the chest
    for (const Case& c : {Case{2, TournamentEndGamePopup::ChestStep::Closed},
                          Case{7, TournamentEndGamePopup::ChestStep::Completed}}) {
        TournamentManager::ResetForTests();
        // A target of 1000 keeps the qualification open after 260 points, so the bottom bar with
        // its home button is there to end each pass.
        StartTournament(Settings(1000));
        // The stars held are set before the popup opens, since the popup adds the match's stars to
        // this same amount.
        Wallet::SetAmount(Consumable::ScoreRatingStar, c.starsHeld);
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(260)));
        std::optional<Engine::Task<TournamentEndGameResult>> result;
        TournamentEndGamePopup* popup = OpenEndPopup(result, 260);
        EXPECT_EQ(popup->StarsHeldBeforeMatch(), c.starsHeld);
        // The wallet already holds the new stars, while the popup still reports the count from
        // before the match. Both values are needed to tell a chest that was filling from one that
        // is full.
        EXPECT_EQ(Wallet::GetAmount(Consumable::ScoreRatingStar), c.starsHeld + 4);
        ASSERT_TRUE(App().RunUntil(
            [&] { return popup->CurrentChestStep() != TournamentEndGamePopup::ChestStep::Rating; }, 10));
        EXPECT_EQ(popup->CurrentChestStep(), c.expected) << c.starsHeld;
        EXPECT_EQ(Driver::IsActive("UIManager/TournamentEndGamePopup/Panel/Rating/Chest/OpenChest"),
                  c.expected == TournamentEndGamePopup::ChestStep::Completed);
        if (c.expected == TournamentEndGamePopup::ChestStep::Completed) {
            DrawPhoneFrame("tournament_end_game_chest");
            // Three taps open the chest. The 0.3 seconds between them give each tap frames of its
            // own, so that they are not taken as one.
            for (int tap = 0; tap < 3; ++tap) {
                ASSERT_TRUE(Driver::Click("UIManager/TournamentEndGamePopup/Panel/Rating/Chest/OpenChest"));
                AdvanceSeconds(0.3);
            }
            ASSERT_TRUE(App().RunUntil(
                [&] { return popup->CurrentChestStep() == TournamentEndGamePopup::ChestStep::Opened; }, 5));
            // The opened chest brings up a reward popup, which has to be gone before the home
            // button is clicked.
            TapThroughRewards(10);
        }
        ASSERT_TRUE(Driver::Click("UIManager/TournamentEndGamePopup/BottomBar/HomeButton"));
        ASSERT_TRUE(App().RunUntil([] { return !Driver::Exists("UIManager/TournamentEndGamePopup"); }, 5));
        EXPECT_EQ(result->Result(), TournamentEndGameResult::Home);
    }
}

// Each rating star fills with the sparks of the round view shown: star i flows from the view's system i,
// which flies to it; a view short of a system leaves that star without sparks and says so.
TEST_F(TournamentScreensTest, TheRatingStarsFillWithSparksFromTheRoundView) {
    // The complete view goes first, so a warning left in the log by the short view cannot count
    // against it.
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "five systems" : "four systems");
        TournamentManager::ResetForTests();
        StartTournament(Settings(1000));
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(260)));
        TournamentRound round;
        ASSERT_TRUE(TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round));
        // The popup is put together here and not by OpenEndPopup, because the list of systems has
        // to be shortened after the popup exists and before Initialize binds the systems to the
        // stars.
        auto* popup = Quorvanel::Common::UIManager::AddPopup<TournamentEndGamePopup>(
            TournamentEndGamePopup::TEMPLATE_PATH);
        TournamentEndGamePopupRoundView* view = popup->qualificationRoundView.Get();
        ASSERT_NE(view, nullptr);
        if (!complete)
            view->scoreRatingParticleSystems.pop_back();
        popup->Initialize(MakeMatch(260), round);
        EXPECT_EQ(Logged(Engine::LogLevel::Exception, TournamentEndGamePopup::MISSING_STAR_PARTICLES_MESSAGE),
                  !complete);
        EndGameScoreRating* rating = popup->endGameScoreRating.Get();
        ASSERT_EQ(rating->ScoreRatingStarsAmount(), 5);
        for (int i = 0; i < 5; ++i) {
            // The pointer starts as null. In the short pass the lookup of index 4 fails, and the
            // fifth star must then hold the same null, while the four others still match their
            // systems.
            Engine::UIParticleSystem* sparks = nullptr;
            const bool bound = view->TryGetScoreRatingParticleSystemAt(i, sparks);
            EXPECT_EQ(bound, complete || i < 4) << i;
            EXPECT_EQ(rating->scoreRatingStars[static_cast<std::size_t>(i)].fillingUpParticles.Get(), sparks)
                << i;
        }
        const auto result = popup->WaitResult();
        popup->OpenAndWaitClose().Forget();
        ASSERT_TRUE(App().RunUntil(
            [&] { return popup->CurrentChestStep() != TournamentEndGamePopup::ChestStep::Rating; }, 10));
        // 260 points fill four stars: the sparks of each reach its star
        for (int i = 0; i < 4; ++i) {
            Engine::UIParticleSystem* sparks = nullptr;
            ASSERT_TRUE(view->TryGetScoreRatingParticleSystemAt(i, sparks));
            EXPECT_GT(sparks->CaughtCount(), 0) << i;
        }
        // The popup is destroyed rather than tapped away, which must also complete the pending
        // answer; a task left open would keep its caller waiting.
        Engine::SceneObject::Destroy(&popup->Owner());
        AdvanceFrames(2);
        ASSERT_TRUE(result.IsCompleted());
    }
}

constexpr const char* SKIP = "UIManager/TournamentEndGamePopup/SkipAnimationButton";

TEST_F(TournamentScreensTest, HoldingTheSkipButtonEndsTheRatingSoonerAndTheButtonGoesWithTheRating) {
    // 260 points fill four stars; the same rating watched, then sped up
    double watched = 0;
    // The watched pass has to come first: it sets the time the sped-up pass is measured against,
    // and with watched still at 0 the comparison could not hold.
    for (const bool held : {false, true}) {
        TournamentManager::ResetForTests();
        StartTournament(Settings(1000));
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(260)));
        std::optional<Engine::Task<TournamentEndGameResult>> result;
        TournamentEndGamePopup* popup = OpenEndPopup(result, 260);
        ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive(SKIP); }, 5))
            << "shown when the rating starts";
        ASSERT_EQ(popup->CurrentChestStep(), TournamentEndGamePopup::ChestStep::Rating);
        AdvanceFrames(1);
        EXPECT_EQ(Driver::TextOf(std::string(SKIP) + "/Label"), "Touch to Skip");
        if (held) {
            DrawPhoneFrame("tournament_end_game_skip");
            // One click starts the faster pace, and nothing more is sent until the rating is over.
            ASSERT_TRUE(Driver::Click(SKIP));
        }
        // Measured on the unscaled clock. The speed-up raises the application's time scale, so
        // scaled time would run faster along with the animation and hide the gain.
        const double start = App().UnscaledTime();
        ASSERT_TRUE(App().RunUntil(
            [&] { return popup->CurrentChestStep() != TournamentEndGamePopup::ChestStep::Rating; }, 10));
        const double took = App().UnscaledTime() - start;
        // The faster pass must take less than half the watched time: if the rating took 4 seconds
        // when watched, it has to end within 2 here.
        if (held)
            EXPECT_LT(took, watched / 2) << "watched for " << watched << " s";
        else
            watched = took;
        EXPECT_FALSE(Driver::IsActive(SKIP)) << "hidden as the rating ends";
        // The button is first hidden and then removed, so the test looks once for an inactive
        // object and, a second later, for none.
        AdvanceSeconds(1);
        EXPECT_FALSE(Driver::Exists(SKIP));
        // The time scale belongs to the whole application. Left above 1, it would speed up
        // whatever is shown after the popup.
        EXPECT_FLOAT_EQ(App().TimeScale(), 1.0f);
        ASSERT_TRUE(Driver::Click("UIManager/TournamentEndGamePopup/BottomBar/HomeButton"));
        ASSERT_TRUE(App().RunUntil([] { return !Driver::Exists("UIManager/TournamentEndGamePopup"); }, 5));
        EXPECT_EQ(result->Result(), TournamentEndGameResult::Home);
    }
}

TEST_F(TournamentScreensTest, APopupDestroyedWhileTheRatingIsSpedUpAnswersHomeAtTheNormalPace) {
    StartTournament(Settings(1000));
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(260)));
    std::optional<Engine::Task<TournamentEndGameResult>> result;
    TournamentEndGamePopup* popup = OpenEndPopup(result, 260);
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive(SKIP); }, 5));
    ASSERT_TRUE(Driver::Click(SKIP));
    AdvanceFrames(3);
    // Checked before the popup goes, so that the return to 1 below is a real change and not the
    // pace the application had throughout.
    ASSERT_GT(App().TimeScale(), 1.0f) << "sped up";
    // No button is pressed and the rating does not reach its end, so putting the time scale back
    // and giving an answer both fall to the popup's destruction.
    Engine::SceneObject::Destroy(&popup->Owner());
    AdvanceFrames(2);
    EXPECT_FLOAT_EQ(App().TimeScale(), 1.0f);
    ASSERT_TRUE(result->IsCompleted());
    EXPECT_EQ(result->Result(), TournamentEndGameResult::Home);
}

TEST_F(TournamentScreensTest, AChestOfTheRoadShowsItsRewardsOnATapAndHidesThemOnTheNextPress) {
    ReachTheQuarterFinal();
    OpenTournamentPage();
    // Time for the road to scroll to the quarter-final and open its strip, so that the chest no
    // longer moves when it is clicked.
    AdvanceSeconds(8);
    const std::string chest = "TournamentRoadView/Road/Scroll/Content/Matchups/RewardStep/ChestButton";
    ASSERT_TRUE(Driver::Exists(chest));
    EXPECT_FALSE(Driver::IsActive(chest + "/RewardsPanel"));
    ASSERT_TRUE(Driver::Click(chest));
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::IsActive(chest + "/RewardsPanel"));
    EXPECT_GE(Driver::Get(chest + "/RewardsPanel/Items").ChildCount(), 1u) << "the round's rewards";
    DrawPhoneFrame("tournament_road_chest_panel");
    // The press goes to a fixed point of the 540 by 960 screen, near one side and halfway up, and
    // not to the chest through its path: closing the panel does not need a second tap on the
    // chest.
    Driver::ClickAt({20, 480});
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::IsActive(chest + "/RewardsPanel"));
}

TEST_F(TournamentScreensTest, PlayAndHomeInOneFrameKeepTheFirstAndAPopupGoneFirstAnswersHome) {
    StartTournament(Settings(200));
    // 10 points of 200 with two games left keep the round open, so the popup offers both buttons.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(10)));
    std::optional<Engine::Task<TournamentEndGameResult>> result;
    TournamentEndGamePopup* popup = OpenEndPopup(result);
    EXPECT_TRUE(popup->ShowBottomBar());
    EXPECT_EQ(Driver::TextOf("UIManager/TournamentEndGamePopup/BottomBar/PlayButton/Counter"), "2/3");
    ASSERT_TRUE(Driver::Click("UIManager/TournamentEndGamePopup/BottomBar/PlayButton"));
    // No frame runs between the two clicks, so the popup has had no time to close. The result of
    // this click is not asserted, since the button may refuse it by now; what matters is that the
    // answer stays Play.
    Driver::Click("UIManager/TournamentEndGamePopup/BottomBar/HomeButton");
    ASSERT_TRUE(result->IsCompleted());
    EXPECT_EQ(result->Result(), TournamentEndGameResult::Play);

    // No game has been registered since, so the same round serves a second popup. It gets a result
    // of its own, because the first one is already completed.
    std::optional<Engine::Task<TournamentEndGameResult>> second;
    TournamentEndGamePopup* other = OpenEndPopup(second);
    Engine::SceneObject::Destroy(&other->Owner());
    AdvanceFrames(2);
    ASSERT_TRUE(second->IsCompleted());
    EXPECT_EQ(second->Result(), TournamentEndGameResult::Home);
}

// The player has not yet seen this round on the road, so the strip must not start in its current
// look. It goes through closed, opening and current, and the test stops at each of the three.
TEST_F(TournamentScreensTest, AnUnseenQuarterFinalIsDrawnClosedThenOpensAsCurrentWithEightPlayersIn) {
    ReachTheQuarterFinal();
    OpenTournamentPage();
    // ViewsOf gives a pair: the strip of the matchup first, the reward step that goes with the
    // round second.
    TournamentRoadMatchupView* strip = Road()->ViewsOf(Type::Quarter).first;
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(Road()->CurrentDisplayedRound(), nullptr);
    EXPECT_EQ(Road()->CurrentDisplayedRound()->Type(), Type::Quarter);
    EXPECT_EQ(static_cast<int>(strip->DrawnRoundState()), 0);
    EXPECT_EQ(Driver::TextOf("TournamentRoadView/Road/Title/RemainingUsers"), "8/8");
    // the road scrolls to the strip first, then opens it from its closed look
    EXPECT_TRUE(App().RunUntil([&] { return strip->State() == TournamentRoadMatchupView::OPENING_STATE; },
                               TournamentRoadView::SCROLL_SECONDS + 1));
    AdvanceSeconds(6);
    // State is a plain number, because it can hold OPENING_STATE as well as the values of
    // RoundState; hence the cast.
    EXPECT_EQ(strip->State(), static_cast<int>(RoundState::Current));
    Quorvanel::Common::ProgressCheckbox* first = nullptr;
    ASSERT_TRUE(strip->localUserView.Get()->TryGetCheckboxAt(0, first));
    EXPECT_EQ(first->TargetedState(), Quorvanel::Common::ProgressCheckbox::State::Current);
    EXPECT_EQ(Driver::TextOf("TournamentRoadView/StartButton/Text"), "START");
    // the players of the rounds to come are places still to be taken, the quarter-final's are known
    for (const Type type : {Type::Quarter, Type::Semi, Type::Final}) {
        TournamentRoadMatchupView* view = Road()->ViewsOf(type).first;
        for (TournamentRoadUserView* player : {view->localUserView.Get(), view->opponentView.Get()}) {
            // The player's own side counts as unknown too in the semi-final and the final, since
            // he has not won his way there yet. Comparing with a bool checks both directions: the
            // mark and the dark avatar must show there and must be absent in the quarter-final.
            const bool unknown = type != Type::Quarter;
            EXPECT_EQ(player->unknownPlayerMark.Get()->ActiveSelf(), unknown) << ToString(type);
            EXPECT_EQ(player->avatarImage.Get()->color == UiTheme::Midnight(), unknown) << ToString(type);
        }
    }
    // the top of the road: the final, then the semi-final
    Road()->scrollRect.Get()->SetNormalizedPosition({0.0f, 1.0f});
    AdvanceFrames(2);
    DrawPhoneFrame("tournament_road_quarter_final_rounds_to_come");
}

TEST_F(TournamentScreensTest, LeavingThePageDuringTheAnimatedUpdateSwitchesTheInputBackOn) {
    ReachTheQuarterFinal();
    OpenTournamentPage();
    // the quarter-final lost on time: its animation blocks the input
    Jump(TimeSpan(7, 0, 0));
    Reselect();
    // Half a second past the scroll falls within the animation of the round's end. The assertion
    // that follows makes sure the input is really off, or the rest would prove nothing.
    AdvanceSeconds(TournamentRoadView::SCROLL_SECONDS + 0.5);
    ASSERT_FALSE(Dispatcher().Enabled()) << "the end of a round blocks the input";
    // Called directly, since a tap on another tab cannot arrive while the input is switched off.
    Road()->OnPageUnselect();
    AdvanceFrames(2);
    EXPECT_TRUE(Dispatcher().Enabled());
    // The click shows that the dispatcher delivers touches again and is not merely marked as
    // enabled.
    EXPECT_TRUE(Driver::Click("UIManager/HomeScreen/TabBar/MainTab"));
}

// A round over: the player with one game against his opponent's, each of the round's games played.
TournamentRound EndedRound(Type type, int localScore, int opponentScore) {
    // The round is built by hand and does not enter the tournament, but its settings are looked up
    // in TournamentManager, which must therefore be initialized first.
    TournamentRound round;
    round.type = type;
    round.roundSettings = *TournamentManager::Settings().TryGetRoundSettings(type);
    TournamentUser local = TournamentUser::FromUser(User{"me", "Ada", "avatar_fox", {}}, true);
    // Each game gets a score of 0 and the first then takes the whole total, so a round of three
    // games with 900 points becomes 900, 0, 0. The count of scores is what marks the games as
    // played.
    local.scores.assign(static_cast<std::size_t>(round.GameAmount()), 0);
    local.scores.front() = localScore;
    TournamentUser opponent = TournamentUser::FromUser(User{"b", "Omar", "avatar_owl", {}}, false);
    opponent.scores = {opponentScore};
    round.matchups.emplace_back(std::move(local), std::move(opponent));
    return round;
}

TEST_F(TournamentScreensTest, TheGoalPopupsMedalBarStartsBeforeTheRoundAndMarksItWonOrLost) {
    TournamentManager::Initialize(Settings());
    // The medals stand a quarter of the bar apart, with the qualification's at 0. Before the
    // reveal the bar rests at the medal of the round before, and afterwards at the round's own,
    // won or lost: a lost quarter-final still moves from 0 to 0.25.
    struct Case {
        Type type;
        bool won;
        float before, after;
    };
    using State = TournamentProgressBar::MedalState;
    for (const Case& c : {Case{Type::Qualification, true, 0.0f, 0.0f},
                          Case{Type::Quarter, false, 0.0f, 0.25f}, Case{Type::Semi, true, 0.25f, 0.5f}}) {
        SCOPED_TRACE(ToString(c.type));
        // The same template serves the won and the lost cases. The outcome comes from the scores
        // of the round handed over, 900 or 100 against 500.
        auto* popup = Quorvanel::Common::UIManager::AddPopup<TournamentGoalStatusPopup>(
            TournamentRoadView::FAIL_POPUP_PATH);
        const auto wait = popup->OpenAndWaitClose(EndedRound(c.type, c.won ? 900 : 100, 500), {});
        TournamentProgressBar* bar = popup->progressBar.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->Ratio(), c.before);
        EXPECT_EQ(bar->StateOf(c.type), State::Current);
        // The qualification is the first medal, so there is none before it to check when it is the
        // current one.
        if (c.type != Type::Qualification) {
            EXPECT_EQ(bar->StateOf(Type::Qualification), State::PassedBefore);
        }
        EXPECT_EQ(bar->StateOf(Type::Final), State::Ahead);
        ASSERT_TRUE(App().RunUntil([&] { return popup->RevealDone(); }, 5));
        EXPECT_FLOAT_EQ(bar->Ratio(), c.after);
        EXPECT_EQ(bar->StateOf(c.type), c.won ? State::Won : State::Lost);
        EXPECT_EQ(popup->medalImage.Get()->Owner().ActiveSelf(), c.won);
        EXPECT_EQ(popup->flairImage.Get()->Owner().ActiveSelf(), c.won);
        // a win sparks: a burst from the medal and a glitter that flows on; a loss none
        ASSERT_EQ(popup->winParticles.size(), 2u);
        const Engine::UIParticleSystem* burst = popup->winParticles[0].Get();
        const Engine::UIParticleSystem* glitter = popup->winParticles[1].Get();
        // The burst is checked by its living sparks alone, as it does not flow on like the glitter
        // and may have stopped emitting by the time the reveal is done.
        EXPECT_EQ(glitter->IsPlaying(), c.won);
        EXPECT_EQ(glitter->AliveCount() > 0, c.won);
        EXPECT_EQ(burst->AliveCount() > 0, c.won);
        DrawPhoneFrame(std::string("tournament_goal_popup_") + ToString(c.type));
        EXPECT_FLOAT_EQ(popup->descriptionText.Get()->color.a, 1.0f);
        if (!c.won) {
            EXPECT_EQ(popup->descriptionText.Get()->GetText(), "Good luck next time!");
        }
        Engine::SceneObject::Destroy(&popup->Owner());
        AdvanceFrames(2);
        EXPECT_TRUE(wait.IsCompleted()) << "a popup gone completes its wait";
    }
}

// The final has one more stretch than the other rounds: the bar goes from the semi-final's medal
// at 0.5 to the final's at 0.75, and from there to the chest at 1. The indicator fades on that
// last stretch.
TEST_F(TournamentScreensTest, AWonFinalMovesTheBarToItsMedalThenToTheChestThatHoldsTheFinalRewards) {
    TournamentManager::Initialize(Settings());
    auto* popup = Quorvanel::Common::UIManager::AddPopup<TournamentGoalStatusPopup>(
        TournamentGoalStatusPopup::TEMPLATE_PATH);
    const auto rewards = TournamentManager::GetFinalRewards();
    ASSERT_FALSE(rewards.empty());
    const auto wait = popup->OpenAndWaitClose(EndedRound(Type::Final, 2100, 1900), rewards);
    TournamentProgressBar* bar = popup->progressBar.Get();
    EXPECT_FLOAT_EQ(bar->Ratio(), 0.5f);
    // The chest holds the rewards from the start, before the bar has reached it, so they can be
    // compared without waiting.
    ASSERT_EQ(popup->chestButton.Get()->Rewards(), rewards);
    ASSERT_TRUE(App().RunUntil(
        [&] { return bar->StateOf(Type::Final) == TournamentProgressBar::MedalState::Won; }, 5));
    EXPECT_FLOAT_EQ(bar->Ratio(), 0.75f);
    EXPECT_FLOAT_EQ(bar->indicator.Get()->color.a, 1.0f) << "opaque up to the last medal";
    // 0.8 lies a little past the final's medal at 0.75, which catches the bar on its way to the
    // chest, before the indicator has faded out.
    ASSERT_TRUE(App().RunUntil([&] { return bar->Ratio() > 0.8f; }, 5));
    EXPECT_LT(bar->indicator.Get()->color.a, 1.0f) << "fading on the way to the chest";
    EXPECT_FLOAT_EQ(popup->descriptionText.Get()->color.a, 0.0f) << "the sentence waits for the chest";
    ASSERT_TRUE(App().RunUntil([&] { return popup->RevealDone(); }, 5));
    EXPECT_FLOAT_EQ(bar->Ratio(), 1.0f);
    EXPECT_FLOAT_EQ(bar->indicator.Get()->color.a, 0.0f);
    EXPECT_EQ(popup->descriptionText.Get()->GetText(), "You've made history! Seize your rewards!");
    DrawPhoneFrame("tournament_goal_popup_final");
}

TEST_F(TournamentScreensTest,
       ALostQuarterFinalAfterItsEndShowsTheTimeOutThenTheFailPopupThenTheNextTournament) {
    ReachTheQuarterFinal();
    OpenTournamentPage();
    Jump(TimeSpan(7, 0, 0));
    Reselect();
    TournamentStartButton* button = Road()->startButton.Get();
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Quarter, quarter));
    // The time-out is shown for a round that ran out with games unplayed, and here the player has
    // played none. If the jump fell short of the round's end, this line would fail before the
    // animations are waited for.
    ASSERT_TRUE(quarter.IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames());
    // The order is part of the check: the timer area must be seen timing out before the popup
    // comes up. Waiting for the popup alone would pass without any time-out shown.
    ASSERT_TRUE(App().RunUntil([&] { return button->timerArea.Get()->IsTimingOut(); }, 3));
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/TournamentFailPopup"); }, 20));
    auto* popup = Driver::Get("UIManager/TournamentFailPopup").GetComponent<TournamentGoalStatusPopup>();
    EXPECT_TRUE(popup->DisplayOutOfTime());
    EXPECT_EQ(Driver::TextOf("UIManager/TournamentFailPopup/Panel/Ribbon/Title"), "TIME OUT!");
    // The animation of the round's end blocks the input, so it has to be back on by now, or the
    // next button could not be tapped.
    AdvanceSeconds(1);
    EXPECT_TRUE(Dispatcher().Enabled()) << "the lost round's popup takes touches";
    ASSERT_TRUE(Driver::Click("UIManager/TournamentFailPopup/Panel/NextButton"));
    // The current round changes shortly after the tap and not within it, hence the wait.
    ASSERT_TRUE(App().RunUntil([] { return TournamentManager::GetCurrentRoundType() != Type::Quarter; }, 5));
    AdvanceSeconds(2);
    EXPECT_EQ(Road()->CurrentDisplayedRound(), nullptr) << "the road waits for the next tournament";
    EXPECT_TRUE(Driver::IsActive("TournamentRoadView/PendingQualification/Pending"));
}

TEST_F(TournamentScreensTest, AWonSemiFinalRunsItsWholeEndAndOpensTheFinal) {
    ReachTheQuarterFinal();
    // Both rounds are won with 5 * 300 = 1500 points against 1000. The quarter-final's reward is
    // collected here, the semi-final's is left, so that the road still has its end to play.
    for (const Type type : {Type::Quarter, Type::Semi}) {
        for (int game = 0; game < 5; ++game)
            ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(300)));
        Jump(TimeSpan(7, 0, 0));
        // The current round moves on with the jump, before the reward is collected. The road,
        // however, still shows the semi-final below, because it follows the round whose reward is
        // open.
        ASSERT_NE(TournamentManager::GetCurrentRoundType(), type);
        if (type == Type::Quarter) {
            std::optional<Engine::Task<void>> display;
            ASSERT_TRUE(TournamentManager::TryCollectReward(Type::Quarter, display));
            TournamentManager::UpdateLastSeenValues(Type::Quarter);
            TapThroughRewards(20);
        }
    }
    OpenTournamentPage();
    TournamentRoadView* road = Road();
    ASSERT_EQ(road->CurrentDisplayedRound()->Type(), Type::Semi);
    AdvanceSeconds(TournamentRoadView::SCROLL_SECONDS + 0.5);
    EXPECT_FALSE(Dispatcher().Enabled()) << "the won round's end blocks the input";
    // The second view of the pair is held by a base type. The cast gives null if it is not a
    // reward step, which the assertion catches before the step is used.
    auto* step = dynamic_cast<TournamentRoadMatchupRewardStep*>(road->ViewsOf(Type::Semi).second);
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(App().RunUntil([&] { return step->DrawnState() == RoundState::SuccessfullyCompleted; }, 20));
    EXPECT_TRUE(road->completedBackground.Get()->Owner().ActiveSelf());
    // the semi-final's rewards show; the player taps through them
    ASSERT_TRUE(App().RunUntil(
        [&] {
            // The taps are part of the condition again, but here the wait ends when the road has
            // moved on to the final and not when the popup is gone, so the whole sequence after
            // the rewards is covered.
            for (const char* button :
                 {"UIManager/RewardPopup/CollectButton", "UIManager/RewardPopup/ContinueButton"})
                if (Driver::IsActive(button))
                    Driver::Click(button);
            return road->CurrentDisplayedRound() != nullptr &&
                   road->CurrentDisplayedRound()->Type() == Type::Final;
        },
        40));
    TournamentRound semi;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Semi, semi));
    EXPECT_TRUE(semi.RewardsHasBeenCollected());
    // The finished round must leave no saved tournament game behind, or one could be resumed in a
    // round that is over.
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Tournament));
    AdvanceSeconds(8);
    // The field halves with each round: 8 in the quarter-final, 4 in the semi-final, 2 in the
    // final.
    EXPECT_EQ(Driver::TextOf("TournamentRoadView/Road/Title/RemainingUsers"), "2/8");
    EXPECT_EQ(road->ViewsOf(Type::Final).first->State(), static_cast<int>(RoundState::Current));
    EXPECT_TRUE(Dispatcher().Enabled());
}

// The road scrolls: arriving on it centres the current strip with a smooth scroll; the way home asks the
// page first, so the road opens already centred and the next animated update does not scroll again.
TEST_F(TournamentScreensTest, TheRoadCentresOnTheCurrentMatchupAndTheWayHomeOpensItCentred) {
    ReachTheQuarterFinal();
    for (int game = 0; game < 5; ++game)
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(300)));
    Jump(TimeSpan(7, 0, 0));
    std::optional<Engine::Task<void>> display;
    ASSERT_TRUE(TournamentManager::TryCollectReward(Type::Quarter, display));
    TournamentManager::UpdateLastSeenValues(Type::Quarter);
    TapThroughRewards(20);
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), Type::Semi);

    const std::string viewport = "TournamentRoadView/Road/Scroll";
    // The vertical distance between the middle of the semi-final's strip and the middle of the
    // scroll area, 0 when centred. It looks the road up anew on each call, so it also works for
    // the second road further down.
    auto offCentre = [&] {
        const float strip = Road()
                                ->ViewsOf(Type::Semi)
                                .first->Owner()
                                .GetComponent<Engine::RectTransform>()
                                ->WorldRect()
                                .center()
                                .y;
        return std::abs(strip -
                        Driver::Get(viewport).GetComponent<Engine::RectTransform>()->WorldRect().center().y);
    };
    int moves = 0;
    RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main, true));
    auto* home = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
    // The move is started but not run to its end, so that the test can subscribe and measure as
    // soon as the scroll area exists, before the road has been centred.
    auto move = home->MoveToPage(BaseHomeScreen::Page::Tournament);
    ASSERT_TRUE(App().RunUntil([&] { return Road() != nullptr && Road()->scrollRect.Get() != nullptr; }, 10));
    Engine::Subscription counted =
        Road()->scrollRect.Get()->OnValueChanged().Subscribe([&](glm::vec2) { ++moves; });
    const float before = offCentre();
    AdvanceSeconds(4);
    EXPECT_GT(before, 50.0f) << "the road opens at its top, the final first";
    EXPECT_LT(offCentre(), 2.0f) << "the semi-final's strip stands in the middle of the road";
    // A jump would report a single change or so; a smooth scroll reports one after another as the
    // frames pass.
    EXPECT_GT(moves, 5) << "the road scrolls there, it does not jump";
    DrawPhoneFrame("tournament_road_semi_centred");

    // a tournament game replaces the home screen; the way home lands on the page with the road centred
    counted.Reset();
    // The weak reference becomes empty when the first road is destroyed. The wait below needs
    // that: otherwise Road() could still find the old road and the test would measure the wrong
    // one.
    Engine::WeakRef<TournamentRoadView> firstRoad(Road());
    ASSERT_TRUE(Driver::Click("TournamentRoadView/StartButton"));
    ASSERT_TRUE(App().RunUntil(
        [&] {
            TournamentGameScreen* game = nullptr;
            return Quorvanel::Common::UIManager::TryGetScreen(game) && !firstRoad;
        },
        10));
    // Replaces the fixture's route, which moves to the page without a word to it beforehand. Here
    // the page is asked to centre before MoveToPage shows it; the other way round, the road would
    // be seen at its top first.
    FakeHomeScreenRoute::Install([](HomeScreenTargetParams target, bool) -> Engine::Task<void> {
        co_await HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main, true);
        HomeScreen* shown = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
        TournamentPage* page = nullptr;
        if (TournamentManager::RoadMode() && shown != nullptr && shown->TryGetPage(page))
            page->ScrollToCurrentMatchup();
        if (shown != nullptr)
            co_await shown->MoveToPage(static_cast<BaseHomeScreen::Page>(target.page));
    });
    HomeScreenTargetParams target;
    target.page = HomeScreenPage::Tournament;
    // The task is kept in a variable while the frames run, and the test waits for the road to be
    // initialized and not for the route itself.
    auto back = HomeScreenRoute::GoToHomeScreen(target);
    ASSERT_TRUE(App().RunUntil(
        [] {
            return Road() != nullptr &&
                   Road()->GetInitializationState() == Quorvanel::Common::InitializationState::Initialized;
        },
        20));
    AdvanceFrames(1);
    EXPECT_LT(offCentre(), 2.0f) << "the road is centred as soon as it shows";
    // Counting starts afresh after the road has been centred, so the changes made by placing it do
    // not count. What is left to see is whether the animated update scrolls.
    moves = 0;
    counted = Road()->scrollRect.Get()->OnValueChanged().Subscribe([&](glm::vec2) { ++moves; });
    AdvanceSeconds(4);
    EXPECT_EQ(moves, 0) << "the animated update does not scroll again";
    EXPECT_LT(offCentre(), 2.0f);
}

TEST_F(TournamentScreensTest, TheRoadDrawsAtPhoneSizeWithItsGoldStartButton) {
    ReachTheQuarterFinal();
    OpenTournamentPage();
    AdvanceSeconds(8);
    const auto frame = DrawPhoneFrame("tournament_road_quarter");
    const Engine::UIRect button =
        Driver::Get("TournamentRoadView/StartButton").GetComponent<Engine::RectTransform>()->WorldRect();
    // Sampled 40 units in from the button's edge at half its height. Gold shows as much red with
    // little blue, so wide limits are enough and small changes of shade do not fail the test.
    const Engine::Color start =
        frame->PixelAt(static_cast<int>(button.x + 40), static_cast<int>(button.center().y));
    EXPECT_GT(start.r, 0.8f);
    EXPECT_LT(start.b, 0.4f);
    const Engine::UIRect card =
        Road()->ViewsOf(Type::Quarter).first->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
    // Taken 6 units inside the edge of the strip and 30 percent across, where the card itself is
    // expected and not what lies on it.
    const Engine::Color strip =
        frame->PixelAt(static_cast<int>(card.x + card.width * 0.3f), static_cast<int>(card.y + 6));
    EXPECT_GT(strip.b, strip.r) << "the strip's navy card";
    Reselect();
    Jump(TimeSpan(7, 0, 0));
    Reselect();
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/TournamentFailPopup"); }, 20));
    AdvanceSeconds(1.5);
    DrawPhoneFrame("tournament_fail_popup");
}

// The order sets up the overtaking: the opponent's games are shown on the road first, then the
// player registers a higher total, and selecting the page again counts him up past a score already
// on screen.
TEST_F(TournamentScreensTest, ThePlayerPassingHisOpponentDuringTheCountUpLightsTheWinnerOnce) {
    ReachTheQuarterFinal();
    Jump(TimeSpan(2, 30, 0));
    OpenTournamentPage();
    AdvanceSeconds(12);
    TournamentRoadMatchupView* strip = Road()->ViewsOf(Type::Quarter).first;
    TournamentRound quarter;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Quarter, quarter));
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    ASSERT_TRUE(quarter.TryGetLocalUserMatchup(matchup));
    const int opponentTotal = matchup->GetNonLocalUser().TotalScore();
    ASSERT_GT(opponentTotal, 0) << "the bot has played by now";
    // The opponent's total depends on how far his games have come, so the player's score is
    // derived from it: 100 more, whatever it is.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(opponentTotal + 100)));
    // The counters are read beforehand because opening the page may have lit something already;
    // the test asks for exactly one more of each.
    const int flashesBefore = strip->lighting.Get()->Flashes();
    const int transitionsBefore = strip->localUserView.Get()->WinnerTransitions();
    Reselect();
    AdvanceSeconds(6);
    EXPECT_EQ(strip->lighting.Get()->Flashes(), flashesBefore + 1);
    EXPECT_EQ(strip->localUserView.Get()->WinnerTransitions(), transitionsBefore + 1);
    EXPECT_EQ(strip->localUserView.Get()->CurrentLook(), TournamentRoadUserView::Look::Ahead);
    // The fill reaches beyond the middle of the bar, as it does for a local player in the lead.
    EXPECT_GT(strip->vsFill.Get()->AnchorMax().x, 0.5f);
}

TEST_F(TournamentScreensTest, TheStartButtonSaysWhatAPressDoesForTheQualification) {
    StartTournament(Settings(200));
    OpenTournamentPage();
    TournamentStartButton* button = Road()->startButton.Get();
    struct Expected {
        const char* caption;
        const char* counter;
        bool timerShown;
        bool locked;
    };
    // The counter names the next game, so no game played reads 1/3 and one reads 2/3. After three
    // games it stays at 3/3 and the button is locked. The timer appears with the first game
    // played.
    const Expected first{"Start", "1/3", false, false};
    const Expected second{"Continue", "2/3", true, false};
    const Expected done{"Start", "3/3", true, true};
    for (const auto& [games, expected] : {std::pair{0, first}, std::pair{1, second}, std::pair{3, done}}) {
        // Registers just the games still lacking, since the tournament is not reset between the
        // passes: none, then one, then two more. Three games of 10 make 30 of 200, so the
        // qualification ends lost and not won.
        while (PlayedGames() < games)
            ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(10)));
        Reselect();
        AdvanceSeconds(4);
        EXPECT_EQ(button->CaptionTerm(), expected.caption) << games << " games";
        EXPECT_EQ(Driver::TextOf("TournamentRoadView/StartButton/GameAmount"), expected.counter)
            << games << " games";
        EXPECT_EQ(Driver::IsActive("TournamentRoadView/StartButton/TimerArea"), expected.timerShown) << games;
        EXPECT_EQ(button->IsLocked(), expected.locked) << games << " games";
        EXPECT_EQ(button->CountdownTerm(), "EndsIn");
    }
    // The placement names are compared letter for letter, so a change to either constant shows up
    // here. The first contains a full type name with its namespaces, the second does not.
    EXPECT_EQ(std::string(TournamentStartButton::SKIP_ROUND_TIMER_PLACEMENT),
              "skipTournamentQuorvanel.Zolto.TournamentRoundTimer");
    EXPECT_EQ(std::string(TournamentStartButton::SKIP_PENDING_TIMER_PLACEMENT), "skipTournamentPendingTimer");
}

} // namespace
} // namespace ZoltoTest
