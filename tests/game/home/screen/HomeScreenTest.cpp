/*
 * Opens the home screen at a phone's size, taps, drags and moves between its pages, and checks the
 * selected page, the analytics events, the log and, in the render tests, drawn pixels. SetUp gives
 * each test a fresh in-memory save, a recording analytics service and progression switched on.
 * Open() then builds the screen, so remote values, page contents and widgets are set up before it.
 * It also swaps the tournament and shop pages for RecordingPages and stores the screen's path,
 * which At() needs. HomeScreenRenderTest builds on the same fixture and draws frames offscreen.
 */
#include "game/home/screen/HomeScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/TesterTool.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/app/Consumable.h"
#include "game/debug/DebugPopup.h"
#include "game/home/PausePopup.h"
#include "game/home/PauseScreenContext.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"
#include "game/home/screen/FreeBoostersOffer.h"
#include "game/home/screen/HomeInfosCarrousel.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/HomePauseContext.h"
#include "game/home/screen/HomeScreenDice.h"
#include "game/home/screen/PlayOnlineButtonHandler.h"
#include "game/matchengine/CarrouselDynamicSizer.h"
#include "game/matchflow/MatchFlow.h"
#include "game/rewards/RewardFastAnim.h"
#include "game/rewards/RewardFastAnimTemplate.h"
#include "game/rewards/RewardShapeGraphic.h"
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"
#include "game/tournament/ZoltoRewardView.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {
namespace {

using Engine::LogLevel;
using Engine::UIFactory;
using Page = BaseHomeScreen::Page;

// A page that records its calls and loads the content "TestContent" on arrival.
class RecordingPage : public BaseAsyncHomeScreenPage {
public:
    // A complete visit leaves "select", then "end" once the transition is over, then "unselect"
    // when the page is left.
    std::vector<std::string> calls;
    // Read at each arrival, so a test may change it between visits: "Missing" makes the load fail
    // and "TestList" brings a scrolling list.
    std::string contentPath = "TestContent";
    // Empty until the first arrival, and also when LoadContentAsync returns no task because the
    // content type does not match.
    std::optional<Engine::Task<Engine::Image*>> lastLoad;

    // The call is noted first and then passed to the base class, so the page still behaves like a
    // real one.
    void OnPageSelect() override {
        calls.push_back("select");
        BaseAsyncHomeScreenPage::OnPageSelect();
    }
    void OnPageUnselect() override {
        calls.push_back("unselect");
        BaseAsyncHomeScreenPage::OnPageUnselect();
    }
    void OnPageSelectTransitionEndAsync() override {
        calls.push_back("end");
        // Each arrival offers a new completion source, but while a load is pending or done the
        // earlier task comes back instead. After a failed load the new source is used, which makes
        // the retry possible.
        lastLoad = LoadContentAsync<Engine::Image>(
            contentPath, std::make_shared<Engine::TaskCompletionSource<Engine::Image*>>(), true);
    }
};

// An offer that counts how often leaving the shop showed it.
class CountingFreeBoostersOffer final : public FreeBoostersOffer {
public:
    int shown = 0;
    // Returns a task that is already complete, so whoever awaits the offer is not held up by it.
    Engine::Task<void> Show() override {
        ++shown;
        return Engine::Task<void>::CompletedTask();
    }
};

class HomeScreenTest : public Engine::Testing::EngineTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        // Set before a screen is opened, so that interactions are recorded from the start.
        Platform::AnalyticsService::SetCurrent(analytics);
        UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "true"}});
        Engine::Screen::SetSize(540, 960);
        Engine::Testing::TestTemplates::Register({&Common::UITemplates::RegisterDefaults,
                                                  &HomeScreen::RegisterTemplate,
                                                  &RewardFastAnimTemplate::Register});
        UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        // The template carries an Image because RecordingPage asks LoadContentAsync for that
        // component type.
        Engine::Resources::RegisterTemplate("TestContent", [](Engine::SceneObject* parent) {
            auto* object = UIFactory::CreateObject("Content", parent);
            UIFactory::AddImage(object, Engine::Color::White());
            return object;
        });
    }
    void TearDown() override {
        // The base teardown runs while the recording service is still current; the global pointer
        // is cleared after it.
        EngineTest::TearDown();
        Platform::AnalyticsService::SetCurrent(nullptr);
    }
    // Call it before Open(), since the screen is built from these values. A value given here for a
    // key replaces the one from SetUp, as the test without progression relies on.
    void UseRemoteValues(std::map<std::string, std::string> values) {
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(std::move(values)));
    }

    // The home screen, opened, with recording pages in place of the tournament and shop pages.
    HomeScreen* Open() {
        RunToCompletion(HomeScreen::GoToHomeScreen());
        HomeScreen* screen = Common::UIManager::GetScreen<HomeScreen>();
        // Kept for At(), whose paths must point into this screen and not into the template's
        // prototype.
        screenPath = screen->Owner().HierarchyPath();
        for (const char* name : {"Tournament", "Shop"}) {
            // Found under the screen: the template's own prototype carries the same paths.
            Engine::SceneObject& page = *screen->Owner().FindChild(std::string("Pages/Content/") + name);
            // Removed at once rather than at a later frame, so that the object never has two page
            // components when the recording one is added and a lookup by the base type stays
            // unambiguous.
            Engine::Component::DestroyImmediate(page.GetComponent<BaseAsyncHomeScreenPage>());
            pages[name] = page.AddComponent<RecordingPage>();
        }
        return screen;
    }
    // Gives "none" when there were no interactions, so a failed comparison prints a readable word
    // and back() is not called on an empty list.
    std::string LastInteraction() const {
        const auto all = Interactions();
        return all.empty() ? "none" : all.back();
    }
    // Collects the element names of the interaction events in the order they were sent, such as
    // "move_to_page_Shop". Other events are skipped, and an interaction without an element_name
    // adds nothing.
    std::vector<std::string> Interactions() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events) {
            if (event.name != Common::AnalyticsManager::UI_INTERACTION_EVENT)
                continue;
            for (const auto& [key, value] : event.parameters) {
                if (key == "element_name")
                    names.push_back(std::get<std::string>(value));
            }
        }
        return names;
    }

    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
    // Does not own the pages: they belong to the open screen and are gone once it is destroyed.
    // Each Open() writes new pointers over the old ones.
    std::map<std::string, RecordingPage*> pages;
    std::string screenPath;
    // A path under the open screen (the template's prototype carries the same names).
    std::string At(const std::string& path) const { return screenPath + "/" + path; }
};

