/*
 * Puts single avatar and dice skin cells of the redesigned collection on an empty screen and plays
 * them through buying, cancelling, equipping, previewing and the debug tools. A cell is built
 * under a chosen name, given an item with SetConfig and then touched by that name, while the
 * results are read from the cell's state, the visible children and the player's stored data. The
 * owl starts out owned and equipped, which gives the tests a selection that must either survive or
 * be replaced. State changes run through short looks, so a check comes either right after the
 * action for the passing state or about a second later for the resting one.
 */
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/ConfirmPurchasePopup.h"
#include "game/collection/views/PreviewCollectionElementPopup.h"
#include "tests/game/collection/views/CollectionViewsTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Common::UnlockablesManager;
using State = CollectionElementState;

// A forest theme: a 1500-coin avatar, a free avatar, a level-3 dice skin and a mission one.
class CollectionItemCellTest : public Testing::CollectionViewsTestFixture {
protected:
    void SetUp() override {
        CollectionViewsTestFixture::SetUp();
        // Maps level 3 to the ruby, which makes it a level item and gives the number that its cell
        // writes later on. The names here carry the type suffix, as they do in the collection
        // below.
        LoadLevels({{3, {"diceSkin_ruby_DICE_SKIN"}}});
        UseCollection(nlohmann::json::array(
            {Item("avatar_fox_AVATAR", "Forest", 1500), Item("avatar_owl_AVATAR", "Forest"),
             Item("diceSkin_ruby_DICE_SKIN", "Forest"),
             Item("diceSkin_gold_DICE_SKIN", "Forest", 0, true, "500_COIN")}));
        // Owned, animation already played, equipped: with all three the owl's cell rests in
        // Selected from its first SetConfig. Without the middle one it would have an unlock look
        // to play first.
        UnlockablesManager::Unlock("avatar_owl", "Default");
        UnlockablesManager::MarkUnlockAnimationAsPlayed("avatar_owl");
        ZoltoServer::SetLocalUserAvatarID("avatar_owl");
    }

    // The cell's name is also its path for the driver, so it must be unique within a test. The x
    // offset keeps two cells from lying on top of each other when both are used.
    CollectionAvatar_DesignUpdate* AvatarCell(const std::string& name, const std::string& item, float x = 0) {
        auto* cell = CollectionCellTemplates::BuildAvatarCell(UIRoot(), name, {x, 0});
        cell->SetConfig(Avatar(item));
        return cell;
    }
    // Makes an item that is not in the loaded collection. Fields other than these three keep their
    // defaults, so a test that needs a price sets it before handing the item to a cell.
    static CollectionItemPtr Made(const std::string& name, const std::string& type, UnlockMethod method) {
        auto item = std::make_shared<CollectionItemModel>();
        item->name = name;
        item->type = type;
        item->unlockMethod = method;
        return item;
    }
    CollectionDiceSkin_DesignUpdate* DiceCell(const std::string& name, const std::string& item, float x = 0) {
        auto* cell = CollectionCellTemplates::BuildDiceSkinCell(UIRoot(), name, {x, 0});
        // The moss is not part of the collection of this fixture and is made on the spot as a
        // mission item. Every other name is looked up and must exist there.
        cell->SetConfig(item == "diceSkin_moss" ? Made(item, "DICE_SKIN", UnlockMethod::Mission)
                                                : DiceSkin(item));
        return cell;
    }
    // Reads the colour that is really drawn from the text component, to be compared with the
    // colour the cell is configured with.
    Engine::Color PriceColour(const std::string& cell) {
        return Driver::Get(cell + "/Price/Text").GetComponent<Engine::Text>()->color;
    }
};

TEST_F(CollectionItemCellTest, PricesAreWrittenInThousandsFromOneThousand) {
    // Below 100 thousand up to two decimals are kept, from there on one, and trailing zeros are
    // dropped. So 1234 gives 1.23K and 123456 gives 123.5K, while 99999 is 99.999 thousand, rounds
    // up and reads 100K. 100050 is 100.05 thousand and reads 100.1K.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"},        {999, "999"},     {1000, "1K"},       {1500, "1.5K"},    {1234, "1.23K"},
        {99999, "100K"}, {250000, "250K"}, {123456, "123.5K"}, {100050, "100.1K"}};
    for (const auto& [price, text] : cases)
        EXPECT_EQ(CollectionItemView_DesignUpdate::FormatNumber(price), text) << price;
}

