/*
 * Exercises the play, pause and reset state machine in its synchronous and task-based forms, then
 * two components that can be switched on and off. Recording subclasses log the hooks and state
 * events, so tests can compare exact sequences. The first play or pause runs initialization before
 * its own hook, and a reset makes the next play initialize again. In the asynchronous tests a
 * completion source held by the fixture decides when initialization ends, and frames must be
 * advanced for waiting tasks to move on.
 */
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "framework/timing/APlayable.h"
#include "framework/timing/APlayableAsyncBehaviour.h"
#include "framework/timing/ActivableEmittingEvents.h"
#include "framework/timing/ActivableObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quorvanel::Common;

namespace {

class RecordingPlayable : public APlayable {
public:
    std::vector<std::string> calls;
    // Holds the state read at the moment of each event, not at the end of the test.
    std::vector<PlayableState> events;
    // When set, the play hook changes the state itself, before the base class gets its turn.
    bool playSetsStateItself = false;

    RecordingPlayable() {
        // Its own event: connected for its whole life.
        StateUpdated()
            .Subscribe([this](IPlayable& playable) { events.push_back(playable.State()); })
            .Release();
    }

protected:
    void Initialize() override { calls.push_back("Initialize"); }
    void OnPlay() override {
        calls.push_back("OnPlay");
        if (playSetsStateItself)
            SetState(PlayableState::Playing);
    }
    void OnPause() override { calls.push_back("OnPause"); }
    void OnReset() override { calls.push_back("OnReset"); }
};

using Calls = std::vector<std::string>;
using States = std::vector<PlayableState>;

TEST(PlayableTest, FirstPlayInitializesOnceAndSecondPlayDoesNothing) {
    RecordingPlayable playable;
    EXPECT_TRUE(playable.Play());
    EXPECT_EQ(playable.calls, (Calls{"Initialize", "OnPlay"}));
    EXPECT_EQ(playable.events, (States{PlayableState::Playing}));
    // Playing again returns false and leaves both logs untouched.
    EXPECT_FALSE(playable.Play());
    EXPECT_EQ(playable.calls.size(), 2u);
    EXPECT_EQ(playable.events.size(), 1u);
}

// Pause is a valid first call: it initializes too, and leaves the playable stopped. The later Play
// must still run its hook.
TEST(PlayableTest, PauseFromNoneInitializesAndStops) {
    RecordingPlayable playable;
    EXPECT_TRUE(playable.Pause());
    EXPECT_EQ(playable.calls, (Calls{"Initialize", "OnPause"}));
    EXPECT_TRUE(playable.IsStopped());
    EXPECT_FALSE(playable.IsPlaying());
    EXPECT_FALSE(playable.Pause());
    EXPECT_TRUE(playable.Play());
    EXPECT_EQ(playable.calls.back(), "OnPlay");
}

// Nothing has been initialized yet, so there is nothing to undo: no hook runs and no event is
// raised.
TEST(PlayableTest, ResetOfANewPlayableDoesNothing) {
    RecordingPlayable playable;
    playable.Reset();
    EXPECT_TRUE(playable.calls.empty());
    EXPECT_TRUE(playable.events.empty());
}

TEST(PlayableTest, ResetAndPlayRaisesTwoEventsAndInitializesAgain) {
    RecordingPlayable playable;
    playable.Play();
    playable.ResetAndPlay();
    EXPECT_EQ(playable.calls, (Calls{"Initialize", "OnPlay", "OnReset", "Initialize", "OnPlay"}));
    // The reset passes through None, which subscribers see as an event of its own between the two
    // Playing events.
    EXPECT_EQ(playable.events, (States{PlayableState::Playing, PlayableState::None, PlayableState::Playing}));
}

TEST(PlayableTest, HookSettingTheStateRaisesOneEvent) {
    RecordingPlayable playable;
    playable.playSetsStateItself = true;
    EXPECT_TRUE(playable.Play());
    // The hook has already moved the state to Playing, so the base class must not announce the
    // same state a second time.
    EXPECT_EQ(playable.events, (States{PlayableState::Playing}));
    playable.OnDestroy();
    // Destruction drops even the subscription released in the constructor.
    EXPECT_EQ(playable.StateUpdated().SubscriberCount(), 0u);
}

class AsyncPlayable : public APlayableAsyncBehaviour {
public:
    // Borrowed, not owned. It must be set before the first Play or Pause, because initialization
    // dereferences it without a check.
    Engine::TaskCompletionSource<void>* initialization = nullptr;
    int initializeCalls = 0;
    int playCalls = 0;
    int events = 0;

