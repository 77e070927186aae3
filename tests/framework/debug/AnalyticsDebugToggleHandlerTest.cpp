/*
 * Checks that a debug toggle mirrors the global analytics debug switch and that only a tester can
 * change it. The fixture installs an in-memory save system. The single test runs a tester phase
 * and then a player phase over the same static QA and AnalyticsManager state, so the second phase
 * relies on the switch having been left off by the first.
 */
#include "framework/debug/AnalyticsDebugToggleHandler.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

class AnalyticsDebugToggleHandlerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    }
    void TearDown() override { EngineTest::TearDown(); }
};

TEST_F(AnalyticsDebugToggleHandlerTest, ToggleFollowsAndWritesTheSwitchForATesterOnly) {
    QA::SetLocalTesterOverride(true);
    AnalyticsManager::SetDebugIsActive(true);
    auto* object = Engine::UIFactory::CreateObject("DebugToggle");
    auto* toggle = object->AddComponent<Engine::Toggle>();
    object->AddComponent<AnalyticsDebugToggleHandler>();
    AdvanceFrames(1);
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    EXPECT_FALSE(AnalyticsManager::DebugIsActive());
    Engine::SceneObject::Destroy(object);
    AdvanceFrames(1);
    // Destroying the toggle must not write the switch again; the player phase below also starts
    // from this false.
    EXPECT_FALSE(AnalyticsManager::DebugIsActive());

    QA::SetLocalTesterOverride(false);
    auto* playerObject = Engine::UIFactory::CreateObject("PlayerToggle");
    auto* playerToggle = playerObject->AddComponent<Engine::Toggle>();
    playerObject->AddComponent<AnalyticsDebugToggleHandler>();
    AdvanceFrames(1);
    playerToggle->SetIsOn(true);
    // Both checks are needed: the write has to be refused, and the toggle that SetIsOn has just
    // turned on has to return to the real state.
    EXPECT_FALSE(AnalyticsManager::DebugIsActive()) << "a player cannot switch the overlay on";
    EXPECT_FALSE(playerToggle->IsOn()) << "the toggle goes back";
}
