/*
 * Plays matches from the first screen's Play button to their end and compares what the screen
 * shows with what the match holds. The fixture opens a match, waits for it to initialize and then
 * plays turns made of a roll and a tap on the best open row, with waits on the match state between
 * the touches. On top of that the tests check the final scores, the testers' menu, the way home
 * with its rewards and saved game, the starter pack offer, a second match and the pixels of a
 * drawn frame. A match can be destroyed when its screen goes, so tests that look at it late hold a
 * weak reference or copy what they need beforehand.
 */
#include "app/core/Starter.h"
#include "engine/core/Application.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/app/PendingGames.h"
#include "game/debug/DebugPopup.h"
#include "game/home/screen/HomeScreen.h"
#include "game/leagues/views/GlobalLeaderboardView.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/matchengine/RollButton.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/ScorecardReader.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;

constexpr auto ROWS = ZoltoTest::ScorecardReader::ROWS;

// A Normal match opened from the first screen's Play button at the phone's size, played only by
// touches on the game screen.
class GameScreenPlayTest : public FirstScreenTest {
protected:
    // OpenGameByPlay returns as soon as the game screen is found, when its match may still be
    // initializing, so this adds a wait of up to 10 seconds. Null is passed on for the test to
    // assert. The outcome of the wait is not reported, so a non-null answer means that a match was
    // opened.
    GameController* OpenInitializedGameByPlay() {
        GameController* match = OpenGameByPlay();
        if (match != nullptr) {
            App().RunUntil(
                [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; },
                10);
        }
        return match;
    }

    // A new reader is made on each call, so nothing is held over when one game screen gives way to
    // another.
    static ZoltoTest::ScorecardReader Scorecard() {
        return ZoltoTest::ScorecardReader("UIManager/GameScreen");
    }
    // Answers the UI path of the row, to which callers add a part such as "/PlayerCell/Saved".
    static std::string Row(const char* name) { return Scorecard().Row(name); }
    // The component is dereferenced directly, so the game screen must be up before this is called.
    static RollButton& Roll() {
        return *Driver::Get("UIManager/GameScreen/RollButton").GetComponent<RollButton>();
    }
    // Both conditions are needed: the button must take presses, and its own state must be one that
    // can be left.
    bool RollButtonReady() {
        auto* button = Driver::Get("UIManager/GameScreen/RollButton").GetComponent<Engine::Button>();
        return button->Interactable() && RollButton::CanExitState(Roll().CurrentState());
    }
    // Used before a roll and again after it, so that no touch is made while dice still roll or
    // move.
    static bool DiceRest(PlayerController& me) {
        return !me.IsRolling() && !me.IsAnyRolling() && !me.IsMovingDice();
    }

    // The open row offering most, read from the cells as a player reads them.
    static const char* BestOpenRow() { return Scorecard().BestOpenRow(); }

    // Plays the whole match by touches and answers true once the end-of-match popup is up.
    bool PlayMatchToItsEndPopup(GameController& match) {
        PlayerController* me = match.Player();
        // One turn fills one box, and the card has 13. The opponent's turns pass inside the wait
        // at the start of each PlayTurnByTouch.
        for (int turn = 0; turn < 13; ++turn) {
            if (!PlayTurnByTouch(*me))
                return false;
        }
        // After the player's last box the opponent may still have a turn to play, hence the long
        // limit. The condition is the end of the match and not the popup, so callers still wait
        // for the popup, for instance through LeaveEndPopupBy.
        return App().RunUntil([&] { return match.GameIsEnded(); }, 300);
    }

    // One turn by touches: a roll, then the best open row.
    bool PlayTurnByTouch(PlayerController& me) {
        // The limit of 120 seconds has to cover the opponent's whole turn, while the wait after
        // the roll below gets only 5.
        if (!App().RunUntil([&] { return me.IsMyTurn() && RollButtonReady() && DiceRest(me); }, 120))
            return false;
        if (!Driver::Click("UIManager/GameScreen/RollButton"))
            return false;
        // HasRolled is part of the condition because dice that have not yet begun to roll are at
        // rest too. Waiting for an open row ensures that the tap below has a row to name.
        if (!App().RunUntil([&] { return me.HasRolled() && DiceRest(me) && BestOpenRow() != nullptr; }, 5))
            return false;
        // No time runs between the wait and this line, so the row is read from the same card that
        // satisfied the wait.
        return Driver::Click(Row(BestOpenRow()) + "/PlayerCell");
    }
};

