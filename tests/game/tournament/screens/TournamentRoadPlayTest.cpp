/*
 * Plays tournament matches through the user interface, from the tournament page to the game
 * screen, the end popup and back to the home screen. The dice come from a queue, so each score is
 * known in advance, while rolls, boxes and buttons are touched by path as a player would touch
 * them. Most steps take time on screen, so the tests wait for a state with a time limit before
 * they touch or read the next thing. The helpers build on each other: a match is a run of turns,
 * and a turn finds its box by reading the scorecard.
 */
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/app/HomeScreenRoute.h"
#include "game/app/UserDatas.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/RollButton.h"
#include "game/tournament/screens/TournamentEndGamePopup.h"
#include "game/tournament/screens/TournamentGoalStatusPopup.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tournament/screens/TournamentRoadMatchupView.h"
#include "game/tournament/screens/TournamentRoadView.h"
#include "game/tournament/screens/TournamentStartButton.h"
#include "tests/game/app/FakeHomeScreenRoute.h"
#include "tests/game/tournament/screens/TournamentScreensFixture.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/ScorecardReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::TimeSpan;
using Type = TournamentRoundType;

constexpr const char* SCREEN = "UIManager/TournamentGameScreen";
constexpr const char* END_POPUP = "UIManager/TournamentEndGamePopup";

class TournamentRoadPlayTest : public TournamentScreensFixture {
protected:
    // A reader is made for each call, so the rows are read as they are on the screen at that
    // moment.
    static ZoltoTest::ScorecardReader Scorecard() { return ZoltoTest::ScorecardReader(SCREEN); }
    static std::string Row(const char* name) { return Scorecard().Row(name); }

    // Null while the road is not in the scene. The result should be fetched again after a change
    // of screen, because the old view may be gone with its page.
    static TournamentRoadView* Road() {
        Engine::SceneObject* object = Driver::Find("Tournament/TournamentRoadView");
        return object != nullptr ? object->GetComponent<TournamentRoadView>() : nullptr;
    }

    // The open row offering most, read from the cells as a player reads them.
    static const char* BestOpenRow() { return Scorecard().BestOpenRow(); }

    // The screen can be there before its match is, so the wait goes on until the controller exists
    // and reports Initialized. The result is null when no game screen opens within the limit.
    GameController* OpenedMatch() {
        TournamentGameScreen* screen = nullptr;
        App().RunUntil(
            [&] {
                return Quorvanel::Common::UIManager::TryGetScreen(screen) &&
                       screen->Controller() != nullptr &&
                       screen->Controller()->GetInitializationState() ==
                           Quorvanel::Common::InitializationState::Initialized;
            },
            20);
        return screen != nullptr ? screen->Controller() : nullptr;
    }

    // One turn by touches: a roll (the roller's next dice), then the open row offering most.
    bool PlayTurnByTouches(PlayerController& me) {
        const std::string roll = std::string(SCREEN) + "/RollButton";
        // The turn alone is not enough: the button must also accept a touch and be in a state it
        // can leave, and no dice may be rolling or moving. A touch before that could be lost, and
        // the turn would stall.
        auto ready = [&] {
            auto* button = Driver::Get(roll).GetComponent<Engine::Button>();
            return me.IsMyTurn() && button->Interactable() &&
                   RollButton::CanExitState(Driver::Get(roll).GetComponent<RollButton>()->CurrentState()) &&
                   !me.IsRolling() && !me.IsAnyRolling() && !me.IsMovingDice();
        };
        if (!App().RunUntil(ready, 60) || !Driver::Click(roll))
            return false;
        // The wait also covers the scorecard, since BestOpenRow gives null as long as there is no
        // open row to offer.
        if (!App().RunUntil([&] { return me.HasRolled() && !me.IsRolling() && BestOpenRow() != nullptr; }, 5))
            return false;
        return Driver::Click(Row(BestOpenRow()) + "/PlayerCell");
    }

