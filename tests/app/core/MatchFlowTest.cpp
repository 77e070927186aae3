#include "game/matchflow/MatchFlow.h"

#include "app/core/AppManifest.h"
#include "app/core/Starter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/PendingGames.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/DeterministicDie.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/match/BestOpenBox.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;

class MatchFlowTest : public FirstScreenTest {
protected:
    // One turn of the local side as the views play it: one roll, then the open box that scores most.
    static bool PlayOneTurn(Engine::Application& app, PlayerController& me) {
        if (!app.RunUntil([&] { return me.IsMyTurn() && !me.IsRolling() && !me.IsMovingDice(); }, 120))
            return false;
        if (me.GetCurrentRoll() == 0) {
            me.StartRolls(false).Forget();
            app.RunUntil([&] { return me.HasRolled() && !me.IsRolling() && !me.IsAnyRolling(); }, 5);
        }
        const DiceCombinationType best = ZoltoTest::BestOpenBox(me);
        me.SelectAndSaveCombination(best, -1);
        return true;
    }
};

TEST_F(MatchFlowTest, TheHomeScreensPlayOpensANormalMatchPlayedToTheEndQueuedForTheServerThenHomeAgain) {
    OfflineAssets offline;
    GameController* match = OpenGameByPlay();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    EXPECT_EQ(match->Player()->Dices().size(), 5u);
    EXPECT_TRUE(match->Player()->IsLocalPlayer());
    const std::string gameID = match->GameID().value_or("");
    Engine::WeakRef<GameController> alive(match);
    PlayerController* me = match->Player();
    while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13)
        ASSERT_TRUE(PlayOneTurn(App(), *me));
    ASSERT_TRUE(App().RunUntil([&] { return !alive || alive->GameIsEnded(); }, 300))
        << "the bot finishes its card";
    ASSERT_TRUE(LeaveEndPopupBy("Home"));
    ASSERT_TRUE(App().RunUntil(
        [] {
            HomeScreen* first = nullptr;
            return Common::UIManager::TryGetScreen(first) && first->CurrentState() == Common::UIState::Opened;
        },
        10))
        << "the end leads back to the first screen";
    HomeScreen* home = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(home));
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Main);
    EXPECT_TRUE(Driver::Get(PLAY_BUTTON).GetComponent<Engine::Button>()->Interactable());

    const auto games = nlohmann::json::parse(Common::SaveManager::GetString(PendingGames::SAVE_KEY));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["id"], gameID);
    EXPECT_EQ(games[0]["player1"]["savedCombinations"].size(), 13u);
    EXPECT_EQ(games[0]["player2"]["savedCombinations"].size(), 13u);
    EXPECT_TRUE(games[0]["isSendableToLeaderboard"].get<bool>())
        << "the end popup's last step releases a versus game";
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Normal));
}

TEST_F(MatchFlowTest, AMatchStoppedMidwayResumesWithTheSameDiceBoxesAndRolls) {
    OfflineAssets offline;
    GameController* match = OpenGameByPlay();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    PlayerController* me = match->Player();
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(PlayOneTurn(App(), *me));
    ASSERT_TRUE(App().RunUntil([&] { return me->IsMyTurn() && !me->IsMovingDice(); }, 120));
    me->StartRolls(false).Forget();
    App().RunUntil([&] { return me->HasRolled() && !me->IsRolling(); }, 5);
    me->ToggleLock(*me->GetDice(2));
    const PlayerState before = me->GetState();
    ASSERT_TRUE(me->GetDice(2)->IsLocked());
    ASSERT_EQ(before.lockedDiceIndexes.back(), std::vector<int>{2});
    const std::string gameID = match->GameID().value_or("");

    App().Quit(); // the store is written as the app leaves
    Common::UIManager::ResetForTests();
    Common::SaveManager::ResetForTests(); // what a new process reads comes from the files
    Engine::Application::ResetForTests();
    GameScreen::RegisterTemplates();
    MatchFlow::Install();
    AppManifest::AddFlowSteps();
    Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    Engine::UIFactory::CreateEventSystem();

    GameController* resumed = OpenGameByPlay();
    ASSERT_NE(resumed, nullptr);
    ASSERT_TRUE(App().RunUntil([&] { return resumed->GetStopwatch()->IsPlaying(); }, 10))
        << "the match resumes";
    const PlayerController& again = *resumed->Player();
    EXPECT_EQ(resumed->GameID(), gameID);
    EXPECT_EQ(again.GetCurrentRoll(), before.currentRoll);
    EXPECT_EQ(again.GetDiceAsInts(), before.rollsToDiceValues.back());
    EXPECT_TRUE(again.GetDice(2)->IsLocked());
    EXPECT_EQ(again.GetSavedCombinationsCount(), 3);
    EXPECT_EQ(again.GetScore(), before.score());
    EXPECT_EQ(again.State().remainingFreeRolls, before.remainingFreeRolls);
}

} // namespace
} // namespace Quorvanel::Zolto
