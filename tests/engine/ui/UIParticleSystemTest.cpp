/*
 * Emits particles on a small canvas and checks how long they live, how they are drawn and when
 * they reach a target. Without a target they die after their lifetime; with one they travel there
 * and are counted as caught. WaitForCaught hands out a task whose result tells whether enough
 * arrived, and it must also end when they never do. The short times set in the fixture fix the
 * moments at which the tests look.
 */
#include "engine/ui/UIParticleSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class UIParticleSystemTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        root = UIFactory::CreateRootCanvas("Root");
        SceneObject* object = UIFactory::CreateObject("Sparkles", root);
        object->GetComponent<RectTransform>()->SetSizeDelta({50, 50});
        particles = object->AddComponent<UIParticleSystem>();
        particles->lifetime = 0.5f;
        particles->travelDuration = 0.4f;
        particles->travelStagger = 0.05f;
        SceneObject* goal = UIFactory::CreateObject("Goal", root);
        target = goal->GetComponent<RectTransform>();
        target->SetAnchoredPosition({300, 700});
    }

    SceneObject* root = nullptr;
    UIParticleSystem* particles = nullptr;
    RectTransform* target = nullptr;
};

TEST_F(UIParticleSystemTest, FreeParticlesLiveTheirLifetimeAndAreDrawnAsSprites) {
    EXPECT_EQ(particles->Emit(8), 8);
    AdvanceFrames(1);
    EXPECT_EQ(particles->AliveCount(), 8);
    DrawList list;
    UISystem::BuildDrawList(list);
    int drawn = 0;
    // Draw commands carry the component they come from, so the particles are counted apart from
    // anything else on the canvas; each living one gives one command.
    for (const auto& command : list.commands)
        drawn += command.source == particles ? 1 : 0;
    EXPECT_EQ(drawn, 8);
    // Longer than the lifetime of 0.5 s, so the system is empty again and the cap below is tested
    // from zero.
    AdvanceSeconds(0.6);
    EXPECT_EQ(particles->AliveCount(), 0);
    EXPECT_EQ(particles->CaughtCount(), 0) << "without a target nothing is caught";

    particles->maxParticles = 5;
    EXPECT_EQ(particles->Emit(8), 5) << "the cap holds";
}

TEST_F(UIParticleSystemTest, TravellingParticlesAreCaughtOneByOneAtTheTarget) {
    particles->SetTarget(target);
    std::vector<int> caught;
    auto listening = particles->OnParticleCaught().Subscribe([&](int count) { caught.push_back(count); });
    auto wait = particles->WaitForCaught(3);
    particles->Emit(3);
    // Arrivals are due at 0.40, 0.45 and 0.50 s: travel time plus 0.05 s for each particle before.
    // At 0.42 s one has landed, at 0.62 s all three. The listener receives the running total.
    AdvanceSeconds(0.42);
    EXPECT_EQ(caught, (std::vector<int>{1})) << "staggered: the first arrives first";
    AdvanceSeconds(0.2);
    EXPECT_EQ(caught, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.Result());
}

TEST_F(UIParticleSystemTest, AWaitForParticlesThatNeverComeGoesOnWithAWarning) {
    std::vector<std::string> warnings;
    const auto listener = Console::AddListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning)
            warnings.push_back(text);
    });
    particles->SetTarget(target);
    particles->Emit(1);
    // One particle is on its way and four are awaited, so this wait can end just by giving up.
    auto wait = particles->WaitForCaught(4);
    const double started = Application::Instance().UnscaledTime();
    // The limit of 5 s keeps a wait that never ends from hanging the test.
    ASSERT_TRUE(App().RunUntil([&] { return wait.IsCompleted(); }, 5));
    // The listener writes to a local vector, so it has to go before that vector does.
    Console::RemoveListener(listener);
    EXPECT_FALSE(wait.Result());
    // The wait gives up one second after the travel time: 0.4 + 1.0 = 1.4 s, on the unscaled
    // clock.
    EXPECT_NEAR(Application::Instance().UnscaledTime() - started, particles->travelDuration + 1.0, 0.1);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning has to name the object, so that the system at fault can be found in the log.
    EXPECT_NE(warnings[0].find("Sparkles"), std::string::npos);

    auto destroyed = particles->WaitForCaught(1);
    // This destroys the component along with its object, so particles must not be used after this
    // line.
    SceneObject::Destroy(&particles->Owner());
    AdvanceFrames(2);
    ASSERT_TRUE(destroyed.IsCompleted()) << "destroying the system ends the wait";
    EXPECT_FALSE(destroyed.Result());
}

} // namespace
} // namespace Engine
