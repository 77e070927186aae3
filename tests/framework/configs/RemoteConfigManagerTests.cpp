/*
 * Tests how remote configuration is loaded, refreshed and read. The main fixture writes a defaults
 * file into a temporary assets folder and serves a changeable answer at /config, and each test
 * chooses whether the service fetches from there. Initialization loads the defaults, then gives
 * the first fetch a limited time. Fetched values replace the defaults whenever they arrive, and
 * the Fetched event announces them. Getters try environment-prefixed keys first and convert on
 * reading, so a badly formed value fails at the read, not at the load. A second fixture runs the
 * same manager on the defaults shipped with the game.
 */
#include "framework/configs/RemoteConfigManager.h"

#include "engine/core/Exceptions.h"
#include "framework/qa/QA.h"
#include "framework/qa/Version.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/framework/server/ServerTestFixture.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>

using namespace Quorvanel::Common;
using Engine::LogLevel;
namespace fs = std::filesystem;

namespace {

struct MissionsSettings {
    int dailyCount = 0;
};
// The JSON library finds this function through the type's namespace, so GetObject can build the
// type. A missing dailyCount throws, because at() does not create members.
void from_json(const nlohmann::json& json, MissionsSettings& value) {
    json.at("dailyCount").get_to(value.dailyCount);
}

// A built-in assets folder of the test's own, so the defaults file is what the test says.
class RemoteConfigTest : public ZoltoTest::ServerTestFixture {
protected:
    void SetUp() override {
        ServerTestFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zolto-rc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "StreamingAssets");
        ::setenv("ZOLTO_ASSETS_DIR", root_.c_str(), 1);
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        // The values mix forms on purpose: JSON numbers and booleans, numbers as text, and an
        // object and a list as text. "12.5" reads as a float but not as an integer, and
        // soloModeEnabled differs from its qa_ twin, so a test can tell which key was read.
        WriteDefaults(
            R"({"soloModeEnabled":true,"qa_soloModeEnabled":false,"initialCoinAmount":"12.5","ratio":"0.75",
                          "flag":"YES","emptyKey":"","missions":"{\"dailyCount\":3}","steps":"[1,2,3]","onlyQa":1})");
        // The handler looks up the status and body on each request, so a test can change the
        // answer between two fetches without registering the route again.
        server.Get("/config", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(configMutex_);
            response.status = configStatus_;
            response.set_content(configBody_, "application/json");
        });
        // Subscribed before a test can initialize the manager, so the first Fetched event is
        // counted too.
        fetchedSubscription = RemoteConfigManager::Fetched().Subscribe([this] { ++fetchedCount; });
    }

    void TearDown() override {
        ServerTestFixture::TearDown();
        ::setenv("ZOLTO_ASSETS_DIR", originalAssets_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    void WriteDefaults(const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // initialization reads it. It takes effect only if written before Initialize.
        std::ofstream(root_ / "StreamingAssets" / "remoteConfigDefaults.json") << json;
    }
    void ServeConfig(int status, std::string body) {
        // The server answers on its own thread, so the status and body are changed together under
        // the lock and a request cannot see one without the other.
        std::lock_guard lock(configMutex_);
        configStatus_ = status;
        configBody_ = std::move(body);
    }
    void UseServer() { RemoteConfigManager::RemoteConfig().SetSourceUrl(server.Url("/config")); }
    void InitializeOffline() {
        RemoteConfigManager::RemoteConfig().SetSourceUrl("");
        // Waits for the whole initialization, so the defaults can be read as soon as this method
        // returns.
        Await(RemoteConfigManager::Initialize());
    }

    int fetchedCount = 0;
    Engine::Subscription fetchedSubscription;

private:
    fs::path root_;
    std::string originalAssets_ = std::getenv("ZOLTO_ASSETS_DIR") ? std::getenv("ZOLTO_ASSETS_DIR") : "";
    std::mutex configMutex_;
    int configStatus_ = 200;
    std::string configBody_ = "{}";
};

TEST_F(RemoteConfigTest, SlowFirstFetchLetsInitializeFinishAfterTwoSecondsThenRaisesFetchedOnce) {
    UseServer();
    // The gate holds the answer back until Open is called, which lets the test place the answer
    // after the time limit.
    auto gate = server.ServeTextAfterGate("/slow", 200, R"({"soloModeEnabled":false})");
    RemoteConfigManager::RemoteConfig().SetSourceUrl(server.Url("/slow"));
    auto initialize = RemoteConfigManager::Initialize();
    // The request has to be at the server before time moves. Otherwise the clock could run out
    // with no fetch in progress.
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return gate->IsWaiting(); }));

    // 1.9 seconds is just under the two-second limit, and the next 0.2 brings the total to 2.1, so
    // the two checks bracket it.
    Engine::Application::Instance().AdvanceSeconds(1.9);
    EXPECT_FALSE(initialize.IsCompleted());
    Engine::Application::Instance().AdvanceSeconds(0.2);
    ASSERT_TRUE(initialize.IsCompleted());
    EXPECT_EQ(RemoteConfigManager::GetInitializationState(), InitializationState::Initialized);
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "RemoteConfigManager failed to fetch before the end of its initialization. Need "
                       "update with Fetched event"));
    EXPECT_FALSE(RemoteConfigManager::IsFetched());
    EXPECT_TRUE(RemoteConfigManager::GetBool("soloModeEnabled")); // the defaults already answer

    // The late answer is still used: it marks the manager as fetched, raises the event once and
    // replaces the default true with false.
    gate->Open();
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([] { return RemoteConfigManager::IsFetched(); }));
    EXPECT_EQ(fetchedCount, 1);
    EXPECT_FALSE(RemoteConfigManager::GetBool("soloModeEnabled"));
}

