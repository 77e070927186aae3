/*
 * Sends hand-built redirection configs through NewsManager::Redirect and checks where each one
 * leads: a web address, the home screen, an event popup or a news popup. The fixture puts
 * recorders at the outside ends, so the URL opener and the home route only write down what they
 * receive. The tests then compare those records and the captured log with the target. Refused and
 * unknown targets are recognised by their log text together with records that stay empty.
 */
#include "game/news/NewsRedirection.h"

#include "engine/core/Application.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Slot.h"
#include "game/app/HomeScreenRoute.h"
#include "game/events/EventPopups.h"
#include "game/events/EventsManager.h"
#include "platform/UrlLauncher.h"
#include "tests/game/app/FakeHomeScreenRoute.h"
#include "tests/game/news/FakeNewsPopupPresenter.h"
#include "tests/game/news/NewsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::LogLevel;

class NewsRedirectionTest : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        // The lambda captures this test object, so it has to be taken out again in TearDown before
        // the object is gone.
        Platform::UrlLauncher::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        FakeHomeScreenRoute::Install(
            [this](HomeScreenTargetParams target, bool custom) -> Engine::Task<void> {
                // Counting the runs separately tells a route that never ran from one that ran with
                // default parameters.
                ++homeRuns;
                lastTarget = target;
                lastCustom = custom;
                co_return;
            });
    }

    void TearDown() override {
        // An empty function replaces the recorder before the base teardown, so a late call cannot
        // reach a destroyed test.
        Platform::UrlLauncher::SetOpener({});
        NewsFixture::TearDown();
    }

    static RedirectionConfig Target(std::string screen, int page = 0,
                                    std::optional<std::string> element = {}) {
        return RedirectionConfig{std::move(screen), page, std::move(element)};
    }

    // Accepts either level, so a test pins the text of a failure and not whether it was logged as
    // an error or as an exception.
    bool LoggedFailure(const std::string& part) {
        return Logged(LogLevel::Error, part) || Logged(LogLevel::Exception, part);
    }

    std::vector<std::string> opened;
    int homeRuns = 0;
    HomeScreenTargetParams lastTarget;
    // Starts as true so that the check for false can only pass after the route has run and
    // overwritten it.
    bool lastCustom = true;
};

TEST_F(NewsRedirectionTest, OnlyAbsoluteWebAddressesAreOpened) {
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "", "mailto:a@b.example",
                                "https://", "http:///path", "ftp://files.example"}) {
        NewsManager::Redirect(Target("Webpage", 0, std::string(refused)));
        EXPECT_TRUE(LoggedFailure("Refusing to open \"" + std::string(refused) + "\"")) << refused;
    }
    // Checked before the valid address is sent, since after that the list is no longer empty.
    EXPECT_TRUE(opened.empty());
    NewsManager::Redirect(Target("Webpage", 0, std::string("https://zolto.example/news?id=1")));
    EXPECT_EQ(opened, std::vector<std::string>{"https://zolto.example/news?id=1"});
    EXPECT_TRUE(Logged(LogLevel::Info, "Redirect config Webpage"));
}