    void Awake() override {
        StateUpdated().Subscribe([this](IPlayableAsync&) { ++events; }).Release(); // its own event
    }

protected:
    Engine::Task<void> FirstPlayOrRestartInitialize() override {
        ++initializeCalls;
        return initialization->Task();
    }
    Engine::Task<void> OnPlay() override {
        ++playCalls;
        return Engine::Task<void>::CompletedTask();
    }
};

class AsyncPlayableTest : public Engine::Testing::EngineTest {
protected:
    AsyncPlayable* Make() {
        auto* playable = Engine::SceneObject::Create("async")->AddComponent<AsyncPlayable>();
        playable->initialization = &initialization;
        return playable;
    }
    Engine::TaskCompletionSource<void> initialization;
};

// Both plays wait on one initialization, and afterwards each runs the play hook, which gives two
// hook calls. The state changes just once, so there is one event. A third play finds the state
// already Playing and returns false.
TEST_F(AsyncPlayableTest, CallsDuringInitializationShareItAndRaiseOneEvent) {
    AsyncPlayable* playable = Make();
    const auto first = playable->Play();
    const auto second = playable->Play();
    // Frames pass while the source is still open, to show that the first play really waits for it.
    AdvanceFrames(2);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(playable->initializeCalls, 1);
    initialization.SetResult();
    EXPECT_TRUE(RunToCompletion(first));
    EXPECT_TRUE(RunToCompletion(second));
    EXPECT_EQ(playable->playCalls, 2);
    EXPECT_EQ(playable->events, 1);
    EXPECT_EQ(playable->State(), PlayableState::Playing);
    EXPECT_FALSE(RunToCompletion(playable->Play()));
}

// The failed initialization is kept rather than retried: Play and Pause both rethrow its
// exception, the initializer has run once, and the state never leaves None.
TEST_F(AsyncPlayableTest, FailedInitializationFailsEveryLaterPlay) {
    AsyncPlayable* playable = Make();
    initialization.SetException(std::make_exception_ptr(Engine::InvalidOperationException("no data")));
    EXPECT_THROW(RunToCompletion(playable->Play()), Engine::InvalidOperationException);
    EXPECT_THROW(RunToCompletion(playable->Pause()), Engine::InvalidOperationException);
    EXPECT_EQ(playable->initializeCalls, 1);
    EXPECT_EQ(playable->State(), PlayableState::None);
}

TEST_F(AsyncPlayableTest, DestroyedWhileInitializingEndsWithCancellation) {
    AsyncPlayable* playable = Make();
    const auto play = playable->Play();
    // The order matters: the component is destroyed and a frame passes before initialization
    // completes, so the result arrives with its owner gone. The pending play must then end as
    // canceled instead of running its hook.
    Engine::Component::Destroy(playable);
    AdvanceFrames(1);
    initialization.SetResult();
    AdvanceFrames(1);
    EXPECT_TRUE(play.IsCanceled());
}

class ActivableTest : public Engine::Testing::EngineTest {};

// Unlike the playables, setting the same value twice raises both events twice.
TEST_F(ActivableTest, EmittingEventsRaisesOnEverySet) {
    auto* activable = Engine::SceneObject::Create("a")->AddComponent<ActivableEmittingEvents>();
    int updated = 0;
    int activated = 0;
    const auto activableIsActiveUpdated = activable->IsActiveUpdated().Subscribe([&](bool) { ++updated; });
    const auto activableActived = activable->Actived().Subscribe([&] { ++activated; });
    activable->SetIsActive(true);
    activable->SetIsActive(true);
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(activated, 2);
    EXPECT_TRUE(activable->IsActive());
}

TEST_F(ActivableTest, ObjectActivableFollowsItsOwnObjectOnly) {
    auto* parent = Engine::SceneObject::Create("parent");
    auto* activable = Engine::SceneObject::Create("child", parent)->AddComponent<ActivableObject>();
    parent->SetActive(false);
    // IsActive reads the object's own flag, so an inactive parent does not show in it.
    EXPECT_TRUE(activable->IsActive());
    activable->SetIsActive(false);
    EXPECT_FALSE(activable->Owner().ActiveSelf());
}

} // namespace