TEST_F(RemoteConfigTest, FastFetchWinsAndItsValuesReplaceTheDefaults) {
    UseServer();
    ServeConfig(200, R"({"initialCoinAmount":250,"newKey":"x"})");
    Await(RemoteConfigManager::Initialize());
    EXPECT_TRUE(
        Logged(LogLevel::Info, "RemoteConfigManager succeed to fetch before the end of its initialization"));
    EXPECT_TRUE(RemoteConfigManager::IsFetched());
    EXPECT_EQ(fetchedCount, 1);
    // The default "12.5" would throw here, so reading 250 also proves that the fetched value took
    // its place.
    EXPECT_EQ(RemoteConfigManager::GetInt("initialCoinAmount"), 250);
}

TEST_F(RemoteConfigTest, EnvironmentsReadTheirPrefixedKeysFirst) {
    InitializeOffline();
    struct Case {
        Env env;
        bool expected;
    };
    // PROD reads the plain key and gets true. QA finds the qa_ key and gets false. DEV has no dev_
    // key in the defaults, so it falls through to the qa_ one and gets false as well.
    for (auto [env, expected] : {Case{Env::PROD, true}, Case{Env::QA, false}, Case{Env::DEV, false}}) {
        RemoteConfigManager::SetEnvironment(env);
        EXPECT_EQ(RemoteConfigManager::GetBool("soloModeEnabled"), expected) << ToString(env);
    }
    RemoteConfigManager::SetEnvironment(Env::DEV);
    // The order is the priority: the first key that exists wins, and the plain key comes last.
    EXPECT_EQ(RemoteConfigManager::GetKeysToTry("k"), (std::vector<std::string>{"dev_k", "qa_k", "k"}));
    EXPECT_EQ(RemoteConfigManager::GetEnvironmentKey("k", Env::PROD), "k");
}

TEST_F(RemoteConfigTest, TesterDeviceStartsInTheQaEnvironment) {
    SaveManager::SetBool(QA::IS_VERSION_CHECKED_KEY, true);
    SaveManager::SetBool(QA::IS_TESTER_KEY, true);
    // QA reads the two saved flags when it initializes, so they are stored first, and the manager
    // is initialized afterwards so that it starts with the tester status known.
    Await(QA::Initialize());
    InitializeOffline();
    EXPECT_EQ(RemoteConfigManager::Environment(), Env::QA);
    EXPECT_FALSE(RemoteConfigManager::GetBool("soloModeEnabled"));
}

