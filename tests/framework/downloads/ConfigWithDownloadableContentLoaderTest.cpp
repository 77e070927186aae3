/*
 * Exercises a config loader that combines three sources: a copy bundled with the application, a
 * copy downloaded earlier, and a remote config record that names the current content and its URL.
 * Each test writes some of these, runs the loader against a local HTTP server, and then checks the
 * parsed numbers, the saved file, the requests and the log. Paths come from environment variables
 * and the remote config is static, so the fixture sets up folders, variables and save system
 * before it creates the loader. Tasks finish only while HTTP is pumped, which is what the Run
 * helpers do.
 */
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"

#include "engine/core/Application.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/DownloadableConfigFiles.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Quorvanel::Common;
namespace fs = std::filesystem;

namespace {

// A feature whose content is a JSON array of numbers.
class NumbersLoader final : public ConfigWithDownloadableContentLoader {
public:
    // Assigned only after parsing has succeeded, so rejected content leaves the previous numbers
    // in place.
    std::vector<int> numbers;
    std::string RemoteConfigKey() const override { return "numbersConfig"; }

protected:
    void ParseConfig(const ConfigWithDownloadableContent& config) override {
        // Both parse and get throw on bad input, and that exception is how the loader learns that
        // the content is unusable.
        numbers = nlohmann::json::parse(config.content).get<std::vector<int>>();
    }
};

// Builds the JSON text shared by all three sources; remote records usually leave content empty
// because the text behind the URL supplies it.
std::string Record(const std::string& name, const std::string& url, const std::string& content = "") {
    return nlohmann::json{{"name", name}, {"url", url}, {"content", content}}.dump();
}

class DownloadableConfigTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (auto* folder : {&data_, &assets_}) {
            std::string pattern = (fs::temp_directory_path() / "zolto-downloads-XXXXXX").string();
            // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer,
            // and the finished path is read back from the same string.
            ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
            *folder = pattern;
        }
        fs::create_directories(assets_ / "StreamingAssets");
        ::setenv("ZOLTO_DATA_DIR", data_.c_str(), 1);
        previousAssets_ = std::getenv("ZOLTO_ASSETS_DIR") ? std::getenv("ZOLTO_ASSETS_DIR") : "";
        ::setenv("ZOLTO_ASSETS_DIR", assets_.c_str(), 1);
        // Starts each test with empty saves, so no state carries over from an earlier one.
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        server_.ServeText("/v1", 200, "[1,2]");
        server_.ServeText("/v2", 200, "[3,4,5]");
        // Served with status 200 on purpose: the transfer succeeds and only ParseConfig can reject
        // the text.
        server_.ServeText("/broken", 200, "not numbers");
        loader_ = std::make_unique<NumbersLoader>();
    }

    void TearDown() override {
        // The loader goes first, while the engine it was created under is still running.
        loader_.reset();
        EngineTest::TearDown();
        ::unsetenv("ZOLTO_DATA_DIR");
        ::setenv("ZOLTO_ASSETS_DIR", previousAssets_.c_str(), 1);
        for (const auto& folder : {data_, assets_}) {
            // The error_code overload keeps a failed cleanup from throwing out of TearDown.
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    void Bundle(const std::string& record) {
        std::ofstream(assets_ / "StreamingAssets" / "numbersConfig.json") << record;
    }
    // Writes the file where the loader keeps its downloaded copy, which lets a test plant a
    // damaged or outdated one.
    void Downloaded(const std::string& record) { std::ofstream(data_ / "numbersConfig.json") << record; }
    std::string DownloadedText() const {
        std::ifstream stream(data_ / "numbersConfig.json");
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    void Remote(std::map<std::string, std::string> values) {
        RemoteConfigManager::RemoteConfig().SetDefaults(std::move(values)).Result();
    }

    template <class T>
    T Run(const Engine::Task<T>& task) {
        // Completion is checked before Result is read, so a stalled task shows up as a failed
        // expectation; Result then rethrows a failure of the task.
        EXPECT_TRUE(ZoltoTest::PumpHttpUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    void Run(const Engine::Task<void>& task) {
        EXPECT_TRUE(ZoltoTest::PumpHttpUntil([&] { return task.IsCompleted(); }));
        task.Result();
    }
    // Initialize, then wait for the update it started.
    void Start() {
        Run(loader_->Initialize());
        Run(loader_->UpdateFromRemote());
    }

    fs::path data_, assets_;
    std::string previousAssets_;
    ZoltoTest::LocalHttpServer server_;
    std::unique_ptr<NumbersLoader> loader_;
};

} // namespace

TEST_F(DownloadableConfigTest, FirstLaunchOfflineUsesTheBuiltInCopy) {
    Bundle(Record("numbers-v1", server_.Url("/v1"), "[7]"));
    // Remote and bundled records agree on name and URL, so no request is expected and the 7 can
    // only come from the bundle.
    Remote({{"numbersConfig", Record("numbers-v1", server_.Url("/v1"))}});
    Start();
    EXPECT_EQ(loader_->GetInitializationState(), InitializationState::Initialized);
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(7));
    EXPECT_TRUE(server_.Requests().empty()); // same name and url: the built-in content is current
    EXPECT_EQ(ConfigWithDownloadableContentLoader::RemoteConfigKeysToConfigurationNames()["numbersConfig"],
              "numbers-v1");
}

TEST_F(DownloadableConfigTest, ContentOnlyChangeDownloadsNothingAndANewUrlReplacesTheFile) {
    Bundle(Record("numbers-v1", server_.Url("/v1"), "[7]"));
    // The remote content differs, 99 against 7, but name and URL match the bundle; only those two
    // decide whether to download.
    Remote({{"numbersConfig", Record("numbers-v1", server_.Url("/v1"), "[99]")}});
    Start();
    EXPECT_TRUE(server_.Requests().empty());

    // The name stays the same and only the URL moves from /v1 to /v2, which is enough to trigger a
    // download.
    Remote({{"numbersConfig", Record("numbers-v1", server_.Url("/v2"))}});
    Run(loader_->UpdateFromRemote());
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(3, 4, 5));
    // The saved record takes its name and URL from the remote config and its content from the
    // response body.
    EXPECT_EQ(nlohmann::json::parse(DownloadedText()),
              nlohmann::json::parse(Record("numbers-v1", server_.Url("/v2"), "[3,4,5]")));
    EXPECT_EQ(server_.RequestsTo("/v2").size(), 1U);

    // A restart reads the downloaded copy first.
    auto restarted = std::make_unique<NumbersLoader>();
    // A fresh loader has no numbers of its own, so 3, 4, 5 must have been read from disk and not
    // from the bundled 7.
    Run(restarted->ParseAnyConfig());
    EXPECT_THAT(restarted->numbers, ::testing::ElementsAre(3, 4, 5));
}

TEST_F(DownloadableConfigTest, RejectedDownloadIsNotSavedAndTheLocalCopyStays) {
    Bundle(Record("numbers-v1", server_.Url("/v1"), "[7]"));
    // The new name forces a download, whose body then fails in ParseConfig; the numbers stay at 7
    // and no file may appear.
    Remote({{"numbersConfig", Record("numbers-v2", server_.Url("/broken"))}});
    Start();
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(7));
    EXPECT_FALSE(fs::exists(data_ / "numbersConfig.json"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "was rejected; it is not saved"));
}

