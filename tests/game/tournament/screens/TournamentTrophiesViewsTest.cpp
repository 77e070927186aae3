/*
 * Drives the trophy screens through a simulated app and checks the drawn text, the active objects,
 * the played clips and the recorded analytics. Most tests register trophies on the current month's
 * controller and set what the player has last seen. They then let a card, the page or the trophy
 * flow close the gap between won and seen. The month is reached through one static manager, so the
 * test and the views read and write the same state. Remote values have to be in place before the
 * ladder is parsed, and both before the manager starts.
 */
#include "engine/core/Exceptions.h"
#include "engine/ui/EventSystem.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/CustomSlider.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "game/tournament/screens/TournamentAllTrophiesInMonthsView.h"
#include "game/tournament/screens/TournamentGetTrophyPopup.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentTrophiesInMonthView.h"
#include "game/tournament/screens/TournamentTrophiesTemplates.h"
#include "game/tournament/screens/TournamentTrophyFlow.h"
#include "game/tournament/screens/TrophiesProgressBar.h"
#include "game/tournament/screens/TrophyCounterView.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/localization/LocalizationService.h"
#include "tests/game/tournament/screens/TournamentScreensFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::Range;
using Type = TournamentRoundType;

// The two raw strings join into one JSON array. The collected index counts from zero over these
// steps: 0 is the threshold at 50, 1 the one at 120 and 2 the last, at 200. Many totals below are
// chosen to fall on a given side of 50.
constexpr const char* LADDER =
    R"([{"ID":1,"TrophiesValueToReach":50,"RewardID":"200_COIN"},{"ID":2,"TrophiesValueToReach":120,"RewardID":"2_EXTRA_ROLL"},)"
    R"({"ID":3,"TrophiesValueToReach":200,"RewardID":"500_COIN"}])";

// Sets up a running trophies feature and a recording analytics service for each test. googletest
// builds a new fixture object per test, so the recorder starts with no events.
class TournamentTrophiesViewsTest : public TournamentScreensFixture {
protected:
    // The base fixture comes first because the later steps use what it starts. The flag and point
    // values go in before the settings are initialized, and the ladder is parsed before the
    // manager starts. A failed assertion here is fatal, so googletest skips the test body instead
    // of running it with trophies off.
    void SetUp() override {
        TournamentScreensFixture::SetUp();
        Platform::AnalyticsService::SetCurrent(analytics);
        TournamentTrophiesTemplates::RegisterAll();
        TournamentPage::SetRoadAndTrophiesEnabled(true);
        UseRemoteValues(
            {{"tournamentTrophyEnabled", "true"},
             {"tournamentTrophyValueSettings", R"({"Final":80,"Semi":30,"Quarter":20,"Qualification":0})"}});
        RunToCompletion(TournamentTrophiesSettings::Instance().Initialize());
        TournamentTrophiesSettings::Instance().ParseConfigThenRegisterKey(
            {"trophies", "https://cdn.example/trophies.json", LADDER});
        TournamentTrophiesManager::Initialize();
        ASSERT_TRUE(TournamentTrophiesManager::Enabled());
    }
    // The recorder stays the current service while the base fixture shuts down and is detached
    // afterwards, before the fixture that owns it is destroyed.
    void TearDown() override {
        TournamentScreensFixture::TearDown();
        Platform::AnalyticsService::SetCurrent(nullptr);
    }

