/*
 * Drives the collection page, its theme cards, popup, badges and event rows through the UI, using
 * a small item config, set remote values and a clock that the tests move by hand. Each test starts
 * from the same records and unlocked ids, changes shared static state such as unlocks, coins or
 * remote values, and reads the result off the scene objects. Animations and async work progress as
 * frames or seconds are advanced, so the waits between an action and its check belong to what is
 * tested. A theme card goes from Locked through CollectButton to Completed, and several tests
 * follow that path or swap the card's theme midway.
 */
#include "game/collection/views/CollectionPage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Screen.h"
#include "framework/tools/Slot.h"
#include "game/app/NotifsManager.h"
#include "game/collection/CollectionBadges.h"
#include "game/collection/views/BaseCollectionElementNotifView.h"
#include "game/collection/views/CollectionAllEventsScrollView.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"
#include "game/collection/views/CollectionListAdapter_DesignUpdate.h"
#include "game/collection/views/CollectionPopup_DesignUpdate.h"
#include "game/collection/views/CollectionRowTemplates.h"
#include "game/collection/views/CollectionSubscriptionView.h"
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"
#include "game/collection/views/CollectionView_DesignUpdate.h"
#include "game/collection/views/CollectionViews.h"
#include "game/events/EventsManager.h"
#include "game/home/screen/HomeScreen.h"
#include "game/offers/SubscriptionIndicator.h"
#include "platform/Preferences.h"
#include "platform/notifications/DesktopLocalNotificationService.h"
#include "tests/game/collection/views/CollectionViewsTestFixture.h"

#include <gtest/gtest.h>

#include <variant>

namespace Quorvanel::Zolto {
namespace {

using Common::UnlockablesManager;

// Three themes (Forest: 2 avatars and 4 dice skins; Sea: 2 dice skins; Sky: one avatar), two VIP items
// and 10 owned legacy avatars.
class CollectionPageTest : public Testing::CollectionViewsTestFixture {
protected:
    // The base setup has to run first: it creates the UI manager, under whose root the tests build
    // their objects, and fills the service slots.
    void SetUp() override {
        CollectionViewsTestFixture::SetUp();
        // Record ids carry an _AVATAR or _DICE_SKIN suffix, while unlocks and lookups use the bare
        // name: avatar_fox_AVATAR is found as avatar_fox. The three records flagged true are what
        // a theme pays out when it is finished, not members of it. Forest therefore has five dice
        // skin records, but its card is expected to show four member cells.
        nlohmann::json records = nlohmann::json::array(
            {Item("avatar_fox_AVATAR", "Forest", 100), Item("avatar_owl_AVATAR", "Forest", 100),
             Item("diceSkin_moss_DICE_SKIN", "Forest", 100), Item("diceSkin_bark_DICE_SKIN", "Forest", 100),
             Item("diceSkin_leaf_DICE_SKIN", "Forest", 100), Item("diceSkin_fern_DICE_SKIN", "Forest", 100),
             Item("diceSkin_oak_DICE_SKIN", "Forest", 0, true, "300_EXTRA_ROLL"),
             Item("diceSkin_wave_DICE_SKIN", "Sea", 50), Item("diceSkin_reef_DICE_SKIN", "Sea", 50),
             Item("diceSkin_pearl_DICE_SKIN", "Sea", 0, true, "5_EXTRA_ROLL"),
             Item("avatar_cloud_AVATAR", "Sky", 10), Item("diceSkin_sun_DICE_SKIN", "Sky", 0, true, "1_COIN"),
             Item("avatar_vip_AVATAR", "VIPMembership"), Item("diceSkin_vip_DICE_SKIN", "VIPMembership")});
        // These ten unlocks matter beyond the legacy cards: legacy9 is the id that an empty focus
        // target resolves to, so the focus test has to undo them before another unlocked id can
        // take that role.
        for (int i = 0; i < 10; ++i) {
            records.push_back(Item("legacy" + std::to_string(i) + "_AVATAR", "Legacy"));
            UnlockablesManager::Unlock("legacy" + std::to_string(i), "test");
        }
        UseRemoteValues({{"redDotsMinLevel", "1"}, {"playerProgressionEnabled", "true"}});
        UseCollection(records);
        CollectionViews::RegisterAll();
    }

