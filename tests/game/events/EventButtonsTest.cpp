/*
 * Drives the home screen's event button, and its variant for running editions, through a real UI
 * tree with a scripted clock and scripted popups. The fixture enables events, loads two editions
 * and fills the popup slot; a test then sets the time, builds a button, taps it and checks which
 * group shows, which popup opened and how often play was signalled. Time, config and joined state
 * are set before building, because the button is read a couple of frames after it is created. The
 * popups stand in for the real ones, so a tap runs its whole course without any popup on screen.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/events/EventButtonTemplate.h"
#include "game/events/EventPopups.h"
#include "game/events/IncomingOrJoinOrGoToEventButtonHandler.h"
#include "game/events/JoinOrGoToEventButtonHandler.h"
#include "tests/game/events/EventsFixture.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Quorvanel::Common::TimeSpan;

// Answers every popup at once with the result chosen by the test, counting the openings.
class ScriptedPopups final : public EventPopups {
public:
    EventProgressionPopupResult progression = EventProgressionPopupResult::Close;
    EventOnboardingPopupResult onboarding = EventOnboardingPopupResult::Close;
    int progressionOpened = 0;
    int onboardingOpened = 0;
    // When set, OpenProgression waits on this source before answering, which keeps a popup open
    // for as long as a test wants. It is not owned: the source must outlive the opening that
    // awaits it.
    Engine::TaskCompletionSource<bool>* hold = nullptr;

    // Counts before waiting, so an opening is visible to the test while still held. The result is
    // read after the wait, so the value at release time is the one returned.
    Engine::Task<EventProgressionPopupResult> OpenProgression() override {
        ++progressionOpened;
        if (hold != nullptr)
            co_await hold->Task();
        co_return progression;
    }
    Engine::Task<EventOnboardingPopupResult> OpenOnboarding() override {
        ++onboardingOpened;
        co_return onboarding;
    }
};

// "summer" runs from 1 June for 10 days, "winter" from 20 December; the next edition is announced 7
// days ahead. The event button is built as on the home screen's main page.
class EventButtonsTest : public EventsFixture {
protected:
    // The popup slot is filled last, but still before any button exists, so a tap finds the
    // scripted popups. The level gate of 1 leaves events unlocked for the fixture's player; one
    // test raises it to 5 to lock them.
    void SetUp() override {
        EventsFixture::SetUp();
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"eventsEnabled", "true"},
             {"missionsEnabled", "true"},
             {"missionsSettings", R"({"unlockedAtPlayerLevel":1})"},
             {"daysBeforeAnnounceIncomingEvents", "7"}}));
        Load({Event("summer", "01-06", 10), Event("winter", "20-12", 20)});
        Engine::Screen::SetSize(540, 960);
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Quorvanel::Common::UIManager::Initialize();
        Quorvanel::Common::Slot<EventPopups>::Fill(popups);
    }

    // The main page's event button; `played` counts the play signals.
    IncomingOrJoinOrGoToEventButtonHandler* BuildButton() {
        // The page is kept in page_ so a test can destroy it together with its button. It is named
        // Main because the tests look the button up by the path Main/EventButton.
        page_ = Engine::UIFactory::CreateStretched("Main", &Quorvanel::Common::UIManager::Root()->Owner());
        auto* handler = EventButtonTemplate::Build(page_, [this] { ++played; });
        // The frames let the freshly added components start and settle before a test reads which
        // groups are active.
        Driver::AdvanceFrames(2);
        return handler;
    }
    // The handler sits directly on a plain button, without the template's groups, so tests can
    // check only whether the button as a whole shows.
    JoinOrGoToEventButtonHandler* BuildRunningOnlyButton() {
        Engine::Button* button =
            Engine::UIFactory::CreateButton(&Quorvanel::Common::UIManager::Root()->Owner(), "RunningOnly",
                                            "EVENT", Engine::Color::Blue(), Engine::Color::White());
        auto* handler = button->Owner().AddComponent<JoinOrGoToEventButtonHandler>();
        Driver::AdvanceFrames(2);
        return handler;
    }
    void Tap() {
        // A failed assertion here leaves this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_TRUE(Driver::Click("Main/EventButton"));
        Driver::AdvanceFrames(2);
    }

    std::shared_ptr<ScriptedPopups> popups = std::make_shared<ScriptedPopups>();
    int played = 0;
    Engine::SceneObject* page_ = nullptr;
};

TEST_F(EventButtonsTest, EventsOffOrLockedHideBothButtons) {
    now = Utc(2026, 6, 3);
    // Same settings as in SetUp except for the level, so the gate alone explains why both buttons
    // are hidden.
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"eventsEnabled", "true"},
         {"missionsEnabled", "true"},
         {"missionsSettings", R"({"unlockedAtPlayerLevel":5})"}}));
    BuildButton();
    BuildRunningOnlyButton();
    EXPECT_FALSE(Driver::IsActive("Main/EventButton"));
    EXPECT_FALSE(Driver::IsActive("RunningOnly"));
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults({{"eventsEnabled", "false"}}));
    BuildButton();
    EXPECT_FALSE(Driver::IsActive("Main/EventButton"));
}

TEST_F(EventButtonsTest, TheNextEditionIsAnnouncedWithACountdownInsideItsWindow) {
    // Ten days is outside the seven-day announcement window, so the main button stays visible with
    // neither group shown, while the running-only button hides.
    now = Utc(2026, 12, 10); // winter starts in 10 days
    BuildButton();
    BuildRunningOnlyButton();
    EXPECT_TRUE(Driver::IsActive("Main/EventButton"));
    EXPECT_FALSE(Driver::IsActive("Main/EventButton/ActiveGroup"));
    EXPECT_FALSE(Driver::IsActive("Main/EventButton/IncomingGroup"));
    EXPECT_FALSE(Driver::IsActive("RunningOnly"));

    now = Utc(2026, 12, 14); // 6 days
    // The old page goes first, so that the path Main/EventButton finds the new button and not the
    // one built for 10 December.
    Engine::SceneObject::DestroyImmediate(page_);
    BuildButton();
    EXPECT_TRUE(Driver::IsActive("Main/EventButton/IncomingGroup"));
    EXPECT_EQ(Driver::TextOf("Main/EventButton/EventName"), "EVENT");
    const std::string before = Driver::TextOf("Main/EventButton/IncomingGroup/Timer");
    EXPECT_FALSE(before.empty());
    // The game clock and the engine's frame time are separate: the first changes the remaining
    // time, the second lets the button refresh its text. Moving just one of them would not show
    // that the countdown ticks.
    now = now + TimeSpan::FromSeconds(1);
    Driver::AdvanceSeconds(1.1);
    EXPECT_NE(Driver::TextOf("Main/EventButton/IncomingGroup/Timer"), before);
}

TEST_F(EventButtonsTest, WithoutAnyEditionTheButtonHidesItself) {
    Load({});
    BuildButton();
    EXPECT_FALSE(Driver::IsActive("Main/EventButton"));
}

TEST_F(EventButtonsTest, AJoinedEditionOpensItsProgressionAndPlayThereIsRaisedOnce) {
    now = Utc(2026, 6, 3);
    // The joined id carries the year of the edition, whereas the config saved for the loading
    // screen has the bare id, as the check on saved.Id shows.
    EventsManager::ForceAddJoinedEvent("summer_2026");
    BuildButton();
    EXPECT_TRUE(Driver::IsActive("Main/EventButton/ActiveGroup"));
    EXPECT_FALSE(Driver::IsActive("Main/EventButton/IncomingGroup"));
    EXPECT_FALSE(Driver::IsActive("Main/EventButton/ActiveGroup/New"));
    EXPECT_FALSE(Driver::TextOf("Main/EventButton/ActiveGroup/Timer").empty());
    EventConfig saved;
    EXPECT_TRUE(EventsManager::TryGetLastRegisteredCurrentEvent(saved)); // for the next loading screen
    EXPECT_EQ(saved.Id, "summer");

    popups->progression = EventProgressionPopupResult::Play;
    Tap();
    EXPECT_EQ(popups->progressionOpened, 1);
    EXPECT_EQ(popups->onboardingOpened, 0);
    EXPECT_EQ(played, 1);
    // The second tap closes without playing; the count staying at 1 shows that the play signal
    // belongs to the result and not to the tap.
    popups->progression = EventProgressionPopupResult::Close;
    Tap();
    EXPECT_EQ(played, 1);
}

TEST_F(EventButtonsTest, AnEditionNotJoinedOpensTheOnboardingAndOnlyJoinAndPlayPlays) {
    now = Utc(2026, 6, 3);
    BuildButton();
    EXPECT_TRUE(Driver::IsActive("Main/EventButton/ActiveGroup/New"));
    // Four taps, one per result, with a single play expected at the end: if any of the first three
    // also played, the count would exceed 1.
    for (const auto result :
         {EventOnboardingPopupResult::JoinAndClose, EventOnboardingPopupResult::FailToJoin,
          EventOnboardingPopupResult::Close, EventOnboardingPopupResult::JoinAndPlay}) {
        popups->onboarding = result;
        Tap();
    }
    EXPECT_EQ(popups->onboardingOpened, 4);
    EXPECT_EQ(played, 1);
}

TEST_F(EventButtonsTest, TheButtonWaitsLockedForItsPopupAndADestroyedButtonIsLeftAlone) {
    now = Utc(2026, 6, 3);
    EventsManager::ForceAddJoinedEvent("summer_2026");
    // Declared in the test body, so the source outlives the popup that waits on it; it is released
    // further down by TrySetResult.
    Engine::TaskCompletionSource<bool> hold;
    popups->hold = &hold;
    popups->progression = EventProgressionPopupResult::Play;
    auto* handler = BuildButton();
    Tap();
    auto* button = handler->Owner().GetComponent<Engine::Button>();
    EXPECT_FALSE(button->Interactable());
    Tap(); // refused while locked
    EXPECT_EQ(popups->progressionOpened, 1);
    // Releasing the popup resumes the handler, which must both unlock the button and raise play
    // once, even though there were two taps.
    hold.TrySetResult(true);
    Driver::AdvanceFrames(2);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(played, 1);

    Engine::TaskCompletionSource<bool> second;
    popups->hold = &second;
    Tap();
    // The page dies while its popup is still open. The popup then answers Play, and the count must
    // stay at 1, because the resumed handler may no longer act for a destroyed button.
    Engine::SceneObject::Destroy(page_);
    Driver::AdvanceFrames(2);
    second.TrySetResult(true);
    Driver::AdvanceFrames(2);
    EXPECT_EQ(played, 1);
}

TEST_F(EventButtonsTest, TheButtonDrawsOnTheMainPage) {
    now = Utc(2026, 6, 3);
    BuildButton();
    auto frame = DrawPhoneFrame("event_button_running");
    // The limits are loose on purpose: they ask for a panel that is low in red with some blue, not
    // for an exact colour, so small drawing differences do not fail the test.
    const Engine::Color panel = PixelAtCentreOf(*frame, "Main/EventButton");
    EXPECT_LT(panel.r, 0.3f);
    EXPECT_GT(panel.b, 0.25f);
}

} // namespace
} // namespace ZoltoTest
