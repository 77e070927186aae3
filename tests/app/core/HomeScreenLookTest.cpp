#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/ui/PhoneFrame.h"

namespace Quorvanel::Zolto {

namespace {

class HomeScreenLookTest : public FirstScreenTest {};

// The home screen as a player first sees it after the start-up, drawn at the phone's size.
TEST_F(HomeScreenLookTest, AfterTheStartUpThePhoneShowsTheGoldPlayButtonOverTheHomeScreen) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(2);
    const auto frame = ZoltoTest::DrawPhoneFrame("home_main");
    const Engine::Color play = ZoltoTest::PixelAtCentreOf(*frame, PLAY_BUTTON);
    EXPECT_GT(play.r, 0.9f);
    EXPECT_GT(play.g, 0.6f);
    EXPECT_LT(play.b, 0.3f);
}

} // namespace

} // namespace Quorvanel::Zolto
