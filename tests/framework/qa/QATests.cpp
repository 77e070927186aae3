/*
 * Decides whether a build belongs to a tester by fetching the production version from a local HTTP
 * server and comparing it with the app's own version. The fixture points the QA singleton at that
 * server; a test then sets the app version, awaits Initialize and reads the answer and the log.
 * The answer is also saved, so a Restart drops the singleton's state but not the saved result,
 * which goes with Clear. The remaining tests cover version ordering and a scene component that
 * follows the tester flag.
 */
#include "framework/qa/QA.h"

#include "engine/core/Exceptions.h"
#include "framework/qa/Version.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/AppInfo.h"
#include "tests/framework/server/ServerTestFixture.h"

#include <httplib.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class QATest : public ZoltoTest::ServerTestFixture {
protected:
    void SetUp() override {
        ServerTestFixture::SetUp();
        // A new in-memory store for each test keeps a saved tester answer from reaching the next
        // one.
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        QA::Instance().getVersionUrl = server.Url("/version");
        server.Get("/version", [this](const httplib::Request&, httplib::Response& response) {
            // The handler runs on a server thread, so the version string it reads is shared with
            // the test thread and needs the lock.
            std::lock_guard lock(mutex_);
            response.set_content(R"({"version":")" + productionVersion_ + R"("})", "application/json");
        });
    }
    void TearDown() override {
        // The app version is global state and would otherwise carry over into later tests.
        Platform::AppInfo::SetVersion("");
        ServerTestFixture::TearDown();
    }
    void SetProduction(std::string version) {
        std::lock_guard lock(mutex_);
        productionVersion_ = std::move(version);
    }
    // Imitates the next launch: saved values stay, but the URL has to be set again on the reset
    // instance.
    void Restart() {
        QA::ResetForTests();
        QA::Instance().getVersionUrl = server.Url("/version");
    }

private:
    std::mutex mutex_;
    std::string productionVersion_ = "2.3.9";
};

TEST_F(QATest, NewerBuildThanProductionIsATester) {
    struct Case {
        std::string app;
        bool tester;
    };
    // Only a strictly newer build counts: 2.4.0 is above the production 2.3.9, while 2.3.9 itself
    // is not.
    for (const auto& [app, tester] : {Case{"2.4.0", true}, Case{"2.3.9", false}}) {
        Restart();
        // Without this the second case would reuse the saved answer of the first and send no
        // request.
        QA::Clear();
        Platform::AppInfo::SetVersion(app);
        Await(QA::Initialize());
        EXPECT_EQ(QA::IsTester(), tester) << app;
        EXPECT_TRUE(QA::IsVersionChecked());
        EXPECT_TRUE(Logged(LogLevel::Info, tester ? "isTester: True" : "isTester: False"));
    }
    auto query = server.RequestsTo("/version").back().query;
    EXPECT_EQ(query["version"], "2.3.9");
    EXPECT_EQ(query["identifier"], Platform::AppInfo::Identifier());
    EXPECT_EQ(query["platform"], Platform::AppInfo::PlatformName());
}

TEST_F(QATest, AskedOncePerInstallationUntilCleared) {
    Platform::AppInfo::SetVersion("2.4.0");
    Await(QA::Initialize());
    Restart();
    Await(QA::Initialize());
    EXPECT_TRUE(QA::IsTester());
    EXPECT_EQ(server.RequestsTo("/version").size(), 1u);
    QA::Clear();
    Restart();
    Await(QA::Initialize());
    EXPECT_EQ(server.RequestsTo("/version").size(), 2u);
}

TEST_F(QATest, SlowBackOfficeMeansNoTesterAndAnotherAskNextTime) {
    Platform::AppInfo::SetVersion("2.4.0");
    // Against 1.0 the app's 2.4.0 would be a tester, so the false expected below shows that the
    // held answer played no part.
    auto gate = server.ServeTextAfterGate("/slow", 200, R"({"version":"1.0"})");
    QA::Instance().getVersionUrl = server.Url("/slow");
    auto initialize = QA::Initialize();
    // Waits until the request has reached the server, so that the clock moves while an answer is
    // really pending.
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return gate->IsWaiting(); }));
    // Just past the limit of 2 seconds.
    Engine::Application::Instance().AdvanceSeconds(2.1);
    ASSERT_TRUE(initialize.IsCompleted());
    EXPECT_FALSE(QA::IsTester());
    EXPECT_FALSE(QA::IsVersionChecked());
    EXPECT_TRUE(Logged(LogLevel::Warning, "QA request is too long (exceed 2s). Aborting request"));
    // Lets the held response finish before the server is torn down.
    gate->Open();
}