TEST_F(CollectionItemCellTest, ThePriceTurnsWhiteTheMomentThePlayerCanPayAndTheRedDotFollowsTheNextSave) {
    // One coin short of the fox's price, so the next gain of a single coin crosses the limit.
    SetCoins(1499);
    auto* cell = AvatarCell("Fox", "avatar_fox");
    EXPECT_EQ(Driver::TextOf("Fox/Price"), "1.5K");
    EXPECT_EQ(PriceColour("Fox"), cell->unaffordableColor);
    EXPECT_EQ(cell->State(), State::Purchasable);
    EXPECT_TRUE(Driver::IsActive("Fox/Locked"));
    EXPECT_FALSE(Driver::IsActive("Fox/RedDot"));

    SetCoins(1500);
    // The cell is not configured again after the coins change, so it has to follow the balance by
    // itself.
    EXPECT_EQ(PriceColour("Fox"), Engine::Color::White());
    EXPECT_FALSE(Driver::IsActive("Fox/RedDot")) << "the red dot waits for the save store";
    // The price colour reacts to the coins, but the red dot is worked out again only when the save
    // goes through.
    Common::SaveManager::Save();
    EXPECT_TRUE(Driver::IsActive("Fox/RedDot"));
}

TEST_F(CollectionItemCellTest, BuyingTakesThePriceUnlocksEquipsAndRestsSelected) {
    SetCoins(1600);
    auto* fox = AvatarCell("Fox", "avatar_fox", -200);
    auto* owl = AvatarCell("Owl", "avatar_owl", 200);
    // The shared group is what lets the fox switch the owl off. It also permits having no toggle
    // on, so it would not by itself stop a player from switching off the equipped item.
    auto* group = UIRoot()->AddComponent<Engine::ToggleGroup>();
    group->allowSwitchOff = true;
    fox->toggle.Get()->SetGroup(group);
    owl->toggle.Get()->SetGroup(group);
    EXPECT_EQ(owl->State(), State::Selected);

    ASSERT_TRUE(Driver::Click("Fox"));
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::IsActive("UIManager/ConfirmPurchasePopup/Panel/AvatarPreview"));
    // The question names the price in full, while the cell writes 1.5K for the same amount.
    EXPECT_EQ(Driver::TextOf("UIManager/ConfirmPurchasePopup/Panel/AvatarPreview/Description"),
              "Unlock Fox for 1500 coins?");
    AdvanceSeconds(0.6); // the opening animation
    ZoltoTest::DrawPhoneFrame("collection_confirm_purchase");
    ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton"));
    // One second covers the whole chain from payment through the unlock look and the equipping to
    // rest, which is why the fox is already Selected below and not in Unlock.
    AdvanceSeconds(1);

    // 1600 less 1500.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(sinks->sinks, (std::vector<std::string>{"1500 CosmeticPurchase avatar_fox"}));
    EXPECT_TRUE(UnlockablesManager::IsUnlocked("avatar_fox"));
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_fox");
    EXPECT_EQ(fox->State(), State::Selected);
    EXPECT_TRUE(Driver::IsOn("Fox"));
    EXPECT_FALSE(Driver::IsOn("Owl"));
    EXPECT_EQ(owl->State(), State::Idle) << "the previous avatar played Unselect";
    EXPECT_FALSE(Driver::IsActive("Fox/Locked"));

    // The result of this touch is left unchecked on purpose, since only what it leaves behind
    // counts: still on, still Selected and no new question about buying.
    Driver::Click("Fox");
    AdvanceFrames(1);
    EXPECT_TRUE(Driver::IsOn("Fox")) << "the equipped item cannot be switched off by touch";
    EXPECT_EQ(fox->State(), State::Selected);
    EXPECT_FALSE(Driver::Exists("UIManager/ConfirmPurchasePopup"));
}

