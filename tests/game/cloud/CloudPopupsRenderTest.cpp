/*
 * Opens the three cloud popups one after another, paints the UI into a 540 by 960 frame and probes
 * the card's width and one of its pixels. A single test runs them in one fixture, so each popup is
 * closed before the next opens. The popups are not answered: the test forgets or keeps their tasks
 * and looks at the picture alone.
 */
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/RectTransform.h"
#include "game/cloud/CloudSaveConflictPopup.h"
#include "game/cloud/ThirdPartyLoginInProgressPopup.h"
#include "game/cloud/ThirdPartyLoginProvidersPopup.h"
#include "tests/game/cloud/CloudSaveTestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Quorvanel::Zolto {
namespace {

// Draws the popups on a phone-sized frame. With ZOLTO_SCREENSHOT_DIR set, each frame is kept as a
// PNG there for a look.
class CloudPopupsRenderTest : public ZoltoTest::CloudSaveTestFixture {
protected:
    void Draw(const std::string& name, const std::string& card) {
        // Moves the virtual clock on before painting, so the popup is drawn after its first second
        // and not in its first frame.
        Engine::Application::Instance().AdvanceSeconds(1);
        Engine::SdlOffscreen frame(540, 960);
        ASSERT_TRUE(frame.IsValid());
        frame.DrawUI();
        // The card is drawn in the middle of the screen over the dimmed backdrop.
        const Engine::UIRect rect = Driver::Get(card).GetComponent<Engine::RectTransform>()->WorldRect();
        EXPECT_GT(rect.width, 400.0f);
        EXPECT_LT(rect.width, 540.0f);
        // Six pixels inside the left edge, at half height. Blue must lie within 0.05 of 86/255,
        // about 74 to 98 on the 0 to 255 scale, so the card has to be there and not the backdrop.
        const Engine::Color middle =
            frame.PixelAt(static_cast<int>(rect.xMin()) + 6, static_cast<int>(rect.center().y));
        EXPECT_NEAR(middle.b, 86 / 255.0f, 0.05f) << name;
        if (const char* folder = std::getenv("ZOLTO_SCREENSHOT_DIR")) {
            EXPECT_TRUE(frame.SavePng((std::filesystem::path(folder) / (name + ".png")).string()));
        }
    }
};

TEST_F(CloudPopupsRenderTest, ThePopupsFitAPhoneScreen) {
    ThirdPartyLoginProvidersPopup::RegisterTemplate();
    auto* providers = Common::UIManager::AddPopup<ThirdPartyLoginProvidersPopup>(
        ThirdPartyLoginProvidersPopup::TEMPLATE_PATH);
    providers->OpenAndWaitChoice().Forget();
    Draw("providers", "UIManager/ThirdPartyLoginProvidersPopup/Card");
    Common::UIManager::CloseAllPopups();
    Engine::Application::Instance().AdvanceSeconds(1);

    ThirdPartyLoginInProgressPopup::RegisterTemplate();
    auto* progress = Common::UIManager::AddPopup<ThirdPartyLoginInProgressPopup>(
        ThirdPartyLoginInProgressPopup::TEMPLATE_PATH);
    progress->OpenAndWaitClose(ThirdPartLoginProvider::Apple).Forget();
    Draw("in_progress", "UIManager/ThirdPartyLoginInProgressPopup/Card");
    Common::UIManager::CloseAllPopups();
    Engine::Application::Instance().AdvanceSeconds(1);

    SetLocalProgress(420, 1250, 3);
    // 420 XP is level 5 and 900 XP level 10, so the two halves of the card show different values.
    auto choice = CloudSaveConflictPopup::AddAndAsk(ServerSave::Parse(ServerCopy(900, 300, 12).dump()));
    Engine::Application::Instance().AdvanceSeconds(1);
    Driver::Click("UIManager/CloudSaveConflictPopup/Card/RemoteButton");
    Draw("conflict", "UIManager/CloudSaveConflictPopup/Card");
    Common::UIManager::CloseAllPopups();
}

} // namespace
} // namespace Quorvanel::Zolto
