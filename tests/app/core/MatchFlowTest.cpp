/*
 * Starts the app offline, plays real matches against the bot through the interface and checks what
 * is left behind: the game queued for the server, the count of live objects, and a half-played
 * match that can be picked up again. The fixture's helpers build on one another, with single turns
 * making up a whole match that ends back on the home screen. Helpers report failure through their
 * return value, so a test has to assert on it. Game state is read straight from the match and
 * player controllers, while starting and leaving a match go through buttons.
 */
#include "game/matchflow/MatchFlow.h"

#include "app/core/AppManifest.h"
#include "app/core/Starter.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/ObjectTemplate.h"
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

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;

// Adds match playing on top of the start-up fixture, which supplies the app, the Play button
// helpers and the handling of popups.
class MatchFlowTest : public FirstScreenTest {
protected:
    // One turn of the local side as the views play it: one roll, then the open box that scores most.
    static bool PlayOneTurn(Engine::Application& app, PlayerController& me) {
        // The wait spans the bot's turn as well as dice still rolling or moving, since a box
        // chosen during either would not belong to a settled local turn. Running out of time
        // returns false, and the caller turns that into a failure message.
        if (!app.RunUntil([&] { return me.IsMyTurn() && !me.IsRolling() && !me.IsMovingDice(); }, 120))
            return false;
        // A roll is started just when the turn has none yet. On a turn already rolled, such as one
        // picked up midway, the dice on the table are scored as they are.
        if (me.GetCurrentRoll() == 0) {
            me.StartRolls(false).Forget();
            app.RunUntil([&] { return me.HasRolled() && !me.IsRolling() && !me.IsAnyRolling(); }, 5);
        }
        // The box is picked after the roll because its score depends on the dice now showing.
        const DiceCombinationType best = ZoltoTest::BestOpenBox(me);
        me.SelectAndSaveCombination(best, -1);
        return true;
    }

    // Scene objects and components in memory, less the one prototype of each template (a template
    // opened for the first time in a later match adds its prototype once; a second prototype of the same
    // template is counted).
    static std::size_t LiveObjectsBesidesFirstPrototypes() {
        // A std::function lets the lambda call itself for the children. An object with two
        // components and one bare child counts 1 + 2 + 1 = 4.
        std::function<std::size_t(const Engine::SceneObject&)> size = [&](const Engine::SceneObject& object) {
            std::size_t count = 1 + object.Components().size();
            for (const Engine::SceneObject* child : object.Children())
                count += size(*child);
            return count;
        };
        std::size_t firstPrototypes = 0;
        // Shared by all the holders found among the root objects, so a name met under a second
        // holder counts as a repeat.
        std::set<std::string> seen;
        for (Engine::SceneObject* root : Engine::Scene::Instance().RootObjects()) {
            if (root->Name() != Common::ObjectTemplate::PrototypesHolderName)
                continue;
            for (const Engine::SceneObject* prototype : root->Children())
                if (seen.insert(prototype->Name()).second)
                    firstPrototypes += size(*prototype);
        }
        return Engine::Object::LiveCount() - firstPrototypes;
    }

    // Lists the active children of the UI root, each name after a space, for failure messages.
    // Without a UI root the text is empty.
    static std::string OnScreen() {
        std::string names;
        if (Engine::SceneObject* root = Driver::Find("UIManager"))
            for (Engine::SceneObject* child : root->Children())
                if (child->ActiveInHierarchy())
                    names += " " + child->Name();
        return names;
    }

    // Plays the local side to the end, waits for the bot, leaves the end popup by Home and waits for the
    // home screen to be open.
    ::testing::AssertionResult PlayToTheEndAndGoHome(GameController& match) {
        // The match can be destroyed while the app runs, and the player pointer is used as long as
        // the match lives. The conditions below therefore test the weak reference first and stop
        // there once it is empty.
        Engine::WeakRef<GameController> alive(&match);
        PlayerController* me = match.Player();
        // the XP bonus may be offered before the first turn
        App().RunUntil(
            [&] {
                // Dismissing on each pass keeps a popup that opens during the wait from holding
                // back the first turn.
                DismissCelebration();
                return !alive || me->IsMyTurn();
            },
            30);
        // One turn fills one box and the card has 13, so a fresh match takes 13 turns and a card
        // with 3 boxes filled would take 10 more.
        while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13) {
            if (!PlayOneTurn(App(), *me))
                return ::testing::AssertionFailure()
                       << "the local side got no turn; on screen:" << OnScreen();
        }
        // The bot may still have boxes to fill after the local card is full. A match already gone
        // counts as finished.
        if (!App().RunUntil([&] { return !alive || alive->GameIsEnded(); }, 300))
            return ::testing::AssertionFailure() << "the bot did not finish its card";
        if (!LeaveEndPopupBy("Home"))
            return ::testing::AssertionFailure()
                   << "the end popup did not lead home; on screen:" << OnScreen();
        // Finding the home screen is not enough, as it can exist while still opening, so its state
        // is checked too.
        if (!App().RunUntil(
                [] {
                    HomeScreen* first = nullptr;
                    return Common::UIManager::TryGetScreen(first) &&
                           first->CurrentState() == Common::UIState::Opened;
                },
                10))
            return ::testing::AssertionFailure() << "the end did not lead back to the first screen";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MatchFlowTest, TheHomeScreensPlayOpensANormalMatchPlayedToTheEndQueuedForTheServerThenHomeAgain) {
    OfflineAssets offline;
    GameController* match = OpenGameByPlay();
    ASSERT_NE(match, nullptr);
    // Dice and sides are read after initialization has finished, not as soon as the controller
    // exists.
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    EXPECT_EQ(match->Player()->Dices().size(), 5u);
    EXPECT_TRUE(match->Player()->IsLocalPlayer());
    // Copied before playing on, because the controller may no longer exist once the home screen is
    // back.
    const std::string gameID = match->GameID().value_or("");
    ASSERT_TRUE(PlayToTheEndAndGoHome(*match));
    HomeScreen* home = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(home));
    EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Main);
    EXPECT_TRUE(Driver::Get(PLAY_BUTTON).GetComponent<Engine::Button>()->Interactable());

    // The queue is read from the save itself, so the test covers what was stored and not just what
    // is held in memory.
    const auto games = nlohmann::json::parse(Common::SaveManager::GetString(PendingGames::SAVE_KEY));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["id"], gameID);
    EXPECT_EQ(games[0]["player1"]["savedCombinations"].size(), 13u);
    EXPECT_EQ(games[0]["player2"]["savedCombinations"].size(), 13u);
    EXPECT_TRUE(games[0]["isSendableToLeaderboard"].get<bool>())
        << "the end popup's last step releases a versus game";
    // A finished match must leave no save, or the next Play would have an old match to resume.
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Normal));
}