// The opened screen already stands on Main, so the move has nothing to do: it must come back
// completed and send no event.
TEST_F(HomeScreenTest, MovingToMainOnMainCompletesAtOnceWithoutInteraction) {
    HomeScreen* screen = Open();
    // Opening the screen may have sent interactions already, so the count is compared with this
    // one and not with zero.
    const auto before = Interactions().size();
    const auto move = screen->MoveToPage(Page::Main);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_EQ(Interactions().size(), before);
    EXPECT_EQ(screen->SelectedPage(), Page::Main);
}

TEST_F(HomeScreenTest, AMoveToTheShopFocusesItAndLeavingItUnselectsIt) {
    HomeScreen* screen = Open();
    // A minimal controller with the two parameters the screen uses on its top bar and one idle
    // state, enough to read the page index back.
    auto controller = std::make_shared<Engine::AnimatorController>("TopBar");
    controller->AddInt(BaseHomeScreen::TOP_BAR_PAGE_INDEX_PARAMETER);
    controller->AddTrigger(BaseHomeScreen::TOP_BAR_CLOSE_TRIGGER);
    controller->AddLayer("Base").AddState("Idle");
    auto* animator = Driver::Get(At("TopBar")).AddComponent<Engine::Animator>();
    animator->SetController(controller);
    // The screen is already built at this point, so its reference is pointed at the new animator
    // by hand.
    screen->topBarAnimator = Engine::WeakRef<Engine::Animator>(animator);
    std::vector<Page> changes;
    auto changed = BaseHomeScreen::OnPageChanged().Subscribe([&](Page page) { changes.push_back(page); });
    RunToCompletion(screen->MoveToPage(Page::Shop));
    EXPECT_EQ(LastInteraction(), "move_to_page_Shop");
    EXPECT_EQ(changes, std::vector<Page>{Page::Shop});
    // The shop has index 4 while the Collection page exists; the test without progression finds it
    // at 3.
    EXPECT_EQ(animator->GetInteger(BaseHomeScreen::TOP_BAR_PAGE_INDEX_PARAMETER), 4);
    EXPECT_EQ(pages["Shop"]->calls, (std::vector<std::string>{"select", "end"}));
    auto offer = std::make_shared<CountingFreeBoostersOffer>();
    // Filled after the shop was entered, so the one showing counted below comes from leaving it.
    Common::Slot<FreeBoostersOffer>::Fill(offer);
    RunToCompletion(screen->MoveToPage(Page::Tournament));
    EXPECT_EQ(offer->shown, 1);
    EXPECT_EQ(pages["Shop"]->calls.back(), "unselect");
    EXPECT_EQ(screen->SelectedPage(), Page::Tournament);
}

TEST_F(HomeScreenTest, OverlappingMovesCompleteAtTheFirstMoveEnd) {
    HomeScreen* screen = Open();
    const auto first = screen->MoveToPage(Page::Tournament);
    // Two frames get the first move going without letting it end, so the second one starts in the
    // middle of it.
    AdvanceFrames(2);
    const auto second = screen->MoveToPage(Page::Shop);
    // After a second both callers must have their answer, and the page asked for last is the
    // selected one.
    AdvanceSeconds(1.0);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(screen->SelectedPage(), Page::Shop);
}

