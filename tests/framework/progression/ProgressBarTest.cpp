/*
 * Checks a progress bar's fill, set directly or animated, while its object is shown or hidden. The
 * fixture puts the component and its image on one object; tests change the progress, advance the
 * clock, then read the fill or count callbacks.
 */
#include "framework/progression/ProgressBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace Quorvanel::Common;

namespace {

class ProgressBarTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = Engine::UIFactory::CreateObject("Bar");
        progress_ = object_->AddComponent<ProgressBar>();
        progress_->bar = Engine::UIFactory::AddImage(object_, Engine::Color::White());
    }
    Engine::SceneObject* object_ = nullptr;
    ProgressBar* progress_ = nullptr;
};

} // namespace

TEST_F(ProgressBarTest, SetProgressShowsAtTheEndOfTheFrameWithTheStartRatio) {
    progress_->startRatio = 0.2F;
    progress_->SetProgress(0.5F);
    AdvanceFrames(1);
    // The start ratio takes the first 0.2 of the image and progress fills the rest: 0.2 + 0.5 * (1
    // - 0.2) = 0.6. GetProgress leaves the ratio out.
    EXPECT_FLOAT_EQ(progress_->bar->FillAmount(), 0.6F);
    EXPECT_FLOAT_EQ(progress_->GetProgress(), 0.5F);
}

TEST_F(ProgressBarTest, InactiveBarShowsTheLastValueOnceActive) {
    AdvanceFrames(1);
    const float shown = progress_->bar->FillAmount();
    object_->SetActive(false);
    progress_->SetProgress(0.3F);
    progress_->SetProgress(0.7F);
    AdvanceFrames(2);
    // While hidden the image keeps its old fill; once active again it takes the last value, 0.7,
    // not the 0.3 set before it.
    EXPECT_FLOAT_EQ(progress_->bar->FillAmount(), shown);
    object_->SetActive(true);
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(progress_->bar->FillAmount(), 0.7F);
}

TEST_F(ProgressBarTest, AnimationRunsThroughFullFills) {
    AdvanceFrames(1);
    std::vector<int> steps;
    int completions = 0;
    // From 0.3 through two full fills to 0.6 is 0.7 + 1 + 0.6 = 2.3 bars in 3 s. Halfway, at even
    // speed, 1.15 are done: past the first fill at 0.7, not the second at 1.7.
    progress_->SetProgressAnimated(
        0.3F, 0.6F, 3.0F, 2, 0.0F, nullptr, [&] { ++completions; }, [&](int n) { steps.push_back(n); });
    // The first step is shown at once, like the starting value before it.
    EXPECT_NEAR(progress_->bar->FillAmount(), 0.3F, 0.02F);
    AdvanceSeconds(1.5);
    EXPECT_THAT(steps, ::testing::ElementsAre(1));
    EXPECT_LT(progress_->bar->FillAmount(), 1.0F);
    AdvanceSeconds(2.0);
    EXPECT_THAT(steps, ::testing::ElementsAre(1, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(progress_->bar->FillAmount(), 0.6F);
}

TEST_F(ProgressBarTest, InactiveImageStartsNoAnimation) {
    AdvanceFrames(1);
    object_->SetActive(false);
    int calls = 0;
    progress_->SetProgressAnimated(
        0.0F, 1.0F, 1.0F, 1, 0.0F, nullptr, [&] { ++calls; }, [&](int) { ++calls; });
    // Showing the object again must not start the skipped animation late.
    object_->SetActive(true);
    AdvanceSeconds(2.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ProgressBarTest, AnimationStopsSilentlyWhenTheBarIsHidden) {
    AdvanceFrames(1);
    int completions = 0;
    progress_->SetProgressAnimated(0.0F, 0.5F, 1.0F, 0, 0.0F, nullptr, [&] { ++completions; });
    AdvanceSeconds(0.2);
    // Hidden 0.2 s into a 1 s animation, so completion never comes; a caller cannot count on that
    // callback.
    object_->SetActive(false);
    AdvanceSeconds(2.0);
    EXPECT_EQ(completions, 0);
}
