#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A component's member coroutine suspended on a task while the component is destroyed: from its
// Update, its LateUpdate, a completion callback of the awaited task, or in the frame the task
// finishes. Run under the sanitizers, a frame, token or life flag read after it was freed fails here.
namespace Engine {
namespace {

class CoroutineLifetimeTest : public Testing::EngineTest {};

// What a routine saw when it resumed; lives outside the component so tests can read it afterwards.
struct Outcome {
    bool resumed = false;
    bool canceled = false;
    bool aliveAfterResume = false;
    std::optional<bool> value;
};

Task<bool> AnswerAfterDelay(double seconds, CancellationToken token) {
    co_await Delay(seconds, token);
    co_return true;
}

class WaitingPopup : public Component {
public:
    enum class Wait { Completion, AliveDelay, NestedDelay, NestedAliveDelay };
    enum class When { Never, Update, LateUpdate };

    WaitingPopup(std::shared_ptr<Outcome> outcome, Wait wait, Task<bool> answer)
        : outcome_(std::move(outcome)), wait_(wait), answer_(std::move(answer)) {}

    When destroyIn = When::Never;
    int destroyAtFrame = 0;
    bool immediate = false;

    void Start() override { Forget(Run()); }
    void Update() override { MaybeDestroy(When::Update); }
    void LateUpdate() override { MaybeDestroy(When::LateUpdate); }

private:
    void MaybeDestroy(When when) {
        if (destroyIn != when || Application::Instance().FrameCount() != destroyAtFrame) {
            return;
        }
        if (immediate) {
            SceneObject::DestroyImmediate(&Owner());
        } else {
            SceneObject::Destroy(&Owner());
        }
    }

    Task<bool> Awaited() {
        switch (wait_) {
            case Wait::Completion:
                return answer_;
            case Wait::AliveDelay: {
                auto delay = Delay(1.0, AliveToken());
                return [](Task<void> waiting) -> Task<bool> {
                    co_await waiting;
                    co_return true;
                }(delay);
            }
            case Wait::NestedDelay:
                return AnswerAfterDelay(1.0, {});
            case Wait::NestedAliveDelay:
                return AnswerAfterDelay(1.0, AliveToken());
        }
        return answer_;
    }

    // Holds only what the frame owns across the await: a weak handle and the shared outcome.
    Task<void> Run() {
        const WeakRef<WaitingPopup> self(this);
        const auto outcome = outcome_;
        auto awaited = Awaited();
        try {
            const bool value = co_await awaited;
            outcome->value = value;
        } catch (const OperationCanceledException&) {
            outcome->canceled = true;
        }
        outcome->resumed = true;
        outcome->aliveAfterResume = static_cast<bool>(self);
        if (self) {
            self->answered_ = true;
        }
    }