TEST_F(GameScreenPlayTest, AWholeNormalMatchIsPlayedByTouchesAndTheScoreTextsShowTheFinalScores) {
    OfflineAssets offline;
    GameController* match = OpenInitializedGameByPlay();
    ASSERT_NE(match, nullptr);
    // The match may be gone while the loop below is still sampling, and this reference tells when
    // that has happened.
    Engine::WeakRef<GameController> alive(match);
    PlayerController* me = match->Player();
    PlayerController* them = match->opponent;
    for (int turn = 0; turn < 13; ++turn)
        ASSERT_TRUE(PlayTurnByTouch(*me)) << "turn " << turn;
    // the match goes home once both cards are full: what the card shows is read until then
    std::string myScore, theirScore;
    // The starting values make the test fail if no sample is ever taken: an empty score text does
    // not equal "-1".
    int savedRows = 0, myBoxes = 0, theirBoxes = 0, myFinal = -1, theirFinal = -1;
    // RunUntil serves as a sampler here. The condition stays false while the match lives, so each
    // call overwrites the last sample, and the values left at the end are the last ones seen
    // before the match went away or the 120 seconds ran out.
    App().RunUntil(
        [&] {
            // Comes first because the two player pointers were taken from the match and must not
            // be read once it is gone.
            if (!alive)
                return true;
            myScore = Driver::TextOf("UIManager/GameScreen/PlayerHeader/Score");
            theirScore = Driver::TextOf("UIManager/GameScreen/OpponentHeader/Score");
            myBoxes = me->GetSavedCombinationsCount();
            theirBoxes = them->GetSavedCombinationsCount();
            myFinal = me->GetScore();
            theirFinal = them->GetScore();
            // Counted anew in each sample; without the reset, two samples of a full card would add
            // up to 26 rows.
            savedRows = 0;
            for (const char* row : ROWS)
                savedRows += Driver::IsActive(Row(row) + "/PlayerCell/Saved") ? 1 : 0;
            return false;
        },
        120);
    EXPECT_EQ(myBoxes, 13);
    EXPECT_EQ(theirBoxes, 13);
    EXPECT_EQ(savedRows, 13);
    EXPECT_EQ(myScore, std::to_string(myFinal));
    EXPECT_EQ(theirScore, std::to_string(theirFinal));
}

TEST_F(GameScreenPlayTest, ATesterFinishesTheMatchFromTheTestersMenuAndAPlayerCannot) {
    OfflineAssets offline;
    GameController* match = OpenInitializedGameByPlay();
    ASSERT_NE(match, nullptr);
    Engine::WeakRef<GameController> alive(match);
    ASSERT_TRUE(App().RunUntil([&] { return RollButtonReady(); }, 10));
    EXPECT_TRUE(Driver::Exists("UIManager/GameScreen/TopBar/DebugButton")) << "the testers' button, hidden";
    // Switched on for both passes, so the tester override is the only setting that differs between
    // them.
    Common::CheatButton::SetCheatIsActive(true);
    // The player's pass has to come first: it checks that the match is untouched with 0 boxes,
    // while the tester's pass brings the match to its end.
    for (const bool tester : {false, true}) {
        Common::QA::SetLocalTesterOverride(tester);
        // The task completes when the popup closes, so it is let go rather than awaited; waiting
        // here would keep the test from reaching the buttons.
        Common::UIManager::AddPopup<DebugPopup>(DebugPopup::TEMPLATE_PATH)->OpenAndWaitClose().Forget();
        App().AdvanceSeconds(1);
        const std::string forceLose = "UIManager/DebugPopup/Panel/Tools/Content/MatchForceLoseButton";
        if (!tester) {
            EXPECT_FALSE(Driver::Exists(forceLose)) << "a player's menu holds no tool";
            EXPECT_EQ(match->Player()->GetSavedCombinationsCount(), 0);
            // Closes the player's menu so that the next pass adds a new one after the override has
            // changed.
            Common::UIManager::CloseAllPopups();
            App().AdvanceSeconds(1);
            continue;
        }
        // a loss: the player's level stays where the next tests expect it
        ASSERT_TRUE(Driver::Click(forceLose));
        App().AdvanceSeconds(1);
    }
    // Nothing in the tester's pass closes the menu, so the force-lose button has to do it.
    EXPECT_FALSE(Driver::Exists("UIManager/DebugPopup")) << "the menu makes way for the match";
    // The wait also stops if the match is destroyed, which keeps the condition and the message
    // from reading a dead object. The assertion after it then tells an ended match from a vanished
    // one.
    ASSERT_TRUE(App().RunUntil([&] { return !alive || alive->GameIsEnded(); }, 120))
        << (alive ? alive->Player()->GetSavedCombinationsCount() : -1) << " boxes, time scale "
        << Engine::Application::Instance().TimeScale();
    ASSERT_TRUE(alive);
    // No turn was played by touch in this test, so all 13 boxes come from the forced end.
    EXPECT_EQ(alive->Player()->GetSavedCombinationsCount(), 13);
    EXPECT_LT(alive->Player()->GetScore(), alive->opponent->GetScore());
    // the end's animations are let go while the sounds are still there
    Engine::SceneObject::Destroy(&Driver::Get("UIManager/GameScreen"));
    App().AdvanceFrames(2);
    // Both settings are made through static calls, so they are switched off again for tests that
    // run later in the same process.
    Common::QA::SetLocalTesterOverride(false);
    Common::CheatButton::SetCheatIsActive(false);
}

