/*
 * Checks a reward chest that shows its contents in an info popup when tapped, and the rules for
 * its sprites. The fixture places one chest under the interface root, and BoxAfterTap gives it
 * rewards, taps it and reads the item names from the popup's box. The popup is separate from the
 * chest, so a test must close it before the next tap.
 */
#include "game/rewards/ChestWithPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIManager.h"
#include "game/rewards/ChestInfoPopup.h"
#include "tests/game/rewards/RewardsTestFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::Reward;

class ChestWithPopupTest : public RewardsTestFixture {
protected:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        ChestInfoPopup::RegisterTemplate();
        chest = ChestWithPopup::Create(&Quorvanel::Common::UIManager::Root()->Owner(), "Chest", {0, -300},
                                       {200, 180});
        AdvanceFrames(1);
    }

    // The names of the box's items in order, after a tap on the chest.
    std::vector<std::string> BoxAfterTap(std::vector<Reward> rewards) {
        // Set before the tap, because the box is filled from the chest's current rewards.
        chest->SetRewards(std::move(rewards));
        EXPECT_TRUE(Driver::Click("UIManager/Chest/Button"));
        AdvanceSeconds(1);
        std::vector<std::string> names;
        // A box that was never created gives an empty list. Children already being destroyed are
        // skipped, as they may be left over from an earlier opening.
        if (Engine::SceneObject* box = Driver::Find("UIManager/ChestInfoPopup/Box/Rewards"))
            for (size_t i = 0; i < box->ChildCount(); ++i)
                if (!box->GetChild(i)->IsDestroying())
                    names.push_back(box->GetChild(i)->Name());
        return names;
    }

    // Belongs to the scene under the interface root, so the fixture does not delete it.
    ChestWithPopup* chest = nullptr;
};

TEST_F(ChestWithPopupTest, TheBoxSeparatesTheRewardsWithPlusSignsUpToTheLastPlace) {
    const Reward coins("COIN", 100);
    const Reward rolls("EXTRA_ROLL", 2);
    struct Case {
        const char* name;
        std::vector<Reward> rewards;
        std::vector<std::string> box;
    };
    // Three rewards need two plus signs and one needs none. The case with coins both first and
    // last shows that the end is found by position: a comparison by value would drop the plus
    // after the first coins.
    for (const Case& c :
         {Case{"three", {coins, rolls, Reward("XP", 50)}, {"Reward", "Plus", "Reward", "Plus", "Reward"}},
          Case{"one", {coins}, {"Reward"}},
          Case{"the last one also earlier",
               {coins, rolls, coins},
               {"Reward", "Plus", "Reward", "Plus", "Reward"}},
          Case{"none", {}, {}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxAfterTap(c.rewards), c.box);
        // A tap outside closes the popup, so the next case starts with the chest reachable again.
        ASSERT_TRUE(Driver::ClickAt({20, 20})); // outside the box
        AdvanceSeconds(2);
        EXPECT_FALSE(Driver::IsActive("UIManager/ChestInfoPopup"));
    }
}

TEST_F(ChestWithPopupTest, WithoutThePopupATapDoesNothingAndTheSpritesChangeOnlyInPairs) {
    chest->showPopup = false;
    EXPECT_TRUE(BoxAfterTap({Reward("COIN", 100)}).empty());
    EXPECT_FALSE(Driver::IsActive("UIManager/ChestInfoPopup"));

    auto sprite = std::make_shared<Engine::Sprite>();
    // One sprite without its partner is ignored altogether, so neither image changes and the chest
    // cannot show mismatched halves.
    chest->SetSprites(sprite, nullptr);
    EXPECT_EQ(chest->chestBottomImage->sprite, nullptr);
    EXPECT_EQ(chest->chestTopImage->sprite, nullptr);
    chest->SetSprites(sprite, sprite);
    EXPECT_EQ(chest->chestBottomImage->sprite, sprite);
    chest->RemoveTop();
    EXPECT_FALSE(chest->IsTopShown());
    chest->ShowTop();
    EXPECT_TRUE(chest->IsTopShown());
}

} // namespace
} // namespace ZoltoTest
