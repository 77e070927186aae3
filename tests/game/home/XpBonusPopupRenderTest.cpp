/*
 * Takes one offer from opening through a free spin to the reroll choice by advancing simulated
 * time, and draws a frame at each of the four stages. Colour checks at the corner, the button and
 * the die stay coarse, so small changes of artwork pass. The offer task stays pending until the
 * popups are closed at the end.
 */
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/RectTransform.h"
#include "game/home/XpBonusPopup.h"
#include "tests/game/home/XpBonusFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace ZoltoTest {
namespace {

// Draws the popup on a phone-sized frame before and after a spin. With ZOLTO_SCREENSHOT_DIR set,
// each frame is kept as a PNG there for a look.
class XpBonusPopupRenderTest : public XpBonusFixture {
protected:
    static std::unique_ptr<Engine::SdlOffscreen> Draw(const std::string& name) {
        return DrawPhoneFrame(name);
    }
    static Engine::Color CentreOf(const Engine::SdlOffscreen& frame, const std::string& path) {
        return PixelAtCentreOf(frame, path);
    }
};

TEST_F(XpBonusPopupRenderTest, TheDieSpinsThenShowsTheBonusWon) {
    Initialize();
    auto offer = Manager::TryShowXpBonusPopup(Quorvanel::Zolto::GameMode::Normal);
    AdvanceSeconds(1.2);
    {
        const auto frame = Draw("xpbonus_offer");
        EXPECT_LT(frame->PixelAt(8, 8).r, 0.2f) << "the dimmed backdrop at the corner";
        const Engine::Color button = CentreOf(*frame, Child("FreeRollButton"));
        EXPECT_GT(button.r, 0.8f) << "the golden free button";
        EXPECT_LT(button.b, 0.4f);
    }
    ASSERT_TRUE(Driver::Click(Child("FreeRollButton")));
    AdvanceSeconds(1.2);
    Draw("xpbonus_spinning");
    // With the 1.2 seconds above this is 3.7 seconds after the tap, when the die has stopped.
    AdvanceSeconds(2.5);
    {
        const auto frame = Draw("xpbonus_won");
        const Engine::Color die = CentreOf(*frame, Child("XpDice"));
        EXPECT_GT(die.r + die.g + die.b, 1.0f) << "the bright badge of the face won";
    }
    AdvanceSeconds(3.5);
    Draw("xpbonus_reroll");
    EXPECT_TRUE(Shown("ShinnyFlar"));
    // Nobody answers the reroll choice, so closing the popup is what lets the offer finish.
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(offer, 5);
}

} // namespace
} // namespace ZoltoTest