TEST_F(GameScreenPlayTest, AMatchPlayedByTouchesEndsInItsPopupAndHomeKeepsTheXpCoinsAndLevel) {
    OfflineAssets offline;
    GameController* match = OpenInitializedGameByPlay();
    ASSERT_NE(match, nullptr);
    // Copied now because the match is not to be read after the popup has led back home.
    const std::string gameID = match->GameID().value_or("");
    // The base for the coin check at the end. With 250 coins here, a player still at level 1 must
    // have at least 250 afterwards, and one at level 2 or higher at least 350.
    const int coinsBefore = Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin);
    ASSERT_TRUE(PlayMatchToItsEndPopup(*match));
    ASSERT_TRUE(LeaveEndPopupBy("Home"));
    // Finding the home screen is not enough, as it may still be opening; the checks below start
    // once it is fully open.
    ASSERT_TRUE(App().RunUntil(
        [] {
            HomeScreen* first = nullptr;
            return Common::UIManager::TryGetScreen(first) && first->CurrentState() == Common::UIState::Opened;
        },
        10))
        << "Home leads back to the first screen";
    auto& progression = Common::PlayerProgressionManager::Instance();
    // The saves were deleted before the start-up, and the default of 0 makes a missing key fail
    // the check.
    EXPECT_GT(Common::SaveManager::GetInt(Common::PlayerProgressionManager::EXPERIENCE_POINTS_KEY, 0), 0);
    EXPECT_EQ(progression.LastLevelRewarded(), progression.Level())
        << "every level reached was shown and rewarded";
    // Coins come with each level past the first; the chest may add some.
    EXPECT_GE(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin),
              coinsBefore + (progression.Level() > 1 ? 100 : 0));
    const auto games = nlohmann::json::parse(Common::SaveManager::GetString(PendingGames::SAVE_KEY));
    // Exactly one entry is expected, since the store began empty and one match was played. It is
    // an assertion because the lines below index the first entry.
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["id"], gameID);
    EXPECT_TRUE(games[0]["isSendableToLeaderboard"].get<bool>())
        << "the end popup's last step releases a versus game";
    EXPECT_FALSE(Driver::Exists(InputBlockerForCurrentUI::OBJECT_NAME));
}