TEST_F(CollectionItemCellTest, CancellingOrClosingTheConfirmationChangesNothingAndGivesTheButtonBack) {
    SetCoins(2000);
    auto* fox = AvatarCell("Fox", "avatar_fox");
    ASSERT_TRUE(Driver::Click("Fox"));
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("avatar_fox"));
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_owl");
    // The button is blocked while the question is open. If cancelling did not release it, the item
    // could not be bought until the cell was set up again.
    EXPECT_TRUE(fox->unlockButton.Get()->Interactable());
    EXPECT_TRUE(Common::SaveManager::GetBool(Avatar("avatar_fox")->RedDotKey()))
        << "seen, even when cancelled";

    // a popup destroyed without either button answers Canceled
    auto answer = ConfirmPurchasePopup::Open("AVATAR", Avatar("avatar_fox"));
    AdvanceFrames(2);
    // Nobody presses a button here, so the popup's own end has to complete the answer. Otherwise
    // whoever awaits it would wait for good.
    Engine::SceneObject::Destroy(&Driver::Get("UIManager/ConfirmPurchasePopup"));
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists("UIManager/ConfirmPurchasePopup"));
    // Asserted first, because a result can only be read from a completed answer.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), ConfirmPurchasePopup::PurchaseResult::Canceled);
}

TEST_F(CollectionItemCellTest, TooFewCoinsSendsThePlayerToTheShopsCoins) {
    // The confirmation opens even when the coins do not suffice. The balance is looked at when Buy
    // is pressed, and the shop is opened at that point.
    SetCoins(1499);
    auto* fox = AvatarCell("Fox", "avatar_fox");
    ASSERT_TRUE(Driver::Click("Fox"));
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton"));
    AdvanceSeconds(1);
    // The whole list is compared, so the shop must have been opened once and with the coins
    // category.
    EXPECT_EQ(shop->shops, (std::vector<ShopCategory>{ShopCategory::Coins}));
    EXPECT_EQ(Coins(), 1499);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("avatar_fox"));
    EXPECT_TRUE(fox->unlockButton.Get()->Interactable());
}

TEST_F(CollectionItemCellTest, AnItemUnlockedElsewherePlaysUnlockOnceAndAFreeItemNever) {
    // The animation is not marked as played here, in contrast to the owl in SetUp, so the first
    // showing must play it.
    UnlockablesManager::Unlock("diceSkin_ruby", "Level");
    auto* ruby = DiceCell("Ruby", "diceSkin_ruby");
    EXPECT_EQ(ruby->State(), State::Unlock);
    EXPECT_TRUE(Driver::IsActive("Ruby/New"));
    AdvanceSeconds(1);
    EXPECT_EQ(ruby->State(), State::Idle);
    // The same item shown a second time must go straight to its resting state, or every recycled
    // row would play the unlock again.
    ruby->SetConfig(DiceSkin("diceSkin_ruby"));
    EXPECT_EQ(ruby->State(), State::Idle) << "the unlock look plays once";

    // An item with no unlock method counts as owned although nobody called Unlock for it. It has
    // nothing to celebrate and starts in Idle.
    const CollectionItemPtr free = Made("diceSkin_plain", "DICE_SKIN", UnlockMethod::None);
    auto* plain = CollectionCellTemplates::BuildDiceSkinCell(UIRoot(), "Plain", {200, 0});
    plain->SetConfig(free);
    EXPECT_TRUE(plain->IsUnlocked());
    EXPECT_EQ(plain->State(), State::Idle);
    EXPECT_FALSE(plain->NeedToSeeUnlockAnimation());

    // touching an owned dice skin equips it: the dice of the next match wear it
    ASSERT_TRUE(Driver::Click("Ruby"));
    // Checked without advancing time: Select is the passing state that the click starts, and
    // Selected is where it rests a second later.
    EXPECT_EQ(ruby->State(), State::Select);
    AdvanceSeconds(1);
    EXPECT_EQ(ruby->State(), State::Selected);
    EXPECT_EQ(ZoltoServer::GetLocalUser().diceSkinID, "diceSkin_ruby");
}