    // Thirteen turns by touches, each a roll of four sixes and a five (116 points by the best rows).
    bool PlayScriptedMatchByTouches(GameController& match) {
        PlayerController& me = *match.Player();
        // One roll is queued for each of the 13 turns, matching the single roll that
        // PlayTurnByTouches makes. The roller is set before the first touch, so no turn uses other
        // dice.
        auto roller = std::make_shared<QueuedDiceRoll>();
        for (int turn = 0; turn < 13; ++turn)
            roller->rolls.push_back({6, 6, 6, 6, 5});
        me.SetDiceRoller(roller);
        // The dice add up to 29, so three of a kind, four of a kind and chance take 29 each, sixes
        // takes 24 and fives 5, which makes 116. The other eight turns fill boxes worth 0.
        for (int turn = 0; turn < 13; ++turn)
            if (!PlayTurnByTouches(me))
                return false;
        return App().RunUntil([&] { return Driver::IsActive(END_POPUP); }, 120);
    }

    TournamentEndGamePopup* EndPopup() {
        Engine::SceneObject* object = Driver::Find(END_POPUP);
        return object != nullptr ? object->GetComponent<TournamentEndGamePopup>() : nullptr;
    }
};

TEST_F(TournamentRoadPlayTest, AQualificationPlayedByTapsFromTheTournamentPageOpensTheQuarterFinal) {
    // A target of 200 needs exactly two of the scripted games: 116 falls short and 232 passes it,
    // so both forms of the end popup appear in one run.
    TournamentManager::Initialize(Settings(200));
    OpenTournamentPage();
    ASSERT_NE(Road(), nullptr);
    EXPECT_TRUE(Driver::IsActive("TournamentRoadView/PendingQualification/Qualification"));
    EXPECT_EQ(Driver::TextOf("Qualification/Score"), "0/200");
    EXPECT_EQ(Driver::TextOf("TournamentRoadView/StartButton/GameAmount"), "1/3");

    ASSERT_TRUE(Driver::Click("TournamentRoadView/StartButton"));
    GameController* first = OpenedMatch();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Driver::IsActive(std::string(SCREEN) + "/QualificationIndicator"));
    EXPECT_FALSE(Driver::Exists(std::string(SCREEN) + "/OpponentHeader"))
        << "a tournament match has no opponent side";
    ASSERT_TRUE(PlayScriptedMatchByTouches(*first));

    // after the first game: 116 of 200, the round still open, the next game is the 2nd of 3
    TournamentEndGamePopup* popup = EndPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ShowBottomBar());
    EXPECT_EQ(Driver::TextOf(std::string(END_POPUP) + "/BottomBar/PlayButton/Counter"), "2/3");
    EXPECT_EQ(popup->GameId(), "1");
    // The score is read after a pause so that it has settled on its final value.
    AdvanceSeconds(3);
    EXPECT_EQ(Driver::TextOf(std::string(END_POPUP) + "/Panel/QualificationView/Score"), "116/200");
    ASSERT_TRUE(Driver::Click(std::string(END_POPUP) + "/BottomBar/PlayButton"));

    // The first match still satisfies OpenedMatch right after the touch, so the wait goes on until
    // a different controller is returned.
    GameController* second = nullptr;
    ASSERT_TRUE(App().RunUntil(
        [&] {
            second = OpenedMatch();
            return second != nullptr && second != first;
        },
        20));
    EXPECT_TRUE(TournamentGameScreen::IsChainingGames());
    EXPECT_TRUE(App().RunUntil([] { return Driver::Exists("UIManager/TournamentGameScreenBanner"); }, 3))
        << "a chained game opens with the banner";
    ASSERT_TRUE(PlayScriptedMatchByTouches(*second));

    // 232 reaches the target: the round is sealed, no choice is offered, continuing goes home
    popup = EndPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ShowBottomBar());
    EXPECT_FALSE(Driver::IsActive(std::string(END_POPUP) + "/BottomBar"));
    // The ribbon is read only once the opening is done, because the target is crossed while the
    // score is still counting up.
    ASSERT_TRUE(App().RunUntil([&] { return popup->OpeningDone(); }, 5));
    EXPECT_EQ(popup->RibbonTerm(), "VictoryPopup") << "the target crossed during the count-up";
    // while the rating plays a touch speeds it up; after it the end plays by itself, the popup says a
    // touch goes on, and one does
    ASSERT_TRUE(App().RunUntil(
        [] { return !Driver::IsActive(std::string(END_POPUP) + "/SkipAnimationButton"); }, 10));
    ASSERT_TRUE(App().RunUntil([&] { return popup->EndAnimationDone(); }, 5));
    ASSERT_TRUE(App().RunUntil(
        [] { return Driver::IsActive(std::string(END_POPUP) + "/ContinueButton/Hint/Text"); }, 1));
    EXPECT_EQ(Driver::TextOf(std::string(END_POPUP) + "/ContinueButton/Hint/Text"), "Touch to Continue");
    // The button is touched only after the hint has appeared, so the touch continues to the home
    // screen and does not speed up an animation.
    ASSERT_TRUE(Driver::Click(std::string(END_POPUP) + "/ContinueButton"));

    ASSERT_TRUE(App().RunUntil(
        [] {
            HomeScreen* home = nullptr;
            return Quorvanel::Common::UIManager::TryGetScreen(home);
        },
        20));
    EXPECT_FALSE(TournamentGameScreen::IsChainingGames());
    // the road plays the won qualification, collects its reward (the player taps through the reward
    // popup) and opens the quarter-final
    ASSERT_TRUE(App().RunUntil(
        [] {
            // Both buttons are tried on each pass, because the reward popup comes at a moment the
            // test does not know and needs more than one touch.
            for (const char* button :
                 {"UIManager/RewardPopup/CollectButton", "UIManager/RewardPopup/ContinueButton"})
                if (Driver::IsActive(button))
                    Driver::Click(button);
            // The road is looked up on each pass and may have no displayed round yet, so both are
            // checked for null before the type is read.
            auto* road = Road();
            return road != nullptr && road->CurrentDisplayedRound() != nullptr &&
                   road->CurrentDisplayedRound()->Type() == Type::Quarter;
        },
        60));
    // The quarter-final is already the displayed round at this point; the extra seconds let the
    // road finish its movement before the title and the drawn state are read.
    AdvanceSeconds(8);
    EXPECT_TRUE(Driver::IsActive("TournamentRoadView/Road"));
    EXPECT_EQ(Driver::TextOf("TournamentRoadView/Road/Title/RemainingUsers"), "8/8");
    TournamentRound qualification;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Qualification, qualification));
    // The test does not collect the reward through the manager itself, so a collected reward shows
    // that the road did it.
    EXPECT_TRUE(qualification.RewardsHasBeenCollected());
    EXPECT_EQ(Road()->ViewsOf(Type::Quarter).first->DrawnRoundState(), RoundState::Current);
    // Touches must work again once the road has finished playing.
    EXPECT_TRUE(Engine::EventSystem::Current() != nullptr && Engine::EventSystem::Current()->Enabled());
}