TEST_F(NewsRedirectionTest, HomeTargetsGoHomeWithTheCollectionFocus) {
    struct Case {
        int page;
        std::optional<std::string> element;
        std::string focus;
    };
    // Only page 4 gives a focus here. The part after the underscore is used, so "Avatar_fox" gives
    // "fox", while "crown" has no underscore and is used whole. The same "Avatar_fox" on page 5
    // gives an empty focus.
    const std::vector<Case> cases = {{4, "Avatar_fox", "fox"},
                                     {4, "DiceSkin_ruby", "ruby"},
                                     {4, "crown", "crown"},
                                     {5, "Avatar_fox", ""},
                                     {0, std::nullopt, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(NewsRedirection::FocusName(Target("Screen_HomeScreen", c.page, c.element)), c.focus);
    EXPECT_TRUE(Logged(LogLevel::Info, "No prefix detected on \"crown\", using it directly"));

    NewsManager::Redirect(Target("Screen_HomeScreen", 4, std::string("DiceSkin_ruby")));
    EXPECT_EQ(homeRuns, 1);
    EXPECT_EQ(lastTarget.page, HomeScreenPage::Collection);
    EXPECT_EQ(lastTarget.collectionPageParams.scrollToRewardName, "ruby");
    EXPECT_FALSE(lastCustom);
    // A page number without a match still goes home. The previous target was Collection, so
    // reading None proves that the route ran a second time.
    NewsManager::Redirect(Target("Screen_HomeScreen", 42));
    EXPECT_EQ(lastTarget.page, HomeScreenPage::None);
}

TEST_F(NewsRedirectionTest, UnknownTargetsAndTemplatesOpenNothing) {
    NewsManager::Redirect(Target("Shop"));
    EXPECT_TRUE(LoggedFailure("Unknown target Shop. Action: check the config or add support for it."));
    NewsManager::Redirect(Target("Popup_NoSuchPopup"));
    EXPECT_TRUE(LoggedFailure("No popup template \"NoSuchPopup\""));
    NewsManager::Redirect(Target("Screen_NoSuchScreen"));
    EXPECT_TRUE(LoggedFailure("No screen template \"NoSuchScreen\""));

    // Drops the failures logged above, so the two empty checks below speak only for the event
    // target.
    ClearLogs();
    // Any name that starts with Event is accepted without a template lookup failure, unlike
    // "NoSuchPopup" above.
    NewsManager::Redirect(Target("Popup_EventAnything"));
    EXPECT_TRUE(LogLines(LogLevel::Error).empty());
    EXPECT_TRUE(LogLines(LogLevel::Exception).empty());
    EXPECT_EQ(homeRuns, 0);
}

// Records which event popup a redirection opened; each answers at once.
class RecordingEventPopups : public EventPopups {
public:
    std::vector<std::string> opened;

    Engine::Task<EventProgressionPopupResult> OpenProgression() override {
        opened.push_back("progression");
        co_return EventProgressionPopupResult::Close;
    }
    Engine::Task<EventOnboardingPopupResult> OpenOnboarding() override {
        opened.push_back("onboarding");
        co_return EventOnboardingPopupResult::Close;
    }
};

TEST_F(NewsRedirectionTest, AnEventTargetOpensTheRunningEditionsPopupForJoinedAndNewPlayers) {
    remote["eventsEnabled"] = "true";
    ConfigureRemote();
    Quorvanel::Common::DateTimeNowProvider::SetGetNow(
        [] { return DateTime(2026, 3, 5, 12, 0, 0, 0, Quorvanel::Common::DateTimeKind::Utc); });
    EventConfig spring;
    spring.Id = "spring";
    // Day comes before month: the edition starts on 1 March and lasts ten days, so it covers the
    // fixed 5 March and is over by 1 April.
    spring.DayToStart = "01-03";
    spring.DurationInDays = 10;
    Await(EventsManager::Initialize(std::vector<EventConfig>{spring}));
    auto popups = std::make_shared<RecordingEventPopups>();
    Quorvanel::Common::Slot<EventPopups>::Fill(popups);

    NewsManager::Redirect(Target("Popup_EventProgression"));
    Engine::Application::Instance().AdvanceFrames(1);
    // The id of an edition is the config id plus the year, here "spring" and 2026. Joining it
    // turns the answer from onboarding to progression.
    EventsManager::ForceAddJoinedEvent("spring_2026");
    NewsManager::Redirect(Target("Popup_EventProgression"));
    Engine::Application::Instance().AdvanceFrames(1);
    EXPECT_EQ(popups->opened, (std::vector<std::string>{"onboarding", "progression"}));

    // The player stays joined and only the date moves, so the missing edition alone explains why
    // nothing opens.
    Quorvanel::Common::DateTimeNowProvider::SetGetNow(
        [] { return DateTime(2026, 4, 1, 12, 0, 0, 0, Quorvanel::Common::DateTimeKind::Utc); });
    NewsManager::Redirect(Target("Popup_EventProgression"));
    Engine::Application::Instance().AdvanceFrames(1);
    EXPECT_EQ(popups->opened.size(), 2u) << "no edition runs: nothing opens";
    EXPECT_TRUE(Logged(LogLevel::Info, "No event runs"));
    // The slot and the clock are static and outlive the test, so both are put back for the tests
    // that follow.
    Quorvanel::Common::Slot<EventPopups>::Fill(nullptr);
    Quorvanel::Common::DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
}

TEST_F(NewsRedirectionTest, ANewsTargetShowsThatNewsThroughThePopup) {
    Load({NewsJson("welcome"), NewsJson("other")});
    std::vector<std::string> shown;
    FakeNewsPopupPresenter::Install([&shown](const News& news) -> Engine::Task<void> {
        shown.push_back(news.id);
        co_return;
    });
    // The text after "NewsPopup_" is the news id. Asking for the second loaded news shows that the
    // id decides, not the position.
    NewsManager::Redirect(Target("NewsPopup_other"));
    EXPECT_EQ(shown, std::vector<std::string>{"other"});
    NewsManager::Redirect(Target("NewsPopup_gone"));
    EXPECT_TRUE(LoggedFailure("No news gone to open"));
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace ZoltoTest
