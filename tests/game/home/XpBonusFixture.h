/*
 * Prepares what tests of the XP bonus need and gives them one way to start the manager with chosen
 * settings. SetUp stops short of the manager: a test first edits the bonus list, the display
 * values or the on/off text, and then calls Initialize, which turns them into remote values and
 * starts the manager. The remaining helpers start the ads, count ended matches and read the
 * popup's children by name.
 */
#pragma once

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/home/XpBonusManager.h"
#include "game/home/XpBonusPopup.h"
#include "tests/framework/ads/AdsServicesTest.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ZoltoTest {

// The XP multiplier's world: the UI root on a phone-sized screen, the in-memory save store, the
// life cycle, and remote values set by each test (three bonuses x3, x2, +5 by default).
class XpBonusFixture : public AdsServicesTest {
protected:
    using Driver = Engine::Testing::UITestDriver;
    using Manager = Quorvanel::Zolto::XpBonusManager;
    static constexpr const char* POPUP = "UIManager/XpBonusPopup";

    // Rank 1 is the best quality. The weights add up to 100, so by default the three are drawn
    // with chances of 10, 30 and 60 percent.
    nlohmann::json bonuses =
        nlohmann::json::array({Bonus(1, "x3", 1, 10), Bonus(2, "x2", 2, 30), Bonus(3, "+5", 3, 60)});
    // By default nothing has to be unlocked, every match may show the popup, a free spin comes at
    // the third opening and a reroll halves weights.
    nlohmann::json display = {{"nGameForUnlock", 0},     {"displayFrequency", 1},
                              {"freeSpinEnabled", true}, {"nDisplayBeforeFreeSpin", 3},
                              {"reRollEnabled", true},   {"weightDivider", 2}};
    // Kept as text because it goes into the remote values unchanged.
    std::string enabled = "true";

    // Builds one entry with the keys the manager reads. Nothing is checked here, so tests can also
    // pass values out of range.
    static nlohmann::json Bonus(int id, const std::string& name, int rank, int weight) {
        return {{"id", id}, {"bonusName", name}, {"qualityRank", rank}, {"weight", weight}};
    }

    void SetUp() override {
        using namespace Quorvanel::Common;
        AdsServicesTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Testing::TestTemplates::Register(
            {&UITemplates::RegisterDefaults, &Quorvanel::Zolto::XpBonusPopup::RegisterTemplate});
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
        RunToCompletion(RemoteConfigManager::Initialize());
    }

    // Sets the remote values and initialises the manager with them.
    void Initialize(const std::string& bonusesText = {}, const std::string& displayText = {}) {
        using Quorvanel::Common::RemoteConfigManager;
        // A text that is not empty replaces the JSON kept in the fixture and is sent as it stands,
        // which lets a test supply broken JSON. The values must be in place before the manager
        // starts, as it takes its configuration from them at that point.
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(
            {{Manager::BONUSES_REMOTE_CONFIG_KEY, bonusesText.empty() ? bonuses.dump() : bonusesText},
             {Manager::DISPLAY_REMOTE_CONFIG_KEY, displayText.empty() ? display.dump() : displayText},
             {Manager::ENABLED_REMOTE_CONFIG_KEY, enabled}}));
        Manager::Initialize();
    }

    // Separate from SetUp, so a test decides whether ads are running at all.
    void StartAds() {
        Quorvanel::Common::AdsManager::SetFailureFeedback([](bool) {});
        Quorvanel::Common::AdsManager::EnableAskForConsent();
        StartAdsWithRules(
            R"({"enable":true,"interstitialAds":{"enable":false,"cappingInSecond":0},"rewardedAds":{"enable":true},"bannerAds":{"enable":false}})");
        AdvanceSeconds(1); // the first ads load
    }

    // Adds one ended match to the count of the given mode; the manager compares these counts with
    // its unlock and frequency numbers.
    static void EndMatch(const std::string& mode = "Normal") {
        Quorvanel::Common::CurrentUserLifeCycleManager::AddEndedGameCount(mode);
    }

    // Popup children sit under "/Content/", and a button's caption is a further child named
    // "Text".
    static std::string Child(const std::string& name) { return std::string(POPUP) + "/Content/" + name; }
    static bool Shown(const std::string& name) { return Driver::IsActive(Child(name)); }
    static std::string Label(const std::string& button) { return Driver::TextOf(Child(button) + "/Text"); }
};

} // namespace ZoltoTest