    // Creates the month's controller on first use, so a test can call this before any screen
    // exists. Repeated calls in a test see the trophies registered earlier.
    static std::shared_ptr<TournamentTrophiesInMonthController> Month() {
        return TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController();
    }
    // A card of the current month under the UI root.
    static TournamentTrophiesInMonthView* Card() {
        Engine::SceneObject* object =
            TournamentTrophiesTemplates::BuildMonthCard(&Quorvanel::Common::UIManager::Root()->Owner());
        auto* card = object->GetComponent<TournamentTrophiesInMonthView>();
        // The card reads its state from the controller, so tests that need a particular starting
        // picture prepare the month before calling Card().
        card->SetController(Month());
        return card;
    }
    // Searches the card's list of type and counter pairs. A type without a counter throws, which
    // googletest reports as a failure. The reference belongs to the card and must not outlive it.
    static TrophyCounterView& Counter(TournamentTrophiesInMonthView& card, Type type) {
        for (auto& [counterType, counter] : card.roundTypesToTrophyCounterView)
            if (counterType == type)
                return *counter.Get();
        throw std::runtime_error("no counter");
    }
    // Runs until the task ends, tapping through the reward popups on the way.
    template <typename T>
    void RunTapping(const Engine::Task<T>& task, double seconds = 30) {
        // The condition does work as well as testing: on every poll it taps whichever reward
        // button is active, since the animation may be waiting for that tap. Inactive buttons are
        // skipped, so the helper also suits tasks that show no reward.
        App().RunUntil(
            [&task] {
                for (const char* button :
                     {"UIManager/RewardPopup/CollectButton", "UIManager/RewardPopup/ContinueButton"})
                    if (Driver::IsActive(button))
                        Driver::Click(button);
                return task.IsCompleted();
            },
            seconds);
        // This assertion leaves just the helper when it fails. The calling test goes on to its own
        // checks, so one timeout can produce several failures.
        ASSERT_TRUE(task.IsCompleted());
    }
    // Over the built-in defaults.
    void UseRemoteValues(const std::map<std::string, std::string>& values) {
        // Copies the current values first and then lays the given ones over them, so a later call
        // that names one key keeps the others, such as the enabled flag from SetUp. A value is
        // replaced as a whole string: a JSON text that leaves out a round is not merged with the
        // earlier one.
        auto& remote = Quorvanel::Common::RemoteConfigManager::RemoteConfig();
        std::map<std::string, std::string> all;
        for (const std::string& key : remote.Keys())
            all[key] = remote.GetValue(key).text;
        for (const auto& [key, value] : values)
            all[key] = value;
        RunToCompletion(remote.SetDefaults(std::move(all)));
    }
    // Returns the element names of the UI interaction events in the order they were recorded, so
    // back() is the latest tap. Other events are passed over. The name must be held as a string,
    // or std::get throws.
    std::vector<std::string> Interactions() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events) {
            if (event.name != Quorvanel::Common::AnalyticsManager::UI_INTERACTION_EVENT)
                continue;
            for (const auto& [key, value] : event.parameters)
                if (key == "element_name")
                    names.push_back(std::get<std::string>(value));
        }
        return names;
    }

    // Built with the fixture, before SetUp runs, so it is ready to be installed as the current
    // service.
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
    // The home screen on its tournament page, the road-and-trophies content loaded.
    TournamentRoadAndTrophiesView* OpenTrophiesPage(bool initializeTournament = true) {
        // Pass false when the test has already played part of a tournament, so that it is not
        // initialized a second time.
        if (initializeTournament)
            TournamentManager::Initialize(Settings());
        RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main));
        RunToCompletion(Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(
            BaseHomeScreen::Page::Tournament));
        // Content appears some time after the move to the page, so the slider is the sign that it
        // has loaded. The further second lets the page settle before a test taps it.
        App().RunUntil([] { return Driver::IsActive("TournamentRoadAndTrophiesView/ModeSlider"); }, 10);
        AdvanceSeconds(1);
        TournamentRoadAndTrophiesView* view = nullptr;
        // EXPECT is used because googletest's fatal assertions need a function returning void. The
        // view can therefore come back null, which callers can check with ASSERT_NE.
        EXPECT_TRUE(TournamentRoadAndTrophiesView::TryGetInstance(view));
        return view;
    }
};