// The tournament indicator stands in for the player's score header: a box's points fly to its score, which
// stays put during the flight and counts up to the round's new total once they land.
TEST_F(TournamentRoadPlayTest, ABoxsPointsFlyIntoTheTournamentIndicatorWhichCountsUpToTheNewTotal) {
    TournamentManager::Initialize(Settings(200));
    OpenTournamentPage();
    ASSERT_TRUE(Driver::Click("TournamentRoadView/StartButton"));
    GameController* match = OpenedMatch();
    ASSERT_NE(match, nullptr);
    const std::string indicator = std::string(SCREEN) + "/QualificationIndicator";
    const std::string score = indicator + "/Score";
    ASSERT_TRUE(Driver::IsActive(indicator));
    EXPECT_FALSE(Driver::IsActive(std::string(SCREEN) + "/PlayerHeader"))
        << "the classic score header is hidden beside the tournament's";
    EXPECT_EQ(Driver::TextOf(score), "0/200");

    PlayerController& me = *match->Player();
    // A single roll is enough, since the test stops after one turn. Its best open row is worth 29,
    // so the expected text is "29/200".
    auto roller = std::make_shared<QueuedDiceRoll>();
    roller->rolls.push_back({6, 6, 6, 6, 5});
    me.SetDiceRoller(roller);
    ASSERT_TRUE(PlayTurnByTouches(me));
    const int total = me.GetScore();
    // The count-up check needs a whole number strictly between 0 and the total, which exists only
    // from 2 upwards.
    ASSERT_GT(total, 1);
    const std::string expected = std::to_string(total) + "/200";

    std::set<std::string> shownDuringFlight;
    std::set<int> shownAfter;
    std::optional<glm::vec2> flightEnd;
    ASSERT_TRUE(App().RunUntil(
        [&] {
            // The flying points exist as an object only during the flight. While it is there, its
            // last position and the score text are recorded, and the wait goes on.
            Engine::SceneObject* fx = Driver::Find(std::string(SCREEN) + "/FxScore");
            if (fx != nullptr) {
                flightEnd = fx->GetComponent<Engine::RectTransform>()->Position();
                shownDuringFlight.insert(Driver::TextOf(score));
                return false;
            }
            const std::string text = Driver::TextOf(score);
            // The number before the slash is kept, so "12/200" gives 12. Passes before the flight
            // land here too and add 0, which the check below leaves out by asking for v > 0.
            shownAfter.insert(std::stoi(text.substr(0, text.find('/'))));
            // Requiring a recorded flight keeps the wait from ending on a score that changed
            // without one, and makes flightEnd valid for the distance check.
            return flightEnd.has_value() && text == expected;
        },
        10));
    // Comparing the whole set means that one other text on any pass of the flight is enough to
    // fail.
    EXPECT_EQ(shownDuringFlight, std::set<std::string>{"0/200"}) << "the score waits for the points to land";
    const glm::vec2 target = Driver::Get(score).GetComponent<Engine::RectTransform>()->WorldRect().center();
    EXPECT_LT(glm::distance(*flightEnd, target), 40.0f) << "the points land on the tournament's score";
    EXPECT_TRUE(std::any_of(shownAfter.begin(), shownAfter.end(), [&](int v) { return v > 0 && v < total; }))
        << "the score counts up to the new total";
    AdvanceSeconds(2);
    EXPECT_EQ(Driver::TextOf(score), expected);
    DrawPhoneFrame("tournament_game_screen_counted_up");
}

