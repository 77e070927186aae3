/*
 * Drives the classic collection page in a running UI and reads back what a player would see, from
 * the grid of theme cards down to the single cells, the theme popup and the badges over the grid.
 * The fixture sets the remote flags and a small collection, and its helper builds the page and
 * runs frames until the rows exist. The tests then reach into the tree by hierarchy path or by
 * component. Coins, unlocks and the equipped avatar are shared state outside the views, so each
 * test sets them before the step that depends on them. Frames and seconds must be advanced after
 * an action, because popups, scrolling and unlock looks take time to settle.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/RecyclingList.h"
#include "game/collection/views/CollectionAvatar.h"
#include "game/collection/views/CollectionCellTemplates.h"
#include "game/collection/views/CollectionElement.h"
#include "game/collection/views/CollectionPage.h"
#include "game/collection/views/CollectionPopup.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionScrollTools.h"
#include "game/collection/views/CollectionTheme.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/collection/views/CollectionView.h"
#include "game/collection/views/CollectionViews.h"
#include "game/collection/views/ThemesGridAdapter.h"
#include "tests/game/collection/views/CollectionViewsTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Common::UnlockablesManager;
using State = CollectionElementState;

// Three themes (Forest: 2 avatars and 4 dice skins; Sea: 2 dice skins; Sky: one avatar) seen on the
// classic collection page.
class CollectionClassicViewTest : public Testing::CollectionViewsTestFixture {
protected:
    void SetUp() override {
        CollectionViewsTestFixture::SetUp();
        // Both flags matter to every test that loads the page: with the redesign off the page
        // offers its classic view, and with the progression on that view starts its grid. The
        // first test shows that the grid stays unstarted otherwise.
        UseRemoteValues(
            {{"CollectionPageDesignUpdateEnabled", "false"}, {"playerProgressionEnabled", "true"}});
        // The entries with the extra true and a text such as "300_EXTRA_ROLL" are the rewards of
        // their themes, and a theme's progress does not count them. Forest lists seven entries but
        // its bar runs to 6, Sea lists three and runs to 2, and Sky has a single member to own.
        UseCollection(nlohmann::json::array(
            {Item("avatar_fox_AVATAR", "Forest", 1500), Item("avatar_owl_AVATAR", "Forest", 100),
             Item("diceSkin_moss_DICE_SKIN", "Forest", 100), Item("diceSkin_bark_DICE_SKIN", "Forest", 100),
             Item("diceSkin_leaf_DICE_SKIN", "Forest", 100), Item("diceSkin_fern_DICE_SKIN", "Forest", 100),
             Item("diceSkin_oak_DICE_SKIN", "Forest", 0, true, "300_EXTRA_ROLL"),
             Item("diceSkin_wave_DICE_SKIN", "Sea", 50), Item("diceSkin_reef_DICE_SKIN", "Sea", 50),
             Item("diceSkin_pearl_DICE_SKIN", "Sea", 0, true, "5_EXTRA_ROLL"),
             Item("avatar_cloud_AVATAR", "Sky", 10),
             Item("diceSkin_sun_DICE_SKIN", "Sky", 0, true, "1_COIN")}));
        CollectionViews::RegisterAll();
    }

    // Builds the page the way the game shows it and returns its classic view, or null if the page
    // has none, so callers assert the result first. The page is kept in page_ for tests that also
    // ask for the redesigned view.
    CollectionView* LoadedClassicView() {
        auto* object = Engine::UIFactory::CreateObject("CollectionPage", UIRoot());
        Engine::UIFactory::PlaceCentered(object, {0, 0}, {1080, 1600});
        page_ = static_cast<CollectionPage*>(CollectionPage::Build(object));
        // The page is selected first and then told that the transition has ended. The second call
        // is asynchronous and its result is not awaited here, so the three frames give it and the
        // list the time to create the rows.
        page_->OnPageSelect();
        page_->OnPageSelectTransitionEndAsync();
        AdvanceFrames(3);
        return page_->ClassicView();
    }
    // The index is the position in the grid's data: 0 is Forest, 1 Sea, 2 Sky. The result is null
    // when the list has no row object for that index or the row carries no theme component, so
    // callers assert it before use.
    static CollectionTheme* CardOf(CollectionView& view, int index) {
        Engine::SceneObject* row = view.themesScrollView.Get()->list.Get()->ViewOf(index);
        return row != nullptr ? row->GetComponent<CollectionTheme>() : nullptr;
    }
    // Starting from the card's own full path keeps the lookup on this card, since every card has
    // children with the same names. The child may be several levels deep, as in
    // "Items/Avatar0/UnlockText".
    static std::string PathIn(CollectionTheme& card, const std::string& child) {
        return card.Owner().HierarchyPath() + "/Card/ThemeGroup/" + child;
    }
    // Counts what the player can see of one kind. Cells left over from a bigger theme are inactive
    // and drop out, and so does a cell under an inactive parent.
    static int VisibleCells(CollectionTheme& card, const std::string& type) {
        int count = 0;
        // The name test is a starts-with check: rfind from position 0 can only match at index 0,
        // so any cell whose name begins with "Reward" is skipped. Without it the Forest reward,
        // itself a dice skin, could raise the count of 4.
        for (auto* cell : card.card.Get()->Cells())
            if (cell->Owner().ActiveInHierarchy() && cell->RewardType() == type &&
                cell->Owner().Name().rfind("Reward", 0) != 0)
                ++count;
        return count;
    }

    // Stays null until LoadedClassicView has run, so tests that build a card directly must not use
    // it.
    CollectionPage* page_ = nullptr;
};

TEST_F(CollectionClassicViewTest, ThePageWithTheRedesignOffShowsTheClassicGridOfTheRegularThemes) {
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(page_->DesignUpdateView(), nullptr);
    ThemesGridAdapter* grid = view->themesScrollView.Get();
    // The names are compared as a whole list, so a change of order counts as a failure just as an
    // extra theme does.
    std::vector<std::string> names;
    for (const auto& theme : grid->Data())
        names.push_back(theme->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Forest", "Sea", "Sky"}));

    CollectionTheme* forest = CardOf(*view, 0);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*forest, "Name")), "Forest");
    // Two avatars and four dice skins make 6, and nothing is owned yet.
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*forest, "ProgressBar")), "0 / 6");
    EXPECT_EQ(forest->progressBar.Get()->FillAmount(), 0.0f);
    ZoltoTest::DrawPhoneFrame("collection_classic_page");

    // with the progression off a fresh view leaves its grid unstarted
    UseRemoteValues({{"CollectionPageDesignUpdateEnabled", "false"}, {"playerProgressionEnabled", "false"}});
    // This view is created from its template without a page around it, so Init has to be called by
    // hand. The flags were changed beforehand because Init is the call that decides whether the
    // grid starts.
    auto* root = Engine::UIFactory::CreateObject("Other", UIRoot());
    auto* idle = Engine::Resources::Instantiate(CollectionView::TEMPLATE_PATH, root);
    ASSERT_NE(idle, nullptr);
    auto* other = idle->GetComponent<CollectionView>();
    other->Init();
    EXPECT_FALSE(other->themesScrollView.Get()->IsInitialized());
}

TEST_F(CollectionClassicViewTest, ACardShowsItsThemesCellsAndItsBarFollowsEveryUnlockAndReLock) {
    // One coin less than the fox costs, so the checks below show the price text and its colour for
    // a player who cannot pay.
    SetCoins(1499);
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    CollectionTheme* card = CardOf(*view, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(VisibleCells(*card, "AVATAR"), 2);
    EXPECT_EQ(VisibleCells(*card, "DICE_SKIN"), 4);
    // Cells are numbered in the order of the theme's items, so Avatar0 is the fox and Avatar1 the
    // owl.
    const std::string fox = PathIn(*card, "Items/Avatar0");
    // the classic cell writes the whole price after the coin icon, in one colour whatever the wallet
    auto* unlockText =
        Engine::Testing::UITestDriver::Get(fox + "/UnlockText").GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(unlockText, nullptr);
    EXPECT_EQ(unlockText->GetText(), "<sprite name=\"Icon_Coin\"/>1500");
    // TextOf gives the text as it reads on the screen, without the sprite tag that GetText above
    // still contains.
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(fox + "/UnlockText"), "1500") << "the icon is drawn";
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsActive(fox + "/UnlockText"));
    // The cells of the redesign write their price into a child named Price. The classic cell must
    // not have one, or the price would stand there twice.
    EXPECT_FALSE(Engine::Testing::UITestDriver::Exists(fox + "/Price"));
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsActive(fox + "/Locked"));
    auto* foxCell = Engine::Testing::UITestDriver::Get(fox).GetComponent<CollectionAvatar>();
    ASSERT_NE(foxCell, nullptr);
    // The state follows from how the item is unlocked and not from the wallet: with 1499 coins the
    // fox is still Purchasable.
    EXPECT_EQ(foxCell->State(), State::Purchasable);
    EXPECT_EQ(foxCell->CurrentClip(), "purchaseableClip");
    EXPECT_EQ(unlockText->color, CollectionCellTemplates::GOLD);

    // the same card recycled for a theme of two dice skins
    card->Init(CollectionUtils::ThemeModels()[1]);
    // Re-using a card must hide the cells that the former theme needed and this one does not: both
    // avatars go, and of four dice skins two stay.
    EXPECT_EQ(VisibleCells(*card, "AVATAR"), 0);
    EXPECT_EQ(VisibleCells(*card, "DICE_SKIN"), 2);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "0 / 2");

    // owned members fill the bar; every member owned reads "Completed"
    UnlockablesManager::Unlock("diceSkin_wave", "test");
    // The theme is given to the card again after the unlock, so that the count is taken with the
    // wave owned: 1 of 2, a fill of 0.5.
    card->Init(CollectionUtils::ThemeModels()[1]);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "1 / 2");
    EXPECT_FLOAT_EQ(card->progressBar.Get()->FillAmount(), 0.5f);
    UnlockablesManager::Unlock("diceSkin_reef", "test");
    card->Init(CollectionUtils::ThemeModels()[1]);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "Completed");
    // Owning the two members is enough to offer the button. The pearl is still locked at this
    // point, since it is what the button hands out.
    EXPECT_EQ(card->card.Get()->State(), CollectionThemeState::CollectButton);
}

TEST_F(CollectionClassicViewTest, AnEmptyFocusScrollsToTheThemeOfTheMostRecentlyUnlockedItem) {
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    // unlocked after the Sea's reef, the Sky's cloud sorts before it
    UnlockablesManager::Unlock("diceSkin_reef", "test");
    // The order of these two unlocks is the point of the test. By name "avatar_cloud" comes before
    // "diceSkin_reef", so a choice of the last name would give Sea, while the latest unlock gives
    // Sky.
    UnlockablesManager::Unlock("avatar_cloud", "test");
    // An empty name stands for no particular theme. The pointer is asserted first because the next
    // line reads through it.
    ASSERT_NE(CollectionScrollTools::ThemeToFocus(""), nullptr);
    EXPECT_EQ(CollectionScrollTools::ThemeToFocus("")->name, "Sky");
    view->FocusOn("");
    // The list scrolls over time, so the row is looked for only after the movement has had time to
    // end.
    AdvanceSeconds(2.5);
    EXPECT_TRUE(view->themesScrollView.Get()->list.Get()->IsItemVisible(2)) << "Sky";
}

TEST_F(CollectionClassicViewTest, TheRewardPopupsWayInShowsOneThemeAloneInTheClassicPopup) {
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    // The answer is held until the popup has closed, because its completion is what a caller waits
    // for before going on.
    auto seaAnswer = CollectionViews::OpenThemePopupAndWait("Sea");
    AdvanceFrames(2);
    ASSERT_TRUE(Engine::Testing::UITestDriver::Exists("UIManager/CollectionPopup"));
    // The path goes through a single ThemeRow, so reading its name tells which theme the popup
    // shows. The same path serves for the second popup below.
    const std::string name = "UIManager/CollectionPopup/Theme/ThemeRow/Card/ThemeGroup/Name";
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(name), "Sea");
    AdvanceSeconds(0.6); // the opening animation
    ZoltoTest::DrawPhoneFrame("collection_classic_popup");
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click("UIManager/CollectionPopup/CloseButton"));
    // The closed popup stays in the tree for a while, so its absence and the completed answer are
    // checked after a second.
    AdvanceSeconds(1);
    EXPECT_FALSE(Engine::Testing::UITestDriver::Exists("UIManager/CollectionPopup"));
    EXPECT_TRUE(seaAnswer.IsCompleted());

    // another theme, and an unknown theme shows none
    auto answer = CollectionViews::OpenThemePopupAndWait("Sky");
    AdvanceFrames(2);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(name), "Sky");
    EXPECT_FALSE(Engine::Testing::UITestDriver::Exists("UIManager/CollectionPopup_DesignUpdate"));
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click("UIManager/CollectionPopup/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(answer.IsCompleted());
    // No frames are run here and nothing is clicked: for an unknown theme the answer must already
    // be complete when the call returns, or a caller would wait for a popup that never opens.
    EXPECT_TRUE(CollectionViews::OpenThemePopupAndWait("Nowhere").IsCompleted());
}

TEST_F(CollectionClassicViewTest, BuyingFromAClassicCardTakesThePriceEquipsAndMovesTheBar) {
    // Exactly the price of the fox, which is the limit case: a balance equal to the price must be
    // enough and leaves 0.
    SetCoins(1500);
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    CollectionTheme* card = CardOf(*view, 0);
    ASSERT_NE(card, nullptr);
    const std::string fox = PathIn(*card, "Items/Avatar0");
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click(fox));
    AdvanceFrames(2);
    AdvanceSeconds(0.6);
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click("UIManager/ConfirmPurchasePopup/Panel/BuyButton"));
    auto* foxCell = Engine::Testing::UITestDriver::Get(fox).GetComponent<CollectionAvatar>();
    // The Unlock state lasts only a short while, so the test polls for it instead of waiting a
    // fixed time that could step over it. The limit of 3 ends the wait if the purchase never
    // arrives.
    ASSERT_TRUE(App().RunUntil([&] { return foxCell->State() == State::Unlock; }, 3));
    AdvanceFrames(1);
    ASSERT_NE(foxCell->unlockParticles.Get(), nullptr);
    EXPECT_GT(foxCell->unlockParticles.Get()->AliveCount(), 0) << "the unlock bursts";
    // Gives the cell time to leave the unlock look and equip the item before the results are read.
    AdvanceSeconds(1);

    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin), 0);
    // Comparing the whole list also proves that the purchase was booked once.
    EXPECT_EQ(sinks->sinks, (std::vector<std::string>{"1500 CosmeticPurchase avatar_fox"}));
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_fox");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsOn(fox));
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(fox + "/UnlockText"))
        << "an owned item shows no price";
    // The test does not call Init after buying, so the card itself must have noticed the unlock to
    // move from "0 / 6" to "1 / 6".
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "1 / 6");

    // equipping another owned avatar of the grid switches the first off
    UnlockablesManager::Unlock("avatar_owl", "test");
    // The owl was unlocked behind the view's back, so the view is set up again before the click.
    // The card and the fox cell fetched earlier are used further on, which relies on Init keeping
    // those row objects.
    view->Init();
    const std::string owl = PathIn(*card, "Items/Avatar1");
    AdvanceSeconds(1);
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click(owl));
    AdvanceSeconds(1);
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_owl");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsOn(owl));
    // Only one avatar can be equipped, so the fox's toggle must go off without being touched.
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsOn(fox));
    // the equipped item sparkles, the one switched off no longer does
    auto* owlCell = Engine::Testing::UITestDriver::Get(owl).GetComponent<CollectionAvatar>();
    EXPECT_TRUE(owlCell->selectedParticles.front().Get()->IsPlaying());
    EXPECT_FALSE(foxCell->selectedParticles.front().Get()->IsPlaying());
    EXPECT_GT(owlCell->selectedParticles.front().Get()->AliveCount(), 0);
}

TEST_F(CollectionClassicViewTest, TheClassicUnlockTextNamesThePriceOrTheWayToWinTheItem) {
    // The text is made from the model alone, so a hand-built model is enough and no cell or
    // collection is needed. Only the method, the cost and the level vary between the cases.
    const auto item = [](UnlockMethod method, int cost, int level) {
        CollectionItemModel model;
        model.name = "avatar_x";
        model.unlockMethod = method;
        model.unlockCost = cost;
        model.unlockLevel = level;
        return CollectionElement::UnlockText(model);
    };
    EXPECT_EQ(item(UnlockMethod::Purchase, 1500, 0), "<sprite name=\"Icon_Coin\"/>1500") << "the whole price";
    EXPECT_EQ(item(UnlockMethod::Mission, 0, 0), "Mission");
    EXPECT_EQ(item(UnlockMethod::Tournament, 0, 0), "Tournament");
    EXPECT_EQ(item(UnlockMethod::IAPPurchase, 0, 0), "Shop");
    EXPECT_EQ(item(UnlockMethod::ThemeReward, 0, 0), "ThemeReward");
    EXPECT_EQ(item(UnlockMethod::XPLevel, 0, 7), "Level 7");
    // Legacy has no wording of its own and is written like a level item, which with an unlockLevel
    // of 0 reads "Level 0".
    EXPECT_EQ(item(UnlockMethod::Legacy, 0, 0), "Level 0");
    // Wrapping the expected name in std::string makes this a comparison of the characters and not
    // of two pointers.
    EXPECT_EQ(CollectionElement::ClipOf(State::Selected), std::string("selectedClip"));
    EXPECT_EQ(CollectionElement::ClipOf(State::Unlock), std::string("unlockClip"));
}

TEST_F(CollectionClassicViewTest, TheClassicCardKeepsTheThemesOrderWhereTheRedesignPutsOwnedItemsFirst) {
    UnlockablesManager::Unlock("avatar_owl", "test");
    // The model is fetched after the owl's unlock, and both cards below are given this same one,
    // so any difference in order comes from the cards.
    const auto forest = CollectionUtils::ThemeModels()[0];
    // Reads where an avatar cell stands horizontally. The index follows the theme's order on
    // either card, 0 for the fox and 1 for the owl, so only the position tells which one is shown
    // first.
    const auto x = [](CollectionThemeView_DesignUpdate& card, int avatar) {
        return card.avatarCollectionElements[avatar]
            .Get()
            ->Owner()
            .GetComponent<Engine::RectTransform>()
            ->AnchoredPosition()
            .x;
    };
    CollectionTheme* classic = CollectionTheme::Build(UIRoot());
    classic->Init(forest);
    EXPECT_LT(x(*classic->card.Get(), 0), x(*classic->card.Get(), 1)) << "the fox stays before the owl";
    auto* redesigned = CollectionRowTemplates::BuildThemeCard(UIRoot());
    redesigned->SetConfig(forest);
    // The fox still has index 0 here but stands further right than the owl.
    EXPECT_GT(x(*redesigned, 0), x(*redesigned, 1)) << "the owned owl comes first";
}

TEST_F(CollectionClassicViewTest, AFreshCollectBurstsAndACardCollectedEarlierRestsInCompletedIdle) {
    // The cloud is Sky's only member, so this one unlock completes the theme and makes its reward
    // collectable.
    UnlockablesManager::Unlock("avatar_cloud", "test");
    const auto sky = CollectionUtils::ThemeModels()[2];
    CollectionTheme* card = CollectionTheme::Build(UIRoot());
    card->Init(sky);
    EXPECT_EQ(card->State(), CollectionThemeState::CollectButton);
    const std::string reward = card->Owner().HierarchyPath() + "/Card/ThemeGroup/Reward/";
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click(reward + "CollectButton"));
    // Collecting passes through steps that take time, so the test waits for the end state, with a
    // limit, and looks for the burst right after it.
    ASSERT_TRUE(App().RunUntil([&] { return card->State() == CollectionThemeState::Completed; }, 6));
    AdvanceFrames(2);
    EXPECT_GT(card->completedParticles.Get()->AliveCount(), 0) << "the fresh collect bursts";
    // Asserted because the second half depends on it: the same model is shown again below and must
    // then be known as collected.
    ASSERT_TRUE(sky->IsRewardAlreadyCollected());
    EXPECT_EQ(card->CurrentClip(), "completedClip");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsActive(reward + "Completed"));
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(reward + "CompletedIdle"));

    // shown again later: the calm look, no burst, no collect button
    AdvanceSeconds(3);
    // Nothing about the model has changed since the collect. Being given to the card with its
    // reward already taken is what leads to CompletedIdle instead of Completed.
    card->Init(sky);
    AdvanceFrames(2);
    EXPECT_EQ(card->State(), CollectionThemeState::CompletedIdle);
    EXPECT_EQ(card->CurrentClip(), "completedIdleClip");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsActive(reward + "CompletedIdle"));
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(reward + "Completed"));
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(reward + "CollectButton"));
    // The three seconds above let the first burst die out, so a living particle here would come
    // from a new one.
    EXPECT_EQ(card->completedParticles.Get()->AliveCount(), 0);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "Completed");
    ZoltoTest::DrawPhoneFrame("collection_classic_completed_idle");
}

TEST_F(CollectionClassicViewTest, TheStripOverTheGridCountsTheAvatarsAndTheDiceSkinsWithARedDot) {
    UseRemoteValues({{"CollectionPageDesignUpdateEnabled", "false"},
                     {"playerProgressionEnabled", "true"},
                     {"redDotsMinLevel", "0"}});
    // Each item is weighed against the wallet on its own: 100 coins cover the owl at 100 and the
    // cloud at 10 but not the fox at 1500, and each of the six dice skins at 50 or 100, although
    // together those six would cost 500.
    SetCoins(100);
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    const std::string strip = view->Owner().HierarchyPath() + "/" + CollectionView::KIND_STRIP;
    // affordable: the owl and the cloud; six dice skins of Forest and Sea
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(strip + "/Avatars/AvatarNotif"), "2");
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(strip + "/DiceSkins/DiceSkinNotif"), "6");
    ZoltoTest::DrawPhoneFrame("collection_classic_kind_badges");
    UnlockablesManager::Unlock("avatar_cloud", "test");
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(strip + "/Avatars/AvatarNotif"), "1")
        << "a single avatar still reads as a number";
    // With an empty wallet nothing can be bought, so the avatar badge disappears instead of
    // reading 0. The dice skin badge keeps what needs no coins.
    SetCoins(0);
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(strip + "/Avatars/AvatarNotif"));
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(strip + "/DiceSkins/DiceSkinNotif"), "1")
        << "with the cloud owned the Sky's reward die can be collected";
    UseRemoteValues({{"CollectionPageDesignUpdateEnabled", "false"},
                     {"playerProgressionEnabled", "true"},
                     {"redDotsMinLevel", "99"}});
    // The coins are given back so that the owl and the dice skins would count again. The badges
    // can then only be hidden because of the minimum level of 99.
    SetCoins(100);
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(strip + "/Avatars/AvatarNotif"))
        << "below the level";
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsActive(strip + "/DiceSkins/DiceSkinNotif"));
}

} // namespace
} // namespace Quorvanel::Zolto
