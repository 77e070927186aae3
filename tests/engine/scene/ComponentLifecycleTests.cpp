/*
 * Checks which hooks components receive, in what order and how often, as their objects are
 * created, activated, reparented, destroyed and reset. Recorder appends one "tag:hook" line per
 * call to a vector that the fixture owns and publishes through a file-level pointer; a test acts
 * or advances frames, then takes the lines gathered since the last take. Small components that
 * throw, spawn, destroy or wait provoke the harder cases. The fixture has to publish its vector
 * before a Recorder is added.
 */
#include "engine/core/TaskUtils.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// The running fixture's log, reached without passing anything to Recorder. It is null outside a
// test, so a Recorder hook that ran then would dereference null.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // The argument must hold exactly an int, since std::any_cast throws std::bad_any_cast for
    // another type. Sending "SetCurrentState" with 3 to the tag "a" notes "a:SetCurrentState=3".
    bool OnMessage(const std::string& name, const std::any& argument) override {
        Note(name + "=" + std::to_string(std::any_cast<int>(argument)));
        return true;
    }

private:
    void Note(const std::string& what) { journal->push_back(tag_ + ":" + what); }
    std::string tag_;
};

class ComponentLifecycleTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base tears down while journal still points at the log, so a Recorder hook called
        // during that teardown has somewhere to write.
        EngineTest::TearDown();
        journal = nullptr;
    }
    // Empties log but leaves the vector object in place, so journal stays valid. A bare call
    // throws away the lines of the set-up.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(ComponentLifecycleTest, HooksRunInTheEngineOrder) {
    auto* object = SceneObject::Create("Object");
    object->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first
    // frame and is absent from the second.
    EXPECT_EQ(Take(), (Lines{"r:Awake", "r:OnEnable"}));
    AdvanceFrames(1);
    EXPECT_EQ(Take(), (Lines{"r:Start", "r:Update", "r:LateUpdate"}));
    AdvanceFrames(1);
    EXPECT_EQ(Take(), (Lines{"r:Update", "r:LateUpdate"}));
    SceneObject::Destroy(object);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    AdvanceFrames(1);
    // An object marked for destruction still gets its Update and LateUpdate in that frame; the
    // closing hooks come after them.
    EXPECT_EQ(Take(), (Lines{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, InactiveObjectDelaysAwakeUntilActivated) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", parent);
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    AdvanceFrames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r:Awake", "r:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"r:OnDisable"}));
    SceneObject::DestroyImmediate(parent);
    // OnDisable already ran when the parent was switched off, so destruction adds OnDestroy alone.
    EXPECT_EQ(Take(), (Lines{"r:OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, DisabledComponentIsAwokenButNotStartedOrUpdated) {
    auto* object = SceneObject::Create("Object");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    Take();
    AdvanceFrames(1);
    EXPECT_TRUE(Take().empty());
    // Start was held back, not lost, while the component was disabled: it comes in the first frame
    // after enabling, behind OnEnable.
    recorder->SetEnabled(true);
    AdvanceFrames(1);
    EXPECT_EQ(Take(), (Lines{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, DestroyedComponentWeakHandleIsEmptyAndAliveTokenCancelled) {
    auto* object = SceneObject::Create("Object");
    auto* recorder = object->AddComponent<Recorder>();
    WeakRef<Recorder> handle(recorder);
    const auto token = recorder->AliveToken();
    Component::Destroy(recorder);
    EXPECT_TRUE(handle);
    AdvanceFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    // Get reports an empty handle as null, whereas access through the arrow throws, so a caller
    // that forgets to test the handle gets an exception and not a dead component.
    EXPECT_THROW(handle->Enabled(), MissingReferenceException);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

class Looper : public Component {
public:
    int ticks = 0;
    // Counts one tick per second. The coroutine can outlive its component, so it holds its own
    // weak handle and token, and tests the handle after each wait before it touches ticks.
    Task<void> Run() {
        WeakRef<Looper> self(this);
        const auto token = AliveToken();
        while (true) {
            co_await Delay(1.0, token);
            if (!self) {
                co_return;
            }
            ++self->ticks;
        }
    }
};

TEST_F(ComponentLifecycleTest, RoutineOfADestroyedComponentEndsWithTheCancellation) {
    auto* object = SceneObject::Create("Object");
    auto* looper = object->AddComponent<Looper>();
    auto routine = looper->Run();
    // The waits end at 1.0 s and 2.0 s and the third would end at 3.0 s, which makes two ticks.
    AdvanceSeconds(2.5);
    EXPECT_EQ(looper->ticks, 2);
    SceneObject::Destroy(object);
    AdvanceFrames(2);
    EXPECT_TRUE(routine.IsCanceled());
}

TEST_F(ComponentLifecycleTest, ApplicationCallbacksAndMessagesReachComponents) {
    auto* object = SceneObject::Create("Object");
    object->AddComponent<Recorder>("a");
    object->AddComponent<Recorder>("b");
    Take();
    // Both components get the message although the first one's OnMessage returns true, so that
    // result does not stop the delivery.
    EXPECT_TRUE(object->SendMessage("SetCurrentState", 3));
    App().NotifyPause(true);
    App().Quit();
    EXPECT_EQ(Take(), (Lines{"a:SetCurrentState=3", "b:SetCurrentState=3", "a:Pause", "b:Pause", "a:Quit",
                             "b:Quit"}));
}

class Thrower : public Component {
public:
    void Update() override { throw InvalidOperationException("update failed"); }
};

TEST_F(ComponentLifecycleTest, FailingHookIsLoggedAndOthersStillRun) {
    // Bad is created before Good, so that its exception comes first when updates follow creation
    // order; if it escaped the frame, Good's lines would be missing.
    SceneObject::Create("Bad")->AddComponent<Thrower>();
    SceneObject::Create("Good")->AddComponent<Recorder>();
    Take();
    AdvanceFrames(1);
    EXPECT_EQ(Take(), (Lines{"r:Start", "r:Update", "r:LateUpdate"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "update failed"));
}

class SelfDestroyer : public Component {
public:
    void Update() override {
        SceneObject::DestroyImmediate(other);
        // Also keeps Update from running in a second frame, when other would point at an object
        // already destroyed.
        Destroy(this);
    }
    SceneObject* other = nullptr;
};

TEST_F(ComponentLifecycleTest, DestroyImmediateDuringUpdateSkipsTheDestroyedSafely) {
    auto* first = SceneObject::Create("First");
    auto* second = SceneObject::Create("Second");
    first->AddComponent<SelfDestroyer>()->other = second;
    second->AddComponent<Recorder>();
    Take();
    AdvanceFrames(2);
    // Start is there because the starts of a frame come before its updates; Update is missing
    // because First destroyed the object before its turn.
    EXPECT_EQ(Take(), (Lines{"r:Start", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(first->GetComponent<SelfDestroyer>(), nullptr);
}

class Spawner : public Component {
public:
    void Update() override {
        // Limits the spawning to one Recorder; otherwise the second frame would add another Awake
        // and OnEnable to the expected lines.
        if (!spawned) {
            spawned = true;
            Owner().AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

TEST_F(ComponentLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject::Create("Object")->AddComponent<Spawner>();
    AdvanceFrames(1);
    EXPECT_EQ(Take(), (Lines{"late:Awake", "late:OnEnable"}));
    AdvanceFrames(1);
    EXPECT_EQ(Take(), (Lines{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto* hiddenParent = SceneObject::Create("Hidden");
    hiddenParent->SetActive(false);
    auto* object = SceneObject::Create("Object");
    object->AddComponent<Recorder>();
    Take();
    object->SetParent(hiddenParent);
    EXPECT_EQ(Take(), (Lines{"r:OnDisable"}));
    AdvanceFrames(1);
    EXPECT_TRUE(Take().empty());
    object->SetParent(nullptr);
    AdvanceFrames(1);
    // The object was hidden before its first frame, so Start is still owed and follows OnEnable.
    EXPECT_EQ(Take(), (Lines{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

// Asks again for the destruction of its parent, its object and itself while OnDestroy is running.
// These requests must have no effect, or the hook would call itself without end.
class DestroysAgain : public Component {
public:
    void OnDestroy() override {
        ++destroyCalls;
        SceneObject::DestroyImmediate(Owner().Parent());
        SceneObject::DestroyImmediate(&Owner());
        Destroy(this);
    }
    static inline int destroyCalls = 0;
};

TEST_F(ComponentLifecycleTest, DestroyRequestedFromItsOwnHooksRunsOnce) {
    // The counter is static so that it can be read after the component is gone, and therefore
    // keeps its value when the test is repeated in one process.
    DestroysAgain::destroyCalls = 0;
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", parent);
    child->AddComponent<DestroysAgain>();
    child->AddComponent<Recorder>();
    Take();
    SceneObject::Destroy(parent);
    AdvanceFrames(1);
    EXPECT_EQ(DestroysAgain::destroyCalls, 1);
    EXPECT_EQ(Take(), (Lines{"r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_TRUE(Scene::Instance().RootObjects().empty());
}

TEST_F(ComponentLifecycleTest, ResetDestroysEverythingWithItsHooks) {
    SceneObject::Create("Object")->AddComponent<Recorder>();
    Take();
    // No frame is advanced here: the closing hooks run inside the reset, and Start is absent
    // because the object never saw a frame.
    Application::ResetForTests();
    EXPECT_EQ(Take(), (Lines{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_TRUE(Scene::Instance().RootObjects().empty());
}

} // namespace
} // namespace Engine
