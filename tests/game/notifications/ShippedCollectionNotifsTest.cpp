/*
 * Loads the shipped localization and notification configs and checks that exactly five reminders
 * of the Collection feature come out of them, with no text reported missing. It guards the data
 * files and the registry together, so a change to either can break it.
 */
#include "engine/core/ExternalJson.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "game/app/LocalNotifsSettings.h"
#include "game/notifications/ZoltoNotifConfigRegistry.h"
#include "platform/Folders.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/ShippedConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace Quorvanel::Zolto {
namespace {

using ZoltoTest::ShippedConfig;

using ShippedCollectionNotifsTest = Testing::ShopTestFixture;

TEST_F(ShippedCollectionNotifsTest, TheFiveCollectionRemindersShipWithTheirRowsAndTexts) {
    ZoltoNotifConfigRegistry::Install();
    // The texts are read before the reminders, so a missing text logged afterwards points to a
    // real gap and not to the loading order.
    Common::LocalizationConfigManager::Instance().ParseConfigThenRegisterKey(
        ShippedConfig("localizationConfig.json"));
    LocalNotifsSettings::Instance().ParseConfigThenRegisterKey(ShippedConfig("localNotifsConfig.json"));
    // A set ignores order, and comparing it whole means that an additional reminder fails the test
    // just as a missing one does.
    std::set<std::string> collection;
    for (const auto& config : LocalNotifsSettings::Instance().NotifConfigs())
        if (config->Feature() == "Collection")
            collection.insert(config->ID());
    EXPECT_EQ(collection,
              (std::set<std::string>{"CollectionCollectRewardOnCompleted", "CollectionNearToCompleteXTheme",
                                     "CollectionOnlyXTimeRemainingToGetFromMission",
                                     "CollectionOnlyXTimeRemainingToGetFromTournament",
                                     "CollectionElementIsWinnableFromNewTournament"}));
    EXPECT_FALSE(Logged(Engine::LogLevel::Error, "Missing localization"));
}

} // namespace
} // namespace Quorvanel::Zolto