TEST_F(CollectionItemCellTest, ALockedItemOfAnotherMethodShowsItsPreview) {
    auto* moss = DiceCell("Moss", "diceSkin_moss");
    // An item that cannot be bought is Locked rather than Purchasable, and shows how it is won in
    // the place of a price. A touch then leads to the preview instead of the purchase question.
    EXPECT_EQ(moss->State(), State::Locked);
    EXPECT_FALSE(Driver::IsActive("Moss/Price"));
    EXPECT_TRUE(Driver::IsActive("Moss/Method"));
    ASSERT_TRUE(Driver::Click("Moss"));
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::IsActive("UIManager/PreviewCollectionElementPopup/Panel/DicePreview"));
    ASSERT_TRUE(Driver::Click("UIManager/PreviewCollectionElementPopup/Panel/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/PreviewCollectionElementPopup"));
    EXPECT_EQ(moss->State(), State::Locked);
}

// The debug buttons show under the condition that lets them act: a saved cheat mode on a device that is not
// a tester's (a later run without the status) shows none, and one that is shown anyway refuses.
TEST_F(CollectionItemCellTest, TheDebugToolsShowAndActOnlyForATesterInCheatMode) {
    auto* moss = DiceCell("Moss", "diceSkin_moss");
    // The cell is already on the screen, so it has to react to the change of mode, not just to the
    // mode found at SetConfig.
    Common::CheatButton::SetCheatIsActive(true);
    EXPECT_FALSE(Driver::IsActive("Moss/DebugUnlock")) << "cheat mode alone shows nothing";
    // The button is forced visible to reach the check inside its handler, which must hold even
    // when the hiding is bypassed.
    Driver::Get("Moss/DebugUnlock").SetActive(true);
    ASSERT_TRUE(Driver::Click("Moss/DebugUnlock"));
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("diceSkin_moss")) << "cheat mode alone is not enough";

    // The saved status and the version check have to be in place before Initialize, which turns
    // them into the tester status used from here on.
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    // Cheat mode was already on, so it is switched off and on again to make the cell evaluate its
    // condition anew with the tester status.
    Common::CheatButton::SetCheatIsActive(false);
    Common::CheatButton::SetCheatIsActive(true);
    ASSERT_TRUE(Driver::IsActive("Moss/DebugUnlock"));
    int unlocked = 0;
    // Counts the announcements of the unlock, because listeners must hear of it once and not once
    // per step.
    auto subscription = moss->CollectionElementIsUnlocked().Subscribe([&unlocked] { ++unlocked; });
    ASSERT_TRUE(Driver::Click("Moss/DebugUnlock"));
    EXPECT_TRUE(UnlockablesManager::IsUnlocked("diceSkin_moss"));
    EXPECT_EQ(unlocked, 1);
    AdvanceSeconds(1);
    EXPECT_EQ(moss->State(), State::Idle);
    EXPECT_FALSE(Driver::IsActive("Moss/DebugUnlock"));
    EXPECT_FALSE(Driver::IsActive("Moss/DebugReLock")) << "only coin items are re-locked";

    // With no coins at all the debug unlock must still work, which shows that it bypasses the
    // purchase.
    SetCoins(0);
    auto* fox = AvatarCell("Fox", "avatar_fox", 200);
    ASSERT_TRUE(Driver::Click("Fox/DebugUnlock"));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::IsActive("Fox/DebugReLock"));
    ASSERT_TRUE(Driver::Click("Fox/DebugReLock"));
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("avatar_fox"));
    EXPECT_EQ(fox->State(), State::Locked);
}

TEST_F(CollectionItemCellTest, EveryHandlerBeforeAnItemIsShownOnlyWarns) {
    // SetConfig is left out, so the cell has no item. Queries must answer with the locked
    // defaults, and Select must not touch the equipped avatar.
    auto* cell = CollectionCellTemplates::BuildAvatarCell(UIRoot(), "Empty", {0, 0});
    EXPECT_FALSE(cell->IsSelected());
    EXPECT_FALSE(cell->IsUnlocked());
    EXPECT_EQ(cell->DefaultState(), State::Locked);
    cell->Select();
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_owl");
    // The value 9 lies outside the states, and an unknown state is refused with an exception where
    // the calls above merely warn.
    EXPECT_THROW(cell->GoToState(static_cast<State>(9)), Engine::ArgumentException);
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Warning, "Uninitialized. Action: Initialize before using this method"));
}