TEST_F(TournamentTrophiesViewsTest, TheBarShowsTheProgressInsideItsSpan) {
    struct Case {
        Range range;
        int progress;
        std::string label;
        float ratio;
    };
    // The bar is driven directly, so the month behind the card plays no part in the results.
    TrophiesProgressBar* bar = Card()->progressBar.Get();
    // The label counts from the start of the span: 70 in 50 to 120 gives 20 of 70, a fill of 2/7.
    // Progress of 200 is held at 70/70 and 10 at 0/70. The empty span 50 to 50 has to give a fill
    // of 0, not a division by zero.
    for (const Case& c : {Case{{50, 120}, 70, "20/70", 2.0f / 7}, Case{{50, 120}, 200, "70/70", 1},
                          Case{{50, 120}, 10, "0/70", 0}, Case{{50, 50}, 50, "0/0", 0}}) {
        bar->SetRangeAndCurrentProgress(c.range, c.progress);
        EXPECT_EQ(Driver::TextOf(bar->progressText.Get()->Owner().HierarchyPath()), c.label) << c.progress;
        EXPECT_FLOAT_EQ(bar->fill.Get()->AnchorMax().x, c.ratio) << c.progress;
    }
}

// The month's name is ICU's for the language the game shows, and follows a change of it.
TEST_F(TournamentTrophiesViewsTest, TheCardsTitleIsTheMonthInTheCurrentLanguage) {
    // One card is kept through both language changes and never redrawn by the test, so the title
    // has to follow the language by itself.
    TournamentTrophiesInMonthView* card = Card();
    const std::string title = card->titleText.Get()->Owner().HierarchyPath();
    EXPECT_EQ(Driver::TextOf(title), "March 2025");
    Platform::LocalizationService::Instance().SetCurrentLanguageCode("fr");
    EXPECT_EQ(Driver::TextOf(title), "mars 2025");
    Platform::LocalizationService::Instance().SetCurrentLanguageCode("de");
    EXPECT_EQ(Driver::TextOf(title), "März 2025");
}

TEST_F(TournamentTrophiesViewsTest,
       ACardDrawsTheSeenCountsTheNextRewardAndEndsOnceEveryThresholdIsCollected) {
    // The Semi is registered and marked as seen, with its 30 points. The Final is registered
    // afterwards and left unseen, so the two counters must differ on the same card.
    auto month = Month();
    month->RegisterTrophy(Type::Semi);
    month->UpdateLastSeenWonRoundTypesToCount(Type::Semi);
    month->SetLastSeenTrophiesValue(30);
    month->RegisterTrophy(Type::Final);
    TournamentTrophiesInMonthView* card = Card();
    EXPECT_EQ(Driver::TextOf(card->titleText.Get()->Owner().HierarchyPath()), "March 2025");
    EXPECT_EQ(Counter(*card, Type::Semi).CurrentCount(), 1);
    EXPECT_EQ(Counter(*card, Type::Final).CurrentCount(), 0) << "not seen yet";
    EXPECT_TRUE(card->progressionPanel.Get()->ActiveSelf());
    const std::string reward = card->rewardView.Get()->Owner().HierarchyPath();
    // The caption comes from the first ladder step, 200_COIN, because nothing has been collected
    // yet.
    EXPECT_EQ(Driver::TextOf(reward + "/Caption/Text"), "+200") << "the reward's view, not its id";
    EXPECT_TRUE(Driver::IsActive(reward + "/Icon"));
    EXPECT_EQ(card->rewardView.Get()->otherRewardImage.Get()->sprite->Name(), ZoltoRewardView::COIN_ICON);
    // The bar uses the seen value of 30, not the 110 that Semi and Final are worth together,
    // against the first threshold of 50.
    EXPECT_EQ(card->progressBar.Get()->progressText.Get()->GetText(), "30/50");

    // Index 2 is the last step of the ladder, so no next reward remains and the ended panel
    // replaces the progress panel once the card is redrawn.
    month->SetLastSeenIndexWithCollectedReward(2);
    card->UpdateView();
    EXPECT_TRUE(card->endedPanel.Get()->ActiveSelf());
    EXPECT_FALSE(card->progressionPanel.Get()->ActiveSelf());
}

