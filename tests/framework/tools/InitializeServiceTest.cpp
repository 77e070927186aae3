/*
 * Checks when registered objects are initialized and how an asset with asynchronous work moves
 * between its states. Objects added before the first frame are queued and run in order on that
 * frame; later ones run as soon as they are added. An asset goes from None through IsInitializing
 * to Initialized, or back to None if its work fails. Failures are logged and do not reach the
 * caller, so the tests look for them in the log.
 */
#include "framework/tools/InitializeService.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/tools/InitializableAsset.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

namespace {

struct Counting : IInitializable {
    explicit Counting(std::vector<std::string>& log, std::string name, bool fails = false)
        : log(log), name(std::move(name)), fails(fails) {}
    InitializationState GetInitializationState() const override { return state; }
    void Initialize() override {
        // Logged before the throw, so a failing object still leaves a trace that it was tried; its
        // state then stays None.
        log.push_back(name);
        if (fails) {
            throw std::runtime_error(name + " failed");
        }
        state = InitializationState::Initialized;
    }
    // A reference to the fixture's list, shared by the objects of a test so that it records the
    // order across them.
    std::vector<std::string>& log;
    std::string name;
    bool fails;
    InitializationState state = InitializationState::None;
};

class AwaitingAsset : public InitializableAsset {
public:
    // Stays pending until the test sets a result or an exception, which lets it look at the state
    // in between.
    Engine::TaskCompletionSource<void> work;
    int enabled = 0;
    int initialized = 0;
    int started = 0;
    bool failOnEnable = false;

protected:
    void InternalOnEnable() override {
        ++enabled;
        if (failOnEnable) {
            throw std::runtime_error("enable failed");
        }
    }
    void OnInitialized() override { ++initialized; }
    Engine::Task<void> InternalInitialize() override {
        ++started;
        // A new source per start, as the old one has already ended when a retry begins. A test
        // must therefore complete it after calling Initialize; a result set earlier would be lost
        // with the replaced source.
        work = {};
        return work.Task();
    }
};

} // namespace

class InitializeServiceTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override { EngineTest::TearDown(); }
    std::vector<std::string> log;
};

TEST_F(InitializeServiceTest, QueuesUntilTheFirstFrameThenRunsAtOnce) {
    Counting a(log, "a");
    Counting b(log, "b");
    // The service is given a plain pointer and uses it on the next frame, so the object has to
    // live at least until then.
    InitializeService::Add(&a);
    InitializeService::Add(&b);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(InitializeService::IsInitialized());
    AdvanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(InitializeService::IsInitialized());

    Counting later(log, "later");
    InitializeService::Add(&later);
    EXPECT_EQ(log.back(), "later");
    AdvanceFrames(1);
    // Still 3 entries: an object that ran at once is not queued for the following frame too.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InitializeServiceTest, AFailureDoesNotStopTheOthersAndIsReportedTogether) {
    Counting first(log, "first", true);
    Counting second(log, "second");
    Counting third(log, "third", true);
    InitializeService::Add(&first);
    InitializeService::Add(&second);
    InitializeService::Add(&third);
    AdvanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(second.state, InitializationState::Initialized);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "first failed"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "third failed"));
    // Two objects failed but there is one log entry, and it contains both messages.
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 1u);
}

TEST_F(InitializeServiceTest, UsedAfterTheFirstFrameItRunsEverythingAtOnce) {
    AdvanceFrames(1);
    Counting a(log, "a");
    InitializeService::Add(&a);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(InitializeServiceTest, AssetInitializesOnceAndMayRetryAfterAFailure) {
    auto asset = std::make_shared<AwaitingAsset>();
    asset->Enable();
    EXPECT_EQ(asset->enabled, 1);
    asset->Initialize();
    EXPECT_EQ(asset->GetInitializationState(), InitializationState::IsInitializing);
    // A call while the work is running is ignored, so the work is not started twice.
    asset->Initialize();
    EXPECT_EQ(asset->started, 1);

    asset->work.SetException(std::make_exception_ptr(std::runtime_error("server unreachable")));
    // The failure takes effect by the next frame. The state falls back to None, which permits a
    // retry, and the completion hook is not called.
    AdvanceFrames(1);
    EXPECT_EQ(asset->GetInitializationState(), InitializationState::None);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "server unreachable"));
    EXPECT_EQ(asset->initialized, 0);

    asset->Initialize();
    EXPECT_EQ(asset->started, 2);
    asset->work.SetResult();
    AdvanceFrames(1);
    EXPECT_EQ(asset->GetInitializationState(), InitializationState::Initialized);
    EXPECT_EQ(asset->initialized, 1);
    // Once initialized, a further call does nothing.
    asset->Initialize();
    EXPECT_EQ(asset->started, 2);
}

TEST_F(InitializeServiceTest, AutoInitializedAssetWaitsForTheFirstFrameOrStartsAtOnceAfterIt) {
    auto early = std::make_shared<AwaitingAsset>();
    // Set before Enable, because that is the call that queues the asset or, after the first frame,
    // starts it.
    early->autoInitialize = true;
    early->Enable();
    EXPECT_EQ(early->started, 0);
    AdvanceFrames(1);
    EXPECT_EQ(early->started, 1);

    auto late = std::make_shared<AwaitingAsset>();
    late->autoInitialize = true;
    late->failOnEnable = true;
    late->Enable();
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "enable failed"));
    // The error in the enable hook is logged but does not prevent initialization. The work is left
    // pending, so the asset stays in IsInitializing.
    EXPECT_EQ(late->started, 1);
    EXPECT_EQ(late->GetInitializationState(), InitializationState::IsInitializing);
}

TEST_F(InitializeServiceTest, EnablingAgainResetsTheState) {
    auto asset = std::make_shared<AwaitingAsset>();
    asset->Initialize();
    asset->work.SetResult();
    AdvanceFrames(1);
    ASSERT_EQ(asset->GetInitializationState(), InitializationState::Initialized);
    // Enabling discards the finished state immediately, without waiting for a frame.
    asset->Enable();
    EXPECT_EQ(asset->GetInitializationState(), InitializationState::None);
}
