/*
 * Builds the collection from made-up records and checks what CollectionUtils makes of them: the
 * lists of avatars and dice skins, the themes, the legacy cards and the way an item is unlocked. A
 * test first sets up what the build reads, such as levels, shop, tournament and unlocked items,
 * and hands over the records with UseCollection; the first query then builds the lists. A build
 * that fails is not repeated before the next config fetch. Red dots and theme rewards follow the
 * player's current coins and unlocked items.
 */
#include "game/collection/model/CollectionUtils.h"

#include "game/collection/UsersLoader.h"
#include "game/collection/model/CollectionItemsRawDataLoader.h"
#include "game/store/IAPLoader.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentSettings.h"
#include "tests/game/store/ShopTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {
namespace {

using Common::UnlockablesManager;

// Makes one record of the collection config. The end of the id, _AVATAR or _DICE_SKIN, decides the
// kind and is not part of the item's name; extra is a further reward such as 500_COIN, granted
// along with a completion reward.
nlohmann::json Item(const std::string& id, const std::string& theme, int cost = 0, bool completion = false,
                    const std::string& extra = "") {
    return {{"Id", id},
            {"Cost", cost},
            {"Theme", theme},
            {"isThemeCompletedReward", completion},
            {"CompletionReward", extra}};
}

class CollectionUtilsTest : public Testing::ShopTestFixture {
protected:
    // Feeds the loader as a finished download would. It must come before the first query of
    // CollectionUtils, which builds from the records present then.
    static void UseCollection(const nlohmann::json& records) {
        CollectionItemsRawDataLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"collection", "https://cdn.example/c.json",
                                                  records.dump()});
    }
    static void UseShop(const nlohmann::json& entries) {
        IAPLoader::Instance().ParseConfigThenRegisterKey(
            Common::ConfigWithDownloadableContent{"shop", "https://cdn.example/s.json", entries.dump()});
    }
    // Keeps the order of the items, so a comparison also checks how the list is sorted.
    static std::vector<std::string> Names(const std::vector<CollectionItemPtr>& items) {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(item->name);
        return names;
    }
    // A theme of two coin items and a completion reward worth 500 coins.
    static nlohmann::json ForestTheme() {
        return nlohmann::json::array({Item("avatar_fox_AVATAR", "Forest", 100),
                                      Item("avatar_owl_AVATAR", "Forest", 200),
                                      Item("diceSkin_gold_DICE_SKIN", "Forest", 0, true, "500_COIN")});
    }
};

TEST_F(CollectionUtilsTest, WithTheShopOffTheCollectionIsEmptyOnEveryCall) {
    UseRemoteValues({{"shopEnabled", "false"}});
    UseCollection(ForestTheme());
    // The second round checks that the answer also holds once the first has initialised the
    // collection.
    for (int call = 0; call < 2; ++call) {
        EXPECT_TRUE(CollectionUtils::Avatars().empty());
        EXPECT_TRUE(CollectionUtils::DiceSkins().empty());
        EXPECT_TRUE(CollectionUtils::ThemeModels().empty());
        EXPECT_TRUE(CollectionUtils::LegacyModels().empty());
    }
    EXPECT_EQ(CollectionUtils::InitializationState(), Common::InitializationState::Initialized);
}

