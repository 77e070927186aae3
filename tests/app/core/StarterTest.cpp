/*
 * Runs the whole start-up against offline assets or a local server and checks what it leaves
 * behind: finished steps, an open home screen, analytics reports and a saved store. The fixture
 * sets up the engine, templates, camera and an empty store, since much of this state is static and
 * outlives a test. The tests then call the starter once or twice and read the result from the log,
 * the recorded analytics events and the UI manager. The last test leaves the start-up aside and
 * checks the migration of the ended games' keys on an in-memory store.
 */
#include "app/core/Starter.h"

#include "app/core/AppHooks.h"
#include "app/core/AppTemplates.h"
#include "app/core/CoreManifest.h"
#include "app/core/EndedGamesKeyMigration.h"
#include "app/core/StartupSteps.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/TouchPointers.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/cloud/StartupRunner.h"
#include "game/home/screen/HomeScreen.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/app/core/TutorialCompleted.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

namespace fs = std::filesystem;

// Adds nothing to its base; it gives the popup test a type of its own to register and open.
class StartPopup : public Common::BasePopup {};

class StarterTest : public Engine::Testing::EngineTest {
protected:
    // Each test starts as the app does, whatever the tests before it in the process left: the app's own
    // templates (registrations outlive a test, and a test may have replaced some), and an empty store (its
    // files outlive a test in the process's data folder).
    void SetUp() override {
        // The base goes first, because the screen size, the templates and the camera below are set
        // on the engine it prepares.
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        AppTemplates::RegisterAll();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        // The store is emptied before the popup and the tutorial are marked as done, so that
        // emptying it cannot undo those marks.
        Common::SaveManager::DeleteAll();
        // the home opening past the news of the missions, which open at the first level
        Common::UnlockPopup::SetHasBeenDisplayed(Common::MissionsManager::UNLOCK_POPUP_NAME, true);
        CompleteTutorialForTests();
    }
    void TearDown() override {
        // Emptied before the base is torn down, so that nothing saved by this test reaches the
        // next one.
        Common::SaveManager::DeleteAll();
        EngineTest::TearDown();
    }
};

// The configurations event names the downloadable configurations in use.
std::vector<std::map<std::string, std::string>> ConfigurationsEvents(
    const Platform::RecordingAnalyticsService& analytics) {
    // Keeps the order in which the events were recorded: back() is the latest report, and
    // neighbours can be compared to find a repeat.
    std::vector<std::map<std::string, std::string>> events;
    for (const auto& event : analytics.events) {
        if (event.name != Common::AnalyticsManager::CONFIGURATIONS_EVENT_NAME)
            continue;
        std::map<std::string, std::string> names;
        for (const auto& [key, value] : event.parameters) {
            // A parameter can hold other types than text. get_if gives null for those, and they
            // are left out of the map.
            if (const auto* text = std::get_if<std::string>(&value))
                names[key] = *text;
        }
        // Added even when no text parameter was found, so an entry may lack a key. Callers that
        // cannot be sure of one look with count before they use at.
        events.push_back(names);
    }
    return events;
}

