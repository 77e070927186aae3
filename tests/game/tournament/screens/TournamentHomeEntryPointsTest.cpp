/*
 * Opens the real home screen and checks what its two tournament buttons, the home badge, the rules
 * button and the down bar tooltip do in each state of the tournament. A test first initialises the
 * manager with its settings, then opens the home screen, and then reads or clicks scene objects by
 * their path. The buttons draw the values the player last saw, so a registered game shows only
 * after UpdateLastSeenValues. The collection's badge is replaced by a scripted one, which lets the
 * tests choose each of the two parts of the badge count.
 */
#include "game/tournament/screens/TournamentHomeEntryPoints.h"

#include "engine/anim/Animator.h"
#include "framework/tools/Slot.h"
#include "game/collection/CollectionBadges.h"
#include "game/home/screen/HomeScreenButtonNotif.h"
#include "game/tournament/TournamentBadgeRules.h"
#include "game/tournament/screens/TournamentDownBarTooltipHandler.h"
#include "tests/game/tournament/screens/TournamentScreensFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Type = TournamentRoundType;

// The score is given as the bonus, so a test can pick the exact number it expects to read on a
// button.
PlayerState FinishedGame(int score) {
    PlayerState state = PlayerState::Default(User{"me", "Ada", "avatar_fox", "diceSkin_ruby"});
    state.bonusScore = score;
    return state;
}

// The collection's badge as a test sets it.
class ScriptedCollectionBadges : public CollectionBadges {
public:
    // The tests keep a pointer to this object and flip the flag between reads, which takes the
    // real collection out of the count.
    bool due = false;
    bool MustBeDisplayed(int& amount) override {
        amount = due ? 1 : 0;
        return due;
    }
};

class TournamentHomeEntryPointsTest : public TournamentScreensFixture {
protected:
    // The base fixture is set up before the entry points are installed on top of it. The scripted
    // badges exist by then, because members are built before SetUp runs.
    void SetUp() override {
        TournamentScreensFixture::SetUp();
        TournamentHomeEntryPoints::Install();
        Quorvanel::Common::Slot<CollectionBadges>::Fill(collection);
    }

    // LARGE and SMALL are empty until this has run, so a test must open the home screen before it
    // uses either path. The manager should be initialised earlier still, because the buttons are
    // drawn from its state.
    HomeScreen* OpenHome() {
        RunToCompletion(HomeScreen::GoToHomeScreen(BaseHomeScreen::Page::Main));
        AdvanceSeconds(1);
        HomeScreen* home = Quorvanel::Common::UIManager::GetScreen<HomeScreen>();
        // from the screen: the template's own prototype carries the same paths
        const std::string main = home->Owner().HierarchyPath() + "/Pages/Content/Main/";
        LARGE = main + "TournamentButton";
        SMALL = main + "TournamentSimpleButton";
        return home;
    }

    std::string LARGE;
    std::string SMALL;
    std::shared_ptr<ScriptedCollectionBadges> collection = std::make_shared<ScriptedCollectionBadges>();
};

TEST_F(TournamentHomeEntryPointsTest,
       LockedTheLargeButtonShakesItsPadlockAndTellsTheUnlockLevelWhileTheSmallOneGoesToThePage) {
    // The unlock level is set to 40 so that the popup has a known number to show; the same 40 is
    // read back from its level badge.
    TournamentSettings settings = Settings();
    settings.UnlockAtXPLevel = 40;
    TournamentManager::Initialize(settings);
    HomeScreen* home = OpenHome();
    ASSERT_TRUE(Driver::IsActive(LARGE + "/Lock"));
    EXPECT_FALSE(Driver::IsActive(LARGE + "/Qualification"));

    ASSERT_TRUE(Driver::Click(LARGE));
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::Get(LARGE + "/Lock").GetComponent<Engine::Animator>()->GetBool("Feedback"));
    // The page is checked both while the popup is open and after it has closed, so a redirection
    // that comes late is caught too.
    EXPECT_EQ(home->SelectedPage(), BaseHomeScreen::Page::Main);
    ASSERT_TRUE(Driver::IsActive("UIManager/TournamentLockedPopup"));
    EXPECT_EQ(Driver::TextOf("UIManager/TournamentLockedPopup/Panel/LevelBadge/Level"), "40");
    ASSERT_TRUE(Driver::Click("UIManager/TournamentLockedPopup/Panel/CloseButton"));
    // Closing takes some time, so the test waits until the popup object is gone before it clicks
    // the small button.
    ASSERT_TRUE(App().RunUntil([] { return !Driver::Exists("UIManager/TournamentLockedPopup"); }, 5));
    EXPECT_EQ(home->SelectedPage(), BaseHomeScreen::Page::Main);

    ASSERT_TRUE(Driver::Click(SMALL));
    AdvanceSeconds(2);
    EXPECT_EQ(home->SelectedPage(), BaseHomeScreen::Page::Tournament);
}

