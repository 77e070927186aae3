#pragma once

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/rewards/IRewardPopupServices.h"
#include "game/rewards/RewardFastAnimTemplate.h"
#include "game/rewards/RewardPopupTemplate.h"
#include "tests/framework/ads/AdsServicesTest.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZoltoTest {

using Consumables = Quorvanel::Common::ConsumablesManager<Quorvanel::Zolto::Consumable>;

// Grants amounts to the wallet and the XP as the game's handler does, and records every grant; a
// grant of a type in `refused` throws, as a grant that cannot be made does.
class WalletRewardsHandler final : public Quorvanel::Common::IRewardsManagerHandler {
public:
    // One entry a grant, in order, made of the reward's id and its source, such as "150_COIN
    // test_claim".
    std::vector<std::string> given;
    // Holds bare types and not ids: "EVENT_POINT" refuses "40_EVENT_POINT" and any other amount of
    // it.
    std::vector<std::string> refused;

    Quorvanel::Common::RewardConfigTable GetConfig() override {
        // Each type has its id suffix, two flags and an icon. Both flags are true for the types
        // given in amounts and false for the named items, which the popup therefore never offers
        // to double.
        return {{"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, "Icon_DiceBooster"}},
                {"COIN", {"_COIN", true, true, "Icon_Coin"}},
                {"XP", {"_XP", true, true, "Icon_Experience"}},
                {"DICE_SKIN", {"_DICE_SKIN", false, false, "Icon_SkinDice"}},
                {"AVATAR", {"_AVATAR", false, false, "Icon_AvatarReward"}},
                {"EVENT_POINT", {"_EVENT_POINT", true, true, "Icon_EventPoint"}}};
    }
    Quorvanel::Common::Reward GiveReward(const Quorvanel::Common::Reward& reward,
                                         const std::string& source) override {
        using Quorvanel::Zolto::Consumable;
        // Checked before anything is recorded or added, so a refused grant leaves both the log and
        // the wallet as they were.
        for (const auto& type : refused)
            if (type == reward.type)
                throw std::runtime_error("cannot give " + reward.type);
        given.push_back(reward.Id() + " " + source);
        // Only coins, extra rolls and XP change any state. Event points, skins and avatars are
        // just recorded, so a test that needs an item owned has to unlock it itself.
        if (reward.type == "COIN")
            Consumables::Add(Consumable::Coin, reward.amount, Quorvanel::Common::SourceType::Reward, source);
        else if (reward.type == "EXTRA_ROLL")
            Consumables::Add(Consumable::ExtraRoll, reward.amount, Quorvanel::Common::SourceType::Reward,
                             source);
        else if (reward.type == "XP")
            Quorvanel::Common::PlayerProgressionManager::Instance().SetXp(
                Quorvanel::Common::PlayerProgressionManager::Instance().Xp() + reward.amount);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Quorvanel::Common::Reward, std::string, std::string, bool) override {
        // Already complete, so a grant through the service never waits for a popup. The tests open
        // the popup themselves.
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Quorvanel::Common::Reward&, glm::vec3) override { return false; }
};

// Records the level-up popups it is asked for; each stays open until the test closes it.
class RecordingPopupServices final : public Quorvanel::Zolto::IRewardPopupServices {
public:
    std::vector<int> levelUps;
    // Runs parallel to `levelUps`: entry 0 finishes the popup of the first level asked for. Until
    // a test sets its result, the caller stays waiting.
    std::vector<Engine::TaskCompletionSource<void>> openLevelUps;
    // Left empty, no item belongs to a theme.
    std::optional<Quorvanel::Zolto::RewardTheme> theme;
    std::string vipGroupId;