TEST_F(HomeScreenTest, ContentLoadsOnceAndAFailedLoadIsRetriedAtTheNextArrival) {
    HomeScreen* screen = Open();
    RecordingPage* page = pages["Tournament"];
    // No template is registered under this name, so the first load has to fail.
    page->contentPath = "Missing";
    RunToCompletion(screen->MoveToPage(Page::Tournament));
    ASSERT_TRUE(page->lastLoad.has_value());
    AdvanceFrames(2);
    ASSERT_TRUE(page->lastLoad->IsCompleted());
    EXPECT_THROW(page->lastLoad->Result(), Engine::InvalidOperationException);
    // A failed load puts the state back to None; if it stayed as loading, the next arrival would
    // not try again.
    EXPECT_EQ(page->GetInitializationState(), Common::InitializationState::None);
    page->contentPath = "TestContent";
    // Loading starts on arrival, so the page has to be left and entered again for the retry.
    RunToCompletion(screen->MoveToPage(Page::Main));
    RunToCompletion(screen->MoveToPage(Page::Tournament));
    // Copied because the direct call on the next line overwrites lastLoad.
    const auto firstLoad = *page->lastLoad;
    // Acts as another arrival while the content is loading or loaded; it must hand out the
    // existing load and not build the content twice.
    page->OnPageSelectTransitionEndAsync();
    EXPECT_EQ(page->lastLoad->IsCompleted(), firstLoad.IsCompleted());
    Engine::Image* content = RunToCompletion(firstLoad);
    EXPECT_EQ(RunToCompletion(*page->lastLoad), content); // the same shared task
    EXPECT_EQ(content->Owner().Parent(), &page->Owner());
    EXPECT_EQ(page->GetInitializationState(), Common::InitializationState::Initialized);
    // The page's task is for an Image, so asking for a Text gives no task and a warning instead of
    // a wrongly typed result.
    const auto other = page->LoadContentAsync<Engine::Text>(
        "TestContent", std::make_shared<Engine::TaskCompletionSource<Engine::Text*>>(), true);
    EXPECT_FALSE(other.has_value());
    EXPECT_TRUE(Logged(LogLevel::Warning, "the pending task is not of the same type"));
}

TEST_F(HomeScreenTest, DestroyingTheScreenEmptiesOnPageChanged) {
    HomeScreen* screen = Open();
    int calls = 0;
    auto changed = BaseHomeScreen::OnPageChanged().Subscribe([&](Page) { ++calls; });
    // Left unfinished on purpose: the page change has already been announced, which accounts for
    // the one call counted below, but the transition is still running.
    const auto pendingMove = screen->MoveToPage(Page::Shop);
    Engine::SceneObject::Destroy(&screen->Owner());
    AdvanceFrames(2);
    EXPECT_TRUE(pendingMove.IsCompleted()); // nobody waits forever
    // The event is reached through the class and not through a screen, so a subscriber of the
    // first screen would hear the second one if the list were not emptied.
    EXPECT_FALSE(changed.Connected());
    HomeScreen* next = Open();
    RunToCompletion(next->MoveToPage(Page::Leaderboard));
    EXPECT_EQ(calls, 1); // only the first screen's change, before it went away
}

TEST_F(HomeScreenTest, WithoutProgressionTheCollectionPageGoesAndTheShopTakesItsPlace) {
    // Has to come before Open(), because the page is removed while the screen is being built.
    UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "false"}});
    HomeScreen* screen = Open();
    EXPECT_FALSE(Driver::Exists(At("Pages/Content/Collection")));
    EXPECT_EQ(screen->IndexOf(Page::Shop), 3);
    // The tab stays in the bar but no longer reacts to taps.
    EXPECT_FALSE(Driver::Get(At("TabBar/CollectionTab")).GetComponent<Engine::Toggle>()->Interactable());
    // A move to a page that is not there completes at once with a warning, so an awaiting caller
    // does not hang.
    const auto ignored = screen->MoveToPage(Page::Collection);
    EXPECT_TRUE(ignored.IsCompleted());
    EXPECT_TRUE(Logged(LogLevel::Warning, "has no page Collection"));
    RunToCompletion(screen->MoveToPage(Page::Shop));
    EXPECT_EQ(screen->SelectedPage(), Page::Shop);
    EXPECT_EQ(LastInteraction(), "move_to_page_Shop");
}