    // Build returns a more general type, so the cast relies on it having created a CollectionPage.
    // The page is not selected yet and has loaded no view, which lets a test queue requests before
    // calling LoadedView.
    CollectionPage* BuildPage() {
        auto* object = Engine::UIFactory::CreateObject("CollectionPage", UIRoot());
        Engine::UIFactory::PlaceCentered(object, {0, 0}, {1080, 1600});
        return static_cast<CollectionPage*>(CollectionPage::Build(object));
    }
    // Plays the two steps of opening the page in order, selection and then the end of its
    // transition. The second call is asynchronous and its result is not awaited here; the three
    // frames give it time to produce the view. Callers check the result for null before using it.
    CollectionView_DesignUpdate* LoadedView(CollectionPage& page) {
        page.OnPageSelect();
        page.OnPageSelectTransitionEndAsync();
        AdvanceFrames(3);
        return page.DesignUpdateView();
    }
    // Reduces the list to its row types in display order, so that a test can compare the whole
    // layout with one expected vector.
    static std::vector<CollectionBaseModel::Kind> Kinds(const CollectionListAdapter_DesignUpdate& list) {
        std::vector<CollectionBaseModel::Kind> kinds;
        for (const auto& row : list.Data())
            kinds.push_back(row->CachedType());
        return kinds;
    }
    // The name must match exactly. A miss records a failure but does not stop the test, so the
    // caller goes on with a null theme.
    static std::shared_ptr<CollectionThemeModel> Theme(const std::string& name) {
        for (const auto& theme : CollectionUtils::ThemeModels())
            if (theme->name == name)
                return theme;
        ADD_FAILURE() << "no theme " << name;
        return nullptr;
    }
    // Counts the visible member cells of one type. Cells are pooled, so inactive ones left from a
    // larger theme must not count, and a name beginning with "Reward" marks the cell of the
    // completion reward, which is not a member.
    static int ActiveCells(const std::vector<CollectionItemView_DesignUpdate*>& cells,
                           const std::string& type) {
        int count = 0;
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test: a result other than 0 means the name does not begin with "Reward".
        for (auto* cell : cells)
            if (cell->Owner().ActiveInHierarchy() && cell->RewardType() == type &&
                cell->Owner().Name().rfind("Reward", 0) != 0)
                ++count;
        return count;
    }
};

// Three requests are made before any view exists: cloud, then reef, then an empty name. The page
// holds a single pending name, so reef replaces cloud and the empty one leaves reef in place.
TEST_F(CollectionPageTest, AFocusAskedBeforeTheViewLoadsWaitsForItAndTheLastAskWins) {
    auto* page = BuildPage();
    page->FocusOn("avatar_cloud");
    page->FocusOn("diceSkin_reef");
    page->FocusOn("");
    EXPECT_EQ(page->PendingFocusOn(), "diceSkin_reef") << "an empty name is ignored and clears nothing";
    auto* view = LoadedView(*page);
    ASSERT_NE(view, nullptr);
    // Loading the view consumes the pending name, so a later load does not scroll to it again.
    EXPECT_EQ(page->PendingFocusOn(), "");
    auto* themes = view->themesScrollView.Get();
    // The focus scrolls smoothly, so the visibility checks wait until the movement is over.
    AdvanceSeconds(2.5);
    const int sea = 1; // VIP off: Forest, Sea, Sky, then the legacy cards
    EXPECT_EQ(themes->Data()[sea]->name, "Sea");
    EXPECT_TRUE(themes->list.Get()->IsItemVisible(sea));
    EXPECT_FALSE(themes->list.Get()->IsItemVisible(0)) << "the Sea card is scrolled to the top";
    ZoltoTest::DrawPhoneFrame("collection_page_focus");

    // an empty target stands for the unlocked id enumerated last: legacy9, in no theme
    view->FocusOn("");
    AdvanceSeconds(2.5);
    EXPECT_TRUE(themes->list.Get()->IsItemVisible(sea)) << "nothing moves";
    // With the legacy ids gone, diceSkin_sun takes over as the target of an empty focus. It is the
    // completion reward of Sky, which shows that a reward leads to its theme just as a member
    // does.
    for (int i = 0; i < 10; ++i)
        UnlockablesManager::UndoUnlock("legacy" + std::to_string(i));
    UnlockablesManager::Unlock("diceSkin_sun", "test");
    view->FocusOn("");
    AdvanceSeconds(2.5);
    // Sky is row 2. Row 1, where the list stood before, must have left the viewport, which proves
    // that the list really moved.
    EXPECT_TRUE(themes->list.Get()->IsItemVisible(2)) << "the Sky theme's reward";
    EXPECT_FALSE(themes->list.Get()->IsItemVisible(1));
}

// Builds the list adapter directly, without a page around it, once with the membership off and
// once with it on.
TEST_F(CollectionPageTest, TheVipRowsComeFirstOnlyWhileTheMembershipIsOn) {
    using Kind = CollectionBaseModel::Kind;
    for (const bool vip : {false, true}) {
        UseRemoteValues(
            {{"VIPSubscriptionEnabled", vip ? "true" : "false"}, {"playerProgressionEnabled", "true"}});
        auto* adapter = CollectionListAdapter_DesignUpdate::Create(UIRoot());
        adapter->Initialize(nullptr, nullptr);
        // Three themes are followed by the legacy cards: the ten legacy avatars take two rows.
        // With the membership on, a single subscription row goes in front and the others move down
        // by one.
        std::vector<Kind> expected{Kind::Theme, Kind::Theme, Kind::Theme, Kind::Legacy, Kind::Legacy};
        if (vip)
            expected.insert(expected.begin(), Kind::Subscription);
        EXPECT_EQ(Kinds(*adapter), expected) << "VIP " << vip;
        adapter->Initialize(nullptr, nullptr);
        EXPECT_EQ(adapter->Data().size(), expected.size()) << "a second call changes nothing";
        EXPECT_FALSE(adapter->TrySmoothScrollTo("forest", 1)) << "names are compared exactly";
        EXPECT_TRUE(adapter->TrySmoothScrollTo("Forest", 1));
        if (vip) {
            // The row data exists right after Initialize, but the row's view is looked up only
            // after two frames, which give the list time to build it.
            AdvanceFrames(2);
            auto* row = adapter->Owner().GetComponentInChildren<CollectionSubscriptionView>();
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(Driver::IsActive(row->Owner().HierarchyPath() + "/Card/Inner/" +
                                         SubscriptionIndicator::OBJECT_NAME + "/Image"))
                << "the VIP row wears the VIP badge";
        }
        // The list goes away before the next pass creates its own under the same root, so the two
        // passes don't mix.
        Engine::SceneObject::Destroy(&adapter->Owner());
        AdvanceFrames(1);
    }
}

TEST_F(CollectionPageTest, DynamicThemesAndLegacyCardsAreNamedByTheirWordAndNumber) {
    // The number in a name counts from zero and the shown one from one: "Event 1" becomes "Event
    // #2" and "Legacy 2" becomes "Legacy #3". Index 0 shows the word alone, and a name without a
    // number stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Event 1", "Event #2"}, {"Legacy 0", "Legacy"}, {"Legacy 2", "Legacy #3"}, {"Event", "Event"}};
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(CollectionThemeView_DesignUpdate::DisplayName(CollectionLegacyModel(name), true), shown)
            << name;

    // This theme is assembled by hand and is not in the item config, so the card must work from
    // the model it is given.
    auto event = std::make_shared<CollectionThemeModel>("Event 1");
    for (const char* name : {"avatar_ev1", "diceSkin_ev1", "diceSkin_ev2"}) {
        auto item = std::make_shared<CollectionItemModel>();
        item->name = name;
        // The first letter picks the type: avatar_ev1 is an avatar and the two diceSkin names are
        // dice skins, hence the counts of 1 and 2 below.
        item->type = name[0] == 'a' ? "AVATAR" : "DICE_SKIN";
        item->unlockMethod = UnlockMethod::Event;
        event->collectionItemModels.push_back(item);
    }
    auto* card = CollectionRowTemplates::BuildThemeCard(UIRoot());
    card->SetConfig(event);
    // The card has two alternative layouts. An event theme must switch the dynamic group on and
    // the ordinary one off, since leaving both active would draw them over each other.
    EXPECT_TRUE(card->dynamicThemeGroup.Get()->ActiveSelf());
    EXPECT_FALSE(card->themeGroup.Get()->ActiveSelf());
    EXPECT_EQ(card->dynamicThemeName.Get()->GetText(), "Event #2");
    EXPECT_EQ(card->State(), CollectionThemeState::Locked);
    EXPECT_FALSE(card->collectButton.Get()->Owner().ActiveInHierarchy());
    EXPECT_EQ(ActiveCells(card->Cells(), "AVATAR"), 1);
    EXPECT_EQ(ActiveCells(card->Cells(), "DICE_SKIN"), 2);
}

// List rows are reused, so SetConfig has to clear what the former theme left behind. Going from
// Forest with 2 avatars and 4 dice skins to Sea with 0 and 2 must turn off four cells.
TEST_F(CollectionPageTest, ARecycledCardShowsOnlyTheCellsOfItsNewTheme) {
    auto* card = CollectionRowTemplates::BuildThemeCard(UIRoot());
    card->SetConfig(Theme("Forest"));
    EXPECT_EQ(ActiveCells(card->Cells(), "AVATAR"), 2);
    EXPECT_EQ(ActiveCells(card->Cells(), "DICE_SKIN"), 4);
    card->SetConfig(Theme("Sea"));
    EXPECT_EQ(ActiveCells(card->Cells(), "AVATAR"), 0);
    EXPECT_EQ(ActiveCells(card->Cells(), "DICE_SKIN"), 2);
    // Sea's completion reward carries the extra "5_EXTRA_ROLL", which the card turns into a signed
    // amount followed by the sprite of its unit.
    EXPECT_EQ(card->extraRollAmountTextsOnThemeCompleted.front().Get()->GetText(),
              "+5 <sprite name=\"rolls\">")
        << "the amount carries its unit";

    // owned items are laid out first
    UnlockablesManager::Unlock("diceSkin_reef", "test");
    // The card is given its theme again so that it lays out its cells with the new unlock.
    card->SetConfig(Theme("Sea"));
    // Reef is Sea's second dice skin, so it keeps slot 1 of the element array. Only its place
    // among its siblings changes, to 0, ahead of wave. Code that indexes the array must not take
    // that index for the position on screen.
    EXPECT_EQ(card->diceSkinCollectionElements[1].Get()->Owner().SiblingIndex(), 0u);
}

// Sky has one member, so unlocking avatar_cloud finishes the theme and puts its card in the
// CollectButton state without any other preparation.
TEST_F(CollectionPageTest, ACardRecycledDuringItsCollectKeepsTheLookOfItsNewThemeAndTheCollectWaits) {
    UnlockablesManager::Unlock("avatar_cloud", "test");
    auto* card = CollectionRowTemplates::BuildThemeCard(UIRoot());
    card->SetConfig(Theme("Sky"));
    AdvanceFrames(1);
    ASSERT_EQ(card->State(), CollectionThemeState::CollectButton);
    int completed = 0;
    auto subscription = card->ThemeCompleted().Subscribe([&](const auto&) { ++completed; });
    ASSERT_TRUE(Driver::Click(card->collectButton.Get()->Owner().HierarchyPath()));
    // Half a second leaves the collect still in its delay, before the reward is granted. Swapping
    // the theme at this point is what the test is about.
    AdvanceSeconds(0.5);
    card->SetConfig(Theme("Sea")); // scrolled away: the card now shows a theme far from complete
    AdvanceSeconds(2);
    EXPECT_EQ(card->State(), CollectionThemeState::Locked);
    EXPECT_FALSE(card->completedLook.Get()->ActiveInHierarchy()) << "no COMPLETED on the Sea theme";
    ZoltoTest::DrawPhoneFrame("theme_card_recycled_during_its_collect");
    // The interrupted collect must leave no trace: no completion event, no reward marked as
    // collected and none displayed. Otherwise the player would lose the reward or be able to take
    // it twice.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Theme("Sky")->IsRewardAlreadyCollected());
    EXPECT_TRUE(rewards->displayed.empty());

    // Binding Sky again starts from the saved state of the theme, not from the card's past. The
    // second collect runs undisturbed and raises the completion event exactly once.
    card->SetConfig(Theme("Sky"));
    EXPECT_EQ(card->State(), CollectionThemeState::CollectButton) << "the collect is still offered";
    ASSERT_TRUE(Driver::Click(card->collectButton.Get()->Owner().HierarchyPath()));
    AdvanceSeconds(2);
    EXPECT_EQ(card->State(), CollectionThemeState::Completed);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Theme("Sky")->IsRewardAlreadyCollected());
}

// Nine members, five avatars and four dice skins, exceed the counts in the shared config, so the
// card has to find room for more cells than the other tests need.
TEST_F(CollectionPageTest, ADownloadedThemeOfNineMembersShowsThemAllOnItsCardAndOnTheScreen) {
    nlohmann::json records = nlohmann::json::array();
    for (const char* avatar : {"a1", "a2", "a3", "a4", "a5"})
        records.push_back(Item(std::string("avatar_") + avatar + "_AVATAR", "Crowd", 10));
    for (const char* dice : {"d1", "d2", "d3", "d4"})
        records.push_back(Item(std::string("diceSkin_") + dice + "_DICE_SKIN", "Crowd", 10));
    // The crown is the completion reward, so it is a tenth record but not a tenth member.
    records.push_back(Item("diceSkin_crown_DICE_SKIN", "Crowd", 0, true, "5_EXTRA_ROLL"));
    UseCollection(records);
    auto* card = CollectionRowTemplates::BuildThemeCard(UIRoot());
    card->SetConfig(Theme("Crowd"));
    // One frame passes before the rectangles are read, so that the layout has been applied.
    AdvanceFrames(1);
    const Engine::UIRect cardRect =
        card->Owner().FindChild("Card")->GetComponent<Engine::RectTransform>()->WorldRect();
    int shown = 0;
    for (auto* cell : card->Cells()) {
        if (!cell->Owner().ActiveInHierarchy() || cell->Owner().Name().rfind("Reward", 0) == 0)
            continue;
        ++shown;
        const Engine::UIRect rect = cell->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
        // Cells are checked against both the card and the screen horizontally, because a card
        // wider than the screen could contain cells that the player can't see.
        EXPECT_GE(rect.xMin(), cardRect.xMin()) << cell->Owner().Name();
        EXPECT_LE(rect.xMax(), cardRect.xMax()) << cell->Owner().Name();
        EXPECT_GE(rect.xMin(), 0.0f) << cell->Owner().Name();
        EXPECT_LE(rect.xMax(), static_cast<float>(Engine::Screen::Width())) << cell->Owner().Name();
    }
    // This count also guards the loop above, which would pass without checking anything if no cell
    // were active.
    EXPECT_EQ(shown, 9);
}

TEST_F(CollectionPageTest, CollectingAThemeShowsTheRewardBeforeTheCardTurnsCompletedAndFramesThePopupInGold) {
    // The delay is 80 % of the transition in whole milliseconds: 1.25 s gives 1000, 0.5 s gives
    // 400, and a transition of no length gives no wait.
    const std::vector<std::pair<double, int>> delays{{1.25, 1000}, {0.5, 400}, {0.0, 0}};
    for (const auto& [seconds, milliseconds] : delays)
        EXPECT_EQ(CollectionThemeView_DesignUpdate::CollectDelayMilliseconds(seconds), milliseconds)
            << seconds;

    UnlockablesManager::Unlock("avatar_cloud", "test");
    // The returned task stays open as long as the popup does. It is kept so that the end of the
    // test can confirm that closing the popup completes it.
    auto answer = CollectionViews::OpenThemePopupAndWait("Sky");
    AdvanceFrames(2);
    auto* card = Driver::Get("UIManager/CollectionPopup_DesignUpdate/Theme/ThemeRow")
                     .GetComponent<CollectionThemeView_DesignUpdate>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->State(), CollectionThemeState::CollectButton);
    EXPECT_FALSE(Driver::IsActive("UIManager/CollectionPopup_DesignUpdate/GoldFrame"));
    int completed = 0;
    // The check sits inside the handler because the order matters: by the time the event is
    // raised, both rewards must have been displayed. Sky's record names a dice skin and a one-coin
    // extra.
    auto subscription = card->ThemeCompleted().Subscribe([&](const auto&) {
        ++completed;
        EXPECT_EQ(rewards->displayed.size(), 2u) << "the reward popup shows first";
    });
    AdvanceSeconds(0.6); // the opening animation
    ZoltoTest::DrawPhoneFrame("collection_popup_collect");
    ASSERT_TRUE(Driver::Click(
        "UIManager/CollectionPopup_DesignUpdate/Theme/ThemeRow/Card/ThemeGroup/Reward/CollectButton"));
    // Half a second after the click the card must still offer the collect; changing sooner would
    // reveal the completed look before the reward.
    AdvanceSeconds(0.5);
    EXPECT_EQ(card->State(), CollectionThemeState::CollectButton) << "80 % of the transition first";
    AdvanceSeconds(1.5);
    EXPECT_EQ(card->State(), CollectionThemeState::Completed);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(UnlockablesManager::IsUnlocked("diceSkin_sun"));
    EXPECT_TRUE(Driver::IsActive("UIManager/CollectionPopup_DesignUpdate/GoldFrame"));
    AdvanceSeconds(0.6); // the opening animation
    ZoltoTest::DrawPhoneFrame("collection_popup_completed");
    ASSERT_TRUE(Driver::Click("UIManager/CollectionPopup_DesignUpdate/CloseButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(answer.IsCompleted());
}

TEST_F(CollectionPageTest, APlacementAlreadyAskedOnTheDeviceIsNotAskedAgainAfterACollect) {
    // Preferences outlive a single test, so they are cleared here and again at the end. An answer
    // stored by another test would otherwise decide this one.
    Platform::Preferences::Shared().DeleteAll();
    auto service = std::make_shared<Platform::DesktopLocalNotificationService>();
    service->SetPermission(Platform::NotificationPermission::RequestPending);
    // The service is installed before the manager is created, and the placement is marked before
    // the card collects, so the card meets a device that has already been asked.
    Platform::LocalNotificationService::SetCurrent(service);
    NotifsManager::CreateInstance();
    NotifsManager::MarkPlacementAsDone(CollectionThemeView_DesignUpdate::NOTIFICATION_PLACEMENT);
    UnlockablesManager::Unlock("avatar_cloud", "test");
    auto* card = CollectionRowTemplates::BuildThemeCard(UIRoot());
    card->SetConfig(Theme("Sky"));
    ASSERT_TRUE(Driver::Click(card->collectButton.Get()->Owner().HierarchyPath()));
    // The wait is longer than the collect needs, so a late request would still show up in the log.
    // The Completed state proves that the collect ran, without which the missing log line would
    // mean nothing.
    AdvanceSeconds(4);
    EXPECT_EQ(card->State(), CollectionThemeState::Completed);
    EXPECT_FALSE(Logged(Engine::LogLevel::Info, "Placement \"ThemeRewardHasBeenCollected\""))
        << "the card itself sees the placement was asked";
    Platform::Preferences::Shared().DeleteAll();
    // The service slot is static, so it is emptied to keep this test's permission state out of the
    // next one.
    Platform::LocalNotificationService::SetCurrent(nullptr);
}

TEST_F(CollectionPageTest, WithoutEventsTheSliderIsHiddenAndWithoutProgressionNoListShows) {
    auto* view = LoadedView(*BuildPage());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->modeSlider.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(view->themesScrollView.Get()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(view->eventsScrollView.Get()->Owner().ActiveInHierarchy());
    ZoltoTest::DrawPhoneFrame("collection_page");

    // The new value is set before a second page is built, so that page reads it while loading. The
    // first page is left as it was.
    UseRemoteValues({{"playerProgressionEnabled", "false"}});
    auto* other = Engine::UIFactory::CreateObject("Other", UIRoot());
    auto* page = static_cast<CollectionPage*>(CollectionPage::Build(other));
    auto* bare = LoadedView(*page);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->themesScrollView.Get()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(bare->eventsScrollView.Get()->Owner().ActiveInHierarchy());
    // Hidden alone would not be enough: state None shows that the list was never initialized, so
    // no rows were prepared for a player without progression.
    EXPECT_EQ(bare->themesScrollView.Get()->GetInitializationState(), Common::InitializationState::None);
}

TEST_F(CollectionPageTest, TheBadgesCountTheItemsWithARedDotFromTheirLevelOn) {
    // The dearest items cost 100, so this amount covers each of the nine priced ones. Four are
    // then unlocked and two have their red dot flag set to true, which leaves three.
    SetCoins(100); // every coin item is affordable
    for (const char* name : {"avatar_owl", "diceSkin_moss", "diceSkin_bark", "diceSkin_leaf"})
        UnlockablesManager::Unlock(name, "test");
    Common::SaveManager::SetBool(Avatar("avatar_cloud")->RedDotKey(), true);
    Common::SaveManager::SetBool(DiceSkin("diceSkin_reef")->RedDotKey(), true);
    // left with red dots: avatar_fox, diceSkin_fern and diceSkin_wave
    int count = 0;
    // The count is an output that is overwritten, not added to: 1 avatar, then 2 dice skins, then
    // 3 for the whole collection, though the same variable is passed each time.
    EXPECT_TRUE(AvatarNotifView::MustBeDisplayed(count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(DiceSkinNotifView::MustBeDisplayed(count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(Common::Slot<CollectionBadges>::Get().MustBeDisplayed(count))
        << "the home button asks the collection";
    EXPECT_EQ(count, 3);

    auto* badge = Engine::UIFactory::CreateObject("Badge", UIRoot());
    Engine::UIFactory::AddText(badge, "Text", "", 30, Engine::Color::White());
    // The badge stays inactive while the view is added and given its text, so the view is complete
    // when it is activated.
    badge->SetActive(false);
    auto* view = badge->AddComponent<CollectionNotifView>();
    view->text = Engine::WeakRef<Engine::Text>(badge->GetComponentInChildren<Engine::Text>(true));
    badge->SetActive(true);
    AdvanceFrames(1);
    EXPECT_EQ(Driver::TextOf("UIManager/Badge"), "3");
    // No frame passes between the unlock and the check, so the badge has to update within the
    // change notification itself.
    UnlockablesManager::Unlock("diceSkin_fern", "test");
    EXPECT_EQ(Driver::TextOf("UIManager/Badge"), "2") << "the unlocked set changed";
    UnlockablesManager::Unlock("diceSkin_wave", "test");
    EXPECT_EQ(Driver::TextOf("UIManager/Badge"), "!") << "one item reads as a sign";
    // The one item left is avatar_fox at 100 coins, so 99 makes it unaffordable and hides the
    // badge.
    SetCoins(99);
    EXPECT_FALSE(Driver::IsActive("UIManager/Badge")) << "the wallet changed";

    SetCoins(100);
    // The wallet is full again, so the minimum level alone hides the badge. The count must fall to
    // 0 as well, and reaching exactly level 3 is enough to bring it back.
    UseRemoteValues({{"redDotsMinLevel", "3"}});
    EXPECT_FALSE(CollectionNotifView::MustBeDisplayed(count));
    EXPECT_EQ(count, 0);
    SetLevel(3);
    EXPECT_TRUE(CollectionNotifView::MustBeDisplayed(count));
}

TEST_F(CollectionPageTest, TheHomesCollectionTabShowsTheRedDotOfAnAffordableCoinItem) {
    HomeScreen::RegisterTemplate();
    RunToCompletion(HomeScreen::GoToHomeScreen());
    auto* screen = Common::UIManager::GetScreen<HomeScreen>();
    ASSERT_NE(screen, nullptr);
    const std::string badge = screen->Owner().HierarchyPath() + "/TabBar/CollectionTab/CollectionNotif";
    AdvanceFrames(1);
    EXPECT_FALSE(Driver::IsActive(badge)) << "no coins: nothing is affordable";
    // Ten coins buy only avatar_cloud; the next cheapest items cost 50. With a single item the
    // badge shows the sign, not a number.
    SetCoins(10); // the cloud's price
    EXPECT_TRUE(Driver::IsActive(badge));
    EXPECT_EQ(Driver::TextOf(badge), "!");
    AdvanceSeconds(1);
    ZoltoTest::DrawPhoneFrame("home_collection_tab_red_dot");
}

TEST_F(CollectionPageTest, TheEventsTabListsJoinedEventsLatestFirstUnderTheMarkerOfMoreToCome) {
    EventConfig base;
    base.DurationInDays = 7;
    std::vector<EventConfig> configs;
    for (const auto& [id, day] : std::vector<std::pair<std::string, std::string>>{
             {"A", "01-01"}, {"B", "01-02"}, {"C", "01-04"}, {"D", "01-05"}}) {
        EventConfig config = base;
        config.Id = id;
        config.DayToStart = day;
        configs.push_back(config);
    }
    UseRemoteValues({{"eventsEnabled", "true"}, {"missionsEnabled", "false"}});
    RunToCompletion(EventsManager::Initialize(configs));
    // A is joined in two years and D not at all. The saved ids have the form id, underscore, year.
    for (const char* joined : {"A_2024", "B_2024", "C_2024", "A_2025"})
        EventsManager::ForceAddJoinedEvent(joined);
    const auto rows = CollectionAllEventsScrollView::BuildRows();
    std::vector<std::string> ids;
    // A row is a variant, so each kind is recognised by the type it holds. The marker row has no
    // id and is written down as "more".
    for (const auto& row : rows) {
        if (const auto* event = std::get_if<EventsManager::EventIDAndUnlockableRewards>(&row))
            ids.push_back(event->IDWithoutYear);
        else if (std::holds_alternative<CollectionMoreEventAreComing>(row))
            ids.push_back("more");
    }
    // A leads because of its 2025 edition, and its 2024 one adds no second row. C comes before B
    // because it starts later in the same year, and D is absent.
    EXPECT_EQ(ids, (std::vector<std::string>{"more", "A", "C", "B"}));

    // An id without a year matches any edition, while an id with a year matches that edition only.
    // The part before the year must be equal as a whole, so A matches neither AB_2024 nor BA_2024,
    // and an empty id matches nothing.
    const std::vector<std::tuple<std::string, std::string, bool>> matches{
        {"A_2024", "A", true},       {"AB_2024", "A", false}, {"A_2024", "A_2024", true},
        {"A_2025", "A_2024", false}, {"A_2024", "", false},   {"BA_2024", "A", false}};
    for (const auto& [saved, id, same] : matches)
        EXPECT_EQ(CollectionEventView::SameEvent(saved, id), same) << saved << " / " << id;
}

} // namespace
} // namespace Quorvanel::Zolto
