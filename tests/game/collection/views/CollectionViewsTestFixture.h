/*
 * Gives collection tests a working UI and item config on top of the shop fixture, with recorders
 * in place of spending analytics and shop popups. SetUp prepares the screen and UI manager,
 * registers the templates and then fills two service slots with the recorders, which a test can
 * read afterwards through the members sinks and shop. The static helpers build item records, feed
 * them to the config loader, look items up and set the wallet. They act on shared managers, so
 * SetUp has to run before they are used.
 */
#pragma once

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/IConsumablesAnalytics.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionPopup.h"
#include "game/collection/views/CollectionPopup_DesignUpdate.h"
#include "game/collection/views/CollectionView.h"
#include "game/collection/views/CollectionView_DesignUpdate.h"
#include "game/collection/views/ConfirmPurchasePopup.h"
#include "game/collection/views/PreviewCollectionElementPopup.h"
#include "game/store/ShopPopups.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {

// Every coin spending as "<amount> <sink type> <sink name>".
class RecordingSinks final : public Common::IConsumablesAnalytics {
public:
    // Entries are in spending order, so a test can check the sequence as well as the amounts.
    std::vector<std::string> sinks;
    void TrackResourceSourcingEvent(const std::string&, int, const std::string&,
                                    const std::string&) override {}
    void TrackResourceSinkingEvent(const std::string&, int amount, const std::string& type,
                                   const std::string& name) override {
        // The first argument of the call is left unnamed and is not recorded, so the text alone
        // doesn't tell which resource was spent.
        sinks.push_back(std::to_string(amount) + " " + type + " " + name);
    }
    void SetInventoryItemValue(const std::string&, const std::string&) override {}
};

// The shop as the collection sends the player to it: each request is recorded and completes at once.
class RecordingShopPopups final : public ShopPopups {
public:
    std::vector<ShopCategory> shops;
    int offers = 0;
    Engine::Task<void> OpenShopAt(ShopCategory category) override {
        // The category is recorded before the coroutine ends, so a caller that awaits the call
        // finds it in the list, and its flow continues without a shop to close.
        shops.push_back(category);
        co_return;
    }
    // Only the number of requests is kept; the config passed in is ignored.
    Engine::Task<void> OpenSubscriptionOffers(const IAPConfig&) override {
        ++offers;
        co_return;
    }
};

// The collection's world: the shop's neighbours, the UI root on a phone-sized screen and a collection
// config of the test's items.
class CollectionViewsTestFixture : public ShopTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        // The base fixture goes first, and the screen size is set before the UI manager starts, so
        // the UI is created for the 540 by 960 screen.
        ShopTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        // the collection's popups and views, as the collection's manifest registers them
        CollectionView_DesignUpdate::RegisterTemplate();
        CollectionView::RegisterTemplate();
        CollectionPopup::RegisterTemplate();
        ConfirmPurchasePopup::RegisterTemplate();
        PreviewCollectionElementPopup::RegisterTemplate();
        CollectionPopup_DesignUpdate::RegisterTemplate();
        // The slots share ownership with the fixture's members, so the game code and the test work
        // on the same recorder objects.
        Common::Slot<Common::IConsumablesAnalytics>::Fill(sinks);
        Common::Slot<ShopPopups>::Fill(shop);
    }
    void TearDown() override {
        // The slot is static and would otherwise keep this test's recorder alive into the next
        // test. It is emptied before the base fixture tears down, in the reverse order of SetUp.
        Common::Slot<Common::IConsumablesAnalytics>::Fill(nullptr);
        ShopTestFixture::TearDown();
    }

    // The defaults describe a free, ordinary member of a theme. For a completion reward, pass true
    // and, if wanted, an extra written as amount, underscore and unit, such as "5_EXTRA_ROLL".
    static nlohmann::json Item(const std::string& id, const std::string& theme, int cost = 0,
                               bool completion = false, const std::string& extra = "") {
        return {{"Id", id},
                {"Cost", cost},
                {"Theme", theme},
                {"isThemeCompletedReward", completion},
                {"CompletionReward", extra}};
    }
    // The records are turned into text and go through the loader's own parser, so a malformed
    // record fails as config would, not at the test's own line.
    static void UseCollection(const nlohmann::json& records) {
        CollectionItemsRawDataLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"collection", "https://cdn.example/c.json",
                                                  records.dump()});
    }
    // A failed lookup is reported but does not end the test, so a caller that uses the result at
    // once, as in Avatar(name)->RedDotKey(), needs a name that is in the config.
    static CollectionItemPtr Avatar(const std::string& name) {
        CollectionItemPtr item;
        EXPECT_TRUE(CollectionUtils::TryGetAvatar(name, item)) << name;
        return item;
    }
    static CollectionItemPtr DiceSkin(const std::string& name) {
        CollectionItemPtr item;
        EXPECT_TRUE(CollectionUtils::TryGetDiceSkin(name, item)) << name;
        return item;
    }
    // Sets the balance instead of adding to it, so a test can also lower it, for example from 100
    // to 99.
    static void SetCoins(int amount) {
        Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, amount);
    }
    // Valid only after SetUp has initialized the UI manager.
    static Engine::SceneObject* UIRoot() { return &Common::UIManager::Root()->Owner(); }

    // The test framework creates a new fixture object for each test, so both recorders start out
    // empty.
    std::shared_ptr<RecordingSinks> sinks = std::make_shared<RecordingSinks>();
    std::shared_ptr<RecordingShopPopups> shop = std::make_shared<RecordingShopPopups>();
};

} // namespace Quorvanel::Zolto::Testing
