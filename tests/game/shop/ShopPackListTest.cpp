/*
 * Checks the plain functions that turn a catalogue into the packs of one category and that build
 * icon names and titles. Packs are picked by the prefix of their id, sorted by the amount of their
 * first reward and numbered in that order. No view is created here.
 */
#include "game/shop/ShopPackList.h"

#include "tests/game/rewards/RewardsTestFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

using ShopPackListTest = RewardsTestFixture;

IAPConfig Pack(const std::string& id, const std::string& reward) {
    return {id, Platform::StoreProductType::Consumable, {reward}, ""};
}

TEST_F(ShopPackListTest, PacksGoByFirstRewardWithIconsFromOneForExtraRollsAndZeroForCoins) {
    // The catalogue is out of order on purpose. The rolls sort to 5, 10, 10, 25, and the two packs
    // of 10 keep their catalogue order, so dicepack_2 comes before dicepack_4. Dice icons start at
    // 1 because the free pack uses icon 0; coins start at 0.
    const std::vector<IAPConfig> catalogue{
        Pack("dicepack_2", "10_EXTRA_ROLL"), Pack("coinpack_2", "5000_COIN"),
        Pack("dicepack_1", "5_EXTRA_ROLL"),  Pack("dicepack_3", "25_EXTRA_ROLL"),
        Pack("coinpack_1", "1000_COIN"),     Pack("dicepack_4", "10_EXTRA_ROLL")};
    const auto describe = [](const std::vector<ShopPackSlot>& slots) {
        std::vector<std::string> out;
        for (const auto& slot : slots)
            out.push_back(slot.config.Id + "@" + std::to_string(slot.iconIndex));
        return out;
    };
    EXPECT_EQ(describe(ShopPackList::PacksOf(catalogue, ShopPackList::DICE_PACK_ID)),
              (std::vector<std::string>{"dicepack_1@1", "dicepack_2@2", "dicepack_4@3", "dicepack_3@4"}));
    EXPECT_EQ(describe(ShopPackList::PacksOf(catalogue, ShopPackList::COIN_PACK_ID)),
              (std::vector<std::string>{"coinpack_1@0", "coinpack_2@1"}));
    EXPECT_TRUE(ShopPackList::PacksOf(catalogue, "starterpack").empty());
}

TEST_F(ShopPackListTest, IconNamesAndStoreTitles) {
    EXPECT_EQ(ShopPackList::IconName("coinpack_2", 1), "Icon_coinpack_1");
    // The name uses the id up to its first underscore, then the index, so the 01 and the ending
    // have no effect.
    EXPECT_EQ(ShopPackList::IconName("dicepack_01_free", 0), "Icon_dicepack_0");
    // The last two titles are the edges: the game name alone leaves an empty title, and a text
    // shorter than that name is returned unchanged.
    const std::vector<std::pair<std::string, std::string>> titles{
        {"Pile of coins (Zolto Mirest)", "Pile of coins "},
        {"Pile of coins", "Pile of coins"},
        {"(Zolto Mirest)", ""},
        {"Mirest)", "Mirest)"}};
    for (const auto& [title, shown] : titles)
        EXPECT_EQ(ShopPackList::TitleWithoutGameName(title), shown) << title;
}

} // namespace
} // namespace ZoltoTest
