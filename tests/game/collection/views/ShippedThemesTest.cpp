/*
 * Plays through each non-dynamic theme of the shipped configuration as a player would: shows its
 * card, obtains the locked items, equips each one, collects the theme reward and equips that as
 * well. SetUp loads the level table, the shop catalogue and the items into their singletons, and
 * the helpers work on those. ReachTheLevelsOf raises the level first, Obtain then unlocks an item,
 * and Equip puts it on through the cell that CellOf finds. Level, unlocked items and equipped
 * items carry over from theme to theme, so the helpers start from the current state and not from a
 * fresh player.
 */
#include "engine/core/ExternalJson.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/collection/views/CollectionViews.h"
#include "game/store/IAPLoader.h"
#include "platform/Folders.h"
#include "tests/game/collection/views/CollectionViewsTestFixture.h"
#include "tests/support/ShippedConfig.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Quorvanel::Zolto {
namespace {

using ZoltoTest::ShippedConfig;

using Common::UnlockablesManager;

// The collection, the level table and the shop catalogue the game ships with.
class ShippedThemesTest : public Testing::CollectionViewsTestFixture {
protected:
    void SetUp() override {
        CollectionViewsTestFixture::SetUp();
        // The level table and the shop catalogue are loaded besides the items because Obtain
        // searches them for the level or pack that grants an item.
        Common::PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            ShippedConfig("playerProgressionConfigForThemes.json"));
        IAPLoader::Instance().ParseConfigThenRegisterKey(ShippedConfig("shopConfigForThemes.json"));
        CollectionItemsRawDataLoader::Instance().ParseConfigThenRegisterKey(
            ShippedConfig("collectionItemConfigForThemes.json"));
        CollectionViews::RegisterAll();
        // Both kinds start with a known ID, so Equip can tell that putting on one kind leaves the
        // other as it was.
        ZoltoServer::SetLocalUserAvatarID("avatar_default");
        ZoltoServer::SetLocalUserDiceSkinID("diceSkin_default");
    }

    // The shown cell of the card that holds `item`; fails when none or more than one does.
    static CollectionItemView_DesignUpdate* CellOf(const CollectionThemeView_DesignUpdate& card,
                                                   const CollectionItemPtr& item) {
        // Matches are gathered instead of stopping at the first, so an item shown twice is
        // noticed. Cells that are inactive in the hierarchy do not count, and the item is compared
        // by pointer, so it must come from the card's own theme model.
        std::vector<CollectionItemView_DesignUpdate*> found;
        for (auto* cell : card.Cells())
            if (cell->Owner().ActiveInHierarchy() && cell->Config() == item)
                found.push_back(cell);
        // A fatal gtest assertion needs a function that returns void, so the count is checked with
        // EXPECT and the caller learns of the failure from the null result.
        EXPECT_EQ(found.size(), 1u) << item->name << " in " << card.Theme()->name;
        if (found.size() != 1)
            return nullptr;
        EXPECT_EQ(found.front()->RewardType(), item->type) << item->name;
        return found.front();
    }
    // Any type other than AVATAR is read as a dice skin, and a user without an ID for that kind
    // gives an empty string.
    static std::string Equipped(const std::string& type) {
        const User user = ZoltoServer::GetLocalUser();
        return (type == "AVATAR" ? user.avatarID : user.diceSkinID).value_or("");
    }

    // Obtains a locked member the way the game offers it: coins through its cell, else the reward of
    // the level or shop pack that grants it.
    void Obtain(CollectionThemeView_DesignUpdate& card, const CollectionItemPtr& item) {
        if (item->unlockMethod == UnlockMethod::Purchase) {
            // The wallet is set to exactly the price, so the balance of 0 below shows that the
            // price was taken in full. With a cost of 500 the player holds 500 before the click
            // and 0 after it.
            SetCoins(item->unlockCost);
            ASSERT_TRUE(Driver::Click(CellOf(card, item)->Owner().HierarchyPath())) << item->name;
            AdvanceFrames(2);
            ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton")) << item->name;
            AdvanceSeconds(1);
            EXPECT_EQ(Coins(), 0) << item->name;
            EXPECT_EQ(Equipped(item->type), item->name) << "a bought item ends equipped";
            return;
        }
        // Stays empty unless a level or pack lists this item's reward ID, and also for any unlock
        // method not handled here, which makes the assertion below fail. If several packs match,
        // the last one is kept.
        std::string granter;
        if (item->unlockMethod == UnlockMethod::XPLevel) {
            for (const auto& level : Common::PlayerProgressionManager::Instance().Levels())
                if (level.Rank == item->unlockLevel &&
                    std::count(level.Rewards.begin(), level.Rewards.end(), item->RewardId()))
                    granter = "level " + std::to_string(level.Rank);
        } else if (item->unlockMethod == UnlockMethod::IAPPurchase) {
            // a pack counts only while it is on sale to the player (a starter pack ends at a level)
            for (const auto& pack : IAPLoader::Instance().ShopConfig())
                if (std::count(pack.Rewards.begin(), pack.Rewards.end(), item->RewardId()) &&
                    IAPLoader::Instance().HasAvailablePackConfig(pack.Id))
                    granter = pack.Id;
        }
        ASSERT_FALSE(granter.empty())
            << item->name << " cannot be obtained (" << ToString(item->unlockMethod) << ")";
        Common::RewardsManager::Instance().GiveRewards({item->RewardId()}, granter);
        // The reward is given without going through a cell, so the card is set up again with the
        // same theme to take in the unlocked item.
        card.SetConfig(card.Theme());
    }