TEST_F(RemoteConfigTest, TypedGettersConvertWithTheInvariantCulture) {
    InitializeOffline();
    // A process-wide locale whose decimal separator is a comma, built here rather than taken from
    // the system (which may have none installed): streams made from now on read and write "0,75".
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet, so it is not deleted here. The call returns the
    // previous global locale, which is needed to restore it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream probe;
    probe << 0.75;
    // Kept for the assertion after the restore. It proves the comma was in force, without which
    // the float check would prove nothing.
    const std::string written = probe.str();
    const float ratio = RemoteConfigManager::GetFloat("ratio");
    EXPECT_THROW((void)RemoteConfigManager::GetFloat("flag"), Engine::FormatException);
    // Restored before any ASSERT can leave the test early, so a failure here does not leave the
    // comma locale to later tests.
    std::locale::global(previous);
    ASSERT_EQ(written, "0,75") << "the comma locale is in force";
    EXPECT_FLOAT_EQ(ratio, 0.75f);

    // The text has a fraction, and it is refused rather than cut down to 12.
    EXPECT_THROW((void)RemoteConfigManager::GetInt("initialCoinAmount"), Engine::FormatException);
    EXPECT_TRUE(RemoteConfigManager::GetBool("flag"));
    EXPECT_EQ(RemoteConfigManager::GetObject<MissionsSettings>("missions").dailyCount, 3);
    EXPECT_EQ(RemoteConfigManager::GetArray<int>("steps"), (std::vector<int>{1, 2, 3}));
    // The default is the JSON number 1. Values are kept as text, so it reads as "1".
    EXPECT_EQ(RemoteConfigManager::GetString("onlyQa"), "1");
}

TEST_F(RemoteConfigTest, AHugeUnreadableValueIsQuotedOnlyByItsStart) {
    // A million nines followed by an x is not an integer, a float or a boolean, so each getter has
    // to refuse it and describe it in its message.
    WriteDefaults(R"({"huge":")" + std::string(1'000'000, '9') + R"(x"})");
    InitializeOffline();
    // Returns the message of the failure. If nothing is thrown, the text "no failure" lacks "more
    // bytes", so the check below still fails.
    const auto failureOf = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const Engine::FormatException& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    for (const std::string& failure : {failureOf([] { (void)RemoteConfigManager::GetInt("huge"); }),
                                       failureOf([] { (void)RemoteConfigManager::GetFloat("huge"); }),
                                       failureOf([] { (void)RemoteConfigManager::GetBool("huge"); })}) {
        EXPECT_LT(failure.size(), 1024U);
        EXPECT_NE(failure.find("more bytes"), std::string::npos) << failure;
    }
}

TEST_F(RemoteConfigTest, MissingAndEmptyKeysFailWithTheirMessages) {
    try {
        (void)RemoteConfigManager::GetBool("shopEnabled");
        ADD_FAILURE();
    } catch (const Engine::Exception& e) {
        // Before initialization the message names the current state, because the key may be
        // missing only for lack of loading. After it, the message points to the defaults file
        // instead.
        EXPECT_STREQ(e.what(),
                     "Key \"shopEnabled\" not found in a context of RemoteConfigManager not fully "
                     "initialized! (InitializationState: None)");
    }
    InitializeOffline();
    // A key that is present with an empty value fails with the same message as a key that is
    // absent.
    for (const char* key : {"shopEnabled", "emptyKey"}) {
        try {
            (void)RemoteConfigManager::GetString(key);
            ADD_FAILURE() << key;
        } catch (const Engine::Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Key \"") + key +
                          "\" has not been defined in remote config defaults. Action: add \"" + key +
                          "\" key in remote config defaults or / and make sure CI has downloaded the last "
                          "defaults.");
        }
    }
}

TEST_F(RemoteConfigTest, SecondInitializeWhileRunningCompletesAtOnce) {
    RemoteConfigManager::RemoteConfig().SetSourceUrl("");
    auto first = RemoteConfigManager::Initialize();
    auto second = RemoteConfigManager::Initialize();
    // The second task is complete while the defaults are still empty, so its completion does not
    // mean that values can be read. Callers that need them must await the first task.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(RemoteConfigManager::DefaultValues().empty());
    Await(first);
    EXPECT_FALSE(RemoteConfigManager::DefaultValues().empty());
}

