/*
 * Clicks the testers' event buttons as a user would and checks the wallet, the posted points, the
 * log and the list of joined editions. SetUp goes online, loads two events and builds the camera,
 * the event system and the UI root before the buttons are hung on that root. Tap and AnswerPoints
 * let a second of frames pass and drain the HTTP queue, so the assertions after them read a
 * settled state. The player starts without tester rights, and a test whose tools must act calls
 * BecomeTester first.
 */
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/InputPopup.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/events/EventAddPointsButtonHandler.h"
#include "game/events/EventGetInformationButtonHandler.h"
#include "game/events/ForceMarkEventAsPreviouslyJoinedButtonHandler.h"
#include "game/events/JoinedEventCheatPopup.h"
#include "tests/game/events/EventsFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Quorvanel::Common::UIManager;

// The three testers' buttons on the screen, a running "summer" edition of 2026, online.
class EventToolsTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        GoOnline();
        // The fixture's clock stands at noon on 1 June 2026, so "summer" (1 June, 10 days) is
        // running and "winter" is not.
        Load({Event("summer", "01-06", 10), Event("winter", "20-12", 20)});
        Engine::Screen::SetSize(540, 960);
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Quorvanel::Common::InputPopup::RegisterTemplate();
        JoinedEventCheatPopup::RegisterTemplate();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
        AddTool<EventAddPointsButtonHandler>("AddPoints", 300);
        AddTool<EventGetInformationButtonHandler>("GetInformation", 150);
        AddTool<ForceMarkEventAsPreviouslyJoinedButtonHandler>("MarkJoined", 0);
        Driver::AdvanceFrames(2);
    }

    // The name is also the path that Tap clicks. With a height of 100, the centres at 300, 150 and
    // 0 leave gaps of 50 between the buttons, so a click cannot land on two of them.
    template <class Tool>
    static void AddTool(const char* name, float y) {
        auto* button = Engine::UIFactory::CreateButton(&UIManager::Root()->Owner(), name, name,
                                                       Engine::Color::Blue(), Engine::Color::White());
        Engine::UIFactory::PlaceCentered(button, {0, y}, {400, 100});
        button->Owner().AddComponent<Tool>();
    }

    // The saved flag and the version check are both set before QA::Initialize is awaited, so
    // initialization starts with them in place.
    void BecomeTester() {
        Quorvanel::Common::SaveManager::SetBool(Quorvanel::Common::QA::IS_TESTER_KEY, true);
        Quorvanel::Common::QA::SetIsVersionChecked(true);
        Await(Quorvanel::Common::QA::Initialize());
    }

    // A missing target fails the test without stopping it, and the message carries the path, since
    // many taps share this helper.
    void Tap(std::string_view path) {
        EXPECT_TRUE(Driver::Click(path)) << path;
        Driver::AdvanceSeconds(1);
        PumpHttpUntilIdle();
    }
    // Needs the points popup to be open already. ASSERT_NE leaves just this helper, so after a
    // failure here the calling test still runs on to its own checks.
    void AnswerPoints(const std::string& text) {
        auto* popup = UIManager::Root()->Owner().GetComponentInChildren<Quorvanel::Common::InputPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleText->GetText(), "Add Events Points");
        EXPECT_EQ(popup->inputField->GetText(), "1");
        popup->inputField->SetTextWithoutNotify(text);
        popup->validateButton->Press();
        Driver::AdvanceSeconds(1);
        PumpHttpUntilIdle();
    }
    static std::vector<std::string> Joined() { return EventsManager::GetJoinedEventIDs(); }
};

TEST_F(EventToolsTest, ForAPlayerTheToolsDoNothing) {
    Tap("AddPoints");
    Tap("MarkJoined");
    EXPECT_EQ(UIManager::Root()->Owner().GetComponentInChildren<Quorvanel::Common::InputPopup>(), nullptr);
    EXPECT_EQ(UIManager::Root()->Owner().GetComponentInChildren<JoinedEventCheatPopup>(), nullptr);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "is a testers' tool"));

    // Opened directly instead of through its button, so the popup's own tester check is exercised
    // as well as the button's.
    auto* popup = UIManager::AddPopup<JoinedEventCheatPopup>(JoinedEventCheatPopup::TEMPLATE_PATH);
    popup->OpenAndWaitClose().Forget();
    Driver::AdvanceSeconds(1);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The joined events tool is for testers only"));
    EXPECT_TRUE(Joined().empty());
}

