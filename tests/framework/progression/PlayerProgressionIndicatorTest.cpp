/*
 * Checks what the level widget shows for a saved XP amount, at rest and after an animation. Each
 * test stores XP in the progression manager, builds the widget, then advances frames before
 * reading its labels and bar.
 */
#include "framework/progression/PlayerProgressionIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

namespace {

class PlayerProgressionIndicatorTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json",
             R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":250}])"});
    }
    void TearDown() override { EngineTest::TearDown(); }

    // Builds the widget by hand. No frame is advanced in here, so both labels and the bar are set
    // by the time the caller runs the first one.
    PlayerProgressionIndicator* MakeWidget() {
        auto* root = Engine::UIFactory::CreateObject("Level");
        auto* widget = root->AddComponent<PlayerProgressionIndicator>();
        widget->levelLabel = Engine::UIFactory::AddText(root, "LevelLabel", "", 20, Engine::Color::White());
        widget->xpLabel = Engine::UIFactory::AddText(root, "XpLabel", "", 20, Engine::Color::White());
        auto* barObject = Engine::UIFactory::CreateObject("Bar", root);
        widget->progressBar = barObject->AddComponent<ProgressBar>();
        widget->progressBar->bar = Engine::UIFactory::AddImage(barObject, Engine::Color::White());
        return widget;
    }
};

} // namespace

TEST_F(PlayerProgressionIndicatorTest, ShowsTheSavedLevelWhenItAppears) {
    PlayerProgressionManager::Instance().SetXp(50);
    auto* widget = MakeWidget();
    AdvanceFrames(2);
    EXPECT_EQ(widget->levelLabel->GetText(), "1");
    EXPECT_EQ(widget->xpLabel->GetText(), "50/100");
    // Level 1 spans 0 to 100 XP, so 50 is half of it.
    EXPECT_FLOAT_EQ(widget->progressBar->GetProgress(), 0.5F);
}

TEST_F(PlayerProgressionIndicatorTest, TopLevelHidesTheBar) {
    // 400 lies past the last row at 250: the level stays 3, and with no next level there is no
    // progress to show.
    PlayerProgressionManager::Instance().SetXp(400);
    auto* widget = MakeWidget();
    AdvanceFrames(1);
    EXPECT_EQ(widget->levelLabel->GetText(), "3");
    EXPECT_FALSE(widget->progressBar->Owner().ActiveSelf());
}

TEST_F(PlayerProgressionIndicatorTest, AnimationCountsThroughALevelUp) {
    PlayerProgressionManager::Instance().SetXp(50);
    auto* widget = MakeWidget();
    AdvanceFrames(2);
    int completions = 0;
    // Goes from 50 XP in level 1 to 175 in level 2, one level-up. Level 2 spans 100 to 250, so it
    // ends at 175 - 100 = 75 of 150, a bar of 0.5.
    auto labels = widget->PlayProgressAnimation(50, 175, 1.0F, 1, 0.0F, nullptr, [&] { ++completions; });
    AdvanceSeconds(2.0);
    EXPECT_TRUE(labels.IsCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(widget->levelLabel->GetText(), "2");
    EXPECT_EQ(widget->xpLabel->GetText(), "75/150");
    EXPECT_FLOAT_EQ(widget->progressBar->GetProgress(), 0.5F);
}