TEST_F(CollectionUtilsTest, OwnedLegacyItemsFillCardsOfEightAndTheCounterCarriesOver) {
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) {
        records.push_back(Item("legacy" + std::to_string(i) + "_AVATAR", "Legacy"));
        UnlockablesManager::Unlock("legacy" + std::to_string(i), "test");
    }
    records.push_back(Item("notowned_AVATAR", "Legacy"));
    records.push_back(Item("old_DICE_SKIN", "LegacyDice"));
    UnlockablesManager::Unlock("old", "test");
    UseCollection(records);

    const auto& cards = CollectionUtils::LegacyModels();
    ASSERT_EQ(cards.size(), 4u);
    // Twenty items fill 8 + 8 + 4. The card number does not start again with the next theme:
    // LegacyDice begins at 2, a number the unfinished third Legacy card also has, so a number
    // alone does not identify a card.
    const std::vector<std::pair<std::string, std::size_t>> expected{
        {"Legacy 0", 8}, {"Legacy 1", 8}, {"Legacy 2", 4}, {"LegacyDice 2", 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cards[i]->name, expected[i].first);
        EXPECT_EQ(cards[i]->collectionItemModels.size(), expected[i].second);
        EXPECT_EQ(cards[i]->collectionItemModels.front()->unlockMethod, UnlockMethod::Legacy);
    }
    CollectionItemPtr item;
    // A legacy item that is not owned is left out altogether, so even a lookup by name fails.
    EXPECT_FALSE(CollectionUtils::TryGetAvatar("notowned", item));
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "skipping notowned as it is not unlocked yet."));
}

TEST_F(CollectionUtilsTest, TheUnlockMethodFollowsItsPrecedence) {
    TournamentSettings tournament;
    tournament.UnlockableRewards = std::vector<std::string>{"avatar_bear_AVATAR", "avatar_robot_AVATAR"};
    TournamentManager::Initialize(tournament);
    LoadLevels({{3, {"100_COIN", "avatar_fox_AVATAR"}}, {5, {"avatar_fox_AVATAR"}}});
    // The avatars are named with their ending and the dice skin without it; both forms count as
    // sold in the shop.
    UseShop(nlohmann::json::array(
        {{{"Id", "coinpack_1"},
          {"ProductType", 0},
          {"Rewards", {"avatar_fox_AVATAR", "avatar_bear_AVATAR", "avatar_frog_AVATAR", "diceSkin_ruby"}}}}));
    UseCollection(nlohmann::json::array(
        {Item("avatar_fox_AVATAR", "Forest"), Item("avatar_bear_AVATAR", "Forest"),
         Item("avatar_owl_AVATAR", "Forest", 300), Item("avatar_cat_AVATAR", "Forest", 0, true, "1_COIN"),
         Item("avatar_panda_AVATAR", "VIPMembership"), Item("avatar_frog_AVATAR", "VIPMembership"),
         Item("diceSkin_ruby_DICE_SKIN", "Forest"), Item("avatar_robot_AVATAR", "Forest")}));
    // Some items qualify in more than one way. A level beats the shop (avatar_fox, with 3 as the
    // lower of its levels 3 and 5), and the shop beats the tournament (avatar_bear) and the
    // subscription (avatar_frog). Otherwise a cost gives Purchase, a completion reward ThemeReward
    // and the VIPMembership theme Subscription. The level is 0 for all but XPLevel.
    const std::vector<std::tuple<std::string, UnlockMethod, int>> cases{
        {"avatar_fox", UnlockMethod::XPLevel, 3},        {"avatar_bear", UnlockMethod::IAPPurchase, 0},
        {"avatar_owl", UnlockMethod::Purchase, 0},       {"avatar_cat", UnlockMethod::ThemeReward, 0},
        {"avatar_panda", UnlockMethod::Subscription, 0}, {"avatar_frog", UnlockMethod::IAPPurchase, 0},
        {"diceSkin_ruby", UnlockMethod::IAPPurchase, 0}, {"avatar_robot", UnlockMethod::Tournament, 0}};
    for (const auto& [name, method, level] : cases) {
        CollectionItemPtr item;
        ASSERT_TRUE(CollectionUtils::TryGetAvatar(name, item) || CollectionUtils::TryGetDiceSkin(name, item))
            << name;
        EXPECT_EQ(item->unlockMethod, method) << name;
        EXPECT_EQ(item->unlockLevel, level) << name;
    }
    // A locked item named exactly as a shop reward id is left out of the display list; one whose
    // name is only part of an id stays.
    EXPECT_TRUE(CollectionUtils::DiceSkins().empty());
    EXPECT_EQ(Names(CollectionUtils::Avatars()),
              (std::vector<std::string>{"avatar_fox", "avatar_bear", "avatar_owl", "avatar_cat",
                                        "avatar_panda", "avatar_frog", "avatar_robot"}));
}

