/*
 * These tests build the dice booster widget inside a wallet and check which of its three buttons
 * appears and what a rewarded ad pays out. A scripted screen kind and two remote switches decide
 * the button. For the payout, a press runs through the ads and rewards managers to the test's own
 * handler, which adds the rolls to the wallet and records the grant. Ads are started by the test
 * body and not by the fixture, so the case of ads that have not started can be tried too.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/home/DiceBooster.h"
#include "game/home/PauseScreenContext.h"
#include "platform/ads/AdMediationService.h"
#include "tests/framework/ads/AdsServicesTest.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Kind = PauseScreenContext::ScreenKind;
using Wallet = Quorvanel::Common::ConsumablesManager<Consumable>;

constexpr const char* WIDGET = "UIManager/Wallet/DiceBooster/";

// Answers the kind and leaves every other question to the base class, as the widget tests vary
// nothing else.
class ScreenOfKind : public PauseScreenContext {
public:
    Kind kind = Kind::Home;
    ScreenKind CurrentScreenKind() const override { return kind; }
};

// Grants extra rolls to the wallet and records the grants with their sources and the rewards shown.
class RollsHandler final : public Quorvanel::Common::IRewardsManagerHandler {
public:
    // Each entry is the reward's ID, a space and the source, such as "1_EXTRA_ROLL
    // wallet_1_extra_roll", so one comparison covers amount, type and origin.
    std::vector<std::string> given;
    int shown = 0;

    Quorvanel::Common::RewardConfigTable GetConfig() override {
        return {{"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, "Icon_DiceBooster"}}};
    }
    Quorvanel::Common::Reward GiveReward(const Quorvanel::Common::Reward& reward,
                                         const std::string& source) override {
        given.push_back(reward.Id() + " " + source);
        // The handler itself has to add the rolls; the wallet amounts checked in the ad test come
        // from this call.
        Wallet::Add(Consumable::ExtraRoll, reward.amount, Quorvanel::Common::SourceType::Reward, source);
        return reward;
    }
    // Counts the popup and returns a finished task, so a grant never waits for someone to close
    // it.
    Engine::Task<void> OpenRewardPopup(Quorvanel::Common::Reward, std::string, std::string, bool) override {
        ++shown;
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Quorvanel::Common::Reward&, glm::vec3) override { return false; }
};

// Holds the screen and the handler as shared objects, which the managers use while the test
// changes or reads them.
class WalletWidgetsTest : public AdsServicesTest {
protected:
    void SetUp() override {
        using namespace Quorvanel::Common;
        AdsServicesTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
        // The wallet starts with zero extra rolls, so the amounts in the tests are exactly what
        // was granted.
        Wallet::Initialize(&GetConsumableType, std::map<Consumable, int>{{Consumable::ExtraRoll, 0}});
        RewardsManager::Instance().Initialize(handler);
        Quorvanel::Common::Slot<PauseScreenContext>::Fill(screen);
    }
    void TearDown() override {
        // The slot is not owned by the fixture, so it is emptied here; otherwise this test's
        // screen would stay in it for the next one.
        Quorvanel::Common::Slot<PauseScreenContext>::Fill(nullptr);
        AdsServicesTest::TearDown();
    }

    // Consent and a silent failure handler are set before the rules start the ads. The rules leave
    // rewarded ads as the only enabled kind, and the closing second gives them time to load.
    void StartAds() {
        Quorvanel::Common::AdsManager::SetFailureFeedback([](bool) {});
        Quorvanel::Common::AdsManager::EnableAskForConsent();
        StartAdsWithRules(
            R"({"enable":true,"interstitialAds":{"enable":false},"rewardedAds":{"enable":true},"bannerAds":{"enable":false}})");
        AdvanceSeconds(1);
    }
    // Sets both switches each time, so no case inherits a value from the one before.
    void Switches(bool shopEnabled, bool adOnWallet) {
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{DiceBooster::SHOP_ENABLED_KEY, shopEnabled ? "true" : "false"},
             {DiceBooster::SHOW_AD_ON_WALLET_KEY, adOnWallet ? "true" : "false"}}));
    }
    // The object's name "Wallet" and the widget built into it produce the path in WIDGET. The
    // single frame lets the widget choose its button before a test looks.
    void Show() {
        auto* wallet =
            Engine::UIFactory::CreateObject("Wallet", &Quorvanel::Common::UIManager::Root()->Owner());
        Engine::UIFactory::PlaceCentered(wallet, {0, 0}, {300, 100});
        Engine::UIFactory::PlaceCentered(DiceBooster::Build(wallet), {0, 0}, {64, 64});
        AdvanceFrames(1);
    }
    // Destroying the wallet and running a frame clears its path, so the next Show does not leave
    // two objects with the same name.
    void Hide() {
        Engine::SceneObject::Destroy(Driver::Find("UIManager/Wallet"));
        AdvanceFrames(1);
    }
    static bool Shown(const char* button) { return Driver::IsActive(std::string(WIDGET) + button); }

    std::shared_ptr<ScreenOfKind> screen = std::make_shared<ScreenOfKind>();
    std::shared_ptr<RollsHandler> handler = std::make_shared<RollsHandler>();
};

// In each case exactly one button shows. Away from Home it is the shop popup whatever the switches
// say. On Home the shop button needs the shop enabled and the ad switch off; {Home, false, false}
// shows the ad, so a disabled shop also falls back to it.
TEST_F(WalletWidgetsTest, TheWalletLeadsToTheShopOrAnAdOnTheHomeScreenAndToTheShopPopupElsewhere) {
    const struct {
        Kind kind;
        bool shopEnabled;
        bool adOnWallet;
        bool shop;
        bool ad;
        bool popup;
    } cases[] = {{Kind::Home, true, false, true, false, false},
                 {Kind::Home, true, true, false, true, false},
                 {Kind::Home, false, false, false, true, false},
                 {Kind::Match, true, false, false, false, true},
                 {Kind::Tutorial, false, true, false, false, true}};
    for (const auto& c : cases) {
        screen->kind = c.kind;
        Switches(c.shopEnabled, c.adOnWallet);
        Show();
        // Three digits for kind, shop switch and ad switch, to identify the failing case in the
        // output.
        const std::string label = std::to_string(static_cast<int>(c.kind)) + std::to_string(c.shopEnabled) +
                                  std::to_string(c.adOnWallet);
        EXPECT_EQ(Shown("GoToShopButton"), c.shop) << label;
        EXPECT_EQ(Shown("AddBoosterButton"), c.ad) << label;
        EXPECT_EQ(Shown("OpenShopPopupButton"), c.popup) << label;
        Hide();
    }
}

// The same button is pressed three times: with ads not started, with an ad closed early, and with
// one watched to its end. Only the last may change the wallet.
TEST_F(WalletWidgetsTest, TheAdButtonGrantsOneRollOnlyForAWatchedAd) {
    Switches(true, true);
    Show();
    DrawPhoneFrame("wallet_ad_button");
    const std::string button = std::string(WIDGET) + "AddBoosterButton";
    ASSERT_TRUE(Driver::Click(button));
    AdvanceSeconds(8);
    EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), 0) << "the ads are not started: nothing loads";

    StartAds();
    Switches(true, true);
    // Kept as a reference, so later changes to the script reach the ad service without fetching it
    // again.
    auto& script = Platform::AdMediationService::Instance().Scripting();
    script.closeBeforeReward = true;
    ASSERT_TRUE(Driver::Click(button));
    AdvanceSeconds(8);
    EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), 0) << "closed before its end";
    EXPECT_EQ(handler->shown, 0);

    script.closeBeforeReward = false;
    ASSERT_TRUE(Driver::Click(button));
    AdvanceSeconds(1);
    // One second into the ad the button must refuse presses, or a second ad could be requested
    // while the first runs. After 1 + 7 = 8 seconds it has to be usable again.
    EXPECT_FALSE(Driver::Get(button).GetComponent<Engine::Button>()->IsInteractable()) << "one ad at a time";
    AdvanceSeconds(7);
    EXPECT_TRUE(Driver::Get(button).GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), 1);
    EXPECT_EQ(handler->given, (std::vector<std::string>{"1_EXTRA_ROLL wallet_1_extra_roll"}));
    // One popup over the whole test, so neither failed attempt showed a reward.
    EXPECT_EQ(handler->shown, 1);
}

} // namespace
} // namespace ZoltoTest
