/*
 * Checks the local review service, whose answers are dictated by text settings, and the store page
 * it can open. Each test builds a service with chosen outcomes and runs its request and launch
 * tasks through the engine's frames. The fixture records opened links, so nothing reaches a real
 * browser.
 */
#include "platform/review/ReviewService.h"

#include "platform/AppInfo.h"
#include "platform/UrlLauncher.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class ReviewServiceTest : public Engine::Testing::EngineTest {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        EngineTest::SetUp();
        UrlLauncher::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Both the opener and the current review service are static state; the opener also
        // captures this fixture and must go before it does.
        UrlLauncher::SetOpener({});
        ReviewService::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    // The launch result defaults to success, so a test names it only when the launch should fail.
    static LocalReviewService Service(const std::string& request, const std::string& launch = "NoError") {
        LocalReviewService::Settings settings;
        settings.requestResult = request;
        settings.launchResult = launch;
        settings.storeHost = "https://store.test";
        return LocalReviewService(settings);
    }
};

} // namespace

TEST_F(ReviewServiceTest, AnswersFromItsSettings) {
    auto ready = Service("Ready");
    const auto prepared = RunToCompletion(ready.RequestReviewFlow());
    EXPECT_EQ(prepared.error, ReviewErrorCode::NoError);
    ASSERT_TRUE(prepared.info.has_value());
    // The launch takes the info that a successful request handed out.
    EXPECT_EQ(RunToCompletion(ready.LaunchReviewFlow(*prepared.info)), ReviewErrorCode::NoError);

    auto failing = Service("Error", "ErrorInternalError");
    const auto refused = RunToCompletion(failing.RequestReviewFlow());
    EXPECT_EQ(refused.error, ReviewErrorCode::ErrorApiNotAvailable);
    EXPECT_FALSE(refused.info.has_value());
    // The launch follows its own setting and answers even with an empty info.
    EXPECT_EQ(RunToCompletion(failing.LaunchReviewFlow({})), ReviewErrorCode::ErrorInternalError);
}

TEST_F(ReviewServiceTest, SilentStoreNeverAnswers) {
    auto silent = Service("NoAnswer");
    auto request = silent.RequestReviewFlow();
    // Half a minute of engine time passes and the task stays open, so a caller can't rely on an
    // answer coming.
    AdvanceSeconds(30);
    EXPECT_FALSE(request.IsCompleted());
}

TEST_F(ReviewServiceTest, StorePageNamesTheApplication) {
    auto service = Service("Ready");
    EXPECT_EQ(service.StorePageUrl(), "https://store.test/store/apps/details?id=" + AppInfo::Identifier());
    EXPECT_TRUE(service.OpenStorePage());
    EXPECT_EQ(opened, (std::vector<std::string>{service.StorePageUrl()}));
}
