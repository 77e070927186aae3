/*
 * Drives SessionManager against local register and connect routes and checks what callers see:
 * callbacks, events, default headers and the number of posts made. The connect route accepts or
 * refuses the device according to knownDevice, while the register route always accepts. The two
 * routes hand out different tokens, so a test can tell from the token which one answered. Calls
 * need InitSession first, and their answers arrive only while the test pumps HTTP.
 */
#include "framework/server/SessionManager.h"

#include "engine/core/Exceptions.h"
#include "tests/framework/server/ServerTestFixture.h"

#include <httplib.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

// Answers both forms of GetID at once with the same ID. The callback runs before GetID returns, so
// looking up the ID adds no waiting to a test.
class FixedIDProvider : public IUserIDProvider {
public:
    void GetID(std::function<void(const Error&, const std::string&)> callback) override {
        callback(Error{}, "device-1");
    }
    Engine::Task<Request::Result<std::string>> GetID() override {
        return Engine::Task<Request::Result<std::string>>::FromResult({Error{}, "device-1"});
    }
};

class SessionManagerTest : public ZoltoTest::ServerTestFixture {
protected:
    void SetUp() override {
        ServerTestFixture::SetUp();
        server.Post("/users/register", [](const httplib::Request& request, httplib::Response& response) {
            // The device ID from the form is echoed into the user ID, so device-1 gets the user ID
            // u-device-1.
            response.set_content(
                R"({"userID":"u-)" + request.get_param_value("userDeviceID") + R"(","token":"reg-token"})",
                "application/json");
        });
        server.Post("/users/connect", [this](const httplib::Request&, httplib::Response& response) {
            if (!knownDevice) {
                response.status = 404;
                response.set_content(R"({"message":"unknown device"})", "application/json");
                return;
            }
            response.set_content(R"({"userID":"u-known","token":"con-token"})", "application/json");
        });
    }
    void TearDown() override { ServerTestFixture::TearDown(); }
    // Kept out of SetUp so that a test can also see the manager before it is initialized.
    void InitSession() { SessionManager::Init(server.Url("/"), std::make_shared<FixedIDProvider>()); }

    bool knownDevice = true;
};

TEST_F(SessionManagerTest, UninitializedCallsRaise) {
    EXPECT_FALSE(SessionManager::IsInitialized());
    // Each of these must throw from the call itself, even Register, which returns a task, and
    // Connect, which takes a callback. Otherwise the catch below would not see the error.
    for (auto call :
         std::vector<std::function<void()>>{[] { (void)SessionManager::GetRequestBuilder("x"); },
                                            [] { SessionManager::Register().Forget(); },
                                            [] { SessionManager::Connect(RequestResultOf<UserToken>{}); }}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const Engine::Exception& e) {
            EXPECT_STREQ(e.what(), "SessionManager is not initialized");
        }
    }
    EXPECT_THROW((void)SessionManager::UserServerID(), Engine::InvalidOperationException);
}

TEST_F(SessionManagerTest, ConcurrentConnectsShareOnePost) {
    InitSession();
    std::vector<std::string> tokens;
    auto collect = [&](const Error& error, const UserToken& token) {
        EXPECT_FALSE(error.hasError);
        tokens.push_back(token.token);
    };
    SessionManager::Connect(collect);
    // Made before any pumping, so the first post is still in flight. The second caller joins it,
    // and both get the token of the one answer.
    SessionManager::Connect(collect);
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return tokens.size() == 2; }));
    EXPECT_EQ(tokens, (std::vector<std::string>{"con-token", "con-token"}));
    EXPECT_EQ(server.RequestsTo("/users/connect").size(), 1u);
    EXPECT_EQ(SessionManager::UserServerID(), "u-known");

    SessionManager::Connect(collect); // answered from the held token
    // Nothing was pumped since the call, so the callback must have run inside Connect.
    EXPECT_EQ(tokens.size(), 3u);
    EXPECT_EQ(server.RequestsTo("/users/connect").size(), 1u);
}

TEST_F(SessionManagerTest, RegisterRaisesEventsInOrderAndSetsTheAuthorizationHeader) {
    InitSession();
    std::vector<std::string> order;
    const auto sessionManagerRegistered =
        SessionManager::OnRegistered().Subscribe([&] { order.push_back("registered"); });
    const auto sessionManagerConnected =
        SessionManager::OnConnected().Subscribe([&] { order.push_back("connected"); });
    SessionManager::Register([&](const Error&, const UserToken&) { order.push_back("callback"); });
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return order.size() == 3; }));
    // The caller's callback comes last, so by the time it runs the listeners of both events have
    // already been told. Registering also counts as connecting, without a post to the connect
    // route.
    EXPECT_EQ(order, (std::vector<std::string>{"registered", "connected", "callback"}));
    EXPECT_EQ(Request::DefaultHeaders().at("Authorization"), "Bearer reg-token");
    EXPECT_EQ(Request::DefaultHeaders().at("Accept"), "application/json");
    EXPECT_EQ(server.RequestsTo("/users/register")[0].body, "userDeviceID=device-1");
}

TEST_F(SessionManagerTest, RegisterOrConnectForAnUnknownDeviceLogsTheFailedConnectThenRegisters) {
    knownDevice = false;
    InitSession();
    // Connect is tried first and gets a 404, whose message is logged as an error. Registration
    // then succeeds, and the caller sees only that result, with no error in it.
    auto result = Await(SessionManager::RegisterOrConnect());
    EXPECT_FALSE(result.error.hasError);
    EXPECT_EQ(result.data.token, "reg-token");
    EXPECT_TRUE(Logged(LogLevel::Error, "unknown device"));
    EXPECT_EQ(server.RequestsTo("/users/connect").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/users/register").size(), 1u);
}

TEST_F(SessionManagerTest, FailedFlightClearsSoALaterCallTriesAgain) {
    knownDevice = false;
    InitSession();
    int calls = 0;
    SessionManager::Connect([&](const Error& error, const UserToken&) {
        EXPECT_TRUE(error.hasError);
        ++calls;
    });
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return calls == 1; }));
    knownDevice = true;
    // The failed attempt must not be kept as a shared flight, or this call would get the old error
    // instead of sending a new post.
    auto second = Await(SessionManager::Connect());
    EXPECT_FALSE(second.error.hasError);
    // The first callback belongs to the failed attempt alone and is not called again when the
    // second succeeds.
    EXPECT_EQ(calls, 1);
}

} // namespace
