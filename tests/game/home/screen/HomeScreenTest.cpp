#include "game/home/screen/HomeScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/debug/DebugPopup.h"
#include "game/home/screen/BaseAsyncHomeScreenPage.h"
#include "game/home/screen/HomePageContents.h"
#include "game/home/screen/HomeScreenDice.h"
#include "game/home/screen/PlayOnlineButtonHandler.h"
#include "game/tournament/TournamentNewRoundUnlockedPopup.h"
#include "game/tournament/ZoltoRewardView.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/PhoneFrame.h"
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
    std::vector<std::string> calls;
    std::string contentPath = "TestContent";
    std::optional<Engine::Task<Engine::Image*>> lastLoad;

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
        lastLoad = LoadContentAsync<Engine::Image>(
            contentPath, std::make_shared<Engine::TaskCompletionSource<Engine::Image*>>(), true);
    }
};

class HomeScreenTest : public Engine::Testing::EngineTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(analytics);
        UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "true"}});
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        HomeScreen::RegisterTemplate();
        Engine::Resources::RegisterTemplate("TestContent", [](Engine::SceneObject* parent) {
            auto* object = UIFactory::CreateObject("Content", parent);
            UIFactory::AddImage(object, Engine::Color::White());
            return object;
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        Platform::AnalyticsService::SetCurrent(nullptr);
    }
    void UseRemoteValues(std::map<std::string, std::string> values) {
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(std::move(values)));
    }

    // The home screen, opened, with recording pages in place of the tournament and shop pages.
    HomeScreen* Open() {
        RunToCompletion(HomeScreen::GoToHomeScreen());
        HomeScreen* screen = Common::UIManager::GetScreen<HomeScreen>();
        screenPath = screen->Owner().HierarchyPath();
        for (const char* name : {"Tournament", "Shop"}) {
            // Found under the screen: the template's own prototype carries the same paths.
            Engine::SceneObject& page = *screen->Owner().FindChild(std::string("Pages/Content/") + name);
            Engine::Component::DestroyImmediate(page.GetComponent<BaseAsyncHomeScreenPage>());
            pages[name] = page.AddComponent<RecordingPage>();
        }
        return screen;
    }
    std::string LastInteraction() const {
        const auto all = Interactions();
        return all.empty() ? "none" : all.back();
    }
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
    std::map<std::string, RecordingPage*> pages;
    std::string screenPath;
    // A path under the open screen (the template's prototype carries the same names).
    std::string At(const std::string& path) const { return screenPath + "/" + path; }
};

TEST_F(HomeScreenTest, MovingToMainOnMainCompletesAtOnceWithoutInteraction) {
    HomeScreen* screen = Open();
    const auto before = Interactions().size();
    const auto move = screen->MoveToPage(Page::Main);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_EQ(Interactions().size(), before);
    EXPECT_EQ(screen->SelectedPage(), Page::Main);
}

TEST_F(HomeScreenTest, AMoveToTheShopFocusesItAndLeavingItUnselectsIt) {
    HomeScreen* screen = Open();
    auto controller = std::make_shared<Engine::AnimatorController>("TopBar");
    controller->AddInt(BaseHomeScreen::TOP_BAR_PAGE_INDEX_PARAMETER);
    controller->AddTrigger(BaseHomeScreen::TOP_BAR_CLOSE_TRIGGER);
    controller->AddLayer("Base").AddState("Idle");
    auto* animator = Driver::Get(At("TopBar")).AddComponent<Engine::Animator>();
    animator->SetController(controller);
    screen->topBarAnimator = Engine::WeakRef<Engine::Animator>(animator);
    std::vector<Page> changes;
    auto changed = BaseHomeScreen::OnPageChanged().Subscribe([&](Page page) { changes.push_back(page); });
    RunToCompletion(screen->MoveToPage(Page::Shop));
    EXPECT_EQ(LastInteraction(), "move_to_page_Shop");
    EXPECT_EQ(changes, std::vector<Page>{Page::Shop});
    EXPECT_EQ(animator->GetInteger(BaseHomeScreen::TOP_BAR_PAGE_INDEX_PARAMETER), 4);
    EXPECT_EQ(pages["Shop"]->calls, (std::vector<std::string>{"select", "end"}));
    int offers = 0;
    BaseHomeScreen::SetFreeBoostersOffer([&]() -> Engine::Task<void> {
        ++offers;
        co_return;
    });
    RunToCompletion(screen->MoveToPage(Page::Tournament));
    BaseHomeScreen::SetFreeBoostersOffer({});
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(pages["Shop"]->calls.back(), "unselect");
    EXPECT_EQ(screen->SelectedPage(), Page::Tournament);
}