TEST_F(HomeScreenTest, TheTabsAndASwipeChangeThePage) {
    HomeScreen* screen = Open();
    ASSERT_TRUE(Driver::Click(At("TabBar/LeaderboardTab")));
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->SelectedPage(), Page::Leaderboard);
    EXPECT_TRUE(Driver::Get(At("TabBar/LeaderboardTab")).GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_FALSE(Driver::Get(At("TabBar/MainTab")).GetComponent<Engine::Toggle>()->IsOn());
    // Dragging to the left brings in the page on the right, which after Leaderboard is Main.
    Driver::Drag(At("Pages"), {-300, 0});
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->SelectedPage(), Page::Main);
}

// A page whose content is built with it: it loads nothing on arrival.
class BuiltPage : public BaseAsyncHomeScreenPage {
public:
    // Left empty because the list is already there when the page is built, so there is nothing to
    // load.
    void OnPageSelectTransitionEndAsync() override {}
};

// A page-sized vertical list, taller than its page.
Engine::SceneObject* BuildTallList(Engine::SceneObject* parent) {
    // Stretched over the whole page, so a drag that starts on the page starts on the list as well.
    Engine::SceneObject* list = UIFactory::CreateStretched("List", parent);
    Engine::ScrollRect* scroll = Common::VerticalScrollView::MakeScrollable(list);
    // Without inertia the content stays where the drag left it, which the comparison of positions
    // after the sideways drag depends on.
    scroll->inertia = false;
    // Much taller than the page, so that a drag of 300 has room to scroll by more than the 100
    // checked below.
    scroll->Content()->SetSizeDelta({0, 5000});
    return list;
}

TEST_F(HomeScreenTest, ASidewaysDragOverAPagesListChangesThePageAndAnUprightOneScrollsTheList) {
    // Installed before Open(), so this list is part of the screen from its start, while the shop's
    // list arrives later. Both ways of getting a list into a page have to let sideways drags
    // through.
    HomePageContents::Install(Page::Collection, [](Engine::SceneObject* page) -> BaseAsyncHomeScreenPage* {
        BuildTallList(page);
        return page->AddComponent<BuiltPage>();
    });
    Engine::Resources::RegisterTemplate("TestList",
                                        [](Engine::SceneObject* parent) { return BuildTallList(parent); });
    HomeScreen* screen = Open();
    pages["Shop"]->contentPath = "TestList"; // loaded on the first arrival, after the screen started
    RunToCompletion(screen->MoveToPage(Page::Collection));
    AdvanceSeconds(0.5);

    const std::string collectionList = At("Pages/Content/Collection/List");
    auto* scroll = Driver::Get(collectionList).GetComponent<Engine::ScrollRect>();
    Driver::Drag(collectionList, {0, 300});
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->SelectedPage(), Page::Collection);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, 100.0f) << "an upright drag scrolls the list";

    // Remembered to show that the sideways drag, which also has a small upright part, does not
    // move the list.
    const float scrolled = scroll->Content()->AnchoredPosition().y;
    // Mostly sideways: 300 across against 20 upright. The 20 would show up as scrolling if the
    // list took its share of the drag.
    Driver::Drag(collectionList, {-300, 20});
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->SelectedPage(), Page::Shop);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, scrolled) << "the list stayed still";
    // If the page change stops the list during the drag, it must be usable again afterwards.
    EXPECT_TRUE(scroll->Enabled());

    AdvanceFrames(3); // the shop's list loads
    ASSERT_TRUE(Driver::Exists(At("Pages/Content/Shop/List")));
    // The same drag in the other direction, now over a list that was not there when the screen
    // started.
    Driver::Drag(At("Pages/Content/Shop/List"), {300, -20});
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->SelectedPage(), Page::Collection);
}

TEST_F(HomeScreenTest, QuickTapsOnTheLogoSwitchTheCheatModeOnForATesterOnly) {
    Open();
    AdvanceFrames(1);
    auto tapTheLogoTenTimes = [this] {
        for (int tap = 0; tap < 10; ++tap) {
            // A tenth of a second between taps, so that ten of them fit into about one second and
            // count as quick.
            AdvanceSeconds(0.1);
            ASSERT_TRUE(Driver::Click(At("Pages/Content/Main/Logo")));
        }
    };
    // First round: the same ten taps by someone who is not a tester must leave the cheat mode off.
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, false);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    tapTheLogoTenTimes();
    EXPECT_FALSE(Common::CheatButton::CheatIsActive());

    // Clears the state of the first round, so that Initialize works from the changed tester key.
    Common::QA::ResetForTests();
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    RunToCompletion(Common::QA::Initialize());
    tapTheLogoTenTimes();
    EXPECT_TRUE(Common::CheatButton::CheatIsActive());
    // The switch is shared by the whole process, so it is turned off again for the tests that
    // follow.
    Common::CheatButton::SetCheatIsActive(false);
}