TEST_F(EventToolsTest, ATesterAddsPointsToTheBalanceAndTheRunningEdition) {
    BecomeTester();
    std::vector<int> raised;
    // The callback holds raised by reference; raised is declared first and therefore outlives the
    // subscription.
    auto subscription = EventsManager::PointsAdded().Subscribe([&](int points) { raised.push_back(points); });
    Tap("AddPoints");
    AnswerPoints("12");
    EXPECT_EQ(EventInventory::GetAmount(Consumable::EventPoint), 12);
    EXPECT_EQ(gateway.ReceivedEventPoints(), 12);
    EXPECT_EQ(raised, std::vector<int>{12});

    Tap("AddPoints");
    // Text that is no number must leave the balance at 12.
    AnswerPoints("twelve");
    EXPECT_EQ(EventInventory::GetAmount(Consumable::EventPoint), 12);

    now = Utc(2026, 7, 1); // no edition runs: only the balance grows
    Tap("AddPoints");
    AnswerPoints("3");
    // 12 + 3 in the wallet, while raised still holds its single entry: PointsAdded stays silent
    // for points that belong to no edition.
    EXPECT_EQ(EventInventory::GetAmount(Consumable::EventPoint), 15);
    EXPECT_EQ(raised, std::vector<int>{12});
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "No event is currently running"));
}

TEST_F(EventToolsTest, ATesterLogsTheRunningEdition) {
    BecomeTester();
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 20)}));
    Tap("GetInformation");
    // The gateway sends the key as "eventid", yet the log must show "EventId", so the line is
    // written from the parsed edition and not from the raw answer. The text stops inside the
    // object and pins only its beginning.
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Event {\"EventId\":\"summer_2026\""));
    gateway.SetCurrentEvent(std::nullopt);
    Tap("GetInformation");
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "No event is currently running"));
}

TEST_F(EventToolsTest, ATesterMarksEditionsAsJoinedWithTheYearOrBare) {
    BecomeTester();
    Tap("MarkJoined");
    // Prints the logged errors to help with a failed run; it asserts nothing.
    for (auto& l : LogLines(Engine::LogLevel::Error))
        std::cerr << "E: " << l << "\n";
    EXPECT_EQ(Driver::TextOf("UIManager/JoinedEventCheatPopup/Panel/Event/Label"), "summer");
    EXPECT_EQ(Driver::TextOf("UIManager/JoinedEventCheatPopup/Panel/Year/Text"), "2026");
    Tap("UIManager/JoinedEventCheatPopup/Panel/ValidateButton");
    // The second press repeats the same id, and the list must still hold it once.
    Tap("UIManager/JoinedEventCheatPopup/Panel/ValidateButton");
    EXPECT_EQ(Joined(), std::vector<std::string>{"summer_2026"});
    EXPECT_EQ(Driver::TextOf("UIManager/JoinedEventCheatPopup/Panel/JoinedEvents"), "summer_2026");

    // With an empty year the bare id is recorded. "summer" and "summer_2026" are different
    // entries, so neither replaces the other, and they are listed in the order they were added.
    Driver::Get("UIManager/JoinedEventCheatPopup/Panel/Year")
        .GetComponent<Engine::InputField>()
        ->SetTextWithoutNotify("");
    Tap("UIManager/JoinedEventCheatPopup/Panel/ValidateButton");
    EXPECT_EQ(Joined(), (std::vector<std::string>{"summer_2026", "summer"}));
    EXPECT_EQ(Driver::TextOf("UIManager/JoinedEventCheatPopup/Panel/JoinedEvents"), "summer_2026\nsummer");
    EXPECT_TRUE(EventsManager::HasJoinedEvent("summer"));

    Tap("UIManager/JoinedEventCheatPopup/Panel/CloseButton");
    EXPECT_FALSE(Driver::Exists("UIManager/JoinedEventCheatPopup/Panel"));
}

} // namespace
} // namespace ZoltoTest