TEST_F(CollectionUtilsTest, EventItemsAndCompletionRewardsAreListedButNotMembers) {
    auto records = ForestTheme();
    records.push_back(Item("koala_AVATAR", "Event2026", 300));
    // The repeated record is logged and dropped, so koala is listed once.
    records.push_back(Item("koala_AVATAR", "Event2026", 300));
    UseCollection(records);
    EXPECT_EQ(Names(CollectionUtils::Avatars()),
              (std::vector<std::string>{"avatar_fox", "avatar_owl", "koala"}));
    std::shared_ptr<CollectionThemeModel> theme;
    EXPECT_FALSE(CollectionUtils::TryFindThemeModelWithCollectionItemName("koala", theme));
    // The completion reward leads to its theme by name although it is not among the theme's two
    // members.
    ASSERT_TRUE(CollectionUtils::TryFindThemeModelWithCollectionItemName("diceSkin_gold", theme));
    EXPECT_EQ(theme->name, "Forest");
    EXPECT_EQ(theme->collectionItemModels.size(), 2u);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "Unlockable avatar koala is already listed with the unlock method Event"));
}

TEST_F(CollectionUtilsTest, TheDefaultItemsAreUnlockedAndOwnedItemsComeFirst) {
    const auto& users = UsersLoader::Instance();
    UseCollection(nlohmann::json::array({Item("avatar_fox_AVATAR", "Forest", 100),
                                         Item(users.DefaultAvatarID() + "_AVATAR", "Forest"),
                                         Item(users.DefaultDiceSkinID() + "_DICE_SKIN", "Forest")}));
    // The default avatar comes second in the records but first in the list: the build unlocks it,
    // and owned items go to the front.
    EXPECT_EQ(Names(CollectionUtils::Avatars()),
              (std::vector<std::string>{users.DefaultAvatarID(), "avatar_fox"}));
    EXPECT_TRUE(UnlockablesManager::IsUnlocked(users.DefaultDiceSkinID()));
}

TEST_F(CollectionUtilsTest, ACompletedThemeIsCollectedOnceAndItsRedDotsFollow) {
    UseCollection(ForestTheme());
    const auto theme = CollectionUtils::ThemeModels().front();
    CollectionItemPtr fox;
    ASSERT_TRUE(CollectionUtils::TryGetAvatar("avatar_fox", fox));
    const auto reward = theme->themeRewardConfig;

    // Affordable at exactly its cost, until it was seen once.
    EXPECT_FALSE(fox->HasRedDot());
    Common::ConsumablesManager<Consumable>::Add(Consumable::Coin, 100, Common::SourceType::Reward, "test");
    EXPECT_TRUE(fox->IsAffordableAndLocked());
    EXPECT_TRUE(fox->HasRedDot());
    fox->DisableRedDot();
    EXPECT_FALSE(fox->HasRedDot());

    EXPECT_FALSE(theme->CanCollectReward());
    // The two coin items count; the completion reward is not part of the number.
    EXPECT_EQ(theme->GetLockedCollectionElementCount(), 2);
    UnlockablesManager::Unlock("avatar_fox", "test");
    UnlockablesManager::Unlock("avatar_owl", "test");
    EXPECT_TRUE(theme->CanCollectReward());
    EXPECT_TRUE(reward->HasRedDot());

    EXPECT_TRUE(RunToCompletion(theme->TryToCollectReward()));
    // The item is granted before its extra coins, both under the source ThemeReward_Forest.
    EXPECT_EQ(rewards->granted, (std::vector<std::string>{"diceSkin_gold_DICE_SKIN ThemeReward_Forest",
                                                          "500_COIN ThemeReward_Forest"}));
    EXPECT_FALSE(theme->CanCollectReward());
    EXPECT_FALSE(reward->HasRedDot());
    EXPECT_FALSE(RunToCompletion(theme->TryToCollectReward()));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The theme Forest reward is already collected."));
}