TEST_F(HomeScreenTest, ALanguageChosenInTheSettingsTranslatesTheHomeAndTheOpenPopup) {
    // Solo mode is switched on so that the solo button is there to be translated as well.
    UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "true"},
                     {PlayOnlineButtonHandler::SOLO_MODE_KEY, "true"}});
    HomePageContents::EnableSoloButton();
    PausePopup::RegisterTemplate();
    Common::Slot<PauseScreenContext>::Fill(std::make_shared<HomePauseContext>());
    // The shipped table is English only: a second table brings French.
    auto source = std::make_shared<Platform::LanguageSource>();
    // Each row holds a key, the English text and the French text, and the header gives the
    // language codes in brackets. The tournament tab has no row here, which the check for
    // "Tourney" below uses.
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "VERSUS,VERSUS,DUEL\nSOLO,SOLO,SEUL\n"
        "Home/Motto,Five dice.,Cinq dés.\nHome/MainTab,Play,Jouer\nHome/ShopTab,Shop,Boutique\n"
        "Settings/Title,Settings,Réglages\nSettings/Continue,Continue,Continuer\n"
        "Settings/Sound,Sound,Son\n");
    // Added before the screen opens, so French is on offer when the settings popup fills its
    // dropdown.
    Platform::LocalizationService::Instance().AddSource(source);
    Open();
    AdvanceFrames(1);
    const std::string play = At("Pages/Content/Main/PlayButton");
    const std::string solo = At("Pages/Content/Main/SoloButton");
    const std::string motto = At("Pages/Content/Main/Motto");
    const std::string tab = At("TabBar/MainTab/Caption");
    EXPECT_EQ(Driver::TextOf(play), "VERSUS");
    EXPECT_EQ(Driver::TextOf(motto), "Five dice.");

    ASSERT_TRUE(Driver::Click(At("TopBar/SettingsButton")));
    AdvanceSeconds(1);
    // The popup hangs under the UIManager and not under the home screen, so its paths are written
    // out without At().
    const std::string settings = "UIManager/PausePopup/Panel/";
    ASSERT_TRUE(Driver::IsActive(settings + "LanguageDropdown"));
    EXPECT_EQ(Driver::TextOf(settings + "Title"), "Settings");
    // The first click unfolds the list, and its entries can be clicked only then.
    ASSERT_TRUE(Driver::Click(settings + "LanguageDropdown"));
    ASSERT_TRUE(Driver::Click(settings + "LanguageDropdown/Dropdown List/Content/Item 1: French"));

    // From here on the popup is still open and the home screen lies behind it: both must change
    // their texts in place, without being opened again.
    EXPECT_EQ(Platform::LocalizationService::Instance().CurrentLanguageCode(), "fr");
    ZoltoTest::DrawPhoneFrame("home_settings_fr");
    EXPECT_EQ(Driver::TextOf(settings + "Title"), "Réglages");
    EXPECT_EQ(Driver::TextOf(settings + "ContinueButton"), "Continuer");
    EXPECT_EQ(Driver::TextOf(settings + "SoundToggle/Caption"), "Son");
    EXPECT_EQ(Driver::TextOf(settings + "LanguageDropdown/Label"), "French");
    EXPECT_EQ(Driver::TextOf(play), "DUEL");
    EXPECT_EQ(Driver::TextOf(solo), "SEUL");
    EXPECT_EQ(Driver::TextOf(motto), "Cinq dés.");
    EXPECT_EQ(Driver::TextOf(tab), "Jouer");
    EXPECT_EQ(Driver::TextOf(At("TabBar/ShopTab/Caption")), "Boutique");
    // a term the second table lacks keeps its English text
    EXPECT_EQ(Driver::TextOf(At("TabBar/TournamentTab/Caption")), "Tourney");
    ASSERT_TRUE(Driver::Click(settings + "ContinueButton"));
    AdvanceSeconds(1);
    ZoltoTest::DrawPhoneFrame("home_fr");

    // Switches back without the popup, which shows that the home texts follow the language itself.
    // It also leaves the shared localization service in English.
    ASSERT_TRUE(Common::LocalizationConfigManager::ChooseLanguage("en"));
    EXPECT_EQ(Driver::TextOf(play), "VERSUS");
    EXPECT_EQ(Driver::TextOf(tab), "Play");
}

TEST_F(HomeScreenTest, TheHomeDiceShowFromTheirMinimumHeight) {
    // Placed directly under the UI root, as this component can be tested without the home screen
    // around it.
    auto* object = UIFactory::CreateObject("Dice", &Common::UIManager::Root()->Owner());
    UIFactory::CreateObject("Die", object);
    object->AddComponent<HomeScreenDice>();
    auto* rect = object->GetComponent<Engine::RectTransform>();
    // The limit is included: at 300 the die is shown, at 299.9 it is hidden. The child is switched
    // and not the object that carries the component, which therefore keeps following the height.
    for (const auto& [height, shown] : std::vector<std::pair<float, bool>>{{300.0f, true}, {299.9f, false}}) {
        rect->SetSizeDelta({100, height});
        AdvanceFrames(1);
        EXPECT_EQ(object->GetChild(0)->ActiveSelf(), shown) << height;
    }
}