TEST_F(TournamentTrophiesViewsTest,
       EightyPointsWithThirtyOfRoomAddThirtyCollectThenSendTheRestAsParticlesOnly) {
    auto month = Month();
    // From 20 there are 30 points of room up to the threshold at 50. A Final is worth 80, so 30
    // fill the first span and 50 are left for the span after the reward.
    month->SetLastSeenTrophiesValue(20);
    month->RegisterTrophy(Type::Final);
    TournamentTrophiesInMonthView* card = Card();
    const auto task = card->PlayProgressAnim({});
    // A moment into the animation, early enough to find the input blocker still up. The same
    // object must be gone when the task has ended.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(Driver::Exists("UIManager/InputBlockerForCurrentUI")) << "input blocked while it plays";
    RunTapping(task);
    EXPECT_EQ(month->LastSeenTrophiesValue(), 100);
    EXPECT_EQ(month->LastSeenIndexWithCollectedReward(), 0) << "the first threshold collected";
    EXPECT_EQ(Counter(*card, Type::Final).CurrentCount(), 1);
    // The first clip belongs to the part that raises the count from 0 to 1. The remaining 50
    // points come from the same trophy, so they play particles and must not count it again.
    EXPECT_EQ(Counter(*card, Type::Final).PlayedClips(),
              (std::vector<std::string>{TrophyCounterView::ADD_ON_NO_TROPHIES_CLIP,
                                        TrophyCounterView::PARTICLES_EMISSION_CLIP}));
    // The seen value is 20 + 80 = 100. In the span from 50 to 120 that is 100 - 50 = 50 out of 70,
    // and the next reward is now the second step, 2_EXTRA_ROLL.
    EXPECT_EQ(card->progressBar.Get()->progressText.Get()->GetText(), "50/70");
    EXPECT_EQ(Driver::TextOf(card->rewardView.Get()->Owner().HierarchyPath() + "/Caption/Text"), "+2");
    EXPECT_TRUE(month->LastSeenIsUpToDate());
    EXPECT_FALSE(Driver::Exists("UIManager/InputBlockerForCurrentUI"));
}

TEST_F(TournamentTrophiesViewsTest,
       ASeenValueBeyondTheSpanCollectsFirstAndUncounteredTypesAreRecordedAsSeen) {
    auto month = Month();
    month->SetLastSeenTrophiesValue(60); // the first threshold was lowered under what was shown
    month->RegisterTrophy(Type::Quarter);
    month->RegisterTrophy(Type::Qualification);
    // The card starts with 60 seen against a first threshold of 50 that is still uncollected, so
    // it begins with no room left in its span.
    TournamentTrophiesInMonthView* card = Card();
    RunTapping(card->PlayProgressAnim({}));
    // 60 + 20 for the Quarter + 0 for the Qualification makes 80. That is below 120, so index 0
    // stays the last one collected.
    EXPECT_EQ(month->LastSeenTrophiesValue(), 80) << "the seen value ends at the same total";
    EXPECT_EQ(month->LastSeenIndexWithCollectedReward(), 0);
    EXPECT_EQ(Counter(*card, Type::Quarter).CurrentCount(), 1);
    // The Qualification is read from the month because the card has no counter to ask. If it were
    // not recorded as seen, the month would never count as up to date.
    EXPECT_EQ(month->LastSeenWonRoundTypesToCounts().at(Type::Qualification), 1);
    EXPECT_TRUE(month->LastSeenIsUpToDate()) << "no wait replayed on the next visit";
}

