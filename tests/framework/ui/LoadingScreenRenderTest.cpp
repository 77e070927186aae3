/*
 * Draws a loading screen off screen and measures from its pixels how much of the progress bar is
 * filled before, during and after a load. The fixture shows the screen, the test starts two timed
 * steps, and FillShare turns one pixel row of a drawn frame into a share from 0 to 1. A
 * measurement needs a DrawUI call just before it, as the frame holds what was last drawn.
 */
#include "engine/core/TaskUtils.h"
#include "engine/sdl/SdlOffscreen.h"
#include "framework/ui/LoadingScreen.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quorvanel::Common::Testing {
namespace {

class LoadingScreenRenderTest : public UIFixture {
protected:
    // The share of the progress track's row (at the bar's height) lit by the yellow fill.
    static float FillShare(const Engine::SdlOffscreen& frame, const Engine::UIRect& bar) {
        int lit = 0, total = 0;
        const int y = static_cast<int>(bar.center().y);
        // Two pixels at each end of the bar are left out of the count. A bar too narrow to leave a
        // pixel gives total 0, which the return turns into 0 instead of dividing by it.
        for (int x = static_cast<int>(bar.xMin()) + 2; x < static_cast<int>(bar.xMax()) - 2; ++x) {
            const Engine::Color c = frame.PixelAt(x, y);
            lit += (c.r > 0.9f && c.g > 0.65f && c.b < 0.2f) ? 1 : 0;
            ++total;
        }
        return total ? static_cast<float>(lit) / static_cast<float>(total) : 0.0f;
    }
};

TEST_F(LoadingScreenRenderTest, TheProgressFillGrowsAsStepsFinish) {
    auto* screen = ShowScreen<LoadingScreen>("LoadingScreen");
    auto step = [](std::string id, double seconds) {
        return LoadStep{id, [seconds]() -> Engine::Task<void> { co_await Engine::Delay(seconds); }, {}};
    };
    auto load = screen->Load({step("A", 1.0), step("B", 2.0)});
    const Engine::UIRect bar =
        Driver::Get("UIManager/LoadingScreen/ProgressBar").GetComponent<Engine::RectTransform>()->WorldRect();
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());

    frame.DrawUI();
    const float atStart = FillShare(frame, bar);
    const Engine::Color background = frame.PixelAt(20, 20);
    EXPECT_NEAR(background.b, 66 / 255.0f, 0.02f); // the screen's backdrop is drawn
    // At 1.7 s step A (1 s) has finished and step B (2 s) has not, so one of two steps is done and
    // the fill should be near 0.5.
    AdvanceSeconds(1.7);
    frame.DrawUI();
    const float half = FillShare(frame, bar);
    RunToCompletion(load);
    AdvanceSeconds(0.6);
    frame.DrawUI();
    const float full = FillShare(frame, bar);
    const auto file = std::filesystem::temp_directory_path() / "zolto_loading_screen.png";
    EXPECT_TRUE(frame.SavePng(file.string()));
    std::filesystem::remove(file);

    EXPECT_LT(atStart, 0.05f);
    EXPECT_NEAR(half, 0.5f, 0.08f);
    EXPECT_GT(full, 0.95f);
}

} // namespace
} // namespace Quorvanel::Common::Testing