TEST_F(HomeScreenTest, APlayButtonWhoseScreenChangeFailsCanBeTappedAgain) {
    UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "true"},
                     {PlayOnlineButtonHandler::SOLO_MODE_KEY, "true"}});
    Open();
    EXPECT_EQ(Driver::Get(At("Pages/Content/Main/PlayButton/Text")).GetComponent<Engine::Text>()->GetText(),
              "VERSUS");
    // No match screen is set up in this test, so the change of screen started by this tap fails.
    // The interaction is still recorded, and the button must not stay locked.
    ASSERT_TRUE(Driver::Click(At("Pages/Content/Main/PlayButton")));
    AdvanceFrames(3);
    EXPECT_EQ(LastInteraction(), "playButton");
    EXPECT_TRUE(Logged(LogLevel::Exception, "the play button is available again"));
    EXPECT_TRUE(
        Driver::Get(At("Pages/Content/Main/PlayButton")).GetComponent<Engine::Button>()->Interactable());
}

// Counts the solo screens asked for; each stays opening until the test lets it finish.
struct SoloScreenRecorder {
    int opens = 0;
    // One source serves every call to Open(), so a single SetResult answers all of them.
    Engine::TaskCompletionSource<bool> opened;

    Engine::Task<bool> Open() {
        ++opens;
        return opened.Task();
    }
};

TEST_F(HomeScreenTest, QuickTapsOnSoloOpenOneSoloScreenAndAFailedOpeningUnlocksTheButton) {
    UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "true"},
                     {PlayOnlineButtonHandler::SOLO_MODE_KEY, "true"}});
    HomePageContents::EnableSoloButton();
    // Shared with the installed function, which MatchFlow may keep after this test's own pointer
    // is gone.
    auto recorder = std::make_shared<SoloScreenRecorder>();
    MatchFlow::Install();
    MatchFlow::Instance().Answers().SoloGameScreen().Install("SoloGameScreen",
                                                             [recorder] { return recorder->Open(); });
    Open();
    AdvanceFrames(1);
    const std::string solo = At("Pages/Content/Main/SoloButton");
    EXPECT_EQ(Driver::TextOf(solo), "SOLO");
    // The result of the click is not asserted, because the button is expected to be locked after
    // the first tap.
    for (int tap = 0; tap < 3; ++tap) {
        Driver::Click(solo);
        AdvanceFrames(1);
    }
    EXPECT_EQ(recorder->opens, 1);
    EXPECT_EQ(Interactions(), std::vector<std::string>{"playSoloButton"});
    // The opening is still pending here, and the lock is what keeps the second and third tap from
    // opening more screens.
    EXPECT_FALSE(Driver::Get(solo).GetComponent<Engine::Button>()->Interactable());

    recorder->opened.SetResult(false); // no solo screen after all: the player may tap again
    AdvanceFrames(2);
    EXPECT_TRUE(Driver::Get(solo).GetComponent<Engine::Button>()->Interactable());
}

TEST_F(HomeScreenTest, AnInstalledMainPageWidgetIsBuiltOnceOnEachMainPageWithItsPlayButton) {
    // Keyed by page, because the widget may be built on the template's prototype as well as on the
    // open screen.
    std::map<Engine::SceneObject*, Engine::Button*> playOf;
    const auto widget = [&playOf](Engine::SceneObject* page, Engine::Button* play) {
        UIFactory::CreateObject("Shortcut", page);
        playOf[page] = play;
    };
    HomePageContents::InstallMainPageWidget("Shortcut", widget);
    HomePageContents::InstallMainPageWidget("Shortcut", widget); // replaces, never doubles
    Open();
    Engine::SceneObject& main = Driver::Get(At("Pages/Content/Main"));
    // Counted by name among the page's direct children, since a second widget under the same name
    // would not show in a lookup by path.
    int shortcuts = 0;
    for (Engine::SceneObject* child : main.Children())
        shortcuts += child->Name() == "Shortcut" ? 1 : 0;
    EXPECT_EQ(shortcuts, 1);
    // Checked first because operator[] would quietly add a null entry for a missing page.
    ASSERT_TRUE(playOf.contains(&main));
    EXPECT_EQ(playOf[&main], Driver::Get(At("Pages/Content/Main/PlayButton")).GetComponent<Engine::Button>());
}