TEST_F(TournamentTrophiesViewsTest, ATypeWorthNothingCountsWithoutMovingTheBarAndEqualCountsPlayNoClip) {
    // The ladder is parsed again after the new values are set, the same order as in SetUp. With
    // Semi at 0, the count and the point total can be checked apart.
    UseRemoteValues({{"tournamentTrophyValueSettings", R"({"Final":80,"Semi":0,"Quarter":20})"}});
    TournamentTrophiesSettings::Instance().ParseConfigThenRegisterKey(
        {"trophies", "https://cdn.example/trophies.json", LADDER});
    auto month = Month();
    month->RegisterTrophy(Type::Semi);
    TournamentTrophiesInMonthView* card = Card();
    RunTapping(card->PlayProgressAnim({}));
    EXPECT_EQ(Counter(*card, Type::Semi).CurrentCount(), 1);
    EXPECT_EQ(month->LastSeenTrophiesValue(), 0);
    EXPECT_TRUE(month->LastSeenIsUpToDate());
    // No Final was won, so its won and seen counts are equal and its counter has nothing to play.
    EXPECT_TRUE(Counter(*card, Type::Final).PlayedClips().empty());
}

TEST_F(TournamentTrophiesViewsTest, ARaisedTrophyValueIsSharedBetweenTheCountersShowingTrophies) {
    auto month = Month();
    // Both trophies are marked as seen, so the counts have no gap and only the point value is
    // behind.
    for (const Type type : {Type::Final, Type::Quarter}) {
        month->RegisterTrophy(type);
        month->UpdateLastSeenWonRoundTypesToCount(type);
    }
    // 80 + 20 = 100 against 45 leaves 55 points with no new trophy to credit them to. 5 of them
    // reach the threshold at 50, and the other 50 follow after the reward.
    month->SetLastSeenTrophiesValue(45); // worth 100 now
    TournamentTrophiesInMonthView* card = Card();
    RunTapping(card->PlayProgressAnim({}));
    EXPECT_EQ(month->LastSeenTrophiesValue(), 100);
    // The clip counts are compared with each other, not with a fixed number, and the next check
    // rules out both being zero.
    EXPECT_EQ(Counter(*card, Type::Final).PlayedClips().size(),
              Counter(*card, Type::Quarter).PlayedClips().size());
    EXPECT_FALSE(Counter(*card, Type::Final).PlayedClips().empty());
    EXPECT_TRUE(Counter(*card, Type::Semi).PlayedClips().empty()) << "no trophies shown";
    EXPECT_TRUE(month->LastSeenIsUpToDate());
}

TEST_F(TournamentTrophiesViewsTest,
       ThePageSwitchesToTheMonthWhichAnimatesAfterItsWaitAndLeavingDuringTheWaitMovesNothing) {
    // Registered before the page opens, so the month already has something to animate when its
    // side is first shown.
    Month()->RegisterTrophy(Type::Quarter);
    TournamentRoadAndTrophiesView* page = OpenTrophiesPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurrentMode(), TournamentRoadAndTrophiesView::Mode::Tournament);
    EXPECT_FALSE(page->tournamentView.Get()->AreTitlesVisible());

    ASSERT_TRUE(Driver::Click("TournamentRoadAndTrophiesView/ModeSlider/Trophies"));
    // Long enough for the switch to finish but still within the month's own wait, so the test can
    // leave before the animation starts.
    AdvanceSeconds(1);
    EXPECT_EQ(page->CurrentMode(), TournamentRoadAndTrophiesView::Mode::TrophiesInMonths);
    EXPECT_TRUE(Driver::IsActive("TournamentRoadAndTrophiesView/TrophiesInMonths"));
    EXPECT_FALSE(Driver::IsActive("TournamentRoadAndTrophiesView/TournamentRoadView"));
    EXPECT_EQ(Interactions().back(), "tourn_page_slider_to_trophiesinmonths");
    EXPECT_TRUE(Driver::IsActive("TournamentRoadAndTrophiesView/TrophiesInMonths/Footer"))
        << "one month only";
    DrawPhoneFrame("tournament-trophies-page");

    RunToCompletion(
        Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(BaseHomeScreen::Page::Main));
    // Time runs on well after leaving. If the wait were not dropped with the page, the Quarter
    // would be recorded as seen here, or the input blocker left behind.
    AdvanceSeconds(3);
    EXPECT_EQ(Month()->LastSeenWonRoundTypesToCounts().count(Type::Quarter), 0u);
    EXPECT_EQ(Month()->LastSeenTrophiesValue(), 0);
    EXPECT_FALSE(Driver::Exists("UIManager/InputBlockerForCurrentUI"));

    RunToCompletion(
        Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(BaseHomeScreen::Page::Tournament));
    // Nothing was lost by leaving: coming back plays the animation without another tap on the
    // slider. The total of 20 stays under 50, so no reward popup needs tapping.
    App().RunUntil([] { return Month()->LastSeenIsUpToDate(); }, 20);
    EXPECT_EQ(Month()->LastSeenTrophiesValue(), 20);
}

