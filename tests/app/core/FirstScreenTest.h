#pragma once

#include "app/core/PlaceholderScreen.h"
#include "app/core/Starter.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

namespace Quorvanel::Zolto {

// The app's scene at the phone's size with an empty store: the start-up runs for real and a test
// opens a Normal match as a player does, with the first screen's Play button.
class FirstScreenTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        PlaceholderScreen::RegisterTemplate();
        GameScreen::RegisterTemplates();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Common::SaveManager::DeleteAll();
    }
    void TearDown() override {
        Common::SaveManager::DeleteAll();
        EngineTest::TearDown();
    }

    // Runs the start-up, presses Play and answers the match of the game screen, or null when no
    // game screen opened.
    GameController* OpenGameByPlay() {
        RunToCompletion(Starter::Run({}), 120);
        AdvanceSeconds(1);
        EXPECT_TRUE(Engine::Testing::UITestDriver::Click("PlaceholderScreen/PlayButton"));
        GameScreen* screen = nullptr;
        App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5);
        return screen != nullptr ? screen->Controller() : nullptr;
    }
};

} // namespace Quorvanel::Zolto
