#include "platform/remoteconfig/RemoteConfigService.h"

#include "engine/core/ServiceResets.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Platform::RemoteConfigService;
using ZoltoTest::ScopedEnv;
using ZoltoTest::TemporaryDataFolder;

// A test resets every service before it sets up the assets it runs on; the service must then read its
// source from those assets, not from the ones in place at the reset (which the test before it left).
TEST(RemoteConfigServiceTest, AfterAResetTheSettingsAreReadFromTheAssetsInPlaceAtTheirFirstUse) {
    RemoteConfigService& service = RemoteConfigService::DefaultInstance();
    service.SetSourceUrl("http://127.0.0.1:9/left-by-the-test-before");
    Engine::ServiceResets::ResetAll();

    TemporaryDataFolder assets;
    std::filesystem::create_directories(assets.Path() / "Resources" / "Settings");
    std::ofstream(assets.Path() / "Resources" / "Settings" / "Network.json")
        << R"({"remoteConfigUrl": "http://127.0.0.1:9/this-tests-config", "remoteConfigPollSeconds": 42})";
    const ScopedEnv root("ZOLTO_ASSETS_DIR", assets.Path().c_str());

    EXPECT_EQ(service.SourceUrl(), "http://127.0.0.1:9/this-tests-config");
    EXPECT_EQ(service.PollIntervalSeconds(), 42);
    Engine::ServiceResets::ResetAll();
}

} // namespace