TEST_F(TournamentTrophiesViewsTest, TheInfoButtonOpensTheTrophiesTooltipWhichAnyTouchCloses) {
    TournamentRoadAndTrophiesView* page = OpenTrophiesPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Driver::Click("TournamentRoadAndTrophiesView/ModeSlider/Trophies"));
    AdvanceSeconds(1);
    const std::string months = "TournamentRoadAndTrophiesView/TrophiesInMonths/";
    EXPECT_FALSE(Driver::IsActive(months + "Tooltip"));
    ASSERT_TRUE(Driver::Click(months + "TooltipButton"));
    AdvanceFrames(2);
    EXPECT_TRUE(Driver::IsActive(months + "Tooltip"));
    EXPECT_EQ(Interactions().back(), "tournamentTrophiesOpenTooltipFromButton");
    // a touch elsewhere on the page
    Engine::EventSystem::Current()->PointerDown({20, 900});
    AdvanceFrames(1);
    Engine::EventSystem::Current()->PointerUp({20, 900});
    AdvanceFrames(1);
    EXPECT_FALSE(Driver::IsActive(months + "Tooltip"));
}

TEST_F(TournamentTrophiesViewsTest, WhileLockedTheSliderIgnoresTheTapAndRecordsNothing) {
    TournamentSettings settings = Settings();
    // Sets an unlock level meant to be out of the player's reach, before the home screen is built.
    settings.UnlockAtXPLevel = 40;
    TournamentManager::Initialize(settings);
    RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main));
    // While locked, the home screen provides no content of its own, which the failed
    // TryGetInstance confirms. The test builds and initializes one under the UI root, so its paths
    // start with UIManager.
    TournamentTrophiesTemplates::BuildContent(&Quorvanel::Common::UIManager::Root()->Owner());
    TournamentRoadAndTrophiesView* page = nullptr;
    ASSERT_FALSE(TournamentRoadAndTrophiesView::TryGetInstance(page));
    auto* content =
        Driver::Get("UIManager/TournamentRoadAndTrophiesView").GetComponent<TournamentRoadAndTrophiesView>();
    content->Initialize();
    // The count is taken before the tap because opening the home screen may have recorded
    // interactions already. The driver does deliver the tap, so it is the slider that ignores it.
    const std::size_t before = Interactions().size();
    ASSERT_TRUE(Driver::Click("UIManager/TournamentRoadAndTrophiesView/ModeSlider/Trophies"));
    AdvanceSeconds(1);
    EXPECT_EQ(content->CurrentMode(), TournamentRoadAndTrophiesView::Mode::Tournament);
    EXPECT_EQ(Interactions().size(), before);
}