TEST_F(CollectionItemCellTest, ACellThatShowedTheEquippedItemShowsTheLevelOrPriceOfItsNextLockedItem) {
    auto* avatar = AvatarCell("Reused", "avatar_owl"); // equipped: its toggle is on
    auto* die = DiceCell("ReusedDie", "diceSkin_ruby", 200);
    UnlockablesManager::Unlock("diceSkin_gold", "test");
    UnlockablesManager::MarkUnlockAnimationAsPlayed("diceSkin_gold");
    // The gold die is equipped before the cell is given it, so that the cell starts out with its
    // toggle on, like the avatar cell.
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_gold");
    die->SetConfig(DiceSkin("diceSkin_gold"));
    AdvanceSeconds(1);
    // This is the precondition of the test: a toggle left on by the former item is what could hide
    // the price or the level of the next one.
    ASSERT_TRUE(Driver::IsOn("ReusedDie"));

    // the rows recycled for locked items: a coin item and a level item
    avatar->SetConfig(Avatar("avatar_fox"));
    die->SetConfig(DiceSkin("diceSkin_ruby"));
    AdvanceSeconds(1);
    EXPECT_EQ(avatar->State(), State::Purchasable);
    EXPECT_TRUE(Driver::IsActive("Reused/Price"));
    EXPECT_EQ(die->State(), State::Locked);
    EXPECT_TRUE(Driver::IsActive("ReusedDie/Method/Level"));
    // The number comes from the level table loaded in SetUp, where the ruby is listed at level 3.
    EXPECT_EQ(Driver::TextOf("ReusedDie/Method/Level"), "3");
}

TEST_F(CollectionItemCellTest, ANegativePriceSellsNothing) {
    SetCoins(100);
    auto item = Made("avatar_gift", "AVATAR", UnlockMethod::Purchase);
    // Any wallet covers a negative price, and subtracting it would pay out: 100 less -400 would be
    // 500. Hence the check below that the balance is still 100.
    item->unlockCost = -400;
    auto* cell = CollectionCellTemplates::BuildAvatarCell(UIRoot(), "Gift", {0, 0});
    cell->SetConfig(item);
    ASSERT_TRUE(Driver::Click("Gift"));
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton"));
    AdvanceSeconds(1);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked("avatar_gift"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_owl");
    // A refused sale must give the button back just as a cancelled one does.
    EXPECT_TRUE(cell->unlockButton.Get()->Interactable());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "The price -400 of avatar_gift is negative"));
}

TEST_F(CollectionItemCellTest, ACellEquipsOnlyItemsOfItsOwnKind) {
    // A known dice skin is equipped first, so an avatar written into the dice skin's place would
    // be noticed.
    ZoltoServer::SetLocalUserDiceSkinID("diceSkin_ruby");
    UnlockablesManager::Unlock("avatar_lion", "test");
    // Owned and with its animation done, the lion has nothing else that could keep it from being
    // equipped, so only its kind stands in the way.
    UnlockablesManager::MarkUnlockAnimationAsPlayed("avatar_lion");
    auto* cell = CollectionCellTemplates::BuildDiceSkinCell(UIRoot(), "Wrong", {0, 0});
    cell->SetConfig(Made("avatar_lion", "AVATAR", UnlockMethod::ThemeReward));
    Driver::Click("Wrong");
    // Both ways to equip are tried, the touch and the direct call, since either could store the
    // wrong kind.
    cell->Select();
    AdvanceSeconds(1);
    EXPECT_EQ(ZoltoServer::GetLocalUser().diceSkinID, "diceSkin_ruby") << "the player's dice skin stays";
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_owl");
    EXPECT_NE(cell->State(), State::Selected);
}

} // namespace
} // namespace Quorvanel::Zolto
