/*
 * Runs the app update check against a scripted store and watches which update it starts, what it
 * logs and which analytics events it sends. The check asks the store for information, compares the
 * installed version with the remote minimum, then chooses an immediate update, a flexible download
 * or nothing. Each test scripts the store's answers first and then calls the fixture's Run, which
 * sets the versions, initializes the manager and lets enough frames pass for the whole sequence to
 * finish.
 */
#include "framework/appversion/ApplicationVersionManager.h"

#include "engine/core/Application.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/AppInfo.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/appupdate/AppUpdateService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <algorithm>

using namespace Quorvanel::Common;
using namespace Platform;
using Engine::LogLevel;

namespace {

// An update that finishes by frame count: until its frame is reached it reports Downloading,
// afterwards the scripted status. This makes the code under test really wait over several frames
// rather than find a finished request.
class ScriptedRequest : public AppUpdateRequest {
public:
    ScriptedRequest(int framesToFinish, AppUpdateStatus status, AppUpdateErrorCode error)
        : finishFrame_(Engine::Application::Instance().FrameCount() + framesToFinish),
          status_(status),
          error_(error) {}
    bool IsDone() const override { return Engine::Application::Instance().FrameCount() >= finishFrame_; }
    AppUpdateStatus Status() const override { return IsDone() ? status_ : AppUpdateStatus::Downloading; }
    // Unlike the status, the error is the scripted one from the start, so it means something only
    // once IsDone is true.
    AppUpdateErrorCode Error() const override { return error_; }

private:
    std::int64_t finishFrame_;
    AppUpdateStatus status_;
    AppUpdateErrorCode error_;
};

// A store whose answers the test scripts, recording what was started.
class ScriptedStore : public AppUpdateService {
public:
    // By default an update is available with unknown staleness; Run fills in the number of days.
    AppUpdateInfoResult infoResult{true, AppUpdateErrorCode::NoError,
                                   AppUpdateInfo{UpdateAvailability::UpdateAvailable, std::nullopt}};
    AppUpdateStatus flexibleStatus = AppUpdateStatus::Downloaded;
    AppUpdateErrorCode immediateError = AppUpdateErrorCode::ErrorUpdateFailed;
    AppUpdateErrorCode completionError = AppUpdateErrorCode::ErrorUserCanceled;
    std::vector<AppUpdateType> started;
    int completions = 0;

    // The task is already complete when returned; only the update request itself takes frames.
    Engine::Task<AppUpdateInfoResult> GetAppUpdateInfo() override {
        return Engine::Task<AppUpdateInfoResult>::FromResult(infoResult);
    }
    // Records the type so that tests can tell an immediate update from a flexible one. The request
    // carries both the flexible status and the immediate error whatever the type, and takes three
    // frames.
    std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo&,
                                                  const AppUpdateOptions& options) override {
        EXPECT_FALSE(options.allowAssetPackDeletion);
        started.push_back(options.type);
        return std::make_shared<ScriptedRequest>(3, flexibleStatus, immediateError);
    }
    Engine::Task<AppUpdateErrorCode> CompleteUpdate() override {
        ++completions;
        return Engine::Task<AppUpdateErrorCode>::FromResult(completionError);
    }
};

class ApplicationVersionManagerTest : public Engine::Testing::EngineTest {
protected:
    ZoltoTest::TemporaryDataFolder dataFolder; // first member: set before SetUp, removed last
    void SetUp() override {
        EngineTest::SetUp();
        AppUpdateService::SetCurrent(store);
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        AnalyticsService::SetCurrent(analytics);
    }
    // The services and the version are global, so they are put back for the next test before the
    // engine goes down.
    void TearDown() override {
        AnalyticsService::SetCurrent(nullptr);
        AppUpdateService::SetCurrent(nullptr);
        AppInfo::SetVersion("");
        EngineTest::TearDown();
    }
    // The versions and the staleness must be in place before Initialize, which starts the check.
    // The ten frames afterwards cover the three of the scripted request and the steps that follow
    // it.
    void Run(const std::string& installed, const std::string& minimum, std::optional<int> staleness) {
        AppInfo::SetVersion(installed);
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults({{"forcedMinVersion", minimum}}));
        store->infoResult.info->clientVersionStalenessDays = staleness;
        RunToCompletion(ApplicationVersionManager::Instance()->Initialize());
        AdvanceFrames(10);
    }
    // What was handed to the debug tracker: names over the pipeline's 40 characters reach no sink, but
    // every call leaves its information line.
    bool Sent(const std::string& name) const {
        return Logged(LogLevel::Info, "Analytics debug event: " + name);
    }

    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event.name);
        return names;
    }
};