TEST_F(TournamentHomeEntryPointsTest, DisabledBothButtonsAnnounceTheComingTournament) {
    TournamentSettings settings = Settings();
    settings.Enabled = false;
    TournamentManager::Initialize(settings);
    OpenHome();
    EXPECT_TRUE(Driver::IsActive(LARGE + "/ComingSoon"));
    EXPECT_FALSE(Driver::IsActive(LARGE + "/Illustration"));
    for (const std::string& button : {LARGE, SMALL}) {
        ASSERT_TRUE(Driver::Click(button));
        AdvanceSeconds(1);
        EXPECT_TRUE(Driver::IsActive("UIManager/TournamentComingSoonPopup")) << button;
        // The popup of the first button is closed before the second click; left open, it would
        // satisfy the check for the small button as well.
        Quorvanel::Common::UIManager::CloseAllPopups();
        AdvanceSeconds(1);
    }
}

TEST_F(TournamentHomeEntryPointsTest, TheLargeButtonShowsTheRoundAndTheSmallOneItsTimerOncePlayed) {
    TournamentManager::Initialize(Settings(200));
    OpenHome();
    EXPECT_TRUE(Driver::IsActive(LARGE + "/Qualification"));
    EXPECT_EQ(Driver::TextOf(LARGE + "/Qualification/Progress"), "0/200");
    EXPECT_EQ(Driver::TextOf(LARGE + "/Qualification/LocalUser/Name"), "Ada");
    EXPECT_TRUE(Driver::IsActive(LARGE + "/Qualification/Chest"));
    // No game is registered yet, so the small button has no timer to show. The checks further down
    // find it active after the first game.
    EXPECT_FALSE(Driver::IsActive(SMALL + "/Timer"));

    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(120)));
    AdvanceSeconds(1);
    // The 120 points are registered but not yet seen, so the button keeps the old value. After
    // UpdateLastSeenValues the same text reads "120/200".
    EXPECT_EQ(Driver::TextOf(LARGE + "/Qualification/Progress"), "0/200") << "drawn as last seen";
    TournamentManager::UpdateLastSeenValues(Type::Qualification);
    AdvanceSeconds(1);
    EXPECT_EQ(Driver::TextOf(LARGE + "/Qualification/Progress"), "120/200");
    EXPECT_FALSE(Driver::TextOf(LARGE + "/Qualification/Timer/Text").empty()) << "the window has opened";
    EXPECT_TRUE(Driver::IsActive(SMALL + "/Timer"));
    EXPECT_FALSE(Driver::TextOf(SMALL + "/Timer/Text").empty());
    DrawPhoneFrame("tournament-home-entry-points");
}

TEST_F(TournamentHomeEntryPointsTest, TheLargeButtonShowsTheKnockOutMatchupWithBothPlayersAndTheBar) {
    TournamentManager::Initialize(Settings(100));
    ASSERT_EQ(TournamentManager::GetCurrentRoundType(), Type::Qualification);
    // 150 passes the target of 100, and collecting the reward opens the quarter-final, so the 300
    // registered next counts for the knock-out matchup.
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(150)));
    std::optional<Engine::Task<void>> display;
    ASSERT_TRUE(TournamentManager::TryCollectReward(Type::Qualification, display));
    ASSERT_TRUE(TournamentManager::TryRegisterGame(FinishedGame(300)));
    OpenHome();
    // This gives a reward popup up to one second to go away. The result is not checked, because
    // the button can be read in both cases.
    App().RunUntil([] { return !Driver::Exists("UIManager/RewardPopup"); }, 1);
    EXPECT_FALSE(Driver::IsActive(LARGE + "/Qualification"));
    ASSERT_TRUE(Driver::IsActive(LARGE + "/Matchup"));
    EXPECT_EQ(Driver::TextOf(LARGE + "/Matchup/RoundType"), "Quarter Finals");
    EXPECT_EQ(Driver::TextOf(LARGE + "/Matchup/LocalUser/Name"), "Ada");
    EXPECT_FALSE(Driver::TextOf(LARGE + "/Matchup/Opponent/Name").empty());
    // The 300 points are missing here because UpdateLastSeenValues was not called for the
    // quarter-final.
    EXPECT_EQ(Driver::TextOf(LARGE + "/Matchup/VersusBar/LocalScore"), "0") << "drawn as last seen";
    EXPECT_FALSE(Driver::TextOf(LARGE + "/Matchup/Contextual").empty());
    EXPECT_FALSE(Driver::TextOf(LARGE + "/Matchup/Timer/Text").empty());
    DrawPhoneFrame("tournament-home-matchup");
}

