#pragma once

#include "app/core/AppTemplates.h"
#include "app/core/Starter.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchflow/EndGamePopup.h"
#include "platform/localization/LanguageSource.h"
#include "tests/app/core/TutorialCompleted.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace Quorvanel::Zolto {

// The app's scene at the phone's size with an empty store: the start-up runs for real and a test
// opens a Normal match as a player does, with the first screen's Play button. A term the code looks up that
// the built-in table lacks fails the test, and so does a lookup made before the table was loaded, once it is.
class FirstScreenTest : public Engine::Testing::EngineTest {
protected:
    static constexpr const char* PLAY_BUTTON = "UIManager/HomeScreen/Pages/Content/Main/PlayButton";

    void SetUp() override {
        EngineTest::SetUp();
        missingTerms_.clear();
        earlyTerms_.clear();
        termMissing_ =
            Common::LocalizationConfigManager::TermMissing().Subscribe([this](const std::string& term) {
                std::string words;
                if (!BuiltInTable().TryGetTranslation(term, "en", words))
                    missingTerms_.insert(term);
                else if (Common::LocalizationConfigManager::Instance().GetInitializationState() !=
                         Common::InitializationState::Initialized)
                    earlyTerms_.insert(term);
            });
        Engine::Screen::SetSize(540, 960);
        AppTemplates::RegisterAll();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Common::SaveManager::DeleteAll();
        // The player has already been told about the missions, which open at the first level: the
        // tests that are not about that popup find the home opening past it.
        Common::UnlockPopup::SetHasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME, true);
        if (!StartsAsNewPlayer())
            CompleteTutorialForTests();
    }
    // A new player starts on the tutorial match; the others have completed it.
    virtual bool StartsAsNewPlayer() const { return false; }
    void TearDown() override {
        termMissing_.Reset();
        for (const std::string& term : missingTerms_)
            ADD_FAILURE() << "the term \"" << term
                          << "\" is looked up but not in the built-in localization table";
        // a table that never loaded (a start-up that failed) leaves every word to its fallback, by design
        if (Common::LocalizationConfigManager::Instance().GetInitializationState() ==
            Common::InitializationState::Initialized)
            for (const std::string& term : earlyTerms_)
                ADD_FAILURE() << "the term \"" << term
                              << "\" is looked up before the localization table is loaded";
        Common::SaveManager::DeleteAll();
        EngineTest::TearDown();
    }

    // Runs the start-up, presses Play and answers the match of the game screen, or null when no
    // game screen opened.
    GameController* OpenGameByPlay() {
        RunToCompletion(Starter::Run({}), 120);
        AdvanceSeconds(1);
        HomeScreen* home = nullptr;
        EXPECT_TRUE(Common::UIManager::TryGetScreen(home)) << "the start-up lands on the home screen";
        if (home != nullptr) {
            EXPECT_EQ(home->SelectedPage(), HomeScreen::Page::Main);
        }
        return PressPlay();
    }

    // Presses the home screen's Play and answers the match of the game screen, or null when no game
    // screen opened.
    GameController* PressPlay() {
        EXPECT_TRUE(Engine::Testing::UITestDriver::Click(PLAY_BUTTON));
        GameScreen* screen = nullptr;
        App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5);
        return screen != nullptr ? screen->Controller() : nullptr;
    }

    // The path of the end-of-match popup on screen, empty without one.
    static std::string EndPopupPath() {
        for (const Common::TemplateKey* key :
             {&EndGamePopup::WIN_TEMPLATE, &EndGamePopup::LOSE_TEMPLATE, &EndGamePopup::SOLO_TEMPLATE}) {
            const std::string path = "UIManager/" + std::string(*key);
            if (Engine::Testing::UITestDriver::Exists(path))
                return path;
        }
        return {};
    }

    // Taps on the popup that celebrates a level or a reward, or declines a flash offer or the XP bonus
    // before a match, when one is up; false without.
    static bool DismissCelebration() {
        using Driver = Engine::Testing::UITestDriver;
        for (const char* button :
             {"UIManager/LevelUpPopup/Continue", "UIManager/RewardPopup/CollectButton",
              "UIManager/RewardPopup/ContinueButton", "UIManager/FlashOfferNoAdsPackPopup/Card/CloseButton",
              "UIManager/FlashOfferStarterPackPopup/Card/CloseButton",
              "UIManager/XpBonusPopup/Content/CloseButton",
              "UIManager/XpBonusPopup/Content/SpecialKeepItButton",
              "UIManager/XpBonusPopup/Content/FreeRollButton"}) {
            if (Driver::IsActive(button))
                return Driver::Click(button);
        }
        return false;
    }

    // Waits for the end-of-match popup, taps "Touch to continue" through its steps as a player does and
    // presses the bottom bar's "Home" or "Play".
    bool LeaveEndPopupBy(const std::string& choice) {
        using Driver = Engine::Testing::UITestDriver;
        // Level-ups come first, each with its own popup.
        for (int wait = 0; wait < 120 && EndPopupPath().empty(); ++wait) {
            AdvanceSeconds(0.5);
            DismissCelebration();
        }
        if (EndPopupPath().empty())
            return false;
        const std::string popup = EndPopupPath();
        App().RunUntil(
            [&] {
                return Driver::Get(popup).GetComponent<EndGamePopup>()->CurrentState() ==
                       Common::UIState::Opened;
            },
            5);
        for (int press = 0; press < 60; ++press) {
            AdvanceSeconds(0.5);
            if (DismissCelebration())
                continue;
            if (Driver::IsActive(popup + "/BottomBar/" + choice))
                return Driver::Click(popup + "/BottomBar/" + choice);
            if (Driver::IsActive(popup + "/Continue"))
                Driver::Click(popup + "/Continue");
        }
        return false;
    }

private:
    // The built-in table as it ships.
    static const Platform::LanguageSource& BuiltInTable() {
        static const Platform::LanguageSource table = [] {
            const char* built = std::getenv("ZOLTO_ASSETS_DIR");
            const auto config =
                nlohmann::json::parse(std::ifstream(std::string(built != nullptr ? built : "assets") +
                                                    "/StreamingAssets/localizationConfig.json"));
            Platform::LanguageSource source;
            source.ImportCsv(config.at("content").get<std::string>());
            return source;
        }();
        return table;
    }

    std::set<std::string> missingTerms_;
    std::set<std::string> earlyTerms_;
    Engine::Subscription termMissing_;
};

} // namespace Quorvanel::Zolto