TEST_F(HomeScreenTest, TheInfoCarrouselAndTheHomeDiceFollowTheCanvasHeight) {
    // Installed before Open(), as the widgets are added while the main page is built.
    HomePageContents::InstallMainPageWidget(
        HomeInfosCarrousel::OBJECT_NAME,
        [](Engine::SceneObject* page, Engine::Button*) { HomeInfosCarrousel::AddTo(page); });
    Open();
    AdvanceFrames(1);
    // Reads the size after layout, so frames must pass after a change of screen size before it is
    // called.
    const auto height = [this](const std::string& path) {
        return Driver::Get(At(path)).GetComponent<Engine::RectTransform>()->Size().y;
    };
    const auto canvas = [] {
        return Common::UIManager::Root()->Owner().GetComponent<Engine::RectTransform>()->Size();
    };
    const std::string carrousel = "Pages/Content/Main/HomeInfosCarrousel";
    const std::string dice = "Pages/Content/Main/HomeScreenDice";
    const auto& sizer = *Driver::Get(At(carrousel)).GetComponent<CarrouselDynamicSizer>();
    // On the phone the band keeps its fifth of the page between the motto and the missions.
    ASSERT_EQ(canvas(), glm::vec2(1080, 1920));
    EXPECT_NEAR(height(carrousel), 0.21f * height("Pages/Content/Main"), 0.5f);
    // Equal at this size, but compared separately below: the carrousel is limited by the page's
    // width as well, the dice by the canvas height alone.
    EXPECT_FLOAT_EQ(height(dice), height(carrousel));
    EXPECT_TRUE(Driver::IsActive(At(dice + "/DieB")));
    struct Case {
        int width, height;
    };
    for (const Case screen : {Case{540, 1200}, Case{720, 960}}) { // a taller phone, a squarer tablet
        Engine::Screen::SetSize(screen.width, screen.height);
        // Gives the canvas and then the components that follow it time to take the new size.
        AdvanceFrames(2);
        const glm::vec2 size = canvas();
        const float pageWidth =
            Driver::Get(At("Pages/Content/Main")).GetComponent<Engine::RectTransform>()->Size().x;
        // The smaller of two limits wins: the height that fits the page's width at the ideal
        // aspect ratio, and a fixed share of the canvas height.
        EXPECT_FLOAT_EQ(height(carrousel), std::min(pageWidth / sizer.idealAspectRatio,
                                                    size.y * HomeInfosCarrousel::MAX_HEIGHT_SCREEN_RATIO))
            << screen.width << "x" << screen.height;
        EXPECT_FLOAT_EQ(height(dice), size.y * HomeInfosCarrousel::MAX_HEIGHT_SCREEN_RATIO);
    }
    // The screen size is shared by the whole process, so the usual one is put back.
    Engine::Screen::SetSize(540, 960);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing

namespace Quorvanel::Zolto::Testing {
namespace {

class HomeScreenRenderTest : public HomeScreenTest {
protected:
    // Puts the picture into the system's temporary folder: "home_screen" becomes
    // zolto_home_screen.png.
    static std::filesystem::path Shot(const std::string& name) {
        return std::filesystem::temp_directory_path() / ("zolto_" + name + ".png");
    }
};

TEST_F(HomeScreenRenderTest, TheHomeScreenShowsTheTopBarThePlayButtonAndTheTabs) {
    // Set before Open(), so the wallet shows 1250 from the start and no counting up is involved.
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 1250);
    Open();
    AdvanceSeconds(0.6);
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    // Pixels can be read only after this call has drawn the interface into the frame.
    frame.DrawUI();
    const glm::vec2 play = Driver::CenterOf(Driver::Get(At("Pages/Content/Main/PlayButton")));
    // Taken 120 pixels to the left of the button's centre, to meet its fill and not a letter of
    // the caption.
    const Engine::Color gold = frame.PixelAt(static_cast<int>(play.x) - 120, static_cast<int>(play.y));
    // Much red, a fair amount of green and little blue make up gold; bounds instead of exact
    // values leave room for shading.
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.3f);
    EXPECT_EQ(Driver::Get(At("TopBar/Wallet/Coins/Amount/Text")).GetComponent<Engine::Text>()->GetText(),
              "1250");
    const auto file = Shot("home_screen");
    EXPECT_TRUE(frame.SavePng(file.string()));
    // Setting this variable to whatever value keeps the picture for a look; otherwise it is
    // removed.
    if (!std::getenv("ZOLTO_KEEP_SHOTS"))
        std::filesystem::remove(file);
}

// Each top-bar wallet shows its consumable's picture, the one the game screen's wallets and the rewards
// draw: the extra rolls a blue die, not a blank disc.
TEST_F(HomeScreenRenderTest, TheTopBarsWalletsDrawTheirConsumablesPictures) {
    Open();
    AdvanceSeconds(0.6);
    for (const auto& [wallet, icon] :
         {std::pair{"Coins", "Icon_Coin"}, std::pair{"ExtraRolls", "Icon_DiceBooster"}}) {
        // Names the wallet in the output when one of the checks inside the loop fails.
        SCOPED_TRACE(wallet);
        auto* picture = Driver::Get(At("TopBar/Wallet/" + std::string(wallet) + "/Icon"))
                            .GetComponent<RewardShapeGraphic>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetLook(), RewardShapeGraphic::LookForIcon(icon));
    }
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    frame.DrawUI();
    // halfway between the die's centre and its right edge, where its face shows between the pips
    Engine::SceneObject& die = Driver::Get(At("TopBar/Wallet/ExtraRolls/Icon"));
    const Engine::UIRect rect = die.GetComponent<Engine::RectTransform>()->WorldRect();
    const Engine::Color face = frame.PixelAt(static_cast<int>(rect.center().x + rect.width * 0.25f),
                                             static_cast<int>(Driver::CenterOf(die).y));
    // Comparing blue with red rules out white and grey, where both are alike, whatever the
    // brightness.
    EXPECT_GT(face.b, face.r + 0.3f) << "the die's blue face";
}