TEST_F(TournamentHomeEntryPointsTest,
       BothHomeBadgesDueGive2AndOnTheTournamentGameScreenOnlyTheCollectionCounts) {
    TournamentManager::Initialize(Settings());
    collection->due = true;
    // This makes sure the tournament's half of the count is really due, so that the 2 below comes
    // from one badge of each kind.
    ASSERT_TRUE(TournamentBadgeRules::TournamentBadgeIsDue());
    EXPECT_EQ(HomeScreenButtonNotif::Count(), 2);

    RunToCompletion(
        Quorvanel::Common::UIManager::SetScreen<TournamentGameScreen>(TournamentGameScreen::TEMPLATE_PATH));
    AdvanceSeconds(1);
    // Neither badge has changed since the count of 2; only the current screen has. The
    // tournament's badge is left out there and the collection's 1 remains.
    EXPECT_EQ(HomeScreenButtonNotif::Count(), 1);
}

TEST_F(TournamentHomeEntryPointsTest, TheHomeBadgeShowsNothingForNoneTheMarkForOneAndTheCountBeyond) {
    // The tournament starts locked, which keeps its badge off for the first two cases.
    TournamentSettings settings = Settings();
    settings.UnlockAtXPLevel = 40;
    TournamentManager::Initialize(settings);
    struct Case {
        bool collection, tournamentUnlocked;
        bool shown;
        std::string text;
    };
    // The index goes up when the holder is created, so the holders are named from Holder0 while
    // the failure messages count from 1.
    int index = 0;
    for (const Case& c :
         {Case{false, false, false, ""}, Case{true, false, true, "!"}, Case{true, true, true, "2"}}) {
        collection->due = c.collection;
        // Only the last case unlocks the tournament, and nothing locks it again, so the order of
        // the cases matters.
        if (c.tournamentUnlocked) {
            TournamentManager::ResetForTests();
            TournamentManager::Initialize(Settings());
        }
        // Each case gets its own holder and button, since the earlier ones stay in the scene and
        // would otherwise share the same path.
        Engine::SceneObject* holder = Engine::UIFactory::CreateObject(
            "Holder" + std::to_string(index++), &Quorvanel::Common::UIManager::Root()->Owner());
        Engine::Button* button = Engine::UIFactory::CreateButton(
            holder, "HomeButton", "HOME", Engine::Color::White(), Engine::Color::White(), 40);
        HomeScreenButtonNotif::AddTo(*button);
        AdvanceSeconds(0.1);
        const std::string badge = holder->Name() + "/HomeButton/HomeNotif";
        EXPECT_EQ(Driver::IsActive(badge), c.shown) << index;
        // The text is read only when the badge is expected, so the empty text of the first case is
        // not compared.
        if (c.shown) {
            EXPECT_EQ(Driver::TextOf(badge), c.text) << index;
        }
    }
}

TEST_F(TournamentHomeEntryPointsTest,
       TheRulesButtonStaysOffWhileItsPopupIsOpenAndTheTooltipIsTheOneLiveInstance) {
    TournamentManager::Initialize(Settings());
    HomeScreen* home = OpenHome();
    const std::string rules = home->Owner().HierarchyPath() + "/Pages/Content/Main/TournamentHowToPlayButton";
    ASSERT_TRUE(Driver::Click(rules));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::IsActive("UIManager/TournamentHowToPlayPopup"));
    EXPECT_FALSE(Driver::Get(rules).GetComponent<Engine::Button>()->Interactable());
    ASSERT_TRUE(Driver::Click("UIManager/TournamentHowToPlayPopup/Panel/OkButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(Driver::Get(rules).GetComponent<Engine::Button>()->Interactable());

    TournamentDownBarTooltipHandler* tooltip = nullptr;
    ASSERT_TRUE(TournamentDownBarTooltipHandler::TryGetInstance(tooltip));
    // The second call checks that initialising the handler again is accepted and still leaves it
    // in the Initialized state.
    tooltip->Initialize();
    tooltip->Initialize();
    EXPECT_EQ(tooltip->GetInitializationState(), Quorvanel::Common::InitializationState::Initialized);
}

} // namespace
} // namespace ZoltoTest
