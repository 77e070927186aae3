/*
 * Follows one purchase to its two destinations: a form post to the back office, answered by a
 * local HTTP server, and an event in the attribution service. The back office address comes from a
 * settings file, so the fixture writes its own into a temporary folder and points the assets
 * variable at it for the length of the test.
 */
#include "framework/analytics/AnalyticsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/analytics/AttributionService.h"
#include "tests/framework/server/ServerTestFixture.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

namespace {

// Network settings of the test's own, pointing the back office at the local server.
class PurchaseTest : public ZoltoTest::ServerTestFixture {
protected:
    // The base setup comes first because the settings file needs the address of the running
    // server.
    void SetUp() override {
        ServerTestFixture::SetUp();
        // mkdtemp replaces the six X in place, so it needs a writable string; the finished path is
        // copied from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "zolto-purchase-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Resources" / "Settings");
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement.
        std::ofstream(root_ / "Resources" / "Settings" / "Network.json")
            << R"({"backOfficeUrl":")" << server.BaseUrl() << R"("})";
        ::setenv("ZOLTO_ASSETS_DIR", root_.c_str(), 1);
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    }
    void TearDown() override {
        ServerTestFixture::TearDown();
        ::setenv("ZOLTO_ASSETS_DIR", originalAssets_.c_str(), 1);
        // With an error code remove_all reports failure instead of throwing, so a cleanup problem
        // cannot fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    fs::path root_;
    // Read when the fixture is constructed, before SetUp replaces the variable. The check keeps a
    // null pointer out of the string.
    std::string originalAssets_ = std::getenv("ZOLTO_ASSETS_DIR") ? std::getenv("ZOLTO_ASSETS_DIR") : "";
};

TEST_F(PurchaseTest, PurchaseIsReportedToTheBackOfficeAndTheAttributionService) {
    std::optional<ZoltoTest::RecordedRequest> report;
    server.Post("/purchases", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    AnalyticsManager::TrackPurchase({"remove_ads", "EUR", 4.5, "No ads", "Removes ads", "T-1", "receipt"});
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return !server.RequestsTo("/purchases").empty(); }));
    // the server records a request before reading its body: the answer comes after the body is kept
    ASSERT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    report = server.RequestsTo("/purchases")[0];
    EXPECT_NE(report->body.find("itemType=remove_ads"), std::string::npos);
    // The trailing ampersand matters: "price=4" alone would also match 4.5.
    EXPECT_NE(report->body.find("price=4&"), std::string::npos) << "4.5 rounds to even";
    const auto& recorded = Platform::AttributionService::Instance().Recorded();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].values.at("af_revenue"), "4");
}

} // namespace