TEST_F(TournamentTrophiesViewsTest, ALostQualificationCreditsNothingAndShowsNothing) {
    // None stands for no round won. The flow must still complete, with a result of false, so that
    // whoever waits for it can go on.
    const auto flow =
        TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(Type::None);
    EXPECT_TRUE(Month()->WonRoundTypesToCounts().empty());
    EXPECT_FALSE(Driver::Exists("UIManager/TournamentGetTrophyPopup"));
    AdvanceSeconds(3);
    ASSERT_TRUE(flow.IsCompleted());
    EXPECT_FALSE(flow.Result());
}

TEST_F(TournamentTrophiesViewsTest, ARoundWorthNothingCountsAndShowsTheNoTrophyPopupWithoutSwitchingThePage) {
    // Qualification is left out of the values, which makes it worth nothing. It still counts as a
    // won round.
    UseRemoteValues({{"tournamentTrophyValueSettings", R"({"Final":80,"Semi":30})"}});
    TournamentTrophiesSettings::Instance().ParseConfigThenRegisterKey(
        {"trophies", "https://cdn.example/trophies.json", LADDER});
    TournamentRoadAndTrophiesView* page = OpenTrophiesPage();
    const auto flow = TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(
        Type::Qualification);
    // Checked before any time passes: the credit must not depend on the popup or on the flow
    // running to its end.
    EXPECT_EQ(Month()->WonRoundTypesToCounts().at(Type::Qualification), 1) << "credited inside the call";
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::IsActive("UIManager/TournamentGetTrophyPopup"));
    EXPECT_EQ(Driver::TextOf("UIManager/TournamentGetTrophyPopup/Title"), "WELL PLAYED");
    EXPECT_FALSE(Driver::IsActive("UIManager/TournamentGetTrophyPopup/Trophy"));
    // Nobody taps the popup, yet the flow has to finish. The result is false because no switch to
    // the trophies side took place.
    App().RunUntil([&flow] { return flow.IsCompleted(); }, 5);
    ASSERT_TRUE(flow.IsCompleted()) << "the popup is not waited for";
    EXPECT_FALSE(flow.Result());
    EXPECT_EQ(page->CurrentMode(), TournamentRoadAndTrophiesView::Mode::Tournament);
}

// The end of a round comes again when the next tournament could not be set up: its trophy is credited
// once per tournament and round.
TEST_F(TournamentTrophiesViewsTest, ATrophyIsCreditedOncePerTournamentAndRound) {
    // The tournament ID is part of what makes a credit unique, so it is fixed for the three visits
    // and changed afterwards.
    TournamentManager::SetTournamentID(4);
    for (int visit = 1; visit <= 3; ++visit) {
        const auto flow = TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(
            Type::Qualification);
        EXPECT_EQ(Month()->WonRoundTypesToCounts().at(Type::Qualification), 1) << "visit " << visit;
        // Asked right after the call, so the popup of the first visit has to be closed before the
        // loop comes round, or the second visit would find the old one.
        EXPECT_EQ(Driver::Exists("UIManager/TournamentGetTrophyPopup"), visit == 1) << "visit " << visit;
        RunTapping(flow);
        AdvanceSeconds(1);
        if (Driver::IsActive("UIManager/TournamentGetTrophyPopup/Background"))
            Driver::Click("UIManager/TournamentGetTrophyPopup/Background");
        AdvanceSeconds(1);
    }
    // The same round under a new ID is a new credit, which takes the month's count from 1 to 2.
    TournamentManager::SetTournamentID(5);
    RunTapping(TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(
        Type::Qualification));
    EXPECT_EQ(Month()->WonRoundTypesToCounts().at(Type::Qualification), 2) << "the next tournament's own";
}