    // The player reaches the highest level a member of the theme asks for: completing the theme takes
    // that level, whatever else is on sale by then.
    static void ReachTheLevelsOf(const CollectionThemeModel& theme) {
        auto& progression = Common::PlayerProgressionManager::Instance();
        // Starting from the current level keeps the player from being lowered. At level 8, a theme
        // that asks for 3 and 6 leaves the level at 8; one that asks for 12 raises it to 12.
        int level = progression.Level();
        for (const auto& item : theme.collectionItemModels)
            if (item->unlockMethod == UnlockMethod::XPLevel)
                level = std::max(level, item->unlockLevel);
        // Only the XP is set; the assertion after it confirms that the table's XP for a level
        // really lands on that level.
        progression.SetXp(progression.GetPlayerProgressionAtLevel(level).Xp);
        ASSERT_EQ(progression.Level(), level);
    }

    // Puts the item on by clicking its cell, unless it is already on, as a bought item is after
    // Obtain. A click on a worn item would test something else.
    void Equip(CollectionThemeView_DesignUpdate& card, const CollectionItemPtr& item) {
        CollectionItemView_DesignUpdate* cell = CellOf(card, item);
        ASSERT_NE(cell, nullptr);
        // Read before the click, so it can be compared with the same kind afterwards.
        const std::string other = Equipped(item->type == "AVATAR" ? "DICE_SKIN" : "AVATAR");
        AdvanceSeconds(1); // a first showing plays the unlock look
        if (Equipped(item->type) != item->name) {
            ASSERT_TRUE(Driver::Click(cell->Owner().HierarchyPath())) << item->name;
            AdvanceSeconds(1);
        }
        EXPECT_EQ(Equipped(item->type), item->name);
        EXPECT_EQ(Equipped(item->type == "AVATAR" ? "DICE_SKIN" : "AVATAR"), other)
            << "equipping " << item->name << " leaves the other kind alone";
        EXPECT_EQ(cell->State(), CollectionElementState::Selected) << item->name;
    }
};

TEST_F(ShippedThemesTest, EveryMemberIsShownObtainedAndEquippedAndEveryThemeCompletes) {
    const auto& themes = CollectionUtils::ThemeModels();
    // Keeps the loop below from passing on an empty or nearly empty list. Dynamic themes count
    // here although the loop skips them.
    ASSERT_GE(themes.size(), 4u);
    for (const auto& theme : themes) {
        if (theme->IsDynamic())
            continue;
        SCOPED_TRACE(theme->name);
        EXPECT_LE(theme->collectionItemModels.size(),
                  static_cast<std::size_t>(CollectionUtils::MAX_DYNAMIC_THEME_ELEMENTS));
        ASSERT_NE(theme->themeRewardConfig, nullptr);
        auto* card = CollectionRowTemplates::BuildThemeCard(UIRoot());
        card->SetConfig(theme);
        AdvanceSeconds(1);
        ZoltoTest::DrawPhoneFrame("shipped_theme_" + theme->name);
        // Runs before anything is obtained, so locked members have to be visible too.
        for (const auto& item : theme->collectionItemModels)
            ASSERT_NE(CellOf(*card, item), nullptr) << item->name << " is not shown";

        // The level is raised once for the whole theme, before the first item, so Obtain judges
        // which packs are on sale at the level the player finally has.
        ReachTheLevelsOf(*theme);
        for (const auto& item : theme->collectionItemModels) {
            if (!UnlockablesManager::IsUnlocked(item->name))
                Obtain(*card, item);
            // A failed ASSERT inside Obtain leaves that helper alone and not the test, so the
            // unlock is confirmed here before the item is equipped.
            ASSERT_TRUE(UnlockablesManager::IsUnlocked(item->name)) << item->name;
            Equip(*card, item);
        }
        // By now each member is unlocked, which is what must turn the card to its collect button;
        // the click then moves it on to Completed.
        EXPECT_TRUE(theme->CanCollectReward());
        EXPECT_EQ(card->State(), CollectionThemeState::CollectButton);
        ASSERT_TRUE(Driver::Click(card->collectButton.Get()->Owner().HierarchyPath()));
        AdvanceSeconds(2);
        EXPECT_TRUE(theme->IsRewardAlreadyCollected());
        EXPECT_EQ(card->State(), CollectionThemeState::Completed);

        const CollectionItemPtr& reward = theme->themeRewardConfig;
        const auto rewardCells = card->RewardCells();
        ASSERT_EQ(rewardCells.size(), 1u);
        EXPECT_TRUE(rewardCells.front()->Owner().ActiveInHierarchy());
        EXPECT_EQ(rewardCells.front()->RewardType(), reward->type)
            << "the reward shows in a cell of its kind";
        // Equip searches the card's Cells, so the reward's cell has to be among those as well as
        // in RewardCells.
        Equip(*card, reward);
        // The frame lets the destruction take effect before the next card is built under the same
        // root. Clicks go by hierarchy path, which a leftover card could share.
        Engine::SceneObject::Destroy(&card->Owner());
        AdvanceFrames(1);
    }
}

} // namespace
} // namespace Quorvanel::Zolto