// 1.4.0 is below 1.5, so the immediate update is forced. Five days of staleness would also allow
// the flexible one, but the list shows that the forced rule wins and only one update starts.
TEST_F(ApplicationVersionManagerTest, BelowTheMinimumForcesTheImmediateUpdate) {
    Run("1.4.0", "1.5", 5);
    EXPECT_EQ(store->started, (std::vector<AppUpdateType>{AppUpdateType::Immediate}));
    EXPECT_TRUE(Sent("app_update_completion_result_errorupdatefailed"));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to install new version. Install operation end with status: ErrorUpdateFailed"));
}

// A version equal to the minimum is not below it, so nothing is forced, and two days are enough
// for the flexible download. Once that is downloaded the manager asks the store to complete it,
// and reports the result even when the user cancels.
TEST_F(ApplicationVersionManagerTest, OutdatedForTwoDaysStartsTheFlexibleDownloadThenCompletes) {
    Run("1.5.0", "1.5.0", 2);
    EXPECT_EQ(store->started, (std::vector<AppUpdateType>{AppUpdateType::Flexible}));
    EXPECT_TRUE(Sent("app_update_result_downloaded"));
    EXPECT_EQ(store->completions, 1);
    EXPECT_TRUE(Sent("app_update_completion_result_errorusercanceled"));
}

TEST_F(ApplicationVersionManagerTest, RecentOrUnknownStalenessStartsNothing) {
    for (std::optional<int> staleness : {std::optional<int>(1), std::optional<int>()}) {
        // The manager checks only once in its life, so without a reset the second pass would do
        // nothing and pass for the wrong reason.
        ApplicationVersionManager::ResetForTests();
        Run("1.5.0", "1.5.0", staleness);
    }
    EXPECT_TRUE(store->started.empty());
}

TEST_F(ApplicationVersionManagerTest, UnparsableMinimumIsReportedAndTheFlexibleRuleStillApplies) {
    // An empty minimum cannot be read as a version. That is logged and no update is forced, but
    // the check carries on, and three days start the flexible download.
    Run("1.5.0", "", 3);
    EXPECT_TRUE(Sent("app_update_forced_min_version_not_parsed"));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to parse forceMinVersion (\"\") to Version object. Action: ensure you use "
                       "semver on Remote config"));
    EXPECT_EQ(store->started, (std::vector<AppUpdateType>{AppUpdateType::Flexible}));
}

// Version 1.0.0 is below 2.0 and nine days old, so either rule would start an update; availability
// is checked before both and ends the sequence. The recorded names carry a debug_ prefix in front
// of the names used by Sent.
TEST_F(ApplicationVersionManagerTest, NoUpdateAvailableSendsOnlyTheFirstTwoEvents) {
    store->infoResult.info->availability = UpdateAvailability::UpdateNotAvailable;
    Run("1.0.0", "2.0", 9);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"debug_app_update_getting_availability",
                                                      "debug_app_update_info_success"}));
}

TEST_F(ApplicationVersionManagerTest, CanceledDownloadIsReportedAndLogged) {
    store->flexibleStatus = AppUpdateStatus::Canceled;
    Run("1.5.0", "1.0", 4);
    EXPECT_TRUE(Sent("app_update_result_canceled"));
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to download new version. Download operation end with status: Canceled"));
    // A download that did not finish must never be completed, so the store is not asked.
    EXPECT_EQ(store->completions, 0);
}

TEST_F(ApplicationVersionManagerTest, FailedInfoRequestAndSecondInitialize) {
    store->infoResult = AppUpdateInfoResult{false, AppUpdateErrorCode::ErrorApiNotAvailable, std::nullopt};
    Run("1.0.0", "1.0", std::nullopt);
    EXPECT_TRUE(Sent("app_update_count_not_get_info"));
    EXPECT_TRUE(Logged(LogLevel::Exception, "Failed to get app update info. Error: ErrorApiNotAvailable"));
    // Emptied so that the second Initialize is judged alone: it must only warn, without asking the
    // store or sending events again.
    analytics->events.clear();
    RunToCompletion(ApplicationVersionManager::Instance()->Initialize());
    AdvanceFrames(3);
    EXPECT_TRUE(analytics->events.empty()) << "no second check";
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Try to Initialize twice. Action: ensure you call Initialize() only one time"));
}

} // namespace