TEST_F(RemoteConfigTest, MissingDefaultsFileFailsInitializeAndResetsTheState) {
    // The file exists each time, but is empty, holds a list instead of an object, or is not JSON.
    // All three must end in the same failure.
    for (const char* content : {"", "[1,2]", "not json"}) {
        WriteDefaults(content);
        auto initialize = RemoteConfigManager::Initialize();
        // Pumping waits for completion without asking for the result, so the fault can be examined
        // before Result rethrows it.
        ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return initialize.IsCompleted(); }));
        ASSERT_TRUE(initialize.IsFaulted()) << content;
        try {
            initialize.Result();
        } catch (const Engine::Exception& e) {
            EXPECT_NE(
                std::string(e.what()).find("Failed to load remote config defaults from streaming assets"),
                std::string::npos);
        }
        // Back in the None state, the manager can be initialized again, which the next turn of the
        // loop relies on.
        EXPECT_EQ(RemoteConfigManager::GetInitializationState(), InitializationState::None);
    }
}

TEST_F(RemoteConfigTest, FailedFetchWarnsKeepsDefaultsAndRaisesNothing) {
    UseServer();
    ServeConfig(500, "{}");
    Await(RemoteConfigManager::Initialize());
    // The warning may come after initialization has finished, so the test pumps until it appears.
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] {
        return Logged(LogLevel::Warning,
                      "Failed to fetch remote config. Action: check your internet connection. Exception: ");
    }));
    EXPECT_FALSE(RemoteConfigManager::IsFetched());
    EXPECT_EQ(fetchedCount, 0);
    EXPECT_TRUE(RemoteConfigManager::GetBool("soloModeEnabled"));
}

TEST_F(RemoteConfigTest, ValueNestedThousandsOfLevelsDeepIsRefusedAndTheDefaultsStay) {
    UseServer();
    const int depth = 3000;
    // The brackets are balanced and the JSON is valid, so depth is the reason for the refusal:
    // 3000 levels against a limit of 64. The whole answer is dropped, including the harmless
    // soloModeEnabled beside it, which is why the default true remains.
    ServeConfig(200, R"({"soloModeEnabled":false,"rateUs":)" + std::string(depth, '[') +
                         std::string(depth, ']') + "}");
    Await(RemoteConfigManager::Initialize());
    ASSERT_TRUE(
        ZoltoTest::PumpHttpUntil([&] { return Logged(LogLevel::Warning, "nested deeper than 64 levels"); }));
    EXPECT_FALSE(RemoteConfigManager::IsFetched());
    EXPECT_EQ(fetchedCount, 0);
    EXPECT_TRUE(RemoteConfigManager::GetBool("soloModeEnabled"));
}

