/*
 * Checks the tournament page, its bracket and its headers with GoogleTest, partly on views and
 * rounds built by hand and partly on the app as it runs. Small builders make users and finished
 * games, and the fixture sets the switches, restarts the tournament manager and moves the home
 * screen to the tournament page. Tests of the running page set switches and register games first,
 * then open the page, then let time pass before they look up objects by path and compare texts,
 * states and visibility. Much of it turns on the gap between what a user has played and what was
 * last seen, since that gap is what gets animated.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "game/tournament/ChestView.h"
#include "game/tournament/TournamentRound.h"
#include "game/tournament/TournamentTrophiesSettings.h"
#include "game/tournament/screens/TournamentGameSlotView.h"
#include "game/tournament/screens/TournamentGoalStatusPopup.h"
#include "game/tournament/screens/TournamentHeaderManager.h"
#include "game/tournament/screens/TournamentMatchupNodeView.h"
#include "game/tournament/screens/TournamentMatchupProgressBarLighting.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentPage.h"
#include "game/tournament/screens/TournamentQualificationView.h"
#include "game/tournament/screens/TournamentRoadAndTrophiesView.h"
#include "game/tournament/screens/TournamentRoundView.h"
#include "game/tournament/screens/TournamentTreeView.h"
#include "game/tournament/screens/TournamentUserView.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/game/tournament/screens/TournamentScreensFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Type = TournamentRoundType;
using SlotState = TournamentGameSlotView::State;

// Builds the state of a game that ended with the given score. The whole score goes in as bonus
// points on top of a default state, so no dice or sheet has to be filled in.
PlayerState FinishedGame(int score) {
    PlayerState state = PlayerState::Default(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
    state.bonusScore = score;
    return state;
}

// The id doubles as the display name, so a test can recognise a user by the text on screen. The
// scores hold one entry per game played, while the two seen values say how much of that was
// already shown; a view asked to animate starts from the seen part.
TournamentUser Player(const char* id, bool local, std::vector<int> scores, int seenGames, int seenScore) {
    TournamentUser user;
    user.id = id;
    user.displayName = id;
    user.isLocalUser = local;
    user.scores = std::move(scores);
    user.previousSeenPlayedGameAmount = seenGames;
    user.previousSeenScore = seenScore;
    return user;
}

// Turns the slot states into plain integers in slot order, so that a whole row can be compared
// with a literal list and printed when it differs.
std::vector<int> States(const TournamentUserView& view) {
    std::vector<int> states;
    for (auto* slot : view.Slots())
        states.push_back(static_cast<int>(slot->CurrentState()));
    return states;
}

// Adds to the shared screen fixture what the bracket tests need: a user view built by hand,
// control of the switches, and ways to open the page and deal with its popups.
class TournamentTreeTest : public TournamentScreensFixture {
protected:
    // A player view with five game slots, as the bracket's templates build it.
    TournamentUserView& UserView() {
        // The object has no parent, which is why tests read its text under the path
        // "UserView/Name".
        Engine::SceneObject* object = Engine::UIFactory::CreateObject("UserView", nullptr);
        auto* view = object->AddComponent<TournamentUserView>();
        view->gameAmountContainer =
            Engine::WeakRef<Engine::SceneObject>(Engine::UIFactory::CreateObject("Slots", object));
        view->displayNameText = Engine::WeakRef<Engine::Text>(
            Engine::UIFactory::AddText(Engine::UIFactory::CreateObject("Name", object), "Name", "?", 20,
                                       Engine::Color::White(), Engine::TextAnchor::MiddleCenter));
        // Five games here is why each expected list of slot states has five entries.
        view->SetGameToPlayAmount(5);
        return *view;
    }

    // The monthly trophies on (with a ladder) or off, and the tournament started in road mode or not.
    void UseSwitches(bool trophies, bool roadMode) {
        // Each current value is copied first, so the map given to SetDefaults differs from the
        // present configuration in the trophy switch alone.
        auto& config = Quorvanel::Common::RemoteConfigManager::RemoteConfig();
        std::map<std::string, std::string> values;
        for (const std::string& key : config.Keys())
            values[key] = config.GetValue(key).text;
        values["tournamentTrophyEnabled"] = trophies ? "true" : "false";
        RunToCompletion(config.SetDefaults(std::move(values)));
        RunToCompletion(TournamentTrophiesSettings::Instance().Initialize());
        // The ladder has a single step, at 50 trophies, and is registered whichever way the switch
        // is set. The two settings therefore differ in the switch and not in the ladder.
        TournamentTrophiesSettings::Instance().ParseConfigThenRegisterKey(
            {"trophies", "https://cdn.example/trophies.json",
             R"([{"ID":1,"TrophiesValueToReach":50,"RewardID":"200_COIN"}])"});
        // The 100 comes back on screen as the qualification target, as in "0/100".
        TournamentSettings settings = Settings(100);
        settings.RoadMode = roadMode;
        // The reset comes before Initialize so that a second call within one test, as in a loop
        // over cases, starts from the new settings and not from a tournament already running.
        TournamentManager::ResetForTests();
        TournamentManager::Initialize(settings);
        TournamentManager::GetCurrentRoundType();
    }

    // Looks the view up anew on each call and gives null when the page has no tree, so a caller
    // holds no pointer from an earlier page.
    static TournamentTreeView* Tree() {
        Engine::SceneObject* object = Driver::Find("Tournament/TournamentTreeView");
        return object != nullptr ? object->GetComponent<TournamentTreeView>() : nullptr;
    }
    // Goes through the main page first, so the move to the tournament page is a real page change.
    // The wait for the start button is capped at 10 seconds. A failed ASSERT leaves this function
    // but not the calling test.
    void OpenTree() {
        RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main));
        RunToCompletion(Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(
            BaseHomeScreen::Page::Tournament));
        ASSERT_TRUE(App().RunUntil([] { return Driver::IsActive("TournamentTreeView/StartButton"); }, 10));
    }
    // Counts the direct children of the UI root that carry the popup's template path as their
    // name. A popup that is closing can still be among the children, so those being destroyed are
    // left out; each match adds 1.
    static int OpenGoalPopups() {
        int count = 0;
        if (Engine::SceneObject* root = Driver::Find("UIManager"))
            for (Engine::SceneObject* child : root->Children())
                count += child->Name() == TournamentGoalStatusPopup::TEMPLATE_PATH && !child->IsDestroying();
        return count;
    }
    // Clicks through reward popups until none exists or the time is up. With no popup at the first
    // check it ends at once. The outcome of the wait is not reported, so the caller has to check
    // the state it needs afterwards.
    void TapThroughRewards(double seconds) {
        App().RunUntil(
            [] {
                // The condition does the clicking itself, so each check presses whichever button
                // is active at that moment and a popup that moves from one button to the other is
                // followed.
                for (const char* button :
                     {"UIManager/RewardPopup/CollectButton", "UIManager/RewardPopup/ContinueButton"})
                    if (Driver::IsActive(button))
                        Driver::Click(button);
                return !Driver::Exists("UIManager/RewardPopup");
            },
            seconds);
    }
};

// Feeds one view with different pairs of seen and played games and compares the whole row of
// slots.
TEST_F(TournamentTreeTest, GameSlotsShowPlayedSeenNewAndNextGames) {
    // In the expected lists 0 is an empty slot, 2 a game already seen, 3 the game to play next, 1
    // a new game of the local player and 4 a new game of the opponent.
    struct Case {
        const char* name;
        bool local;
        int seenGames, played;
        bool displayCurrentGame, reverse, animate;
        std::vector<int> expected;
    };
    for (const Case& c : {
             // Three games seen and played fill the first three slots with 2, and the fourth
             // becomes 3 as the next game. The second case turns that marker off and gets 0 there.
             // With a new game and animation the third slot becomes 1 and no next game is marked,
             // even though the marker is on. Reversed, the same row is filled from the right.
             // Without animation the view draws only the two seen games, so the third slot shows
             // 3.
             Case{"3 of 5, nothing new", true, 3, 3, true, false, false, {2, 2, 2, 3, 0}},
             Case{"3 of 5, no current game shown", true, 3, 3, false, false, false, {2, 2, 2, 0, 0}},
             Case{"a new game of the player", true, 2, 3, true, false, true, {2, 2, 1, 0, 0}},
             Case{"a new game of the opponent, from the far end",
                  false,
                  2,
                  3,
                  true,
                  true,
                  true,
                  {0, 0, 4, 2, 2}},
             Case{"not animated, the new game stays unseen", true, 2, 3, true, false, false, {2, 2, 3, 0, 0}},
         }) {
        TournamentUserView& view = UserView();
        view.DisplayCurrentGame = c.displayCurrentGame;
        // Each game is worth 50, which keeps the seen score in step with the seen games: two seen
        // games make 100.
        std::vector<int> scores(static_cast<std::size_t>(c.played), 50);
        const TournamentUser user =
            Player(c.local ? "me" : "bot", c.local, scores, c.seenGames, 50 * c.seenGames);
        view.UpdateView(&user, false, false, c.reverse, c.animate);
        EXPECT_EQ(States(view), c.expected) << c.name;
        // Removed at once and not at the end of a frame, so no view of an earlier case is alive
        // when the next one is built.
        Engine::SceneObject::DestroyImmediate(&view.Owner());
    }
}

TEST_F(TournamentTreeTest, AFreeSlotShowsNobodyAndTheScoreCountsUpWhenAnimated) {
    TournamentUserView& view = UserView();
    // One text serves as both name and score, so what is read back is the value written last. This
    // shows that the score lands after the name: "120" is expected below, not "bot".
    view.scoreText = view.displayNameText;
    const TournamentUser nobody;
    view.UpdateView(&nobody, false, false, false, false);
    EXPECT_EQ(Driver::TextOf("UserView/Name"), "0") << "a free slot shows a score of 0 and no name";
    EXPECT_EQ(States(view), (std::vector<int>{0, 0, 0, 0, 0}));

    // The total is 120 + 80 = 200, of which 120 was seen. The text must start at 120 and reach 200
    // once the animation time, plus a small margin, has passed.
    const TournamentUser bot = Player("bot", false, {120, 80}, 1, 120);
    view.UpdateView(&bot, false, false, false, true);
    EXPECT_EQ(Driver::TextOf("UserView/Name"), "120");
    AdvanceSeconds(view.AnimationDuration + 0.1);
    EXPECT_EQ(Driver::TextOf("UserView/Name"), "200");
}

// Checks the stand-alone round that is shown before the real next round exists. The matchup index
// is halved to find the next matchup, and its parity picks the seat: index 3 leads to matchup 1 as
// player 2, index 2 to matchup 1 as player 1.
TEST_F(TournamentTreeTest, ThePlaceholderPutsThePlayerAloneWhereHisMatchupLeads) {
    struct Case {
        Type previous;
        std::size_t matchups, localIndex;
        Type expectedType;
        std::size_t expectedMatchup;
        bool asPlayer1;
    };
    for (const Case& c :
         {Case{Type::Qualification, 1, 0, Type::Quarter, 0, true},
          Case{Type::Quarter, 4, 3, Type::Semi, 1, false}, Case{Type::Quarter, 4, 2, Type::Semi, 1, true},
          Case{Type::Semi, 2, 1, Type::Final, 0, false}}) {
        TournamentRound previous;
        previous.type = c.previous;
        previous.matchups.resize(c.matchups);
        // The local user sits in the first seat of his old matchup in every case, so the seat he
        // gets next can only come from the matchup's index.
        for (std::size_t i = 0; i < c.matchups; ++i)
            previous.matchups[i] = TournamentMatchup(Player("a", i == c.localIndex, {300}, 1, 300),
                                                     Player("b", false, {100}, 1, 100));
        const TournamentRound placeholder = TournamentTreeView::CreatePlaceholder(previous);
        ASSERT_EQ(placeholder.type, c.expectedType);
        // The value of a round type is also its number of matchups, for example 4 for the
        // quarter-finals and 2 for the semi-finals.
        ASSERT_EQ(placeholder.matchups.size(), static_cast<std::size_t>(c.expectedType));
        EXPECT_EQ(placeholder.GameAmount(), 1);
        EXPECT_FALSE(placeholder.IsEndDateTimeReached());
        // Looks at both seats of every matchup, so a local user placed twice or in the wrong seat
        // fails as well.
        for (std::size_t k = 0; k < placeholder.matchups.size(); ++k) {
            const TournamentMatchup& matchup = placeholder.matchups[k];
            const bool here = k == c.expectedMatchup;
            EXPECT_EQ(matchup.player1.isLocalUser, here && c.asPlayer1) << ToString(c.previous) << " " << k;
            EXPECT_EQ(matchup.player2.isLocalUser, here && !c.asPlayer1) << ToString(c.previous) << " " << k;
        }
        // The name is carried over, but the 300 points of the previous round are not: the new
        // round starts with no scores and nothing seen.
        const TournamentMatchup& mine = placeholder.matchups[c.expectedMatchup];
        const TournamentUser& local = c.asPlayer1 ? mine.player1 : mine.player2;
        EXPECT_EQ(local.displayName, "a");
        EXPECT_TRUE(local.scores.empty());
        EXPECT_EQ(local.previousSeenScore, 0);
    }
}

// The last argument, 3, is the number of games in the round. With no game played the player is
// called in; ahead or level with games left he is told to watch the opponent; behind, he is urged
// on. Once both have played all three games the sentence is empty, whoever leads.
TEST_F(TournamentTreeTest, TheMatchupSentenceFollowsWhereTheMatchupStands) {
    struct Case {
        int local, opponent, localPlayed, opponentPlayed;
        std::string expected;
    };
    for (const Case& c : {Case{0, 300, 0, 1, "Get in the game! Dominate this round"},
                          Case{400, 300, 2, 1, "Watch your opponent closely, they may still change the game"},
                          Case{400, 400, 2, 1, "Watch your opponent closely, they may still change the game"},
                          Case{200, 300, 2, 3, "Turn the tide! Every game is a chance to make a comeback"},
                          Case{400, 300, 3, 3, ""}, Case{200, 300, 3, 3, ""}})
        EXPECT_EQ(TournamentMatchupView::ContextualSentence(c.local, c.opponent, c.localPlayed,
                                                            c.opponentPlayed, 3),
                  c.expected)
            << c.local << " vs " << c.opponent;
    // A win names the round that comes next, so winning the semi-final speaks of the final. After
    // a won final there is no next round, and after a loss nothing to wait for, so both give an
    // empty text.
    EXPECT_EQ(TournamentMatchupView::DecidedSentence(true, Type::Semi),
              "Victory! <b>Final</b> will begin at the end of the countdown");
    EXPECT_EQ(TournamentMatchupView::DecidedSentence(true, Type::Final), "");
    EXPECT_EQ(TournamentMatchupView::DecidedSentence(false, Type::Quarter), "");
    // A downloaded translation asking for a 2 GiB width shows the built-in sentence.
    auto hostile = std::make_shared<Platform::LanguageSource>();
    hostile->ImportCsv("Key,English [en]\nMatchupWinWaitTimer,{0:>2147483647}\n");
    Platform::LocalizationService::Instance().AddSource(hostile);
    EXPECT_EQ(TournamentMatchupView::DecidedSentence(true, Type::Semi),
              "Victory! <b>Final</b> will begin at the end of the countdown");
    // The localization service is shared, so the added source is taken out again before other
    // tests read their texts.
    Platform::LocalizationService::Instance().ResetForTests();
    // None is not a round that can be shown, and asking for its name throws instead of returning
    // an empty text.
    EXPECT_THROW(TournamentMatchupView::GetRoundTypeDisplayName(Type::None),
                 Engine::InvalidOperationException);
}

TEST_F(TournamentTreeTest, TheTugOfWarFollowsBothCountUpsAndLightsTheLeaderChangeOnce) {
    UseSwitches(false, false);
    OpenTree();
    AdvanceSeconds(2);
    // A new tournament opens on the qualification header. The headers are swapped by hand, so the
    // matchup view can be driven without playing up to a quarter-final.
    Driver::Get("TournamentTreeView/Header/Qualification").SetActive(false);
    Driver::Get("TournamentTreeView/Header/Matchup").SetActive(true);
    auto* view = Driver::Get("TournamentTreeView/Header/Matchup").GetComponent<TournamentMatchupView>();
    // The player has 100 + 200 = 300 points but saw 100; the opponent's 250 were all seen. The
    // lead therefore changes hands while the player's score counts up.
    TournamentMatchup matchup(Player("me", true, {100, 200}, 1, 100), Player("bot", false, {250}, 1, 250));
    const auto end = Quorvanel::Common::DateTime::MaxValue();
    view->UpdateView(&matchup, 3, end, Type::Quarter, false);
    EXPECT_LT(view->Split(), 0.5f) << "drawn from what the player saw: 100 against 250";
    // Read after the first draw, so the comparison below counts just the flashes of the animated
    // update. Going from 100 to 300 passes 250 once, hence one more flash.
    const int flashes = view->lighting.Get()->Flashes();
    view->UpdateView(&matchup, 3, end, Type::Quarter, true);
    AdvanceSeconds(2.5);
    EXPECT_GT(view->Split(), 0.5f) << "300 against 250";
    EXPECT_EQ(view->lighting.Get()->Flashes(), flashes + 1);
    EXPECT_EQ(view->localPlayerView.Get()->CurrentState(), TournamentUserView::State::BecomesWinner);
    EXPECT_EQ(Driver::TextOf("Header/Matchup/VersusBar/LocalScore"), "300");
    // The player leads with two of three games played, so the round is still open and the sentence
    // is the one for a leader.
    EXPECT_EQ(Driver::TextOf("Header/Matchup/Contextual"),
              "Watch your opponent closely, they may still change the game");

    // a tie redrawn without animation splits the bar evenly
    TournamentMatchup tie(Player("me", true, {200}, 1, 200), Player("bot", false, {200}, 1, 200));
    view->UpdateView(&tie, 3, end, Type::Quarter, false);
    EXPECT_FLOAT_EQ(view->Split(), 0.5f);
}

TEST_F(TournamentTreeTest, TheQualificationHeaderFillsTowardsTheTargetAndShinesWhenItIsReached) {
    UseSwitches(false, false);
    OpenTree();
    AdvanceSeconds(2);
    auto* header =
        Driver::Get("TournamentTreeView/Header/Qualification").GetComponent<TournamentQualificationView>();
    ASSERT_NE(header, nullptr);
    struct Case {
        // The goal is the target, seen is the score already shown and total is the score now. The
        // state is checked right after the update and again when the count has ended.
        int goal, seen, total;
        bool animate;
        TournamentQualificationView::State before, after;
        std::string text;
        bool shining;
    };
    using State = TournamentQualificationView::State;
    // Going from 550 to 640 passes 600 during the count, so the state changes and the chest
    // shines. Starting at 600 the target was met before, so 640 brings no new shine. A target of 0
    // counts as reached.
    for (const Case& c :
         {Case{600, 550, 640, true, State::UnderWay, State::ReachedDuringCount, "640/600", true},
          Case{600, 600, 640, true, State::AlreadyReached, State::AlreadyReached, "640/600", false},
          Case{600, 0, 0, false, State::NothingPlayed, State::NothingPlayed, "0/600", false},
          Case{0, 50, 50, false, State::AlreadyReached, State::AlreadyReached, "50/0", false}}) {
        TournamentUser user = Player("me", true, {}, 0, c.seen);
        // A total of 0 leaves the list of scores empty, which means no game played and not a game
        // worth 0 points.
        if (c.total > 0)
            user.scores = {c.total};
        user.previousSeenPlayedGameAmount = c.seen > 0 ? 1 : 0;
        // All cases share one header, so a shine left from the case before has to be stopped or it
        // would be taken for this one's.
        header->chestView.Get()->shiningParticle.Get()->Stop();
        header->UpdateView(&user, c.goal, 3, Quorvanel::Common::DateTime::MaxValue(), c.animate);
        EXPECT_EQ(header->CurrentState(), c.before) << c.goal << "/" << c.seen;
        AdvanceSeconds(2.5);
        EXPECT_EQ(header->CurrentState(), c.after) << c.goal << "/" << c.seen;
        EXPECT_EQ(Driver::TextOf("Header/Qualification/Progress"), c.text);
        EXPECT_EQ(header->chestView.Get()->IsShining(), c.shining) << c.goal << "/" << c.seen;
        const float fill = header->progressBar.Get()->FillAmount();
        // The score can exceed the target, as with 640 of 600, yet the bar must stay between empty
        // and full.
        EXPECT_GE(fill, 0.0f);
        EXPECT_LE(fill, 1.0f);
        if (c.goal == 0) {
            EXPECT_EQ(fill, 0.0f) << "a target of 0 fills nothing";
        }
        // The objective's visibility follows the score seen at the start and not the one counted
        // up to. In the first case it is still shown after 640 is reached, because 550 was below
        // 600.
        EXPECT_EQ(Driver::IsActive("Header/Qualification/Objective/Text"), c.seen < c.goal);
    }
}

// The combined page appears when the trophies and its own switch are both on, here with road mode
// off. That switch without the trophies still gives the road, and so do the trophies in road mode
// without it.
TEST_F(TournamentTreeTest, ThePageTakesTheFormItsSwitchesAskFor) {
    struct Case {
        bool trophies, roadMode, roadAndTrophiesEnabled;
        TournamentPage::TournamentVersion expected;
    };
    using Version = TournamentPage::TournamentVersion;
    for (const Case& c :
         {Case{false, false, false, Version::Tree}, Case{false, true, true, Version::Road},
          Case{true, false, true, Version::RoadAndTrophies}, Case{true, true, false, Version::Road}}) {
        UseSwitches(c.trophies, c.roadMode);
        // This switch is set through a static function, apart from the remote configuration, so
        // each case sets it explicitly and does not inherit the value of the one before.
        TournamentPage::SetRoadAndTrophiesEnabled(c.roadAndTrophiesEnabled);
        EXPECT_EQ(TournamentPage::ChooseVersion(), c.expected)
            << c.trophies << c.roadMode << c.roadAndTrophiesEnabled;
    }
}

// A switched-on content whose template is missing is a logged failure of the page, not a quiet fall back
// to the road.
TEST_F(TournamentTreeTest, TheRoadAndTrophiesSwitchedOnWithoutItsTemplateFailsLoudlyAndShowsNoRoad) {
    UseSwitches(true, false);
    TournamentPage::SetRoadAndTrophiesEnabled(true);
    // Moves to the page directly instead of through OpenTree, which would fail while waiting for
    // the start button of a tree that this form of the page does not show.
    RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main));
    RunToCompletion(
        Quorvanel::Common::UIManager::GetScreen<HomeScreen>()->MoveToPage(BaseHomeScreen::Page::Tournament));
    AdvanceSeconds(1);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "The content \"TournamentRoadAndTrophiesView\""));
    EXPECT_EQ(Driver::Find("TournamentRoadView"), nullptr);
}

TEST_F(TournamentTreeTest, ARunningQualificationShowsItsHeaderAndTheExplanations) {
    UseSwitches(false, false);
    OpenTree();
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::IsActive("TournamentTreeView/Header/Qualification"));
    EXPECT_FALSE(Driver::IsActive("TournamentTreeView/Header/Matchup"));
    EXPECT_FALSE(Driver::IsActive("TournamentTreeView/Tree"));
    EXPECT_TRUE(Driver::IsActive("TournamentTreeView/Explanations"));
    EXPECT_EQ(Driver::TextOf("Header/Qualification/Progress"), "0/100");
    // No game has been played yet, so the button counts the game about to start, the first of
    // three.
    EXPECT_EQ(Driver::TextOf("TournamentTreeView/StartButton/GameAmount"), "1/3");
    EXPECT_EQ(Driver::TextOf("TournamentTreeView/Explanations/UnlockLevel/Badge/Level/Text"),
              std::to_string(TournamentManager::UnlockAtXPLevel()));
    DrawPhoneFrame("tournament_tree_qualification");
}

TEST_F(TournamentTreeTest, AWonQualificationOpensOneGoalPopupThenTheBracketShowsThePlayerInTheQuarterFinal) {
    UseSwitches(false, false);
    // One game of 150 points beats the target of 100. It is registered before the page opens, so
    // the page finds a won qualification whose result was not shown yet.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(150)));
    OpenTree();
    TournamentTreeView* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(App().RunUntil(
        [] { return Driver::IsActive("UIManager/TournamentGoalStatusPopup/Panel/NextButton"); }, 10));
    EXPECT_TRUE(tree->IsDisplayingProgress());
    // Updates the seen values twice while the popup is open, so that the page gets the chance to
    // react to a change in the middle of its own sequence.
    TournamentManager::UpdateLastSeenValues(Type::Qualification);
    TournamentManager::UpdateLastSeenValues(Type::Qualification);
    AdvanceSeconds(1);
    EXPECT_EQ(OpenGoalPopups(), 1) << "state updates during the popup open no second one";
    DrawPhoneFrame("tournament_tree_goal_popup");
    ASSERT_TRUE(Driver::Click("UIManager/TournamentGoalStatusPopup/Panel/NextButton"));
    TapThroughRewards(20);
    // The sequence goes on past the goal popup and the rewards, so the round is read only after
    // the tree says it has finished.
    ASSERT_TRUE(App().RunUntil([&] { return !tree->IsDisplayingProgress(); }, 20));
    TournamentRound qualification;
    ASSERT_TRUE(TournamentManager::TryGetRound(Type::Qualification, qualification));
    EXPECT_TRUE(qualification.RewardsHasBeenCollected());
    AdvanceSeconds(4);
    TournamentRoundView* quarter = tree->RoundViewOf(Type::Quarter);
    ASSERT_NE(quarter, nullptr);
    ASSERT_NE(quarter->Round(), nullptr) << "the quarter-final or its placeholder";
    // A node may have no matchup, so that is checked before asking for the local player. The sum
    // over the column must be exactly 1: he is there, and in one matchup only.
    int withPlayer = 0;
    for (TournamentMatchupNodeView* node : quarter->MatchupNodes())
        withPlayer += node->Matchup() != nullptr && node->Matchup()->ContainsLocalUser();
    EXPECT_EQ(withPlayer, 1);
    EXPECT_TRUE(Driver::IsActive("TournamentTreeView/Tree"));
    EXPECT_TRUE(Driver::IsActive("TournamentTreeView/Header/Matchup"));
    EXPECT_EQ(Driver::TextOf("Header/Matchup/RoundType"), "Quarter Finals");
    EXPECT_FALSE(Driver::IsActive("Tree/RoundSemi/Node0/Player1/You")) << "the semi-final has nobody yet";
    DrawPhoneFrame("tournament_tree_quarter");

    // before the quarter-final exists, its column shows the player alone where the qualification leads
    quarter->SetRound(TournamentTreeView::CreatePlaceholder(qualification));
    EXPECT_EQ(Driver::TextOf("Tree/RoundQuarter/Node0/Player1/Name"), "Ada");
    EXPECT_TRUE(Driver::IsActive("Tree/RoundQuarter/Node0/Player1/You"));
    EXPECT_EQ(Driver::TextOf("Tree/RoundQuarter/Node0/Player2/Name"), "");
    EXPECT_EQ(Driver::TextOf("Tree/RoundQuarter/Node3/Player2/Score"), "0");
    EXPECT_FALSE(Driver::IsActive("Tree/RoundQuarter/Node3/Player2/You"));
}

TEST_F(TournamentTreeTest, ALostQualificationShowsItsPopupThenWaitsForTheNextTournament) {
    UseSwitches(false, false);
    // Three games of 10 make 30 points, short of the target of 100, and use up all the games, so
    // the qualification is lost and not merely unfinished.
    for (int game = 0; game < 3; ++game)
        ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(10)));
    OpenTree();
    ASSERT_TRUE(App().RunUntil(
        [] { return Driver::IsActive("UIManager/TournamentGoalStatusPopup/Panel/NextButton"); }, 10));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/TournamentGoalStatusPopup/Panel/NextButton"));
    ASSERT_TRUE(App().RunUntil([] { return !Tree()->IsDisplayingProgress(); }, 10));
    EXPECT_TRUE(Driver::IsActive("TournamentTreeView/Header/Pending"));
    // With the lost tournament over and the next one not begun there is no round to display, so
    // the pending header stands in and the explanations return.
    EXPECT_EQ(Tree()->CurrentDisplayedRound(), nullptr);
    EXPECT_TRUE(Driver::IsActive("TournamentTreeView/Explanations"));
    TournamentRound qualification;
    EXPECT_FALSE(TournamentManager::TryGetRound(Type::Qualification, qualification))
        << "the next tournament has not started";
}

TEST_F(TournamentTreeTest, WithTournamentsOffThePageSaysTheyAreComingAndReturnsToTheMainPage) {
    UseSwitches(false, false);
    TournamentSettings settings = Settings(100);
    settings.RoadMode = false;
    settings.Enabled = false;
    // UseSwitches has already started an enabled tournament. The manager is reset and started
    // again with the same target but tournaments turned off, before the page is opened.
    TournamentManager::ResetForTests();
    TournamentManager::Initialize(settings);
    OpenTree();
    ASSERT_TRUE(App().RunUntil(
        [] { return Driver::IsActive("UIManager/TournamentComingSoonPopup/Panel/CloseButton"); }, 10));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/TournamentComingSoonPopup/Panel/CloseButton"));
    auto* home = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
    // The index of the focused page is one less than the value of the page type, hence the
    // subtraction.
    ASSERT_TRUE(App().RunUntil(
        [&] { return home->LastPageFocused() == static_cast<int>(BaseHomeScreen::Page::Main) - 1; }, 10));
    // Leaving the page is not enough: the tree must also end its progress sequence after the popup
    // is closed.
    ASSERT_TRUE(App().RunUntil([] { return !Tree()->IsDisplayingProgress(); }, 10));
}

} // namespace
} // namespace ZoltoTest
