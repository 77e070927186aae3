/*
 * Runs a ServerDateTimeProvider against a local HTTP server whose /time answer the test picks,
 * while the test moves the frame clock by hand. Answer stores the status and body, and the route
 * handler reads them when a request comes in. A request test sets the session's base URL,
 * initializes the provider, then advances time and pumps HTTP until the answer has been taken in.
 * The last test sends nothing and checks only the error text for an absent asset.
 */
#include "framework/server/ServerDateTimeProvider.h"

#include "engine/core/Exceptions.h"
#include "framework/server/SessionManager.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class ServerDateTimeProviderTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        provider->requestToGetTimestamp = "time";
        provider->log = true;
        server.Get("/time", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(answerMutex);
            response.status = status;
            response.set_content(body, "application/json");
        });
    }
    void TearDown() override { EngineTest::TearDown(); }

    // Status and body change under one lock, so the handler, which runs on a server thread, cannot
    // send a new status with an old body.
    void Answer(int newStatus, const std::string& newBody) {
        const std::lock_guard lock(answerMutex);
        status = newStatus;
        body = newBody;
    }

    std::mutex answerMutex;
    int status = 200;
    std::string body;
    // Declared after the mutex, status and body its handler reads, so it is destroyed before them.
    ZoltoTest::LocalHttpServer server;
    std::shared_ptr<ServerDateTimeProvider> provider = std::make_shared<ServerDateTimeProvider>();
};

TEST_F(ServerDateTimeProviderTest, CountsForwardFromTheServerAnswer) {
    Answer(200, R"({"dateTime":"2024-03-01T10:00:00.000Z"})");
    provider->Initialize();
    // The provider polls for the session every 300 ms; the one that finds it sends the request at 5 s.
    AdvanceSeconds(4.75);
    EXPECT_EQ(provider->GetInitializationState(), InitializationState::IsInitializing);
    EXPECT_TRUE(server.Requests().empty());
    // The session gets its URL only now, so the polls of the first 4.75 s found nothing to send
    // to, which is why no request was seen.
    SessionManager::SetBaseUrl(server.Url("/"));
    AdvanceSeconds(0.25);
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil(
        [&] { return provider->GetInitializationState() == InitializationState::Initialized; }));
    const double received = App().Time();
    EXPECT_NEAR(received, 5.0, 0.02);
    AdvanceSeconds(60.0);
    // The server said 10:00:00 and 60 s have passed since, so 10:01:00 is expected.
    const DateTime now = provider->GetNow();
    // The answer is taken in the frame it arrives, which under load may be a few frames before the
    // test sees the provider initialized.
    EXPECT_NEAR((now - DateTime(2024, 3, 1, 10, 1, 0)).TotalSeconds(), 0.0, 0.5);
    AdvanceSeconds(10.0);
    // Both readings count from the same answer, so its arrival time cancels out and the tolerance
    // can be as tight as a millisecond.
    EXPECT_NEAR((provider->GetNow() - now).TotalSeconds(), 10.0, 1e-3);
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(
        Logged(LogLevel::Info, "Getting DateTime from server result.dateTime : 2024-03-01T10:00:00.000Z"));
}

TEST_F(ServerDateTimeProviderTest, FailedRequestIsRetriedAfterTheDelay) {
    SessionManager::SetBaseUrl(server.Url("/"));
    Answer(500, "down");
    AdvanceSeconds(3.0);
    provider->Initialize();
    ASSERT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    ASSERT_EQ(server.RequestsTo("/time").size(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "Error happen on getting timestamp : "));
    Answer(200, R"({"dateTime":"2024-03-01T10:00:00.000Z"})");
    // 9.9 s must be too short for the retry and 0.2 s more must be enough, which brackets the
    // delay at about 10 s.
    AdvanceSeconds(9.9);
    EXPECT_EQ(server.RequestsTo("/time").size(), 1u);
    EXPECT_EQ(provider->GetInitializationState(), InitializationState::IsInitializing);
    AdvanceSeconds(0.2);
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil(
        [&] { return provider->GetInitializationState() == InitializationState::Initialized; }));
    EXPECT_EQ(server.RequestsTo("/time").size(), 2u);
}

TEST_F(ServerDateTimeProviderTest, UnreadableDateTimeFailsTheInitialization) {
    SessionManager::SetBaseUrl(server.Url("/"));
    // The body is valid JSON whose value is the word soon followed by a quote, so it is reading
    // the date that fails, not parsing the answer.
    Answer(200, R"({"dateTime":"soon\""})");
    provider->Initialize();
    ASSERT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    AdvanceFrames(2);
    // Unlike a failed request, which leaves the provider initializing until its retry, an
    // unreadable date drops the state back to None.
    EXPECT_EQ(provider->GetInitializationState(), InitializationState::None);
    EXPECT_THROW(provider->GetNow(), Engine::InvalidOperationException);
}

TEST_F(ServerDateTimeProviderTest, MissingAssetSaysHowToCreateIt) {
    try {
        ServerDateTimeProvider::Main();
        ADD_FAILURE() << "no failure";
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(),
                     "You must create a \"Quorvanel/DateTimeProvider/ServerDateTimeProvider\", name it "
                     "\"ServerDateTimeProvider\" and put it at a root of a Resource Folder");
    }
}

} // namespace
