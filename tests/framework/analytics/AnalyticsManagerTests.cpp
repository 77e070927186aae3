/*
 * Checks the path from a tracking call to the sinks: names are validated, values converted, global
 * and contextual parameters merged in, and the result handed to the analytics service, the
 * attribution service and the social events. A recording service stands in as the current one, so
 * the tests read back what was really sent. Tester status and the submission switch decide whether
 * anything leaves at all. Currency events are held back and summed, so those tests must advance
 * the virtual clock before they look; the others can look right after the call.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/Application.h"
#include "framework/analytics/EconomyAnalytics.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/SocialAppEvents.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Platform::AnalyticsParameterValue;

namespace {

// Installs an in-memory save store and a recording service for each test, then withdraws the
// service before the engine is torn down. The save store has to be in place first because tester
// status, retention flags and the submission switch are all kept in it.
class AnalyticsTest : public Engine::Testing::EngineTest {
protected:
    ZoltoTest::TemporaryDataFolder dataFolder; // first member: set before SetUp, removed last
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(service);
    }
    void TearDown() override {
        Platform::AnalyticsService::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    // Writes the role into the save before QA::Initialize runs, with the version marked as
    // checked, so that the saved answer is the one that counts. A test that never calls this runs
    // with whatever role an empty save gives.
    void BecomeTester(bool tester) {
        SaveManager::SetBool(QA::IS_VERSION_CHECKED_KEY, true);
        SaveManager::SetBool(QA::IS_TESTER_KEY, tester);
        RunToCompletion(QA::Initialize());
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined. The
    // reference dies when the list is cleared or grows, so call it again after each tracking call.
    const Platform::RecordingAnalyticsService::Event& Last() const { return service->events.back(); }
    // Searches in sending order and returns the first match. A missing parameter gives an empty
    // optional, which compares unequal to any expected value, so a check fails cleanly instead of
    // reading a wrong entry.
    std::optional<AnalyticsParameterValue> Parameter(const Platform::RecordingAnalyticsService::Event& event,
                                                     const std::string& name) const {
        for (const auto& [key, value] : event.parameters) {
            if (key == name)
                return value;
        }
        return std::nullopt;
    }

    std::shared_ptr<Platform::RecordingAnalyticsService> service =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

// A name needs a leading letter, then letters, digits or underscores, 40 characters at most. The
// two long cases sit on either side of that limit: 40 is sent, 41 is dropped with an error.
TEST_F(AnalyticsTest, NameRuleLetsFortyCharactersThroughAndDropsTheRest) {
    const std::string forty(40, 'a');
    struct Case {
        std::string name;
        bool sent;
    };
    for (const auto& [name, sent] :
         {Case{forty, true}, Case{forty + "a", false}, Case{"1abc", false}, Case{"_abc", false},
          Case{"a-b", false}, Case{"a b", false}, Case{"", false}, Case{"ok_Name_2", true}}) {
        // Emptied for each case so that the size is exactly 0 or 1 and says whether this name
        // alone got through.
        service->events.clear();
        AnalyticsManager::LogEvent(name);
        EXPECT_EQ(service->events.size(), sent ? 1u : 0u) << "'" << name << "'";
    }
    EXPECT_TRUE(Logged(LogLevel::Error, "is too long (41 chars). Action: reduce the event name (max: 40)"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Invalid name for events / dimension: a-b"));
}

TEST_F(AnalyticsTest, ValuesAreTypedForTheService) {
    AnalyticsManager::LogEvent("typed", AnalyticsParameters{{"whole", 3.0},
                                                            {"half", 2.5},
                                                            {"flag", true},
                                                            {"text", std::string("x")},
                                                            {"count", std::int64_t{7}}});
    // A double with no fraction is sent as an integer, 3.0 as 3, while 2.5 stays a double. Flags
    // become 1 or 0.
    EXPECT_EQ(Parameter(Last(), "whole"), AnalyticsParameterValue(std::int64_t{3}));
    EXPECT_EQ(Parameter(Last(), "half"), AnalyticsParameterValue(2.5));
    EXPECT_EQ(Parameter(Last(), "flag"), AnalyticsParameterValue(std::int64_t{1}));
    EXPECT_EQ(Parameter(Last(), "text"), AnalyticsParameterValue(std::string("x")));
    EXPECT_EQ(Parameter(Last(), "count"), AnalyticsParameterValue(std::int64_t{7}));
}

TEST_F(AnalyticsTest, ParametersKeepTheirOrderAndDateTimesAndNullsAreSent) {
    AnalyticsManager::LogEvent("ordered", AnalyticsParameters{{"zeta", std::int64_t{1}},
                                                              {"alpha", DateTime(2026, 3, 4, 5, 6, 7)},
                                                              {"mid", nullptr}});
    std::vector<std::string> names;
    for (const auto& [name, value] : Last().parameters)
        names.push_back(name);
    // The names are deliberately out of alphabetical order: a sorted container would give alpha,
    // mid, zeta and fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(Parameter(Last(), "alpha"), AnalyticsParameterValue(std::string("2026-03-04 05:06:07")));
    // A null is not dropped but sent as the integer 0, so the parameter still appears in the
    // event.
    EXPECT_EQ(Parameter(Last(), "mid"), AnalyticsParameterValue(std::int64_t{0}));

    AnalyticsManager::TrackAdError(AdAction::FailedShow, AdType::Interstitial, "max", "unit", "NoFill",
                                   "none", 3, "net", "info", "[a]");
    names.clear();
    for (const auto& [name, value] : Last().parameters)
        names.push_back(name);
    // The order is fixed by the tracking call. There is no screen_class at the end because this
    // test has tracked no screen view.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_type", "ad_sdk_name", "ad_placement", "error_code",
                                               "error_message", "mediated_network_error_code",
                                               "mediated_network_error_message", "ad_load_failure_info",
                                               "ad_waterfall"}));
}

// There are two limits and neither cuts anything: above 22 parameters a warning is logged, above
// 25 an error, and the event still goes out whole. The counts 23 and 26 are the first ones past
// each limit.
TEST_F(AnalyticsTest, ManyParametersWarnOrErrButAreAllSent) {
    auto parameters = [](int count) {
        AnalyticsParameters set;
        for (int i = 0; i < count; ++i)
            set["p" + std::to_string(i)] = std::int64_t{i};
        return set;
    };
    AnalyticsManager::LogEvent("wide", parameters(23));
    EXPECT_EQ(Last().parameters.size(), 23u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[AnalyticsManager] Event wide has a lot of parameters (23 > 22)"));
    AnalyticsManager::LogEvent("wider", parameters(26));
    EXPECT_EQ(Last().parameters.size(), 26u);
    EXPECT_TRUE(Logged(LogLevel::Error, "[AnalyticsManager] Event wider has too many parameters (26 > 25)"));
}

// Three layers are merged by name and the most specific wins: "round" is 5 from the event rather
// than 2 from the context, "mode" comes from the context rather than the global set, and "online"
// survives from the global set because nothing overrides it.
TEST_F(AnalyticsTest, EventOverContextualOverGlobalAndAdEventsGetNeither) {
    RunToCompletion(AnalyticsManager::Initialize([] {
        return AnalyticsParameters{{"online", true}, {"mode", std::string("global")}};
    }));
    // Only the address of this variable matters: it identifies who set the contextual parameters,
    // and the same address must be passed to clear them.
    int owner = 0;
    AnalyticsManager::SetContextualParameters(
        &owner, AnalyticsParameters{{"mode", std::string("context")}, {"round", std::int64_t{2}}});
    AnalyticsManager::TrackScreenView("HomeScreen");
    AnalyticsManager::TrackDesignEvent("match_start", AnalyticsParameters{{"round", std::int64_t{5}}});
    EXPECT_EQ(Parameter(Last(), "mode"), AnalyticsParameterValue(std::string("context")));
    EXPECT_EQ(Parameter(Last(), "round"), AnalyticsParameterValue(std::int64_t{5}));
    EXPECT_EQ(Parameter(Last(), "online"), AnalyticsParameterValue(std::int64_t{1}));
    EXPECT_EQ(Parameter(Last(), "screen_class"), AnalyticsParameterValue(std::string("HomeScreen")));

    AnalyticsManager::TrackAdError(AdAction::FailedShow, AdType::Interstitial, "sdk", "EndGame_Interstitial",
                                   "3", "no fill", 0, "", "", "");
    EXPECT_EQ(Last().name, "ad_FailedShow");
    EXPECT_FALSE(Parameter(Last(), "online").has_value());
    EXPECT_FALSE(Parameter(Last(), "mode").has_value());
    // The screen name is added separately from the global and contextual sets, so an ad event that
    // gets neither of those still carries it.
    EXPECT_TRUE(Parameter(Last(), "screen_class").has_value());

    AnalyticsManager::ClearContextualParameters(&owner);
    AnalyticsManager::TrackDesignEvent("after_clear");
    // With the context gone the global value shows through again, which proves the context had
    // covered it and not overwritten it.
    EXPECT_EQ(Parameter(Last(), "mode"), AnalyticsParameterValue(std::string("global")));
    AnalyticsManager::TrackAdError(AdAction::FailedShow, AdType::Banner, "sdk", "p", "1", "again", 0, "", "",
                                   "");
    // The second ad failure is swallowed, so the last event is still the one tracked before it.
    EXPECT_EQ(Last().name, "after_clear") << "only the first ad failure of a process is reported";
}

// Earned and spent currency are held in two separate slots, each summing calls with the same key
// until a short wait has passed. A call with another key in the same slot sends the pending sum at
// once. Here the earnings 10 + 5 + 5 leave as a single event of 20.
TEST_F(AnalyticsTest, SummedCurrencyEventsFlushAfterTheDebounceOrOnAnotherKey) {
    AnalyticsManager::TrackResourceSourcingEvent("Coin", 10, "reward", "daily");
    // Shorter than the wait, so the first amount is still pending when the next one joins it.
    AdvanceSeconds(0.1);
    AnalyticsManager::TrackResourceSourcingEvent("Coin", 5, "reward", "daily");
    AnalyticsManager::TrackResourceSinkingEvent("Coin", 3, "shop", "dice"); // the other slot: no flush
    AnalyticsManager::TrackResourceSourcingEvent("Coin", 5, "reward", "daily");
    EXPECT_TRUE(service->events.empty());
    AdvanceSeconds(0.35);
    // One event per slot: the summed earnings and the single spending.
    ASSERT_EQ(service->events.size(), 2u);
    // Looked up by name because the test does not depend on which slot is sent first.
    auto earned = std::find_if(service->events.begin(), service->events.end(), [](const auto& e) {
        return e.name == AnalyticsManager::Standard::EarnVirtualCurrency;
    });
    ASSERT_NE(earned, service->events.end());
    EXPECT_EQ(Parameter(*earned, AnalyticsManager::Standard::Value),
              AnalyticsParameterValue(std::int64_t{20}));
    EXPECT_EQ(Parameter(*earned, "source_name"), AnalyticsParameterValue(std::string("daily")));

    service->events.clear();
    AnalyticsManager::TrackResourceSourcingEvent("Coin", 10, "reward", "daily");
    // Another currency in the same slot pushes out the pending Coin event immediately, while
    // ExtraRoll itself starts a new wait and only brings the count to 2 after it.
    AnalyticsManager::TrackResourceSourcingEvent("ExtraRoll", 1, "reward", "daily");
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(Parameter(Last(), AnalyticsManager::Standard::VirtualCurrencyName),
              AnalyticsParameterValue(std::string("Coin")));
    AdvanceSeconds(0.35);
    EXPECT_EQ(service->events.size(), 2u);
}

TEST_F(AnalyticsTest, SummedCurrencyFlushRunsEvenWhileTheGameIsFrozen) {
    // A time scale of zero stops scaled time, as in a paused game. The wait must therefore run on
    // unscaled time, or the pending sum would never be sent.
    App().SetTimeScale(0);
    AnalyticsManager::TrackResourceSourcingEvent("Coin", 10, "reward", "daily");
    AdvanceSeconds(0.35);
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(Last().name, AnalyticsManager::Standard::EarnVirtualCurrency);
}

TEST_F(AnalyticsTest, RetentionDaysAreReportedOnceEachUpToToday) {
    // Three days and one hour ago makes three whole days, with the extra hour keeping the result
    // clear of the day boundary.
    SaveManager::SetObject("analytics:first_open_date", DateTime::Now().AddDays(-3).AddHours(-1));
    AnalyticsManager::TrackRetention({});
    // The repeated call must add nothing: each reported day leaves a flag in the save, so the list
    // below still holds three names.
    AnalyticsManager::TrackRetention({});
    std::vector<std::string> names;
    for (const auto& event : service->events)
        names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"day_1_since_first_open", "day_2_since_first_open",
                                               "day_3_since_first_open"}));

    service->events.clear();
    // The flags are taken back so that nothing but the date can hold the events back in the second
    // half.
    for (int day = 1; day <= 3; ++day)
        SaveManager::SetBool("analytics:days_since_first_open_v2:" + std::to_string(day), false);
    SaveManager::SetObject("analytics:first_open_date",
                           DateTime::Now().AddDays(2)); // the clock was set back since
    AnalyticsManager::TrackRetention({});
    EXPECT_TRUE(service->events.empty());
}

// Being a tester outranks the saved switch: even with "disabled" set to false, nothing is sent.
// Initialize then brings the switch into line by saving it as true.
TEST_F(AnalyticsTest, TestersReachNoSinkWhateverTheSavedSwitchSays) {
    BecomeTester(true);
    SaveManager::SetBool(AnalyticsManager::ANALYTICS_DISABLED_KEY, false);
    AnalyticsManager::TrackDesignEvent("anything");
    EXPECT_TRUE(service->events.empty());

    RunToCompletion(AnalyticsManager::Initialize(nullptr));
    EXPECT_FALSE(AnalyticsManager::EventSubmissionIsActive());
    EXPECT_TRUE(SaveManager::GetBool(AnalyticsManager::ANALYTICS_DISABLED_KEY));
}

// Each sink has its own names and its own selection. The attribution service gets an entry for
// game 100 but none for games 101 and 15, and level 4 arrives there as the text "4".
TEST_F(AnalyticsTest, SinksGetMappedNamesAndTheSocialSendNeedsASinglePrecisionValue) {
    BecomeTester(false);
    Platform::SocialAppEvents::Instance().SetInitialized(true);
    AnalyticsManager::TrackGamePlayedEvent(100);
    AnalyticsManager::TrackGamePlayedEvent(101);
    AnalyticsManager::TrackGamePlayedEvent(15);
    AnalyticsManager::TrackLevelUpEvent(4);
    AnalyticsManager::TrackAdRevenue("max", "network", "unit", "REWARDED", 0.02, "USD", "BonusRoll");

    auto& attribution = Platform::AttributionService::Instance().Recorded();
    ASSERT_EQ(attribution.size(), 3u);
    EXPECT_EQ(attribution[0].name, "af_game_100_played");
    EXPECT_EQ(attribution[1].name, "af_level_achieved");
    EXPECT_EQ(attribution[1].values.at("af_level"), "4");
    EXPECT_EQ(attribution[2].name, "af_ad_view");

    auto& social = Platform::SocialAppEvents::Instance().Recorded();
    // Two of the three game counts and the level-up arrive. A failed social send is only logged
    // and does not keep the ad impression from the other sinks.
    ASSERT_EQ(social.size(), 3u); // the ad impression's double value fails its send
    EXPECT_EQ(social[2].name, "fb_mobile_level_achieved");
    EXPECT_TRUE(social[2].parameters.contains("fb_level"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Failed to send event ad_impression to Facebook"));
    // Five calls leave four events: two from the game counts, the level-up and the ad impression.
    // One game count is therefore not reported at all.
    EXPECT_EQ(service->events.size(), 4u);
}

TEST_F(AnalyticsTest, ConfigurationsEventFiresOncePerChange) {
    std::map<std::string, std::string> names;
    // The map is captured by reference and asked again on later events, so changing it below is
    // enough to be noticed.
    AnalyticsManager::SetConfigurationNamesFunction([&] { return names; });
    AnalyticsManager::TrackDesignEvent("first");
    // An empty set of names counts as no change, so the first event goes out alone.
    EXPECT_EQ(service->events.size(), 1u);
    names["missionsConfigForThemes"] = "missions_v3";
    AnalyticsManager::TrackDesignEvent("second");
    AnalyticsManager::TrackDesignEvent("third");
    // The four are first, the configurations event, second and third. The announcement comes
    // before the event that noticed the change, and third adds none because the names are the same
    // as before.
    ASSERT_EQ(service->events.size(), 4u);
    EXPECT_EQ(service->events[1].name, "configurations_from_now_on");
    EXPECT_EQ(Parameter(service->events[1], "missionsConfigForThemes"),
              AnalyticsParameterValue(std::string("missions_v3")));
}

TEST_F(AnalyticsTest, UserPropertiesMirrorToTheCrashReporterOnlyWhenSubmissionIsActive) {
    AnalyticsManager::SetGameSettingValue("avatar_id", "12");
    EXPECT_EQ(service->userProperties.at("avatar_id"), "12");
    AnalyticsManager::SetGameSettingValue("bad name", "x");
    // Property names follow the same kind of rule as event names: the space gets this one
    // rejected.
    EXPECT_FALSE(service->userProperties.contains("bad name"));
    AnalyticsManager::SetEventSubmissionIsActive(false);
    AnalyticsManager::SetInventoryItemValue("coins", "5");
    EXPECT_FALSE(service->userProperties.contains("coins"));
    AnalyticsManager::SetGamesCompletedPerGameMode({{"Normal", 3}});
    // The count per game mode reaches the service even with submission switched off, unlike the
    // inventory value above. The property name is built from the mode in lower case, so "Normal"
    // gives games_in_normal.
    EXPECT_EQ(service->userProperties.at("games_in_normal"), "3");
}

} // namespace

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManagerDebug.h"
#include "framework/tools/Slot.h"
#include "tests/support/ui/UITestDriver.h"

namespace {

// A tester's events are not sent but appear on an overlay, one line each. The plain text shows
// count:3 and label:3 alike; only the colour in the markup tells a number or flag from a text.
TEST_F(AnalyticsTest, TestersWatchTheirEventsOnTheOverlayLineByLine) {
    BecomeTester(true);
    AnalyticsManager::SetDebugIsActive(true);
    AnalyticsManager::TrackDesignEvent(
        "first",
        AnalyticsParameters{{"count", std::int64_t{3}}, {"label", std::string("3")}, {"flag", true}});
    AnalyticsManager::TrackDesignEvent("second");
    AnalyticsManager::TrackDesignEvent("third");
    EXPECT_TRUE(service->events.empty());
    // The overlay is looked up only after a frame has run, giving it the chance to appear and fill
    // its text.
    AdvanceFrames(1);

    auto* overlay =
        Engine::Testing::UITestDriver::Get("AnalyticsManagerDebug").GetComponent<AnalyticsManagerDebug>();
    ASSERT_NE(overlay, nullptr);
    const std::string shown = Engine::Testing::UITestDriver::TextOf("AnalyticsManagerDebug/Text");
    EXPECT_NE(shown.find("\"first\" - count:3 label:3 flag:True\n"), std::string::npos) << shown;
    // An event without parameters keeps its dash and ends there.
    EXPECT_NE(shown.find("\"second\" -\n"), std::string::npos);
    const auto& markup = overlay->Lines();
    EXPECT_NE(markup[0].find("<color=#FF9999>\"first\"</color> - <color=#FFDF99>count</color>:3 "
                             "<color=#99FF99>label</color>:3 <color=#FFDF99>flag</color>:True"),
              std::string::npos);
    EXPECT_EQ(overlay->Lines().size(), 3u);
    AdvanceSeconds(6.05);
    // The three lines arrived together but leave one at a time, oldest first: one is gone after
    // 6.05 s, the next a second later, the last a second after that.
    EXPECT_EQ(overlay->Lines().size(), 2u);
    AdvanceSeconds(1.0);
    EXPECT_EQ(overlay->Lines().size(), 1u);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(overlay->Lines().empty());
    EXPECT_EQ(Engine::Testing::UITestDriver::TextOf("AnalyticsManagerDebug/Text"), "");
}

} // namespace

TEST_F(AnalyticsTest, EconomyCallsReachTheServiceOnceAnalyticsIsInitialized) {
    Quorvanel::Common::Slot<IUnlockablesAnalytics>::Fill(
        nullptr); // an earlier test's Initialize installed the sink
    // An emptied slot still hands out an object that can be called; it just does nothing, so
    // economy code needs no check before analytics is ready.
    Quorvanel::Common::Slot<IUnlockablesAnalytics>::Get().TrackUnlock("dice_1", "shop");
    EXPECT_TRUE(service->events.empty());

    BecomeTester(false);
    RunToCompletion(AnalyticsManager::Initialize(nullptr));
    // Drops whatever initialization itself may have sent, so that the count of 1 below belongs to
    // the unlock.
    service->events.clear();
    Quorvanel::Common::Slot<IUnlockablesAnalytics>::Get().TrackUnlock("dice_1", "shop");
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(Last().name, "unlock");
    EXPECT_EQ(Parameter(Last(), "unlockable_id"), AnalyticsParameterValue(std::string("dice_1")));

    Quorvanel::Common::Slot<IConsumablesAnalytics>::Get().TrackResourceSourcingEvent("Coin", 25, "reward",
                                                                                     "daily");
    // Unlocks go out at once, but currency takes the summed path and needs the wait to pass first.
    AdvanceSeconds(0.35);
    EXPECT_EQ(Parameter(Last(), AnalyticsManager::Standard::Value),
              AnalyticsParameterValue(std::int64_t{25}));

    // The slots outlive this test, so the sinks are removed to keep later economy calls out of
    // analytics.
    Quorvanel::Common::Slot<IConsumablesAnalytics>::Fill(nullptr);
    Quorvanel::Common::Slot<IUnlockablesAnalytics>::Fill(nullptr);
    Quorvanel::Common::Slot<IProgressionAnalytics>::Fill(nullptr);
}