TEST_F(StarterTest, EveryStepEndsThenTheHomeScreenOpensAndQuitSavesTheStore) {
    OfflineAssets offline;
    // Shared with the analytics service, so the test can still read the events once the start-up
    // is over. It is made current before the run because the first reports are sent during it.
    auto analytics = std::make_shared<Platform::RecordingAnalyticsService>();
    Platform::AnalyticsService::SetCurrent(analytics);
    StartupSteps::Options options;
    options.verboseConsole = true; // the start-up's own lines stay on the console after the "Log" step
    // Switched on beforehand, so that the check after the run shows the start-up itself turned it
    // off. It is switched on again afterwards because the setting is static and would carry over
    // to other tests.
    Engine::TouchPointers::SetMultiTouchEnabled(true);
    RunToCompletion(Starter::Run(options), 120);
    EXPECT_FALSE(Engine::TouchPointers::MultiTouchEnabled()) << "the window takes one finger at a time";
    Engine::TouchPointers::SetMultiTouchEnabled(true);
    // The built-in copies in use are reported with the first event after they were parsed, each
    // report naming a change.
    const auto configurations = ConfigurationsEvents(*analytics);
    Platform::AnalyticsService::SetCurrent(nullptr);
    // Stops the test here when no report came, since back() on an empty vector is undefined.
    ASSERT_FALSE(configurations.empty());
    // Starts at 1 and compares each report with the one before: A, B, A passes, while A, A fails.
    for (std::size_t i = 1; i < configurations.size(); ++i)
        EXPECT_NE(configurations[i], configurations[i - 1]) << "report " << i << " repeats the one before";
    EXPECT_EQ(configurations.back().at("localizationConfig"), "localization-builtin-en-1");
    EXPECT_EQ(configurations.back().at("missionsConfigForEvents"), "missions-events-builtin-1");

    EXPECT_TRUE(Starter::IsDone());
    HomeScreen* first = nullptr;
    // Looked up before any further time passes, so the screen has to be open at the very moment
    // the run completes.
    ASSERT_TRUE(Common::UIManager::TryGetScreen(first));
    EXPECT_EQ(first->CurrentState(), Common::UIState::Opened)
        << "the start-up ends once the first screen is open";
    // The steps are built again only for their ids. Each one must have logged its end, so a step
    // added later is covered without a change here.
    for (const auto& step : StartupSteps::Build({})) {
        EXPECT_TRUE(Logged(Engine::LogLevel::Info, "LoadStep \"" + step.id + "\" is ended")) << step.id;
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "without error"));
    AdvanceSeconds(1);
    HomeScreen* shown = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(shown));
    EXPECT_EQ(shown->CurrentState(), Common::UIState::Opened);
    EXPECT_TRUE(Starter::FirstScreenIsIdle());

    // every analytics event names the popup on top of the UI root
    EXPECT_FALSE(AppHooks::TopPopup().has_value());
    // AddPopup below uses the same name as this registration, so the template has to exist first.
    Engine::Resources::RegisterTemplate("StartPopup", [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<StartPopup>("StartPopup", parent,
                                                                    Common::UIElementAnimations::Popup());
        return Common::UITemplates::Finish(popup);
    });
    Common::UIManager::AddPopup<StartPopup>("StartPopup");
    const auto top = AppHooks::TopPopup();
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->first, "StartPopup");

    Common::SaveManager::SetInt("appQuitCheck", 1);
    // Shows that the write is still pending. Without it the last check would also pass if the
    // value had been saved before Quit.
    ASSERT_TRUE(Common::SaveManager::IsDirty());
    App().Quit();
    EXPECT_FALSE(Common::SaveManager::IsDirty());
}

TEST_F(StarterTest, TheConfigurationsInUseAreReportedAndADownloadReportsItsNewOne) {
    ZoltoTest::TemporaryDataFolder data;
    ZoltoTest::LocalHttpServer server;
    server.ServeText("/localization-2.csv", 200, "Key,Type,Desc,English [en]\nOnes,Text,Box title,Ones\n");
    // The record is turned into text here and then placed as a string inside the answer of
    // /config, so it is encoded twice: the outer object holds "localizationConfig" with a value
    // that is itself JSON text. The url inside leads back to the CSV on the same server.
    const std::string record = nlohmann::json{
        {"name", "localization-remote-2"},
        {"url", server.Url("/localization-2.csv")},
        {"content", ""}}.dump();
    server.ServeText("/config", 200, nlohmann::json{{"localizationConfig", record}}.dump(),
                     "application/json");
    // Comes after the server, whose address it needs, and before the run, which reads the
    // configuration.
    OfflineAssets assets(server.Url("/config"));
    auto analytics = std::make_shared<Platform::RecordingAnalyticsService>();
    Platform::AnalyticsService::SetCurrent(analytics);

    StartupSteps::Options options;
    options.verboseConsole = true;
    RunToCompletion(Starter::Run(options), 120);
    // Any later event carries the report of a change; the pump sends one now and then.
    const bool downloaded = ZoltoTest::PumpHttpUntil([&] {
        // Tracked on each check of the condition, because a changed configuration is reported
        // along with a later event and nothing else here is sure to send one.
        Common::AnalyticsManager::TrackForDebug("probe");
        const auto events = ConfigurationsEvents(*analytics);
        // The order of the tests matters: back() needs a non-empty list, and at() throws when the
        // key is missing.
        return !events.empty() && events.back().count("localizationConfig") &&
               events.back().at("localizationConfig") == "localization-remote-2";
    });
    // Read once more after the pumping, because the list inside the condition is gone with each
    // call.
    const auto events = ConfigurationsEvents(*analytics);
    Platform::AnalyticsService::SetCurrent(nullptr);
    EXPECT_TRUE(downloaded) << "no configurations event named the downloaded localization";
    // Each report names a change: the built-in copies as they are parsed, then the download.
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_NE(events[i], events[i - 1]) << "report " << i << " repeats the one before";
}