TEST_F(DownloadableConfigTest, DamagedOrRejectedDownloadedCopyFallsBackToTheBuiltInOne) {
    Bundle(Record("numbers-v1", server_.Url("/v1"), "[7]"));
    // Here the record itself is not valid JSON; the second half uses a readable record whose
    // content is rejected by ParseConfig.
    Downloaded("{not json");
    EXPECT_TRUE(Run(loader_->ParseAnyConfig()));
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(7));

    Downloaded(Record("numbers-v2", server_.Url("/v2"), "not numbers"));
    // Cleared so that the 7 below proves a new fallback and is not left over from the first half.
    loader_->numbers.clear();
    EXPECT_TRUE(Run(loader_->ParseAnyConfig()));
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(7));

    // The rejected copy is not "current", so the same record is downloaded again and replaces it.
    Remote({{"numbersConfig", Record("numbers-v2", server_.Url("/v2"))}});
    Run(loader_->UpdateFromRemote());
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(3, 4, 5));
    EXPECT_EQ(nlohmann::json::parse(DownloadedText())["content"], "[3,4,5]");
}

// With no bundle, download or remote record, initialization still has to complete; the missing
// sources are only logged.
TEST_F(DownloadableConfigTest, NoCopyAtAllStillInitializes) {
    Start();
    EXPECT_EQ(loader_->GetInitializationState(), InitializationState::Initialized);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Missing or broken bundled configuration."));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning,
                       "No config found in remote config for numbersConfig in env PROD. ABORTING..."));
}

