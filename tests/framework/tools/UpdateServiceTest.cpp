/*
 * Checks a service that calls registered objects once per frame and lives on a scene object
 * created when first needed. Each recorder writes its name to a log shared by the test and then
 * runs an optional hook, so the log shows the order of calls across frames even when a hook throws
 * or changes the registrations.
 */
#include "framework/tools/UpdateService.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

namespace {

struct Recorder : IUpdatable {
    // In log(log) the outer name is the member and the inner one the parameter. The member is a
    // reference, so the vector must outlive the recorder.
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Update() override {
        // Logged before the hook runs, so an update that throws still leaves its name behind.
        log.push_back(name);
        if (onUpdate) {
            onUpdate();
        }
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onUpdate;
};

} // namespace

class UpdateServiceTest : public Engine::Testing::EngineTest {
protected:
    std::vector<std::string> log;
};

TEST_F(UpdateServiceTest, RemoveBeforeAnyAddCreatesNothing) {
    Recorder a(log, "a");
    EXPECT_FALSE(UpdateService::Remove(&a));
    EXPECT_FALSE(UpdateService::Exists());
    EXPECT_EQ(Engine::Scene::Instance().Find(UpdateService::ObjectName), nullptr);
}

TEST_F(UpdateServiceTest, CallsEachUpdatableOncePerFrameInOrderOfRegistration) {
    Recorder a(log, "a");
    Recorder b(log, "b");
    EXPECT_TRUE(UpdateService::Add(&b));
    EXPECT_TRUE(UpdateService::Add(&a));
    // A duplicate is refused and does not change b's place: both frames below still run b before
    // a.
    EXPECT_FALSE(UpdateService::Add(&b));
    AdvanceFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "a"}));

    EXPECT_TRUE(UpdateService::Remove(&b));
    EXPECT_FALSE(UpdateService::Remove(&b));
    log.clear();
    AdvanceFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(UpdateServiceTest, TheHolderIsHiddenKeptAcrossScenesAndRecreatedAfterDestruction) {
    Recorder a(log, "a");
    UpdateService::Add(&a);
    auto* holder = &UpdateService::Instance().Owner();
    EXPECT_EQ(holder->Name(), "UpdateService");
    EXPECT_TRUE(holder->IsKeptAcrossScenes());
    EXPECT_EQ(holder->GetHideFlags(),
              Engine::HideFlags::HideAndDontSave | Engine::HideFlags::DontUnloadUnusedAsset);
    Engine::Scene::Instance().DestroyNonPersistentObjects();
    AdvanceFrames(1);
    EXPECT_EQ(log.size(), 1u);

    Engine::SceneObject::Destroy(holder);
    // Destruction is given a frame to take effect before Exists is asked.
    AdvanceFrames(1);
    EXPECT_FALSE(UpdateService::Exists());
    // The registrations went away with the holder, so a is unknown here and the next Add accepts
    // it as new.
    EXPECT_FALSE(UpdateService::Remove(&a));
    EXPECT_TRUE(UpdateService::Add(&a));
    log.clear();
    AdvanceFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(UpdateServiceTest, AFailingUpdatableEndsThatFramesCalls) {
    Recorder a(log, "a");
    Recorder b(log, "b");
    Recorder c(log, "c");
    int frame = 0;
    b.onUpdate = [&] {
        // Frame 1 logs a and b, then the exception keeps c from being called. Frame 2 logs a, b
        // and c, so a failure does not unregister anyone.
        if (++frame == 1) {
            throw std::runtime_error("update failed");
        }
    };
    UpdateService::Add(&a);
    UpdateService::Add(&b);
    UpdateService::Add(&c);
    AdvanceFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "update failed"));
}

TEST_F(UpdateServiceTest, ChangesDuringAFrameCountFromTheNextOne) {
    Recorder a(log, "a");
    Recorder b(log, "b");
    Recorder late(log, "late");
    // In frame 1 the removal of b works at once, as b never logs, while the added recorder waits
    // until frame 2. The hook runs again in frame 2, and repeating both calls changes nothing in
    // the log.
    a.onUpdate = [&] {
        UpdateService::Remove(&b);
        UpdateService::Add(&late);
    };
    UpdateService::Add(&a);
    UpdateService::Add(&b);
    AdvanceFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));
}
