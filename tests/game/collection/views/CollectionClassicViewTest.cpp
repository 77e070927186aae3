#include "engine/resources/Resources.h"
#include "engine/ui/RecyclingList.h"
#include "game/collection/views/CollectionElement.h"
#include "game/collection/views/CollectionPage.h"
#include "game/collection/views/CollectionPopup.h"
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
        UseRemoteValues(
            {{"CollectionPageDesignUpdateEnabled", "false"}, {"playerProgressionEnabled", "true"}});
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

    CollectionView* LoadedClassicView() {
        auto* object = Engine::UIFactory::CreateObject("CollectionPage", UIRoot());
        Engine::UIFactory::PlaceCentered(object, {0, 0}, {1080, 1600});
        page_ = static_cast<CollectionPage*>(CollectionPage::Build(object));
        page_->OnPageSelect();
        page_->OnPageSelectTransitionEndAsync();
        AdvanceFrames(3);
        return page_->ClassicView();
    }
    static CollectionTheme* CardOf(CollectionView& view, int index) {
        Engine::SceneObject* row = view.themesScrollView.Get()->list.Get()->ViewOf(index);
        return row != nullptr ? row->GetComponent<CollectionTheme>() : nullptr;
    }
    static std::string PathIn(CollectionTheme& card, const std::string& child) {
        return card.Owner().HierarchyPath() + "/Card/ThemeGroup/" + child;
    }
    static int VisibleCells(CollectionTheme& card, const std::string& type) {
        int count = 0;
        for (auto* cell : card.card.Get()->Cells())
            if (cell->Owner().ActiveInHierarchy() && cell->RewardType() == type &&
                cell->Owner().Name().rfind("Reward", 0) != 0)
                ++count;
        return count;
    }

    CollectionPage* page_ = nullptr;
};

TEST_F(CollectionClassicViewTest, ThePageWithTheRedesignOffShowsTheClassicGridOfTheRegularThemes) {
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(page_->DesignUpdateView(), nullptr);
    ThemesGridAdapter* grid = view->themesScrollView.Get();
    std::vector<std::string> names;
    for (const auto& theme : grid->Data())
        names.push_back(theme->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Forest", "Sea", "Sky"}));

    CollectionTheme* forest = CardOf(*view, 0);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*forest, "Name")), "Forest");
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*forest, "ProgressBar")), "0 / 6");
    EXPECT_EQ(forest->progressBar.Get()->FillAmount(), 0.0f);
    ZoltoTest::DrawPhoneFrame("collection_classic_page");

    // with the progression off a fresh view leaves its grid unstarted
    UseRemoteValues({{"CollectionPageDesignUpdateEnabled", "false"}, {"playerProgressionEnabled", "false"}});
    auto* root = Engine::UIFactory::CreateObject("Other", UIRoot());
    auto* idle = Engine::Resources::Instantiate(CollectionView::TEMPLATE_PATH, root);
    ASSERT_NE(idle, nullptr);
    auto* other = idle->GetComponent<CollectionView>();
    other->Init();
    EXPECT_FALSE(other->themesScrollView.Get()->IsInitialized());
}

TEST_F(CollectionClassicViewTest, ACardShowsItsThemesCellsAndItsBarFollowsEveryUnlockAndReLock) {
    SetCoins(1499);
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    CollectionTheme* card = CardOf(*view, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(VisibleCells(*card, "AVATAR"), 2);
    EXPECT_EQ(VisibleCells(*card, "DICE_SKIN"), 4);
    const std::string fox = PathIn(*card, "Items/Avatar0");
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(fox + "/Price"), "1.5K");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsActive(fox + "/Locked"));
    auto* foxCell = Engine::Testing::UITestDriver::Get(fox).GetComponent<CollectionAvatar>();
    EXPECT_EQ(foxCell->State(), State::Purchasable);
    EXPECT_NE(Engine::Testing::UITestDriver::Get(fox + "/Price/Text").GetComponent<Engine::Text>()->color,
              Engine::Color::White());

    // the same card recycled for a theme of two dice skins
    card->Init(CollectionUtils::ThemeModels()[1]);
    EXPECT_EQ(VisibleCells(*card, "AVATAR"), 0);
    EXPECT_EQ(VisibleCells(*card, "DICE_SKIN"), 2);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "0 / 2");

    // owned members fill the bar; every member owned reads "Completed"
    UnlockablesManager::Unlock("diceSkin_wave", "test");
    card->Init(CollectionUtils::ThemeModels()[1]);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "1 / 2");
    EXPECT_FLOAT_EQ(card->progressBar.Get()->FillAmount(), 0.5f);
    UnlockablesManager::Unlock("diceSkin_reef", "test");
    card->Init(CollectionUtils::ThemeModels()[1]);
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "Completed");
    EXPECT_EQ(card->card.Get()->State(), CollectionThemeState::CollectButton);
}

TEST_F(CollectionClassicViewTest, AnEmptyFocusScrollsToTheThemeOfTheMostRecentlyUnlockedItem) {
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    // unlocked after the Sea's reef, the Sky's cloud sorts before it
    UnlockablesManager::Unlock("diceSkin_reef", "test");
    UnlockablesManager::Unlock("avatar_cloud", "test");
    ASSERT_NE(CollectionScrollTools::ThemeToFocus(""), nullptr);
    EXPECT_EQ(CollectionScrollTools::ThemeToFocus("")->name, "Sky");
    view->FocusOn("");
    AdvanceSeconds(2.5);
    EXPECT_TRUE(view->themesScrollView.Get()->list.Get()->IsItemVisible(2)) << "Sky";
}

TEST_F(CollectionClassicViewTest, TheRewardPopupsWayInShowsOneThemeAloneInTheClassicPopup) {
    CollectionView* view = LoadedClassicView();
    ASSERT_NE(view, nullptr);
    auto seaAnswer = CollectionViews::OpenThemePopupAndWait("Sea");
    AdvanceFrames(2);
    ASSERT_TRUE(Engine::Testing::UITestDriver::Exists("UIManager/CollectionPopup"));
    const std::string name = "UIManager/CollectionPopup/Theme/ThemeRow/Card/ThemeGroup/Name";
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(name), "Sea");
    AdvanceSeconds(0.6); // the opening animation
    ZoltoTest::DrawPhoneFrame("collection_classic_popup");
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click("UIManager/CollectionPopup/CloseButton"));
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
    EXPECT_TRUE(CollectionViews::OpenThemePopupAndWait("Nowhere").IsCompleted());
}

TEST_F(CollectionClassicViewTest, BuyingFromAClassicCardTakesThePriceEquipsAndMovesTheBar) {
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
    AdvanceSeconds(1);

    EXPECT_EQ(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin), 0);
    EXPECT_EQ(sinks->sinks, (std::vector<std::string>{"1500 CosmeticPurchase avatar_fox"}));
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_fox");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsOn(fox));
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf(PathIn(*card, "ProgressBar")), "1 / 6");

    // equipping another owned avatar of the grid switches the first off
    UnlockablesManager::Unlock("avatar_owl", "test");
    view->Init();
    const std::string owl = PathIn(*card, "Items/Avatar1");
    AdvanceSeconds(1);
    ASSERT_TRUE(Engine::Testing::UITestDriver::Click(owl));
    AdvanceSeconds(1);
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID, "avatar_owl");
    EXPECT_TRUE(Engine::Testing::UITestDriver::IsOn(owl));
    EXPECT_FALSE(Engine::Testing::UITestDriver::IsOn(fox));
}

} // namespace
} // namespace Quorvanel::Zolto