// The app's own way home (the home screen opened straight on the asked page), taken from the end popup's
// Home button after a game played by taps.
TEST_F(TournamentRoadPlayTest, HomeFromTheEndPopupShowsTheTournamentPageLoadedWithItsTabAlone) {
    // The route is installed before the match is played, so it is in place when the Home button
    // asks for it. The lambda captures nothing and takes its parameters by value, so the coroutine
    // keeps its own copies while it is suspended.
    FakeHomeScreenRoute::Install([](HomeScreenTargetParams target,
                                    bool customRedirection) -> Engine::Task<void> {
        const auto page = static_cast<BaseHomeScreen::Page>(target.page);
        // The second argument is true when a page was asked for or the caller wants a custom
        // redirection, and false only when neither holds.
        co_await HomeScreen::GoToHomeScreen(page, page != BaseHomeScreen::Page::None || customRedirection);
    });
    // One game of 116 stays far below 1000, so the round remains open and the end popup offers its
    // bottom bar with the Home button.
    TournamentManager::Initialize(Settings(1000));
    OpenTournamentPage();
    ASSERT_TRUE(Driver::Click("TournamentRoadView/StartButton"));
    GameController* match = OpenedMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(PlayScriptedMatchByTouches(*match));
    TournamentEndGamePopup* popup = EndPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(App().RunUntil([&] { return popup->OpeningDone(); }, 10));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click(std::string(END_POPUP) + "/BottomBar/HomeButton"));

    HomeScreen* home = nullptr;
    ASSERT_TRUE(App().RunUntil([&] { return Quorvanel::Common::UIManager::TryGetScreen(home); }, 20));
    // Having the home screen is not enough, as the content of the page can come later; the start
    // button shows that it has arrived.
    ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("TournamentRoadView/StartButton"); }, 10))
        << "the page's content is loaded and shown";
    EXPECT_EQ(home->SelectedPage(), BaseHomeScreen::Page::Tournament);
    // One of the three games has been played, so the button offers the second.
    EXPECT_EQ(Driver::TextOf("TournamentRoadView/StartButton/GameAmount"), "2/3");
    const std::string tabs = home->Owner().HierarchyPath() + "/TabBar/";
    // The tabs are all compared, so a second tab left on fails just as the wrong tab would.
    for (const char* tab : {"TournamentTab", "LeaderboardTab", "MainTab", "CollectionTab", "ShopTab"})
        EXPECT_EQ(Driver::Get(tabs + tab).GetComponent<Engine::Toggle>()->IsOn(),
                  std::string(tab) == "TournamentTab")
            << tab;
    auto* page = home->PageComponent(BaseHomeScreen::Page::Tournament);
    ASSERT_NE(page, nullptr);
    // The page may have no indicator object at all, which counts as not loading, just like one
    // that is inactive.
    EXPECT_FALSE(page->homePageLoadingIndicatorGo.Get() != nullptr &&
                 page->homePageLoadingIndicatorGo.Get()->ActiveInHierarchy());
}

} // namespace
} // namespace ZoltoTest
