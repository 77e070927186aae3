/*
 * Prepares the interface, remote values, life cycle and fake store that the offer tests share.
 * SetUp makes the store current but does not start it, so a test can first watch what happens
 * without a ready store and then call StartStore. UseOfferValues may be called again at any point
 * in a test to change the switches.
 */
#pragma once

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/offers/OfferTemplates.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/store/FakeStore.h"
#include "tests/support/ui/UITestDriver.h"

#include <map>
#include <memory>
#include <string>

namespace Quorvanel::Zolto::Testing {

// A phone screen with the offers' templates, a store listing the catalogue below, the flash offers
// switched on with no general cooldown, the tutorial and life cycle started at Base().
class OffersTestFixture : public ShopTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // Tests compare these values directly. The subscription tests expect weekly, monthly and
    // annual as Plan0, Plan1 and Plan2, the avatar and dice skin on the monthly plan, and no
    // discount on the weekly one.
    static constexpr const char* CATALOGUE = R"([
      {"Id":"starterpack_1","ProductType":0,"Rewards":["2000_COIN","5_EXTRA_ROLL"]},
      {"Id":"noadspack_1","ProductType":0,"Rewards":["1_REMOVE_ADS","500_COIN"]},
      {"Id":"removeads","ProductType":1,"Rewards":["1_REMOVE_ADS"]},
      {"Id":"noads_weekly","ProductType":2,"Rewards":["100_COIN","1_EXTRA_ROLL","1_REMOVE_ADS"]},
      {"Id":"noads_monthly","ProductType":2,"Rewards":["500_COIN","5_EXTRA_ROLL","1_REMOVE_ADS","avatar_fox_AVATAR","diceSkin_gold_DICE_SKIN"],"Discount":"-30%"},
      {"Id":"noads_annual","ProductType":2,"Rewards":["900_COIN","9_EXTRA_ROLL","1_REMOVE_ADS"],"Discount":"-60%"}
    ])";

    void SetUp() override {
        ShopTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        UseOfferValues({});
        Common::CurrentUserLifeCycleManager::Initialize();
        Platform::IStore::SetCurrent(store);
        OfferTemplates::Register();
        OfferTemplates::FillSeams();
    }

    // Builds the full set anew on each call, with the given values winning over the defaults.
    // Passing a general cooldown of 24 leaves both switches on, and a later call with an empty map
    // passes 0 again.
    void UseOfferValues(std::map<std::string, std::string> values) {
        std::map<std::string, std::string> all{{"shopFlashOffersEnabled", "true"},
                                               {"shopFlashOffersInGameFlowEnabled", "true"},
                                               {"shopFlashOffersGeneralCooldownInHoursAfterOpening", "0"}};
        for (auto& [key, value] : values)
            all[key] = value;
        UseRemoteValues(std::move(all));
    }

    // Parses the catalogue and waits for the store (which answers at once unless told otherwise).
    void StartStore(bool wait = true) {
        // Runs to its end first, so the built-in catalogue cannot arrive later and overwrite the
        // test's own.
        RunToCompletion(IAPLoader::Instance().Initialize()); // the built-in catalogue, replaced below
        IAPLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", CATALOGUE});
        // Nobody awaits this task; it proceeds as frames advance. With wait set to false the
        // caller has to advance them.
        IAPManager::Instance().Initialize().Forget();
        if (wait)
            AdvanceFrames(2);
    }

    // Shared with the platform layer, so tests can deliver purchases and read the requested ones
    // on the very store the game uses.
    std::shared_ptr<Engine::Testing::FakeStore> store = std::make_shared<Engine::Testing::FakeStore>();
};

} // namespace Quorvanel::Zolto::Testing