TEST_F(GameScreenPlayTest, TheDaysSecondMatchOffersTheStarterPackBeforeItsEndPopup) {
    OfflineAssets offline;
    GameController* match = OpenInitializedGameByPlay();
    ASSERT_NE(match, nullptr);
    // Adding one ended game by hand makes the match played next count as the second, without
    // playing two.
    Common::CurrentUserLifeCycleManager::AddEndedGameCount("Normal"); // a match earlier today
    ASSERT_TRUE(PlayMatchToItsEndPopup(*match));
    const std::string offer = "UIManager/FlashOfferStarterPackPopup/Card/";
    bool offered = false;
    // Waits at most 120 x 0.5 = 60 seconds, clearing level-up and reward popups that come up
    // before the offer.
    for (int wait = 0; wait < 120 && !offered; ++wait) {
        AdvanceSeconds(0.5);
        DismissCelebration();
        offered = Driver::IsActive(offer + "CloseButton");
    }
    ASSERT_TRUE(offered) << "the built-in offers open the starter pack after the day's second match";
    EXPECT_TRUE(EndPopupPath().empty()) << "the end popup waits for the offer";
    EXPECT_NE(Driver::TextOf(offer + "PackContainer/StarterPack/Button"), "");
    EXPECT_TRUE(Driver::Click(offer + "CloseButton"));
    // Closing the offer has to let the end popup through; LeaveEndPopupBy waits for it and then
    // walks its steps.
    EXPECT_TRUE(LeaveEndPopupBy("Home"));
}

TEST_F(GameScreenPlayTest, PlayAgainAtTheEndOpensANewMatch) {
    OfflineAssets offline;
    GameController* match = OpenInitializedGameByPlay();
    ASSERT_NE(match, nullptr);
    // Kept to show later that Play has opened another match and not the same one again.
    const std::string gameID = match->GameID().value_or("");
    ASSERT_TRUE(PlayMatchToItsEndPopup(*match));
    // The end popup at rest, for a look at it.
    for (int wait = 0; wait < 60 && EndPopupPath().empty(); ++wait) {
        AdvanceSeconds(0.5);
        DismissCelebration();
    }
    ASSERT_FALSE(EndPopupPath().empty());
    AdvanceSeconds(5);
    Engine::SdlOffscreen frame(540, 960);
    // The picture is only an extra in this test, so it is skipped when no offscreen frame can be
    // made.
    if (frame.IsValid()) {
        frame.DrawUI();
        frame.SavePng((std::filesystem::temp_directory_path() / "zolto_end_of_match.png").string());
    }
    // a versus match ends on the global board, with the choice under it
    const std::string popup = EndPopupPath();
    // Taps through the steps until Play appears but does not press it, because the board has to be
    // checked while the popup is still up. A round that dismisses a celebration does not tap
    // Continue as well.
    for (int press = 0; press < 60 && !Driver::IsActive(popup + "/BottomBar/Play"); ++press) {
        AdvanceSeconds(0.5);
        if (!DismissCelebration() && Driver::IsActive(popup + "/Continue"))
            Driver::Click(popup + "/Continue");
    }
    ASSERT_TRUE(Driver::IsActive(popup + "/BottomBar/Play"));
    const auto* board =
        Driver::Get(popup + "/Panel/LeagueBoard").GetComponentInChildren<GlobalLeaderboardView>();
    ASSERT_NE(board, nullptr) << "the end step shows the global leaderboard";
    EXPECT_TRUE(board->Owner().ActiveInHierarchy());
    AdvanceSeconds(1);
    ZoltoTest::DrawPhoneFrame("end_popup_global_board"); // kept for a look with ZOLTO_SCREENSHOT_DIR
    // Kept only to compare addresses. The old game screen may still be found for a while after
    // Play is pressed, and without the comparison the wait could end on it.
    GameScreen* first = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(first));
    ASSERT_TRUE(LeaveEndPopupBy("Play"));
    GameScreen* next = nullptr;
    ASSERT_TRUE(App().RunUntil(
        [&] {
            return Common::UIManager::TryGetScreen(next) && next != first && next->Controller() != nullptr &&
                   next->Controller()->GetInitializationState() == Common::InitializationState::Initialized;
        },
        20));
    // Two matches without an ID would both give an empty text and fail here, so the new match
    // needs an ID of its own or the first one did.
    EXPECT_NE(next->Controller()->GameID().value_or(""), gameID);
    EXPECT_FALSE(next->Controller()->GameIsEnded());
}

