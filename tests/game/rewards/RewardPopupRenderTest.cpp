/*
 * Checks how the reward popup looks by rendering it offscreen and reading pixels and active
 * objects. A reward is granted first, then the popup is opened on it, and time is advanced by hand
 * to the moment worth drawing. The task returned at opening completes when the popup closes, so
 * both tests run it to its end, one by collecting and one by closing all popups.
 */
#include "engine/sdl/SdlOffscreen.h"
#include "game/rewards/CurrencyParticleBurst.h"
#include "game/rewards/RewardPopup.h"
#include "tests/game/rewards/RewardsTestFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

constexpr const char* POPUP = "UIManager/RewardPopup";

// Draws the popup on a phone-sized frame at moments of its animation. With ZOLTO_SCREENSHOT_DIR set,
// each frame is kept as a PNG there for a look.
class RewardPopupRenderTest : public RewardsTestFixture {
protected:
    static std::unique_ptr<Engine::SdlOffscreen> Draw(const std::string& name) {
        return DrawPhoneFrame(name);
    }
    // The reward's icon, drawn at its centre in the upper half.
    static Engine::Color IconCentre(const Engine::SdlOffscreen& frame) {
        return PixelAtCentreOf(frame, std::string(POPUP) + "/Content/CoinRewardView/Icon");
    }
};

TEST_F(RewardPopupRenderTest, TheCoinsShineThenFlyToTheWallet) {
    auto wait = RewardPopup::OpenAndWait(Grant("150_COIN"), "end_game", "match_end", true);
    AdvanceSeconds(1);
    {
        const auto frame = Draw("reward_coins_opened");
        const Engine::Color coin = IconCentre(*frame);
        // Gold has much red and little blue. The bounds are loose, so only a clearly different
        // colour at the centre fails.
        EXPECT_GT(coin.r, 0.6f) << "the golden coin";
        EXPECT_LT(coin.b, 0.5f);
        EXPECT_LT(frame->PixelAt(10, 10).r, 0.3f) << "the dimmed backdrop at the corner";
    }
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/CollectButton"));
    auto* burst = Driver::Get(std::string(POPUP) + "/CoinParticles").GetComponent<CurrencyParticleBurst>();
    // The burst does not start with the tap, so wait for the first live particle. The further 0.45
    // s lets the coins spread along their way before the frame is drawn.
    App().RunUntil([&] { return burst->ActiveCount() > 0; }, 5);
    AdvanceSeconds(0.45);
    EXPECT_GT(burst->ActiveCount(), 0) << "coins in flight";
    Draw("reward_coins_flying");
    RunToCompletion(wait, 10);
}

TEST_F(RewardPopupRenderTest, ANewSkinWithItsThemeProgress) {
    services->theme =
        RewardTheme{"Ocean", {"diceSkin_ocean", "avatar_owl", "avatar_frog"}, "avatar_bear", true};
    // The handler of the fixture records the skin without unlocking it, so one of the theme's
    // three items is owned when the popup fills its progress.
    Quorvanel::Common::UnlockablesManager::Unlock("avatar_owl", "test");
    auto wait = RewardPopup::OpenAndWait(Grant("diceSkin_ocean_DICE_SKIN"), "end_game", "match_end", false);
    AdvanceSeconds(1);
    Draw("reward_skin");
    EXPECT_TRUE(Driver::IsActive(std::string(POPUP) + "/GoToCollectionButton"));
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(wait, 5);
}

} // namespace
} // namespace ZoltoTest
