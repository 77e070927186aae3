/*
 * Checks how NetworkChecker probes a URL, repeats the probe on the engine clock and announces
 * changes of its connected state. The fixture serves the probe from a local server, forces the
 * device to look online and counts announcements. Tests change the server's status or the
 * reachability, move the clock on and then read the state. NetworkChecker is used through static
 * calls, so the URL is set before each test and Initialize is left to the test.
 */
#include "framework/server/NetworkChecker.h"

#include "engine/core/Exceptions.h"
#include "platform/http/NetworkSettings.h"
#include "tests/framework/server/ServerTestFixture.h"

#include <httplib.h>

#include <atomic>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class NetworkCheckerTest : public ZoltoTest::ServerTestFixture {
protected:
    // Reachability is overridden so that the result does not depend on the network of the machine
    // running the tests.
    void SetUp() override {
        ServerTestFixture::SetUp();
        Platform::NetworkReachability::SetOverrideForTests(true);
        server.Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            response.status = status.load();
            response.set_content("ok", "text/plain");
        });
        NetworkChecker::SetUrl(server.Url("/probe"));
        updatesSubscription = NetworkChecker::IsConnectedUpdated().Subscribe([this] { ++updates; });
    }
    void TearDown() override {
        Platform::NetworkReachability::ClearOverrideForTests();
        ServerTestFixture::TearDown();
    }
    // The clock moves first so that the next probe falls due, and pumping then lets its request
    // finish. Pumped first, there would be no new request to wait for.
    void AdvanceAndPump(double seconds) {
        Engine::Application::Instance().AdvanceSeconds(seconds);
        ZoltoTest::PumpHttpUntilIdle();
    }

    // Atomic because the handler reads it on a server thread while the test changes it.
    std::atomic<int> status{200};
    int updates = 0;
    Engine::Subscription updatesSubscription;
};

TEST_F(NetworkCheckerTest, ReadingBeforeInitializeLogsAndAnswersFalse) {
    EXPECT_FALSE(NetworkChecker::IsConnected());
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Is not initialized (returning false by default). Action: call Initialize before "
                       "using this property"));
}

TEST_F(NetworkCheckerTest, ProbesFollowTheServerAndAnnounceOnlyChanges) {
    Await(NetworkChecker::Initialize());
    EXPECT_TRUE(NetworkChecker::IsConnected());
    // The first result counts as a change and is announced.
    EXPECT_EQ(updates, 1);

    status = 404;
    // The check frequency is 15 seconds unless set, so 15.1 is just enough for one more probe.
    AdvanceAndPump(15.1);
    EXPECT_FALSE(NetworkChecker::IsConnected());
    EXPECT_EQ(updates, 2);
    AdvanceAndPump(15.1);
    EXPECT_EQ(updates, 2);
    // One probe from Initialize and one from each of the two advances. The last found the same
    // 404, so it was sent but not announced.
    EXPECT_EQ(server.RequestsTo("/probe").size(), 3u);
}

TEST_F(NetworkCheckerTest, OfflineDeviceMakesNoRequestAndHearsOnce) {
    Await(NetworkChecker::Initialize());
    Platform::NetworkReachability::SetOverrideForTests(false);
    // Forgets the probe made by Initialize, so the final check covers just the time offline.
    server.ClearRequests();
    AdvanceAndPump(15.1);
    AdvanceAndPump(15.1);
    EXPECT_FALSE(NetworkChecker::IsConnected());
    // One announcement for going online and one for going offline; the second offline check adds
    // none.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NetworkCheckerTest, ZeroFrequencyProbesEveryFrameEvenOffline) {
    // Set before Initialize so that the repeat already runs with no delay between probes.
    NetworkChecker::SetCheckFrequency(0);
    Platform::NetworkReachability::SetOverrideForTests(false);
    Await(NetworkChecker::Initialize());
    Engine::Application::Instance().AdvanceFrames(5); // must return: one probe per frame at most
    EXPECT_FALSE(NetworkChecker::IsConnected());
}

TEST_F(NetworkCheckerTest, SettersRefuseBadValuesAndKeepTheOldOnes) {
    EXPECT_THROW(NetworkChecker::SetUrl(""), Engine::ArgumentException);
    // The refused value must not replace the URL given in SetUp. The same holds for the frequency
    // below, where zero is accepted and a negative number is not.
    EXPECT_EQ(NetworkChecker::Url(), server.Url("/probe"));
    EXPECT_THROW(NetworkChecker::SetCheckFrequency(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(NetworkChecker::CheckFrequency(), 15);
    NetworkChecker::SetCheckFrequency(0);
    EXPECT_EQ(NetworkChecker::CheckFrequency(), 0);
}

TEST_F(NetworkCheckerTest, SecondInitializeOnlyWarns) {
    Await(NetworkChecker::Initialize());
    // The second call must still complete, or this Await would not return normally. It sends no
    // probe, so the server has seen one request.
    Await(NetworkChecker::Initialize());
    EXPECT_TRUE(
        Logged(LogLevel::Warning,
               "You're trying to initialize twice time. Action: ensure you call Initialize only one time"));
    EXPECT_EQ(server.RequestsTo("/probe").size(), 1u);
}

TEST(NetworkSettingsTest, ProbeUrlComesFromTheSettingsAsset) {
    EXPECT_TRUE(Request::HasProtocol(Platform::NetworkSettings::GetString("probeUrl")));
    // An unknown key gives an empty string, not an exception.
    EXPECT_EQ(Platform::NetworkSettings::GetString("no such key"), "");
}

} // namespace
