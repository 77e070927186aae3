/*
 * Runs the attribution start against a local HTTP server and judges it by the log, the requests
 * the server received and whether the attribution service started. The fixture builds a temporary
 * assets folder holding the network settings, and points the assets variable at it. A test then
 * loads the remote configuration defaults, installs an answer for the country lookup and runs the
 * start, in that order, because the start depends on both. Time and HTTP move only when the test
 * pumps them, so the outcome is settled by the time the expectations run.
 */
#include "framework/attribution/AnalyticsAttribution.h"

#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/framework/server/ServerTestFixture.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>

using namespace Quorvanel::Common;
using Engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Settings and defaults of the test's own, pointing the GeoIP service and the back office at the local
// server.
class AttributionTest : public ZoltoTest::ServerTestFixture {
protected:
    void SetUp() override {
        ServerTestFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zolto-attribution-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string,
        // and root_ may be taken from it only after the call succeeds.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "StreamingAssets");
        fs::create_directories(root_ / "Resources" / "Settings");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything can read it.
        std::ofstream(root_ / "Resources" / "Settings" / "NetworkAnalytics.json")
            << R"({"geoIpServerUrl":")" << server.BaseUrl()
            << R"(","geoIpApiKey":"K3Y","attributionDeveloperKey":"dev"})";
        std::ofstream(root_ / "Resources" / "Settings" / "Network.json")
            << R"({"backOfficeUrl":")" << server.BaseUrl() << R"("})";
        ::setenv("ZOLTO_ASSETS_DIR", root_.c_str(), 1);
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        RemoteConfigManager::RemoteConfig().SetSourceUrl("");
        Platform::AnalyticsService::SetCurrent(std::make_shared<Platform::RecordingAnalyticsService>());
    }
    void TearDown() override {
        Platform::AnalyticsService::SetCurrent(nullptr);
        ServerTestFixture::TearDown();
        ::setenv("ZOLTO_ASSETS_DIR", originalAssets_.c_str(), 1);
        // With an error code, remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not break the teardown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    void InitializeRemoteConfig(bool countryFilter) {
        // The country list is JSON text inside a JSON string, hence the escaped quotes: the value
        // read is ["FR","us"]. The mixed case matters, since one test needs an entry that matches
        // and another an entry that does not.
        std::ofstream(root_ / "StreamingAssets" / "remoteConfigDefaults.json")
            << R"({"appsflyerCountryFiltersEnabled":)" << (countryFilter ? "true" : "false")
            << R"(,"appsflyerEnabledCountries":"[\"FR\",\"us\"]","appsflyerDebug":false})";
        Await(RemoteConfigManager::Initialize());
    }
    void ServeCountry(const std::string& code) {
        // The code is captured by value because the handler runs after this method has returned.
        server.Get("/json/", [code](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"status":"success","countryCode":")" + code + R"("})",
                                 "application/json");
        });
    }
    // The attribution start waits for the remote configuration, the country, then for ads that never run
    // here.
    void RunStart() {
        // The task is dropped rather than awaited because it would still be waiting for ads.
        // Twenty steps of 0.3 make 6 simulated seconds, with pending HTTP drained after each step.
        AnalyticsAttribution::Start("store-id").Forget();
        for (int i = 0; i < 20; ++i) {
            Engine::Application::Instance().AdvanceSeconds(0.3);
            ZoltoTest::PumpHttpUntilIdle();
        }
    }

private:
    fs::path root_;
    // Read while the fixture is constructed, before SetUp replaces the variable, so TearDown can
    // put the old value back.
    std::string originalAssets_ = std::getenv("ZOLTO_ASSETS_DIR") ? std::getenv("ZOLTO_ASSETS_DIR") : "";
};

TEST_F(AttributionTest, CountryFilterComparesUpperCaseCodesExactly) {
    InitializeRemoteConfig(true);
    // The server answers in lower case and the log shows FR, so the answer is upper-cased before
    // it is compared with the list.
    ServeCountry("fr");
    RunStart();
    EXPECT_TRUE(Logged(LogLevel::Info, "Valid Country (FR)"));
    auto geoIp = server.RequestsTo("/json/");
    ASSERT_EQ(geoIp.size(), 1u);
    EXPECT_EQ(geoIp[0].query.at("key"), "K3Y");
    EXPECT_FALSE(geoIp[0].HasHeader("Authorization"));
    EXPECT_FALSE(Platform::AttributionService::Instance().IsStarted()) << "ads never initialised";
}

TEST_F(AttributionTest, LowerCaseListEntryNeverMatches) {
    InitializeRemoteConfig(true);
    // The list holds "us", and its entries are compared as written, so even the right country is
    // refused.
    ServeCountry("US");
    RunStart();
    EXPECT_TRUE(Logged(LogLevel::Info, "Invalid Country (US)"));
}

TEST_F(AttributionTest, UnreachableGeoIpKeepsAttributionOffAndNeverLogsTheKey) {
    InitializeRemoteConfig(true);
    server.ServeText("/json/", 503, "down");
    RunStart();
    EXPECT_TRUE(Logged(LogLevel::Warning, "No country detected, the attribution service will not start"));
    EXPECT_FALSE(Logged(LogLevel::Info, "K3Y"));
}

TEST_F(AttributionTest, GeoIpAnswerThatDoesNotParseIsLoggedAndKeepsAttributionOff) {
    InitializeRemoteConfig(true);
    // The body stops after the colon, so the status is a success but the JSON is incomplete. Both
    // the parse failure and the missing country must be logged.
    server.ServeText("/json/", 200, R"({"status":"success","countryCode":)", "application/json");
    RunStart();
    EXPECT_TRUE(Logged(LogLevel::Exception, "[AnalyticsManager] Failed to parse geoip response"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "No country detected, the attribution service will not start"));
    EXPECT_FALSE(Platform::AttributionService::Instance().IsStarted());
}

} // namespace