TEST_F(HomeScreenTest, OverlappingMovesCompleteAtTheFirstMoveEnd) {
    HomeScreen* screen = Open();
    const auto first = screen->MoveToPage(Page::Tournament);
    AdvanceFrames(2);
    const auto second = screen->MoveToPage(Page::Shop);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(screen->SelectedPage(), Page::Shop);
}

TEST_F(HomeScreenTest, ContentLoadsOnceAndAFailedLoadIsRetriedAtTheNextArrival) {
    HomeScreen* screen = Open();
    RecordingPage* page = pages["Tournament"];
    page->contentPath = "Missing";
    RunToCompletion(screen->MoveToPage(Page::Tournament));
    ASSERT_TRUE(page->lastLoad.has_value());
    AdvanceFrames(2);
    ASSERT_TRUE(page->lastLoad->IsCompleted());
    EXPECT_THROW(page->lastLoad->Result(), Engine::InvalidOperationException);
    EXPECT_EQ(page->GetInitializationState(), Common::InitializationState::None);
    page->contentPath = "TestContent";
    RunToCompletion(screen->MoveToPage(Page::Main));
    RunToCompletion(screen->MoveToPage(Page::Tournament));
    const auto firstLoad = *page->lastLoad;
    page->OnPageSelectTransitionEndAsync();
    EXPECT_EQ(page->lastLoad->IsCompleted(), firstLoad.IsCompleted());
    Engine::Image* content = RunToCompletion(firstLoad);
    EXPECT_EQ(RunToCompletion(*page->lastLoad), content); // the same shared task
    EXPECT_EQ(content->Owner().Parent(), &page->Owner());
    EXPECT_EQ(page->GetInitializationState(), Common::InitializationState::Initialized);
    const auto other = page->LoadContentAsync<Engine::Text>(
        "TestContent", std::make_shared<Engine::TaskCompletionSource<Engine::Text*>>(), true);
    EXPECT_FALSE(other.has_value());
    EXPECT_TRUE(Logged(LogLevel::Warning, "the pending task is not of the same type"));
}

TEST_F(HomeScreenTest, DestroyingTheScreenEmptiesOnPageChanged) {
    HomeScreen* screen = Open();
    int calls = 0;
    auto changed = BaseHomeScreen::OnPageChanged().Subscribe([&](Page) { ++calls; });
    const auto pendingMove = screen->MoveToPage(Page::Shop);
    Engine::SceneObject::Destroy(&screen->Owner());
    AdvanceFrames(2);
    EXPECT_TRUE(pendingMove.IsCompleted()); // nobody waits forever
    EXPECT_FALSE(changed.Connected());
    HomeScreen* next = Open();
    RunToCompletion(next->MoveToPage(Page::Leaderboard));
    EXPECT_EQ(calls, 1); // only the first screen's change, before it went away
}

TEST_F(HomeScreenTest, WithoutProgressionTheCollectionPageGoesAndTheShopTakesItsPlace) {
    UseRemoteValues({{BaseHomeScreen::PROGRESSION_ENABLED_KEY, "false"}});
    HomeScreen* screen = Open();
    EXPECT_FALSE(Driver::Exists(At("Pages/Content/Collection")));
    EXPECT_EQ(screen->IndexOf(Page::Shop), 3);
    EXPECT_FALSE(Driver::Get(At("TabBar/CollectionTab")).GetComponent<Engine::Toggle>()->Interactable());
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
    Driver::Drag(At("Pages"), {-300, 0});
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->SelectedPage(), Page::Main);
}

TEST_F(HomeScreenTest, TheHomeDiceShowFromTheirMinimumHeight) {
    auto* object = UIFactory::CreateObject("Dice", &Common::UIManager::Root()->Owner());
    UIFactory::CreateObject("Die", object);
    object->AddComponent<HomeScreenDice>();
    auto* rect = object->GetComponent<Engine::RectTransform>();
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
    ASSERT_TRUE(Driver::Click(At("Pages/Content/Main/PlayButton")));
    AdvanceFrames(3);
    EXPECT_EQ(LastInteraction(), "playButton");
    EXPECT_TRUE(Logged(LogLevel::Exception, "the play button is available again"));
    EXPECT_TRUE(
        Driver::Get(At("Pages/Content/Main/PlayButton")).GetComponent<Engine::Button>()->Interactable());
}