TEST_F(RemoteConfigTest, RealTimeUpdateActivatesAndRaisesFetchedWithoutMarkingFetched) {
    UseServer();
    ServeConfig(500, "{}");
    // The interval is set before initialization, so the polling that follows uses 10 seconds.
    RemoteConfigManager::RemoteConfig().SetPollIntervalSeconds(10);
    Await(RemoteConfigManager::Initialize());
    // Lets the failing first fetch finish before the answer changes. Otherwise it could pick up
    // the new body and count as an ordinary successful fetch.
    ZoltoTest::PumpHttpUntilIdle();
    ServeConfig(200, R"({"soloModeEnabled":"off"})");

    // Just past the 10-second interval, so one poll is due and a second is not.
    Engine::Application::Instance().AdvanceSeconds(10.1);
    ASSERT_TRUE(ZoltoTest::PumpHttpUntil([&] { return fetchedCount == 1; }));
    EXPECT_TRUE(Logged(LogLevel::Info, "Updated keys: soloModeEnabled"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Keys from ActivateValuesOnConfigUpdate activated."));
    // A real-time update makes its values readable and raises the event, yet IsFetched stays
    // false. Code that waits on IsFetched alone would miss it.
    EXPECT_FALSE(RemoteConfigManager::IsFetched());
    EXPECT_FALSE(RemoteConfigManager::GetBool("soloModeEnabled"));

    Engine::Application::Instance().AdvanceSeconds(10.1); // same values: no update
    ZoltoTest::PumpHttpUntilIdle();
    EXPECT_EQ(fetchedCount, 1);
}

TEST(RemoteConfigValueTest, BooleanReadingOfTheService) {
    // Case does not matter, and the short forms count as well. Empty text reads as false, while
    // text outside the two sets throws instead of defaulting to false.
    for (const char* text : {"1", "true", "T", "yes", "Y", "on"})
        EXPECT_TRUE(Platform::RemoteConfigValue{text}.AsBool()) << text;
    for (const char* text : {"0", "FALSE", "f", "no", "n", "off", ""})
        EXPECT_FALSE(Platform::RemoteConfigValue{text}.AsBool()) << text;
    EXPECT_THROW((void)Platform::RemoteConfigValue{"maybe"}.AsBool(), Engine::FormatException);
}

} // namespace

namespace {

// The defaults shipped in the built-in assets: every key that the game reads offline.
class ShippedDefaultsTest : public ZoltoTest::ServerTestFixture {
protected:
    // Unlike the fixture above, this one leaves the assets folder alone, so the defaults file that
    // is read is the real one.
    void SetUp() override {
        ServerTestFixture::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        RemoteConfigManager::RemoteConfig().SetSourceUrl("");
    }
    void TearDown() override { ServerTestFixture::TearDown(); }
};

TEST_F(ShippedDefaultsTest, EveryKeyReadsInTheFormItsReaderExpects) {
    Await(RemoteConfigManager::Initialize());
    for (const char* key :
         {"roll_excludePreviousValuesOnRegularRoll", "roll_excludePreviousValuesOnFreeRoll",
          "roll_excludePreviousValuesOnExtraRoll", "roll_excludePreviousValuesOnAdsRoll",
          "roll_excludePreviousValuesOnNoneRoll", "disableAutoNext", "playerProgressionEnabled",
          "missionsEnabled", "shopEnabled", "soloModeEnabled"}) {
        // The value is free to change. What is checked is that it can be read as a boolean, since
        // a bad form would otherwise surface only when the game reads the key.
        EXPECT_NO_THROW((void)RemoteConfigManager::GetBool(key)) << key;
    }
    EXPECT_GT(RemoteConfigManager::GetInt("initialCoinAmount"), 0);
    // Parsing the version here catches a badly written one before it ships.
    EXPECT_NO_THROW((void)Version::Parse(RemoteConfigManager::GetString("forcedMinVersion")));
    // The number of entries is fixed, so adding or removing a mission setting in the defaults
    // means changing this line too.
    EXPECT_EQ(RemoteConfigManager::GetObject<nlohmann::json>("missionsSettings").size(), 10u);
    EXPECT_TRUE(RemoteConfigManager::GetObject<nlohmann::json>("rateUs").contains("basicRatingRules"));
    // Shipped empty: no game server, the client runs offline.
    EXPECT_TRUE(RemoteConfigManager::DefaultValues().contains("apiUrl"));
    for (const char* key : {"localizationConfig", "playerProgressionConfigForThemes",
                            "missionsConfigForThemes", "missionsConfigForEvents", "userBotsConfig"}) {
        // These keys hold an object that must contain a url member. The address itself is not
        // checked or contacted.
        EXPECT_TRUE(RemoteConfigManager::GetObject<nlohmann::json>(key).contains("url")) << key;
    }
}

} // namespace

#include "engine/scene/SceneObject.h"
#include "framework/configs/ActiveIfRemoteConfigTrue.h"

namespace {

TEST_F(RemoteConfigTest, ActiveIfRemoteConfigTrueFollowsTheFlagWhenItStarts) {
    InitializeOffline();
    // Set before the components start. In QA the solo flag comes from its qa_ key and is false,
    // while "flag" has no qa_ key and falls back to the plain "YES".
    RemoteConfigManager::SetEnvironment(Env::QA);
    auto* hidden = Engine::SceneObject::Create("SoloButton");
    // The key is assigned after the component is added, which works because the flag is read when
    // the component starts, not when it is added.
    hidden->AddComponent<ActiveIfRemoteConfigTrue>()->remoteConfigKey = "soloModeEnabled";
    auto* shown = Engine::SceneObject::Create("Flag");
    shown->AddComponent<ActiveIfRemoteConfigTrue>()->remoteConfigKey = "flag";
    // One frame is enough for both components to start and set their object's active state.
    Engine::Application::Instance().AdvanceFrames(1);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
}

} // namespace
