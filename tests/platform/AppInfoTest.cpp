/*
 * Checks the application's identity, version, quit and batch mode. The device id lives in the
 * preferences of the current data folder, while the quit request and batch flag belong to the
 * shared Application, which is why those tests reset it before and after.
 */
#include "platform/AppInfo.h"

#include "engine/core/Application.h"
#include "platform/Preferences.h"
#include "tests/support/TemporaryDataFolder.h"

using ZoltoTest::ScopedEnv;
using ZoltoTest::TemporaryDataFolder;

#include <gtest/gtest.h>

using Platform::AppInfo;

TEST(AppInfoTest, DeviceIdIsMadeOnceAndKeptInThePreferences) {
    TemporaryDataFolder folder;
    const auto id = AppInfo::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(AppInfo::DeviceId(), id);
    // A separate store on the same path reads the file, so the id must be written already, not
    // merely queued.
    EXPECT_EQ(Platform::Preferences(folder.Path() / Platform::Preferences::FileName)
                  .GetString(AppInfo::DeviceIdKey),
              id);

    // The new folder becomes the data folder, so an id remembered only in the process would fail
    // here.
    TemporaryDataFolder otherInstallation;
    EXPECT_NE(AppInfo::DeviceId(), id);
}

TEST(AppInfoTest, VersionCanStandInForAnotherBuild) {
    const auto builtIn = AppInfo::Version();
    EXPECT_FALSE(builtIn.empty());
    AppInfo::SetVersion("9.8.7");
    EXPECT_EQ(AppInfo::Version(), "9.8.7");
    AppInfo::SetVersion("");
    EXPECT_EQ(AppInfo::Version(), builtIn);
}

TEST(AppInfoTest, QuitGoesToTheHandlerElseToTheFrameLoop) {
    Engine::Application::ResetForTests();
    int handled = 0;
    AppInfo::SetQuitHandler([&] { ++handled; });
    AppInfo::Quit();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(Engine::Application::Instance().QuitRequested());

    // Besides testing the fallback, this removes a handler that refers to a local variable.
    AppInfo::SetQuitHandler({});
    AppInfo::Quit();
    EXPECT_TRUE(Engine::Application::Instance().QuitRequested());
    Engine::Application::ResetForTests();
}

TEST(AppInfoTest, BatchModeIsTheFrameLoopsFlag) {
    Engine::Application::ResetForTests();
    EXPECT_FALSE(AppInfo::IsBatchMode());
    Engine::Application::Instance().SetBatchMode(true);
    EXPECT_TRUE(AppInfo::IsBatchMode());
    Engine::Application::ResetForTests();
}