TEST_F(HomeScreenRenderTest, CoinsCollectedOnTheHomeScreenFlyIntoTheTopBarsCounter) {
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 100);
    Open();
    AdvanceSeconds(0.6);
    const std::string amount = At("TopBar/Wallet/Coins/Amount");
    EXPECT_EQ(Driver::TextOf(amount), "100");
    // The saved amount rises to 150 before the animation starts, and the counter still has to
    // begin at 100, that is 150 less the reward of 50.
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 150); // the claim granted it
    const glm::vec2 claim = Driver::CenterOf(Driver::Get(At("Pages/Content/Main/PlayButton")));
    ASSERT_TRUE(RewardFastAnim::TryPlay(Common::Reward("COIN", "", 50), {claim.x, claim.y, 0}));
    // Two frames are enough for the animation to exist but not for the coins to arrive, so the
    // counter must still be at its old value.
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::IsActive("UIManager/RewardFastAnim/DefaultCoinsWallet")) << "no second counter";
    EXPECT_EQ(Driver::TextOf(amount), "100") << "the count-up starts from the amount before the reward";
    // Long enough for the flight and the count-up; after that the animation object has to have
    // removed itself.
    AdvanceSeconds(4);
    EXPECT_EQ(Driver::TextOf(amount), "150");
    EXPECT_FALSE(Driver::Exists("UIManager/RewardFastAnim"));
}

TEST_F(HomeScreenRenderTest, ATesterOpensTheDebugPopupFromTheTopBarWhichShowsUnlimitedRollsAsTheirSign) {
    Common::ConsumablesManager<Consumable>::SetInfiniteConsumable(Consumable::ExtraRoll, true);
    // The tester state and the tools are set up before Open(), so the top bar is built for a
    // tester and has its debug button.
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    DebugPopup::RegisterTemplates();
    for (const Common::TesterTool& tool : DebugPopup::Tools())
        Common::TesterTools::Add(tool);
    Open();
    AdvanceSeconds(0.6);
    // An unlimited consumable shows the sign in place of a number, whatever amount is saved.
    EXPECT_EQ(Driver::TextOf(At("TopBar/Wallet/ExtraRolls/Amount")), "∞");
    ZoltoTest::DrawPhoneFrame("home_tester");
    ASSERT_TRUE(Driver::Click(At("TopBar/DebugButton")));
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::IsActive("UIManager/DebugPopup/Panel/Tools/Content/ConsumablesButton"));
}

TEST_F(HomeScreenRenderTest, TheNewRoundPopupDrawsOverTheHomeScreen) {
    Open();
    ZoltoRewardView::RegisterTemplate();
    TournamentNewRoundUnlockedPopup::RegisterTemplate();
    auto* popup = Common::UIManager::AddPopup<TournamentNewRoundUnlockedPopup>(
        TournamentNewRoundUnlockedPopup::TEMPLATE_PATH);
    // The task stays open as long as the popup does, so it is kept here and awaited after the
    // click on Later.
    const auto closed =
        popup->OpenAndWaitClose(TournamentRoundType::Semi, Common::UnlockPopup::Mode::ViewAndCloseButtons);
    // Lets the popup finish appearing before the frame is drawn and its button is clicked.
    AdvanceSeconds(0.8);
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    frame.DrawUI();
    const auto file = Shot("new_round_popup");
    EXPECT_TRUE(frame.SavePng(file.string()));
    EXPECT_EQ(popup->roundText.Get()->GetText(), "SEMI-FINAL");
    // The path is taken from the popup itself, so the click does not depend on where the UIManager
    // has placed it.
    ASSERT_TRUE(Driver::Click(popup->Owner().HierarchyPath() + "/Panel/Later"));
    EXPECT_EQ(RunToCompletion(closed), Common::UnlockPopup::Result::Close);
    if (!std::getenv("ZOLTO_KEEP_SHOTS"))
        std::filesystem::remove(file);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