    Engine::Task<void> OpenLevelUpPopupAndWait(int level) override {
        levelUps.push_back(level);
        // The level and its source are added together, which keeps the two lists at the same
        // length and the indices matching.
        openLevelUps.emplace_back();
        return openLevelUps.back().Task();
    }
    std::optional<Quorvanel::Zolto::RewardTheme> FindThemeOfItem(const std::string& item) override {
        // The theme is returned only for the items it lists, and not for just any item once it is
        // set.
        if (theme &&
            std::find(theme->itemNames.begin(), theme->itemNames.end(), item) != theme->itemNames.end())
            return theme;
        return std::nullopt;
    }
    std::string VipSubscriptionGroupId() override { return vipGroupId; }
    std::vector<std::string> collectionPopups;
    Engine::Task<void> OpenCollectionPopupAndWait(const std::string& themeName, bool redesigned) override {
        // The flag is written into the entry, so that one comparison covers both arguments, as in
        // "Forest redesigned".
        collectionPopups.push_back(themeName + (redesigned ? " redesigned" : " classic"));
        return Engine::Task<void>::CompletedTask();
    }
};

// The reward popup's world: the UI root on a phone-sized screen, the wallet (coins and extra rolls
// at 0), the unlockables, a level table of ranks 1 to 10 100 XP apart, the rewards service over the
// wallet handler, recording popup services and the desktop ads with rewarded ads on.
class RewardsTestFixture : public AdsServicesTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // The order matters: the base set-up comes first, and the templates are registered before the
    // UI is initialised. The consumables and the progression must be ready before the first grant,
    // because the handler writes to both.
    void SetUp() override {
        using namespace Quorvanel::Common;
        using Quorvanel::Zolto::Consumable;
        AdsServicesTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Testing::TestTemplates::Register({&UITemplates::RegisterDefaults,
                                                  &Quorvanel::Zolto::RewardPopupTemplate::Register,
                                                  &Quorvanel::Zolto::RewardFastAnimTemplate::Register});
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
        Consumables::Initialize(
            &Quorvanel::Zolto::GetConsumableType,
            std::map<Consumable, int>{
                {Consumable::ExtraRoll, 0}, {Consumable::Coin, 0}, {Consumable::EventPoint, 0}});
        UnlockablesManager::Initialize();
        nlohmann::json rows = nlohmann::json::array();
        for (int rank = 1; rank <= 10; ++rank)
            rows.push_back({{"Rank", rank}, {"Xp", (rank - 1) * 100}});
        PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://cdn.example/levels.json", rows.dump()});
        RewardsManager::Instance().Initialize(handler);
        // The popup finds its services through this slot, so it has to be filled before a popup
        // opens.
        Quorvanel::Common::Slot<Quorvanel::Zolto::IRewardPopupServices>::Fill(services);
    }

    // Needed only by tests that tap the double button, and before they do. Feedback on failure is
    // replaced by a function that does nothing, and rewarded ads are enabled while banners are
    // off.
    void StartAds() {
        Quorvanel::Common::AdsManager::SetFailureFeedback([](bool) {});
        Quorvanel::Common::AdsManager::EnableAskForConsent();
        StartAdsWithRules(
            R"({"enable":true,"interstitialAds":{"enable":true,"cappingInSecond":0},"rewardedAds":{"enable":true},"bannerAds":{"enable":false}})");
        AdvanceSeconds(1); // the first ads load
    }

    // Grants as the rewards service does before it shows a reward.
    Quorvanel::Common::Reward Grant(const std::string& id, const std::string& source = "test_claim") {
        // A single id gives a single reward, and at(0) raises if the service returned none.
        return Quorvanel::Common::RewardsManager::Instance()
            .GiveRewards(std::vector<std::string>{id}, source)
            .at(0);
    }

    static std::string TextAt(const std::string& path) {
        // The path must lead to the object that holds the text itself, not to its parent.
        return Driver::Get(path).GetComponent<Engine::Text>()->GetText();
    }

    // Created with the fixture, so both exist before SetUp passes them on, and each test starts
    // with empty logs.
    std::shared_ptr<WalletRewardsHandler> handler = std::make_shared<WalletRewardsHandler>();
    std::shared_ptr<RecordingPopupServices> services = std::make_shared<RecordingPopupServices>();
};

} // namespace ZoltoTest