TEST_F(StarterTest, ASecondRunAfterACloudRestoreOpensTheFirstScreenAgain) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run(), 120);
    ASSERT_TRUE(Starter::IsDone());
    // Each comparison adds 0 or 1, so the result is the number of log lines that hold the warning.
    const auto uiRootWarnings = [this] {
        int count = 0;
        for (const auto& line : LoggedLines())
            count += line.text.find("initialize UIManager twice") != std::string::npos;
        return count;
    };
    // The log keeps the lines of the first run, so the second run is judged by the difference and
    // not by a count of zero.
    const int before = uiRootWarnings();

    RunToCompletion(Starter::Run(), 120);

    EXPECT_TRUE(Starter::IsDone());
    EXPECT_EQ(uiRootWarnings(), before);
    AdvanceSeconds(1);
    HomeScreen* shown = nullptr;
    ASSERT_TRUE(Common::UIManager::TryGetScreen(shown));
    EXPECT_EQ(shown->CurrentState(), Common::UIState::Opened);
}

// A tester's console stays whole through the run a restore asks for: the run again keeps the options.
TEST_F(StarterTest, ACloudRestoreRunsTheStartUpAgainWithTheOptionsOfItsLastRun) {
    OfflineAssets offline;
    CoreManifest::Build({}).fillSeams();
    StartupSteps::Options options;
    options.verboseConsole = true;
    RunToCompletion(Starter::Run(options), 120);
    ASSERT_TRUE(Starter::IsDone());
    // Confirms the option took effect in the first run; otherwise the same check after the second
    // run would prove nothing.
    ASSERT_FALSE(Common::Log::ConsoleShowsFailuresOnly());

    // No options are passed here, so the second run can only take them from the run before.
    Common::Slot<StartupRunner>::Get().RunAgain();
    EXPECT_FALSE(Starter::IsDone()) << "the start-up runs again";
    // The result is not checked at this point; the expectation below fails if the limit of 120 was
    // reached first.
    App().RunUntil([] { return Starter::IsDone(); }, 120);

    EXPECT_TRUE(Starter::IsDone());
    EXPECT_FALSE(Common::Log::ConsoleShowsFailuresOnly());
}

TEST_F(StarterTest, EndedGamesMoveFromLowerCaseModeNamesToExactOnes) {
    // The managers are reset and the in-memory store is put in place before Initialize, so the
    // life cycle starts from an empty state instead of the saved files.
    Common::CurrentUserLifeCycleManager::ResetForTests();
    Common::SaveManager::ResetForTests();
    Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
    Common::CurrentUserLifeCycleManager::Initialize();
    // A new player has no counts to move, and the migration reports that by returning false.
    EXPECT_FALSE(EndedGamesKeyMigration::Run());

    // This is a copy: the counts set on it take effect only through ForceState below.
    auto lifeCycle = Common::CurrentUserLifeCycleManager::GetCurrent();
    lifeCycle.gameTypesToEndedGameCounts =
        Common::GameTypeCounts{{"Normal", 1}, {"normal", 3}, {"solo", 2}, {"Tournament", 4}};
    Common::CurrentUserLifeCycleManager::ForceState(lifeCycle);
    EXPECT_TRUE(EndedGamesKeyMigration::Run());

    const auto migrated = *Common::CurrentUserLifeCycleManager::GetCurrent().gameTypesToEndedGameCounts;
    EXPECT_EQ(migrated.size(), 3u);
    // Both "Normal" with 1 and "normal" with 3 were present, and the result is 3, not their sum of
    // 4. "solo" had no exact twin and keeps its 2 under "Solo", so four entries become three.
    EXPECT_EQ(migrated.at("Normal"), 3);
    EXPECT_EQ(migrated.at("Solo"), 2);
    EXPECT_EQ(migrated.at("Tournament"), 4);
    // Drops the forced state and the in-memory store, so that later tests do not start with them.
    Common::CurrentUserLifeCycleManager::ResetForTests();
    Common::SaveManager::ResetForTests();
}

} // namespace
} // namespace Quorvanel::Zolto