TEST_F(GameScreenPlayTest, AScreenshotMidMatchShowsTheCardTheDiceALockedDieBothPlayersAndTheRollButton) {
    OfflineAssets offline;
    GameController* match = OpenInitializedGameByPlay();
    ASSERT_NE(match, nullptr);
    PlayerController* me = match->Player();
    // Four turns fill four boxes and leave nine open, which gives the frame both saved and offered
    // cells.
    for (int turn = 0; turn < 4; ++turn)
        ASSERT_TRUE(PlayTurnByTouch(*me));
    ASSERT_TRUE(App().RunUntil([&] { return me->IsMyTurn() && RollButtonReady() && DiceRest(*me); }, 120));
    ASSERT_TRUE(Driver::Click("UIManager/GameScreen/RollButton"));
    // Waits for the roll button to be ready again, so the die is locked between two rolls of the
    // same turn.
    ASSERT_TRUE(App().RunUntil([&] { return me->HasRolled() && DiceRest(*me) && RollButtonReady(); }, 5));
    ASSERT_TRUE(Driver::Click("UIManager/GameScreen/PlayerDice/Die1"));
    ASSERT_TRUE(me->GetDice(1)->IsLocked());
    AdvanceSeconds(1);

    // The frame has the same 540 by 960 size that SetUp gives the screen, so positions in the UI
    // can be used directly as pixels.
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    frame.DrawUI();
    const auto file = std::filesystem::temp_directory_path() / "zolto_game_screen_mid_match.png";
    EXPECT_TRUE(frame.SavePng(file.string()));

    auto at = [&](const std::string& path) {
        const glm::vec2 p = Driver::CenterOf(Driver::Get(path));
        return frame.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Blue has to be low as well: a colour of 1.0, 0.8, 0.1 passes, while white fails on its blue.
    auto gold = [](Engine::Color c) { return c.r > 0.9f && c.g > 0.6f && c.b < 0.3f; };
    const Engine::Color roll = frame.PixelAt(
        static_cast<int>(Driver::CenterOf(Driver::Get("UIManager/GameScreen/RollButton")).x) - 120,
        static_cast<int>(Driver::CenterOf(Driver::Get("UIManager/GameScreen/RollButton")).y));
    EXPECT_TRUE(gold(roll)) << "the roll button is lit";
    // the player's score badge and the opponent's
    EXPECT_GT(at("UIManager/GameScreen/PlayerHeader/ScoreBadge").g, 0.7f);
    EXPECT_GT(at("UIManager/GameScreen/OpponentHeader/ScoreBadge").r, 0.8f);
    // a saved box and an offered one
    int saved = 0, offered = 0;
    for (const char* row : ROWS) {
        saved += Driver::IsActive(Row(row) + "/PlayerCell/Saved") ? 1 : 0;
        offered += Driver::IsActive(Row(row) + "/PlayerCell/Select") ? 1 : 0;
    }
    EXPECT_EQ(saved, 4);
    EXPECT_GT(offered, 0);
    // the locked die looks apart from an unlocked one
    auto faceOf = [&](const std::string& path) {
        // Reads a point one third of the height away from the centre: on a die 60 high centred at
        // y 100 that is 119.8, cut to pixel 119.
        const Engine::UIRect rect = Driver::Get(path).GetComponent<Engine::RectTransform>()->WorldRect();
        // between the two top pips: the face's own colour
        return frame.PixelAt(static_cast<int>(rect.center().x),
                             static_cast<int>(rect.center().y + rect.height * 0.33f));
    };
    // Die1 was tapped and locked above, while Die3 was left alone and serves as the unlocked one
    // to compare with.
    const Engine::Color locked = faceOf("UIManager/GameScreen/PlayerDice/Die1");
    const Engine::Color free = faceOf("UIManager/GameScreen/PlayerDice/Die3");
    // The sum of three channels, so 2.4 means an average above 0.8 and a dark face fails.
    EXPECT_GT(free.r + free.g + free.b, 2.4f) << "a light die face";
    // Adds up the differences per channel: 0.7 against 0.9 in all three gives 0.6, well past the
    // limit of 0.1, and equal colours give 0.
    EXPECT_GT(std::abs(locked.r - free.r) + std::abs(locked.g - free.g) + std::abs(locked.b - free.b), 0.1f);
}

} // namespace
} // namespace Quorvanel::Zolto