// Compares the count after one match with the count after two. The first round also pays for the
// start-up, so it serves as the baseline and not as a measure of growth.
TEST_F(MatchFlowTest, EveryMatchAndReturnHomeEndsWithTheSameNumberOfLiveObjects) {
    OfflineAssets offline;
    std::vector<std::size_t> liveAtHome;
    for (int played = 0; played < 2; ++played) {
        // The first round has to start the app before pressing Play; the second is already on the
        // home screen.
        GameController* match = played == 0 ? OpenGameByPlay() : PressPlay();
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(App().RunUntil(
            [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
        ASSERT_TRUE(PlayToTheEndAndGoHome(*match)) << "match " << played + 1;
        // Gives work still running after the return home time to end, so that it is not counted as
        // left over.
        AdvanceSeconds(5);
        liveAtHome.push_back(LiveObjectsBesidesFirstPrototypes());
    }
    EXPECT_EQ(liveAtHome[1], liveAtHome[0]) << "nothing of a match stays after it";
}

TEST_F(MatchFlowTest, AMatchStoppedMidwayResumesWithTheSameDiceBoxesAndRolls) {
    OfflineAssets offline;
    GameController* match = OpenGameByPlay();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    PlayerController* me = match->Player();
    // Three full turns fill three boxes, the number expected again after the restart.
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(PlayOneTurn(App(), *me));
    ASSERT_TRUE(App().RunUntil([&] { return me->IsMyTurn() && !me->IsMovingDice(); }, 120));
    // The fourth turn stops after one roll with the die at index 2 locked, so the roll number, the
    // dice values and the lock all differ from those of an untouched turn.
    me->StartRolls(false).Forget();
    App().RunUntil([&] { return me->HasRolled() && !me->IsRolling(); }, 5);
    me->ToggleLock(*me->GetDice(2));
    // Kept by value as the reference for the comparison, since the match itself does not survive
    // the restart below.
    const PlayerState before = me->GetState();
    ASSERT_TRUE(me->GetDice(2)->IsLocked());
    ASSERT_EQ(before.lockedDiceIndexes.back(), std::vector<int>{2});
    const std::string gameID = match->GameID().value_or("");

    App().Quit(); // the store is written as the app leaves
    Common::UIManager::ResetForTests();
    Common::SaveManager::ResetForTests(); // what a new process reads comes from the files
    Engine::Application::ResetForTests();
    GameScreen::RegisterTemplates();
    // Installing gives an empty flow, so the features' steps have to be added after it and before
    // the next match opens.
    MatchFlow::Install();
    AppManifest::AddFlowSteps();
    Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    Engine::UIFactory::CreateEventSystem();

    GameController* resumed = OpenGameByPlay();
    ASSERT_NE(resumed, nullptr);
    // A running stopwatch marks the point where the restored match is in play, and reading the
    // player earlier could catch a half-restored state.
    ASSERT_TRUE(App().RunUntil([&] { return resumed->GetStopwatch()->IsPlaying(); }, 10))
        << "the match resumes";
    const PlayerController& again = *resumed->Player();
    EXPECT_EQ(resumed->GameID(), gameID);
    EXPECT_EQ(again.GetCurrentRoll(), before.currentRoll);
    // The last entry of the roll history holds the dice as they lay when the app quit.
    EXPECT_EQ(again.GetDiceAsInts(), before.rollsToDiceValues.back());
    EXPECT_TRUE(again.GetDice(2)->IsLocked());
    EXPECT_EQ(again.GetSavedCombinationsCount(), 3);
    EXPECT_EQ(again.GetScore(), before.score());
    EXPECT_EQ(again.State().remainingFreeRolls, before.remainingFreeRolls);
}

} // namespace
} // namespace Quorvanel::Zolto