TEST_F(DownloadableConfigTest, TesterReadsTheQaRecord) {
    // Both keys are present with different URLs, so the numbers show which one was read: the QA
    // environment picks the one prefixed with qa_.
    Remote({{"numbersConfig", Record("prod", server_.Url("/v1"))},
            {"qa_numbersConfig", Record("qa", server_.Url("/v2"))}});
    RemoteConfigManager::SetEnvironment(Env::QA);
    Start();
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(3, 4, 5));
    EXPECT_EQ(nlohmann::json::parse(DownloadedText())["name"], "qa");
}

TEST_F(DownloadableConfigTest, FetchedStartsAnUpdateAndResetNeedsANewInitialize) {
    Start();
    Remote({{"numbersConfig", Record("numbers-v1", server_.Url("/v1"))}});
    // This waits for the fetch alone. The update it sets off runs separately, so the test pumps
    // until the file exists and then until HTTP is idle before it looks at the numbers.
    Run(RemoteConfigManager::Fetch());
    EXPECT_TRUE(ZoltoTest::PumpHttpUntil([&] { return fs::exists(data_ / "numbersConfig.json"); }));
    EXPECT_TRUE(ZoltoTest::PumpHttpUntilIdle());
    EXPECT_THAT(loader_->numbers, ::testing::ElementsAre(1, 2));
    // Wiping the saves also puts the loader back to its uninitialized state.
    SaveManager::DeleteAll();
    EXPECT_EQ(loader_->GetInitializationState(), InitializationState::None);
}

TEST_F(DownloadableConfigTest, OnlySecureOrLocalAddressesAreDownloadedAndLogsHideQueries) {
    EXPECT_TRUE(DownloadableConfigFiles::IsAllowedDownloadUrl("https://cdn.example.com/a.json"));
    EXPECT_TRUE(DownloadableConfigFiles::IsAllowedDownloadUrl("http://127.0.0.1:8080/a"));
    EXPECT_FALSE(DownloadableConfigFiles::IsAllowedDownloadUrl("http://cdn.example.com/a.json"));
    // In a URL the text before the @ is user information, so the real host is the one after it and
    // a prefix check on the local address would be fooled.
    EXPECT_FALSE(DownloadableConfigFiles::IsAllowedDownloadUrl("http://127.0.0.1@evil.example/a"));
    EXPECT_FALSE(DownloadableConfigFiles::IsAllowedDownloadUrl("file:///etc/passwd"));
    EXPECT_EQ(DownloadableConfigFiles::UrlForLog("https://x.example/a.json?token=secret"),
              "https://x.example/a.json");

    Remote({{"numbersConfig", Record("plain", "http://cdn.example.com/a.json?token=secret")}});
    Run(loader_->UpdateFromRemote());
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "Refusing to download config from http://cdn.example.com/a.json:"));
    // Scans every captured line, not just the refusal above, so a query value that leaks through
    // any other message fails too.
    for (const auto& line : LoggedLines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

TEST_F(DownloadableConfigTest, BundlingRefreshesTheBuiltInCopyFromAnEnvironment) {
    // An older download is planted because it would take precedence over the refreshed bundle;
    // bundling has to remove it.
    Downloaded(Record("old", server_.Url("/v1"), "[1,2]"));
    Remote({{"numbersConfig", Record("prod", server_.Url("/v1"))},
            {"dev_numbersConfig", Record("dev", server_.Url("/v2"))}});
    Run(loader_->BundleLastDev());
    EXPECT_FALSE(fs::exists(data_ / "numbersConfig.json"));
    std::ifstream stream(assets_ / "StreamingAssets" / "numbersConfig.json");
    const std::string bundled((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(nlohmann::json::parse(bundled)["name"], "dev");
    // The dev record was read without leaving the environment switched.
    EXPECT_EQ(RemoteConfigManager::Environment(), Env::PROD);

    Remote({});
    auto failing = loader_->BundleLastProd();
    // Pumped by hand and not through Run, so that completion and the exception from Result are
    // checked separately.
    EXPECT_TRUE(ZoltoTest::PumpHttpUntil([&] { return failing.IsCompleted(); }));
    EXPECT_THROW(failing.Result(), Engine::InvalidOperationException);
}