TEST_F(QATest, FailuresAreLoggedAndNeverStopTheStartUp) {
    // The request succeeds but "two" does not parse as a version, which is logged as an exception;
    // the 503 below is only a warning.
    server.ServeText("/bad", 200, R"({"version":"two"})");
    QA::Instance().getVersionUrl = server.Url("/bad");
    Await(QA::Initialize());
    EXPECT_FALSE(QA::IsTester());
    EXPECT_TRUE(Logged(LogLevel::Exception, "[QA] Error while getting the production version."));

    Restart();
    server.ServeText("/down", 503, "maintenance");
    QA::Instance().getVersionUrl = server.Url("/down");
    Await(QA::Initialize());
    EXPECT_TRUE(Logged(LogLevel::Warning, "Error while getting the production version + {\"hasError\":true"));
    EXPECT_EQ(QA::GetInitializationState(), InitializationState::Initialized);
}

TEST_F(QATest, TheLocalOverrideMakesThisRunATesterWithoutAskingOrSaving) {
    Platform::AppInfo::SetVersion("2.3.9"); // the production build: the back office says player
    QA::Instance().getVersionUrl = "";      // a placeholder host: the check could not run anyway
    QA::SetLocalTesterOverride(true);
    EXPECT_TRUE(QA::IsTester()) << "before the start-up step too";
    Await(QA::Initialize());
    EXPECT_TRUE(QA::IsTester());
    EXPECT_TRUE(server.RequestsTo("/version").empty());
    // The override is not written to the save, so it cannot outlive this run.
    EXPECT_FALSE(SaveManager::GetBool(QA::IS_TESTER_KEY, false));
    EXPECT_FALSE(QA::IsVersionChecked());
    EXPECT_FALSE(Logged(LogLevel::Exception, "[QA]"));

    Restart(); // the next run, without the flag, is a player's
    QA::Instance().getVersionUrl = server.Url("/version");
    Await(QA::Initialize());
    EXPECT_FALSE(QA::IsTester());
}

TEST_F(QATest, ReadingBeforeInitializeWarnsAndAnswersFalse) {
    EXPECT_FALSE(QA::IsTester());
    EXPECT_TRUE(Logged(LogLevel::Warning, "QA has not been initialized yet, returning false by default."));
}

TEST(VersionTest, ComparesPartByPartWithMissingPartsLowest) {
    // A missing part ranks below an explicit zero, so "1.2" and "1.2.0" are not equal.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    EXPECT_LT(Version::Parse("1.4.0"), Version::Parse("1.5"));
    // Parts compare as numbers, 10 against 9, and the first difference decides whatever follows
    // it.
    EXPECT_GT(Version::Parse("2.10"), Version::Parse("2.9.9.9"));
    EXPECT_EQ(Version::Parse("1.5.0"), Version::Parse("1.5.0"));
    Version ignored;
    // Covers too few and too many parts, a sign, letters, an empty part and a trailing space.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1.-2", "a.b", "1..2", "1.2 "})
        EXPECT_FALSE(Version::TryParse(bad, ignored)) << bad;
    EXPECT_THROW((void)Version::Parse("x"), Engine::FormatException);
}

} // namespace

#include "engine/scene/SceneObject.h"
#include "framework/qa/IsTesterWitness.h"

namespace {

TEST_F(QATest, TesterWitnessShowsItsObjectOnlyOnTestersOnceKnown) {
    // With the answer already saved, the result does not depend on the server.
    SaveManager::SetBool(QA::IS_VERSION_CHECKED_KEY, true);
    SaveManager::SetBool(QA::IS_TESTER_KEY, true);
    auto* object = Engine::SceneObject::Create("DebugTools");
    object->AddComponent<IsTesterWitness>();
    Engine::Application::Instance().AdvanceFrames(2);
    // The saved answer alone is not enough: the object stays hidden until QA is initialized.
    EXPECT_FALSE(object->ActiveSelf());
    Await(QA::Initialize());
    // The object is inactive by now, so the witness has to be able to switch it back on from that
    // state.
    Engine::Application::Instance().AdvanceSeconds(0.6);
    EXPECT_TRUE(object->ActiveSelf());
}

} // namespace
