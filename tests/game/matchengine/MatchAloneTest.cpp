/*
 * Runs a match without its meta-game and its cosmetics, and builds match screens with and without
 * extra widgets. The fixture declares those two slots off, so the controller has to manage with
 * fallbacks: a default bot name, an "x1" bonus and no popup at the end. The widget test installs
 * builders under names and then reads the built object tree to see where each one went.
 */
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/UserDatas.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenTemplate.h"
#include "game/matchengine/GameScreenWidgets.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/matchengine/MatchMetaGame.h"
#include "tests/game/matchengine/MatchFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Engine::LogLevel;

// A match with nothing of the meta-game installed, as the match benchmark runs it.
class MatchAloneTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::Initialize());
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Quorvanel::Common::UIManager::Initialize();
        // Declares the absence openly, with a reason, instead of leaving the slot unfilled.
        Quorvanel::Common::Slot<MatchMetaGame>::DeclareOff("the match runs alone, without its flow");
        Quorvanel::Common::Slot<MatchCosmetics>::DeclareOff(
            "the match runs alone, without the users' catalogue");
    }
    GameController& MakeMatch() {
        Engine::SceneObject* object = Engine::SceneObject::Create("GameController");
        // Kept inactive until both sides are assigned, so the controller does not become active
        // without them.
        object->SetActive(false);
        auto* controller = object->AddComponent<GameController>();
        controller->player = MakeSide(true);
        controller->opponent = MakeSide(false);
        object->SetActive(true);
        return *controller;
    }
};

TEST_F(MatchAloneTest, APlainBotPlaysNoLeagueAndTheEndClosesTheMatchOnce) {
    GameController& match = MakeMatch();
    RunToCompletion(match.InitializeAsync(GameMode::Normal));
    EXPECT_EQ(match.opponent->GetUser().displayName,
              std::optional<std::string>(MatchCosmetics::FALLBACK_BOT_NAME));
    EXPECT_EQ(match.XpBonus(), "x1");
    EXPECT_TRUE(match.IsVersus());
    EXPECT_FALSE(match.IsLeagues());
    match.SaveGame();
    // Gives the save time to be written before the store is asked for it.
    AdvanceSeconds(6);
    ASSERT_TRUE(UserDatas::HasGameSave(GameMode::Normal));

    // Taken before the end so that a popup opened by it would show up as an extra child.
    const std::size_t shown = Quorvanel::Common::UIManager::Root()->Owner().Children().size();
    int ended = 0;
    const auto counted = match.GameEnded().Subscribe([&](GameController&) { ++ended; });
    match.OnGameEnd();
    // The second call must change nothing: the event is counted once. Ending the match also
    // removes its save, so a finished match cannot be resumed.
    match.OnGameEnd();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(match.GameIsEnded());
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Normal));
    EXPECT_TRUE(match.Player()->IsWinner() && match.opponent->IsWinner()) << "0 to 0 is a tie";
    AdvanceSeconds(2);
    EXPECT_EQ(Quorvanel::Common::UIManager::Root()->Owner().Children().size(), shown) << "no popup opens";
}

TEST_F(MatchAloneTest, TheWidgetsInstalledFromAboveGoWhereTheySayAndNoneByDefault) {
    Engine::SceneObject* root = &Quorvanel::Common::UIManager::Root()->Owner();
    Engine::SceneObject* bare = Engine::UIFactory::CreateObject("Bare", root);
    GameScreenTemplate::BuildMatch(bare, true);
    EXPECT_TRUE(Driver::Exists("UIManager/Bare/TopBar/SettingsButton"));
    // The bar's child count before any widget is installed; the later checks expect exactly one
    // more.
    const std::size_t barChildren = bare->FindChild("TopBar")->ChildCount();

    const auto added = [](const char* name) {
        // The inner function runs later, when a screen is built, so it keeps its own copy of the
        // name pointer. The names are string literals and outlive it.
        return [name](Engine::SceneObject* parent) {
            GameScreenTemplate::PlaceInTopBarSlot(Engine::UIFactory::CreateObject(name, parent));
        };
    };
    using Widgets = GameScreenWidgets;
    Widgets::Install(
        "InTheBar", added("Overlay"),
        {.parentPath = GameScreenTemplate::TOP_BAR_PATH, .screens = Widgets::Screens::EveryMatch});
    // With no options a widget goes on the root of the normal game screen, and BuildMatch on its
    // own does not add it.
    Widgets::Install("OnTheRoot", added("Wallet"));
    Widgets::Install("Lost", added("Lost"),
                     {.parentPath = "NoSuchBar", .screens = Widgets::Screens::EveryMatch});
    Engine::SceneObject* decorated = Engine::UIFactory::CreateObject("Decorated", root);
    GameScreenTemplate::BuildMatch(decorated, false);
    EXPECT_TRUE(Driver::Exists("UIManager/Decorated/TopBar/Overlay")) << "every match screen";
    EXPECT_EQ(decorated->FindChild("TopBar")->ChildCount(), barChildren + 1);
    EXPECT_FALSE(Driver::Exists("UIManager/Decorated/Wallet")) << "the normal game screen only";
    // A parent path that matches nothing drops that widget with a warning, and the rest of the
    // screen is still built.
    EXPECT_TRUE(Logged(LogLevel::Warning, "The game screen widget \"Lost\" is left out"));

    // The same name with another builder takes the place of the first, so screens built from now
    // on show Replaced and not both.
    Widgets::Install(
        "InTheBar", added("Replaced"),
        {.parentPath = GameScreenTemplate::TOP_BAR_PATH, .screens = Widgets::Screens::EveryMatch});
    // Build makes the normal game screen, so the widget with default options appears here along
    // with the one meant for every match.
    Engine::SceneObject* screen = GameScreenTemplate::Build(root);
    EXPECT_TRUE(Driver::Exists("UIManager/GameScreen/Wallet"));
    EXPECT_TRUE(Driver::Exists("UIManager/GameScreen/TopBar/Replaced"));
    EXPECT_FALSE(Driver::Exists("UIManager/GameScreen/TopBar/Overlay"))
        << "installing a name again replaces it";
    EXPECT_EQ(screen->FindChild("TopBar")->ChildCount(), barChildren + 1) << "each widget built once";
}

} // namespace
} // namespace ZoltoTest