TEST_F(TournamentTrophiesViewsTest, AWonFinalShowsItsTrophyThenTheMonthAddsItOnTheTrophiesSide) {
    TournamentRoadAndTrophiesView* page = OpenTrophiesPage();
    const auto flow =
        TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(Type::Final);
    AdvanceSeconds(1.5);
    ASSERT_TRUE(Driver::IsActive("UIManager/TournamentGetTrophyPopup"));
    EXPECT_EQ(Driver::TextOf("UIManager/TournamentGetTrophyPopup/Title"), "NEW TROPHY!");
    DrawPhoneFrame("tournament-trophy-popup");
    // For a trophy with points the flow holds the page where it is until the popup is tapped,
    // unlike the popup for a round worth nothing.
    EXPECT_EQ(page->CurrentMode(), TournamentRoadAndTrophiesView::Mode::Tournament) << "waits for the popup";
    ASSERT_TRUE(Driver::Click("UIManager/TournamentGetTrophyPopup/Background"));
    // The limit is longer than the default because the flow covers both the page switch and the
    // month's animation with its reward. 80 points pass the threshold at 50 but not 120, so index
    // 0 is collected.
    RunTapping(flow, 40);
    EXPECT_TRUE(flow.Result());
    EXPECT_EQ(page->CurrentMode(), TournamentRoadAndTrophiesView::Mode::TrophiesInMonths);
    EXPECT_EQ(Month()->LastSeenTrophiesValue(), 80);
    EXPECT_EQ(Month()->LastSeenIndexWithCollectedReward(), 0);
}

TEST_F(TournamentTrophiesViewsTest, ALostQuarterFinalOnTheRoadCreditsTheQualificationAndTheMonthAddsIt) {
    // Qualification gets 10 points here so that the credit shows on the bar. With the 0 from SetUp
    // the month would have nothing to add.
    UseRemoteValues(
        {{"tournamentTrophyValueSettings", R"({"Final":80,"Semi":30,"Quarter":20,"Qualification":10})"}});
    TournamentTrophiesSettings::Instance().ParseConfigThenRegisterKey(
        {"trophies", "https://cdn.example/trophies.json", LADDER});
    TournamentManager::Initialize(Settings(100));
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), Type::Qualification);
    PlayerState game = PlayerState::Default(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
    // Plays the qualification to a win: the game is registered, then the reward collected and the
    // round marked as seen, leaving the player in the quarter-final.
    game.bonusScore = 150;
    ASSERT_TRUE(TournamentManager::TryRegisterGame(game));
    std::optional<Engine::Task<void>> display;
    ASSERT_TRUE(TournamentManager::TryCollectReward(Type::Qualification, display));
    TournamentManager::UpdateLastSeenValues(Type::Qualification);
    // Collecting may or may not hand back a display task, so the optional is checked before it is
    // run.
    if (display)
        RunTapping(*display);
    // False keeps the tournament played above. Initializing it again could discard the
    // qualification just won.
    TournamentRoadAndTrophiesView* page = OpenTrophiesPage(false);
    ASSERT_NE(page, nullptr);

    // No game is registered for the quarter-final before time jumps ahead, so the round ends as a
    // loss. Leaving the page and coming back makes it look at the new state.
    Jump(Quorvanel::Common::TimeSpan(7, 0, 0));
    auto* home = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
    RunToCompletion(home->MoveToPage(BaseHomeScreen::Page::Main));
    RunToCompletion(home->MoveToPage(BaseHomeScreen::Page::Tournament));
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/TournamentFailPopup"); }, 30));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/TournamentFailPopup/Panel/NextButton"));
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("UIManager/TournamentGetTrophyPopup"); }, 5));
    // The round credited is the last one won, the Qualification, not the Quarter that was lost.
    EXPECT_EQ(Month()->WonRoundTypesToCounts().at(Type::Qualification), 1);
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/TournamentGetTrophyPopup/Background"));
    // Waits without tapping rewards: 10 points stay below the first threshold of 50, so none is
    // due.
    ASSERT_TRUE(App().RunUntil([] { return Month()->LastSeenIsUpToDate(); }, 20));
    EXPECT_EQ(page->CurrentMode(), TournamentRoadAndTrophiesView::Mode::TrophiesInMonths);
    EXPECT_EQ(Month()->LastSeenTrophiesValue(), 10);
}

} // namespace
} // namespace ZoltoTest