    std::shared_ptr<Outcome> outcome_;
    Wait wait_;
    Task<bool> answer_;
    bool answered_ = false;
};

struct Case {
    std::string name;
    WaitingPopup::Wait wait;
    WaitingPopup::When when;
    bool immediate;
};

class CoroutineLifetimeCaseTest : public CoroutineLifetimeTest, public ::testing::WithParamInterface<Case> {};

// Destroyed at frame 3, while the routine waits (its delays are due at 1 s, the answer never comes
// by itself): it must resume exactly once, see itself gone, and free its frame.
TEST_P(CoroutineLifetimeCaseTest, DestroyedWhileSuspendedResumesOnceAndSeesItselfGone) {
    const auto& param = GetParam();
    auto outcome = std::make_shared<Outcome>();
    TaskCompletionSource<bool> answer;
    auto* object = SceneObject::Create("Popup");
    auto* popup = object->AddComponent<WaitingPopup>(outcome, param.wait, answer.Task());
    popup->destroyIn = param.when;
    popup->destroyAtFrame = 3;
    popup->immediate = param.immediate;
    const WeakRef<SceneObject> weakObject(object);

    AdvanceFrames(5);
    EXPECT_FALSE(weakObject);
    answer.TrySetResult(true);
    AdvanceSeconds(2.0);

    const bool cancelable =
        param.wait == WaitingPopup::Wait::AliveDelay || param.wait == WaitingPopup::Wait::NestedAliveDelay;
    if (cancelable) {
        EXPECT_TRUE(outcome->resumed);
        EXPECT_TRUE(outcome->canceled);
    } else {
        EXPECT_TRUE(outcome->resumed);
        EXPECT_EQ(outcome->value, std::optional<bool>(true));
    }
    EXPECT_FALSE(outcome->aliveAfterResume);
    EXPECT_EQ(Detail::CoroutineRegistry::Count(), 0u);
    EXPECT_EQ(CountLogged(LogLevel::Exception), 0u);
}

using Wait = WaitingPopup::Wait;
using When = WaitingPopup::When;

INSTANTIATE_TEST_SUITE_P(
    Destruction, CoroutineLifetimeCaseTest,
    ::testing::Values(Case{"CompletionFromUpdate", Wait::Completion, When::Update, false},
                      Case{"CompletionFromLateUpdate", Wait::Completion, When::LateUpdate, false},
                      Case{"CompletionImmediateFromUpdate", Wait::Completion, When::Update, true},
                      Case{"AliveDelayFromUpdate", Wait::AliveDelay, When::Update, false},
                      Case{"AliveDelayFromLateUpdate", Wait::AliveDelay, When::LateUpdate, false},
                      Case{"AliveDelayImmediateFromLateUpdate", Wait::AliveDelay, When::LateUpdate, true},
                      Case{"NestedDelayFromUpdate", Wait::NestedDelay, When::Update, false},
                      Case{"NestedDelayFromLateUpdate", Wait::NestedDelay, When::LateUpdate, false},
                      Case{"NestedAliveDelayFromUpdate", Wait::NestedAliveDelay, When::Update, false},
                      Case{"NestedAliveDelayImmediateFromUpdate", Wait::NestedAliveDelay, When::Update,
                           true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The callback runs before or after the routine's continuation (registered before or after its
// await); the routine must cope with either order, with a deferred or an immediate destruction.
TEST_F(CoroutineLifetimeTest, DestroyedByACompletionCallbackOfTheAwaitedTask) {
    for (const bool immediate : {false, true}) {
        for (const bool callbackFirst : {false, true}) {
            auto outcome = std::make_shared<Outcome>();
            TaskCompletionSource<bool> answer;
            auto* object = SceneObject::Create("Popup");
            object->AddComponent<WaitingPopup>(outcome, Wait::Completion, answer.Task());
            const WeakRef<SceneObject> weakObject(object);
            auto destroy = [weakObject, immediate](const Task<bool>&) {
                if (immediate) {
                    SceneObject::DestroyImmediate(weakObject.Get());
                } else {
                    SceneObject::Destroy(weakObject.Get());
                }
            };
            if (callbackFirst) {
                answer.Task().ContinueWith(destroy);
            }
            AdvanceFrames(1);
            if (!callbackFirst) {
                answer.Task().ContinueWith(destroy);
            }
            answer.SetResult(true);
            AdvanceFrames(2);
            EXPECT_FALSE(weakObject);
            EXPECT_TRUE(outcome->resumed);
            EXPECT_EQ(outcome->value, std::optional<bool>(true));
            // A deferred destruction leaves the object alive until the end of the frame.
            EXPECT_EQ(outcome->aliveAfterResume, !callbackFirst || !immediate);
            EXPECT_EQ(Detail::CoroutineRegistry::Count(), 0u);
        }
    }
}

// The answer arrives in the frame the popup goes: before Update (the routine resumes in that
// frame's drain, the object still pending), during LateUpdate (it resumes next frame, the object
// already freed).
TEST_F(CoroutineLifetimeTest, AnswerInTheFrameOfTheDestruction) {
    for (const auto when : {When::Update, When::LateUpdate}) {
        auto outcome = std::make_shared<Outcome>();
        TaskCompletionSource<bool> answer;
        auto* object = SceneObject::Create("Popup");
        auto* popup = object->AddComponent<WaitingPopup>(outcome, Wait::Completion, answer.Task());
        popup->destroyIn = when;
        popup->destroyAtFrame = 3;
        AdvanceFrames(2);
        Subscription lateAnswer;
        if (when == When::LateUpdate) {
            lateAnswer = App().OnLateUpdate().Subscribe([answer]() mutable { answer.TrySetResult(true); });
        } else {
            answer.SetResult(true);
        }
        AdvanceFrames(1);
        if (when == When::Update) {
            EXPECT_TRUE(outcome->resumed);
            EXPECT_TRUE(outcome->aliveAfterResume) << "resumed in the drain, before the end of the frame";
        }
        AdvanceFrames(2);
        lateAnswer.Reset();
        EXPECT_TRUE(outcome->resumed);
        EXPECT_EQ(outcome->value, std::optional<bool>(true));
        EXPECT_EQ(Detail::CoroutineRegistry::Count(), 0u);
    }
}

// The object holding a source goes away inside one of the source's own callbacks; a later
// callback of the same cancel that it unregistered on the way must not run.
struct SourceHolder {
    CancellationTokenSource source;
    CancellationRegistration own;
    int calls = 0;
};

TEST_F(CoroutineLifetimeTest, CallbackDestroysTheObjectHoldingTheSource) {
    auto holder = std::make_unique<SourceHolder>();
    int firstCalls = 0;
    auto first = holder->source.Token().Register([&] {
        ++firstCalls;
        holder.reset();
    });
    SourceHolder* raw = holder.get();
    raw->own = raw->source.Token().Register([raw] { ++raw->calls; });
    raw->source.Cancel();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(holder, nullptr);
}

TEST_F(CoroutineLifetimeTest, RegistrationDisposedByAnEarlierCallbackDoesNotRun) {
    CancellationTokenSource source;
    int laterCalls = 0;
    CancellationRegistration later;
    auto first = source.Token().Register([&] { later.Dispose(); });
    later = source.Token().Register([&] { ++laterCalls; });
    source.Cancel();
    EXPECT_EQ(laterCalls, 0);
}

// A component whose alive-token callback destroys another object that holds a source with a
// registration of its own: everything unwinds without touching freed memory, in and out of a frame.
class SourceOwner : public Component {
public:
    CancellationTokenSource source;
    CancellationRegistration selfRegistration;
    int* calls = nullptr;

    void Awake() override {
        selfRegistration = source.Token().Register([this] { ++*calls; });
    }
    void OnDestroy() override { source.Cancel(); }
};

TEST_F(CoroutineLifetimeTest, AliveTokenCallbackDestroysAnotherObjectHoldingASource) {
    int ownerCalls = 0;
    auto* first = SceneObject::Create("First");
    auto* firstComponent = first->AddComponent<WaitingPopup>(std::make_shared<Outcome>(), Wait::Completion,
                                                             Task<bool>::FromResult(true));
    auto* second = SceneObject::Create("Second");
    auto* owner = second->AddComponent<SourceOwner>();
    owner->calls = &ownerCalls;
    const WeakRef<SceneObject> weakSecond(second);
    auto registration = firstComponent->AliveToken().Register(
        [weakSecond] { SceneObject::DestroyImmediate(weakSecond.Get()); });
    AdvanceFrames(1);
    SceneObject::DestroyImmediate(first);
    EXPECT_FALSE(weakSecond);
    EXPECT_EQ(ownerCalls, 1);
}

} // namespace
} // namespace Engine