TEST_F(HomeScreenTest, AnInstalledMainPageWidgetIsBuiltOnceOnEachMainPageWithItsPlayButton) {
    std::map<Engine::SceneObject*, Engine::Button*> playOf;
    const auto widget = [&playOf](Engine::SceneObject* page, Engine::Button* play) {
        UIFactory::CreateObject("Shortcut", page);
        playOf[page] = play;
    };
    HomePageContents::InstallMainPageWidget("Shortcut", widget);
    HomePageContents::InstallMainPageWidget("Shortcut", widget); // replaces, never doubles
    Open();
    Engine::SceneObject& main = Driver::Get(At("Pages/Content/Main"));
    int shortcuts = 0;
    for (Engine::SceneObject* child : main.Children())
        shortcuts += child->Name() == "Shortcut" ? 1 : 0;
    EXPECT_EQ(shortcuts, 1);
    ASSERT_TRUE(playOf.contains(&main));
    EXPECT_EQ(playOf[&main], Driver::Get(At("Pages/Content/Main/PlayButton")).GetComponent<Engine::Button>());
}

} // namespace
} // namespace Quorvanel::Zolto::Testing

namespace Quorvanel::Zolto::Testing {
namespace {

class HomeScreenRenderTest : public HomeScreenTest {
protected:
    static std::filesystem::path Shot(const std::string& name) {
        return std::filesystem::temp_directory_path() / ("zolto_" + name + ".png");
    }
};

TEST_F(HomeScreenRenderTest, TheHomeScreenShowsTheTopBarThePlayButtonAndTheTabs) {
    Common::ConsumablesManager<Consumable>::SetAmount(Consumable::Coin, 1250);
    Open();
    AdvanceSeconds(0.6);
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    frame.DrawUI();
    const glm::vec2 play = Driver::CenterOf(Driver::Get(At("Pages/Content/Main/PlayButton")));
    const Engine::Color gold = frame.PixelAt(static_cast<int>(play.x) - 120, static_cast<int>(play.y));
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.3f);
    EXPECT_EQ(Driver::Get(At("TopBar/Wallet/Coins/Amount/Text")).GetComponent<Engine::Text>()->GetText(),
              "1250");
    const auto file = Shot("home_screen");
    EXPECT_TRUE(frame.SavePng(file.string()));
    if (!std::getenv("ZOLTO_KEEP_SHOTS"))
        std::filesystem::remove(file);
}

TEST_F(HomeScreenRenderTest, ATesterOpensTheDebugPopupFromTheTopBarWhichShowsUnlimitedRollsAsTheirSign) {
    Common::ConsumablesManager<Consumable>::SetInfiniteConsumable(Consumable::ExtraRoll, true);
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    RunToCompletion(Common::QA::Initialize());
    DebugPopup::RegisterTemplates();
    Open();
    AdvanceSeconds(0.6);
    EXPECT_EQ(Driver::TextOf(At("TopBar/Wallet/ExtraRolls/Amount")), "∞");
    ZoltoTest::DrawPhoneFrame("home_tester");
    ASSERT_TRUE(Driver::Click(At("TopBar/DebugButton")));
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::IsActive("UIManager/DebugPopup/Panel/ConsumablesButton"));
}

TEST_F(HomeScreenRenderTest, TheNewRoundPopupDrawsOverTheHomeScreen) {
    Open();
    ZoltoRewardView::RegisterTemplate();
    TournamentNewRoundUnlockedPopup::RegisterTemplate();
    auto* popup = Common::UIManager::AddPopup<TournamentNewRoundUnlockedPopup>(
        TournamentNewRoundUnlockedPopup::TEMPLATE_PATH);
    const auto closed =
        popup->OpenAndWaitClose(TournamentRoundType::Semi, Common::UnlockPopup::Mode::ViewAndCloseButtons);
    AdvanceSeconds(0.8);
    Engine::SdlOffscreen frame(540, 960);
    ASSERT_TRUE(frame.IsValid());
    frame.DrawUI();
    const auto file = Shot("new_round_popup");
    EXPECT_TRUE(frame.SavePng(file.string()));
    EXPECT_EQ(popup->roundText.Get()->GetText(), "SEMI-FINAL");
    ASSERT_TRUE(Driver::Click(popup->Owner().HierarchyPath() + "/Panel/Later"));
    EXPECT_EQ(RunToCompletion(closed), Common::UnlockPopup::Result::Close);
    if (!std::getenv("ZOLTO_KEEP_SHOTS"))
        std::filesystem::remove(file);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
