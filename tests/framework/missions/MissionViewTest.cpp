/*
 * Drives the missions UI through the scene as a player would: it parses a small mission table,
 * opens the list, a toast or a popup, moves virtual time forward, clicks by hierarchy path and
 * reads back texts, colours and fills. The table goes through the same manager singleton that the
 * views read, so a change made on a controller has to reach the screen without help from the test.
 * Time passes when a test advances seconds or frames, so animations and delayed redraws need such
 * a step before their result is checked.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/CheatButton.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsDebugButton.h"
#include "framework/missions/MissionsListPopup.h"
#include "framework/qa/QA.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "platform/localization/LocalizationService.h"
#include "tests/framework/missions/MissionsFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <regex>

using namespace Quorvanel::Common;
using namespace Quorvanel::Common::Testing;
using Driver = Engine::Testing::UITestDriver;

namespace {

// Adds a UI on top of the missions fixture. Its helpers look objects up afresh on each call,
// because rows and toasts come and go while a test runs.
class MissionViewTest : public MissionsFixture {
protected:
    // The base runs first because it installs the clock, saves and settings. Templates are
    // registered here so that a test can open the list straight after parsing its table.
    void SetUp() override {
        MissionsFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        MissionsListPopup::RegisterTemplates();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
    }
    // Lets three more virtual seconds pass while the fixture's clock and handlers are still
    // installed, so running animations can finish against them. Cheat mode is set through a static
    // call and would otherwise carry over into the next test.
    void TearDown() override {
        AdvanceSeconds(3);
        CheatButton::SetCheatIsActive(false);
        MissionsFixture::TearDown();
    }
    static std::string RowPath(int id) {
        for (auto* row : Engine::Scene::Instance().FindObjectsOfType<MissionView>(false))
            if (row->Controller() && row->Controller()->Config().id == id)
                return row->Owner().HierarchyPath();
        return "<none>";
    }
    static Engine::UIRect WorldRect(const Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    }
    // Counts the toasts under the UI root but leaves out those already marked for destruction,
    // which can still be found in the hierarchy. Each remaining toast adds 1 through the bool.
    static int ToastsOnScreen() {
        int n = 0;
        for (auto* toast : UIManager::Root()->Owner().GetComponentsInChildren<MissionNotificationView>(false))
            n += !toast->Owner().IsDestroying();
        return n;
    }
};

} // namespace

TEST_F(MissionViewTest, MissionsListShowsTheMissionsAndClaimsACompletedOne) {
    // Four rows meet three daily places, so mission 4 stays out until a claim frees a place. Row 1
    // has a different reward, which would show up in the grant if the wrong mission were claimed.
    Parse({Row(1, DurationType::Day, 3, "25_COIN"), Row(2, DurationType::Day, 3),
           Row(3, DurationType::Day, 3), Row(4)});
    // Index 1 is mission 2, since live missions follow the table order here.
    Manager().LiveMissionControllers()[1]->ForceComplete();
    MissionsListPopup::Open();
    AdvanceSeconds(2);
    const std::string row = RowPath(2);
    ASSERT_NE(row, "<none>");
    EXPECT_EQ(Driver::Get(row + "/Progress").GetComponent<Engine::Text>()->GetText(), "3/3");
    // Nothing in this test turns cheat mode on, so the shortcut button has to stay hidden.
    EXPECT_FALSE(Driver::IsActive(row + "/ForceComplete"));
    ASSERT_TRUE(Driver::Click(row + "/Claim"));
    AdvanceSeconds(1);
    // The handler joins the reward id and its source with a space. Comparing the whole vector also
    // proves that the reward was given a single time.
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"1_EXTRA_ROLL mission_2"}));
    EXPECT_NE(RowPath(4), "<none>") << "the claimed mission was replaced at once";
    ASSERT_TRUE(Driver::Click("UIManager/MissionsListPopup/Close"));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/MissionsListPopup"));
}

TEST_F(MissionViewTest, ForceCompleteButtonFollowsCheatMode) {
    Parse({Row(1, DurationType::Day, 3), Row(2, DurationType::Day, 3), Row(3, DurationType::Day, 3)});
    MissionsListPopup::Open();
    AdvanceSeconds(1);
    const std::string row = RowPath(1);
    EXPECT_FALSE(Driver::IsActive(row + "/ForceComplete"));
    // The list is already open at this point and no time passes before the next check, so the open
    // row has to react within this call.
    CheatButton::SetCheatIsActive(true);
    EXPECT_TRUE(Driver::IsActive(row + "/ForceComplete"));
    ASSERT_TRUE(Driver::Click(row + "/ForceComplete"));
    AdvanceSeconds(0.1);
    EXPECT_EQ(Manager().LiveMissionControllers()[0]->Status(), MissionStatus::Completed);
}

TEST_F(MissionViewTest, ProgressToastsPlayOneAfterAnother) {
    Parse({Row(1, DurationType::Day, 10), Row(2, DurationType::Day, 10), Row(3, DurationType::Day, 10)});
    // Two missions progress in the same frame, by 2 and by 3. Both steps reach the handler's
    // minimum of 1, so each mission gets a toast.
    Manager().LiveMissionControllers()[0]->IncreaseBy(2);
    Manager().LiveMissionControllers()[1]->IncreaseBy(3);
    AdvanceFrames(1);
    EXPECT_EQ(ToastsOnScreen(), 2);
    EXPECT_TRUE(MissionsManager::HasNotificationsOnScreen());
    // The wait is long enough for the first toast to leave but too short for the second one as
    // well. Both were created in the same frame, so two toasts playing side by side would leave a
    // count of 0 here.
    AdvanceSeconds(0.2f + MissionNotificationView::HOLD_SECONDS + 0.1);
    EXPECT_EQ(ToastsOnScreen(), 1) << "the second starts when the first is done";
    // The seen value moves from 0 to 2 through the toast that has played, not through the increase
    // itself.
    EXPECT_EQ(Manager().LiveMissionControllers()[0]->GetPreviousSeenValue(), 2);
    AdvanceSeconds(0.2f + MissionNotificationView::HOLD_SECONDS + 0.1);
    EXPECT_EQ(ToastsOnScreen(), 0);
    EXPECT_EQ(Manager().LiveMissionControllers()[1]->GetPreviousSeenValue(), 3);
}

TEST_F(MissionViewTest, UnlockPopupIsShownOnce) {
    // Supplies a minimal popup under the template name that the manager asks for. It has to be
    // registered before the popup is requested below.
    Engine::Resources::RegisterTemplate("MissionsUnlockPopup", [](Engine::SceneObject* parent) {
        auto* popup = UITemplates::BeginElement<UnlockPopup>("MissionsUnlockPopup", parent,
                                                             UIElementAnimations::Popup());
        auto* later = Engine::UIFactory::CreateButton(&popup->Owner(), "Later", "Later",
                                                      Engine::Color::Blue(), Engine::Color::White());
        // Wires the "Later" button as the popup's close button, which is why clicking it ends the
        // task with Result::Close.
        popup->closeButton = Engine::WeakRef<Engine::Button>(later);
        return UITemplates::Finish(popup);
    });
    Parse({Row(1), Row(2), Row(3)});
    // Serves as an out parameter: it is filled when the popup is shown and emptied when the second
    // request is turned down, as the last check proves.
    std::optional<Engine::Task<UnlockPopup::Result>> task;
    EXPECT_TRUE(Manager().TryShowMissionsUnlockedPopup(task));
    ASSERT_TRUE(task.has_value());
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/MissionsUnlockPopup/Later"));
    EXPECT_EQ(RunToCompletion(*task), UnlockPopup::Result::Close);
    EXPECT_TRUE(UnlockPopup::HasBeenDisplayed("MissionsUnlockPopup"));
    EXPECT_FALSE(Manager().TryShowMissionsUnlockedPopup(task));
    EXPECT_FALSE(task.has_value());
}

TEST_F(MissionViewTest, DebugEntryOpensTheList) {
    Parse({Row(1), Row(2), Row(3)});
    MissionsDebugButton::Create(&UIManager::Root()->Owner());
    AdvanceFrames(1);
    ASSERT_TRUE(Driver::Click("UIManager/MissionsDebugButton"));
    AdvanceSeconds(1);
    EXPECT_FALSE(Driver::Exists("UIManager/MissionsListPopup")) << "a player is refused";
    // The same button is clicked again without being created anew, so the tester check has to
    // happen at the click and not when the button is built.
    QA::SetLocalTesterOverride(true);
    ASSERT_TRUE(Driver::Click("UIManager/MissionsDebugButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::IsActive("UIManager/MissionsListPopup"));
    EXPECT_NE(RowPath(3), "<none>");
}

TEST_F(MissionViewTest, RowsAreTranslatedAndCountDownInTheSharedFormat) {
    // The source has to be in the service before the list opens, because the first checks read the
    // rows in English. The Skip term has an empty English cell on purpose, to exercise the
    // fallback, while its French cell is filled.
    auto source = std::make_shared<Platform::LanguageSource>();
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "Missions/WinXGames,Win {valueToReach} matches,Gagne {valueToReach} parties\n"
        "Missions/Daily,Today,Aujourd'hui\nMissions/Skip,,Passer\n");
    source->MarkAllLanguagesLoaded();
    source->UpdateDictionary(true);
    Platform::LocalizationService::Instance().AddSource(source);
    Parse({Row(1, DurationType::Day, 3), Row(2, DurationType::Day, 3), Row(3, DurationType::Day, 3)});
    MissionsListPopup::Open();
    AdvanceSeconds(1);
    auto text = [](const std::string& path) {
        return Driver::Get(path).GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(text(RowPath(1) + "/Description"), "Win 3 matches");
    EXPECT_EQ(text(RowPath(1) + "/Kind"), "Today");
    EXPECT_EQ(text(RowPath(1) + "/Skip/Text"), "Skip") << "a term without translation shows its fallback";
    const std::string timer = text(RowPath(1) + "/Timer");
    // Accepts one or two groups ending in a colon plus two digits, such as 5:07 or 17:59:58, or
    // plain seconds such as 45s. The exact value is left open because it depends on how much
    // virtual time has passed.
    EXPECT_TRUE(std::regex_match(timer, std::regex(R"((\d+:){1,2}\d\d|\d+s)"))) << timer;

    // a language change re-translates the rows on screen, the target kept in the sentence
    ASSERT_TRUE(Platform::LocalizationService::Instance().SetCurrentLanguage("fr"));
    // No frame is advanced after the switch, so the texts have to change within the language call.
    // The 3 comes from the mission's target, put into the French sentence again.
    EXPECT_EQ(text(RowPath(1) + "/Description"), "Gagne 3 parties");
    EXPECT_EQ(text(RowPath(1) + "/Kind"), "Aujourd'hui");
    EXPECT_EQ(text(RowPath(1) + "/Skip/Text"), "Passer");
    // The service is a singleton, so the added source and the French language would otherwise
    // reach later tests.
    Platform::LocalizationService::Instance().ResetForTests();
}

TEST_F(MissionViewTest, CompletedMissionRedrawsItsRowOnce) {
    Parse({Row(1, DurationType::Day, 3), Row(2, DurationType::Day, 3), Row(3, DurationType::Day, 3)});
    MissionsListPopup::Open();
    AdvanceSeconds(1);
    const std::string row = RowPath(1);
    // The view and its text are fetched before the mission completes and read again afterwards.
    // The redraw therefore has to update these same objects; rebuilding the row would leave the
    // pointers dangling.
    auto* view = Driver::Get(row).GetComponent<MissionView>();
    auto* description = Driver::Get(row + "/Description").GetComponent<Engine::Text>();
    // Guards the later colour check: if both colours were equal from the start, that check would
    // prove nothing.
    ASSERT_NE(description->color, view->completedTextColor);
    Manager().LiveMissionControllers()[0]->IncreaseBy(3);
    AdvanceFrames(2);
    EXPECT_EQ(Driver::Get(row + "/Progress").GetComponent<Engine::Text>()->GetText(), "3/3");
    EXPECT_EQ(description->color, view->completedTextColor);
    EXPECT_TRUE(Driver::IsActive(row + "/Claim"));
}

TEST_F(MissionViewTest, AMissionWithoutATargetIsLeftOutAndTheOthersShowTheirProgress) {
    Parse({Row(1, DurationType::Day, 3), Row(2, DurationType::Day, 0), Row(3, DurationType::Day, 3)});
    // Returns a null pointer when no live mission has the id. Both returns have to yield the same
    // shared_ptr type, since the lambda's return type is deduced.
    auto live = [this](int id) {
        for (const auto& controller : Manager().LiveMissionControllers())
            if (controller->Config().id == id)
                return controller;
        return std::shared_ptr<MissionController>();
    };
    // a target of 0 would be reached, and its reward claimed, without playing
    EXPECT_EQ(live(2), nullptr);
    live(1)->IncreaseBy(2);
    // A row template that has a progress bar.
    auto* root = Engine::UIFactory::CreateRootCanvas("Rows");
    // Builds a bare row holding nothing but a bar. The bar is assigned before Init, so the view
    // already knows it when the controller is attached.
    auto bar = [root](const std::shared_ptr<MissionController>& controller) {
        auto* row = Engine::UIFactory::CreateObject("Row", root);
        auto* view = row->AddComponent<MissionView>();
        auto* fill =
            Engine::UIFactory::AddImage(Engine::UIFactory::CreateObject("Bar", row), Engine::Color::Green());
        view->progressBar = Engine::WeakRef<Engine::Image>(fill);
        view->Init(controller);
        return fill;
    };
    auto* partial = bar(live(1));
    auto* fresh = bar(live(3));
    AdvanceFrames(1);
    // Mission 1 stands at 2 of 3, so its bar is two thirds full, while the untouched mission 3
    // stays at exactly 0.
    EXPECT_FLOAT_EQ(partial->FillAmount(), 2.0f / 3.0f);
    EXPECT_EQ(fresh->FillAmount(), 0.0f);
}

TEST_F(MissionViewTest, TheProgressToastFillsItsBarByTheProgressOverATrack) {
    Parse({Row(1, DurationType::Day, 10), Row(2, DurationType::Day, 10), Row(3, DurationType::Day, 10)});
    Manager().LiveMissionControllers()[0]->IncreaseBy(2);
    AdvanceFrames(1);
    ASSERT_EQ(ToastsOnScreen(), 1);
    // Stops in the middle of the hold time, when the toast is still on screen and its bar can be
    // read.
    AdvanceSeconds(0.2f + MissionNotificationView::HOLD_SECONDS * 0.5);
    auto* view = UIManager::Root()->Owner().GetComponentInChildren<MissionNotificationView>();
    ASSERT_NE(view, nullptr);
    const std::string toast = view->Owner().HierarchyPath();
    auto* fill = Driver::Get(toast + "/Bar/Fill").GetComponent<Engine::Image>();
    auto* track = Driver::Get(toast + "/Bar").GetComponent<Engine::Image>();
    ASSERT_NE(track, nullptr) << "a track behind the fill";
    EXPECT_EQ(fill->type, Engine::ImageType::Filled) << "drawn by its fill amount, not whole";
    // A progress of 2 out of 10 gives 0.2. The tolerance leaves room for a fill that is animated
    // in floats.
    EXPECT_NEAR(fill->FillAmount(), 0.2f, 1e-4f);
    EXPECT_EQ(Driver::TextOf(toast + "/Progress"), "2/10");
    // Fill and track cover the same rectangle, so the visible length comes from the fill amount
    // and not from resizing the fill.
    EXPECT_EQ(WorldRect(fill->Owner()), WorldRect(track->Owner())) << "the fill runs along the track";
}