TEST_F(CollectionUtilsTest, ARecordWithANegativeCostIsLoggedAndLeftOut) {
    UseCollection(nlohmann::json::array({Item("avatar_fox_AVATAR", "Forest", -500),
                                         Item("avatar_owl_AVATAR", "Forest", 0),
                                         Item("diceSkin_gold_DICE_SKIN", "Forest", 0, true, "500_COIN")}));
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "The collection item avatar_fox_AVATAR has the negative cost -500"));
    // Below zero is an error, zero is not: avatar_owl at 0 stays, and one bad record does not cost
    // the others.
    EXPECT_EQ(CollectionItemsRawDataLoader::Instance().CollectionItemsRawDatas().size(), 2u);
    EXPECT_EQ(Names(CollectionUtils::Avatars()), std::vector<std::string>{"avatar_owl"});
}

TEST_F(CollectionUtilsTest, DisableRedDotWithoutARedDotWritesNothingAndASeenDotStaysOff) {
    UseCollection(ForestTheme());
    CollectionItemPtr owl;
    ASSERT_TRUE(CollectionUtils::TryGetAvatar("avatar_owl", owl));
    // The item is not affordable yet, so there is no dot to switch off and nothing may be saved; a
    // stored flag would hide the dot once the coins are there.
    owl->DisableRedDot();
    EXPECT_FALSE(Common::SaveManager::GetBool(owl->RedDotKey(), false));
    Common::ConsumablesManager<Consumable>::Add(Consumable::Coin, 500, Common::SourceType::Reward, "test");
    owl->DisableRedDot();
    // The key is spelled out because saved games hold it; with another format, dots already seen
    // would come back.
    EXPECT_TRUE(Common::SaveManager::GetBool("collectionElement_avatar_owl_disableRedDot", false));
    Common::ConsumablesManager<Consumable>::Add(Consumable::Coin, 500, Common::SourceType::Reward, "test");
    // The item is still affordable, so it is the saved flag that keeps the dot away.
    EXPECT_FALSE(owl->HasRedDot());
}

TEST_F(CollectionUtilsTest, AFailedBuildAnswersEmptyListsUntilTheNextFetch) {
    LoadLevels({{2, {"leveled_AVATAR"}}});
    // A completion reward whose extra reward does not parse fails the build.
    UseCollection(nlohmann::json::array(
        {Item("leveled_AVATAR", "Forest"), Item("gold_DICE_SKIN", "Forest", 0, true, "nonsense")}));
    // The text nonsense is not a reward, and this one record fails the whole build, leveled_AVATAR
    // included. Initialize reports the failure through BuildFailed and the log, not by throwing.
    EXPECT_NO_THROW(CollectionUtils::Initialize());
    EXPECT_TRUE(CollectionUtils::BuildFailed());
    EXPECT_TRUE(CollectionUtils::Avatars().empty());
    EXPECT_TRUE(CollectionUtils::ThemeModels().empty());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "The collection could not be built"));

    UseCollection(ForestTheme());
    EXPECT_TRUE(CollectionUtils::Avatars().empty()); // no retry before the next fetch
    // The fetch clears the failure, so the next query builds from the good records and finds the
    // two Forest avatars.
    RunToCompletion(Common::RemoteConfigManager::Fetch());
    EXPECT_EQ(CollectionUtils::Avatars().size(), 2u);
    EXPECT_FALSE(CollectionUtils::BuildFailed());
}

} // namespace
} // namespace Quorvanel::Zolto
