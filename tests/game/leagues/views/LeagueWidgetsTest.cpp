/*
 * Checks the league widgets one by one, without loading a board from the gateway: rows, crowns
 * legend, progress bar, timer and the list of all leagues. A test creates its widget under a
 * shared root, or adds the popup through the UIManager, hands it a UserRank or a parsed
 * MyLeagueInformation, and reads back texts, colours, active flags and rects. A row view follows
 * changes to its current UserRank by itself, while a changed configuration is followed by an
 * explicit UpdateView(). Progress, layout and scrolling are read after frames or seconds have been
 * advanced by hand.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/AllLeaguesPopup.h"
#include "game/leagues/views/LeagueCrownsInformation.h"
#include "game/leagues/views/LeagueInformationContainer.h"
#include "game/leagues/views/LeagueLeaderboardUserView.h"
#include "game/leagues/views/LeagueProgressBar.h"
#include "game/leagues/views/LeagueTimer.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/game/leagues/views/LeagueViewsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;

class LeagueWidgetsTest : public LeagueViewsFixture {
protected:
    // Saving this user makes player-1 the local player. The name Ada differs from the Bob that the
    // rows are given, so a test can tell which of the two a row shows.
    void SetUp() override {
        LeagueViewsFixture::SetUp();
        ZoltoServer::SetSavedLocalUser(User{"player-1", "Ada", "avatar_fox", "diceSkin_ruby"});
        root = Engine::UIFactory::CreateStretched("Widgets", &Quorvanel::Common::UIManager::Root()->Owner());
    }
    void TearDown() override {
        Engine::SceneObject::DestroyImmediate(root);
        LeagueViewsFixture::TearDown();
    }

    // The running number keeps object names distinct under one root. The caller can keep its share
    // of the user and change it later to see the view follow.
    LeagueLeaderboardUserView* Row(UserRankPtr user) {
        auto* view =
            LeaderboardUserView::Create<LeagueLeaderboardUserView>(root, "Row" + std::to_string(++rows));
        view->SetUser(std::move(user));
        return view;
    }

    // The player leads the group with 150 crowns. The static Group() below hides the fixture's
    // member of that name and gives any id except top a threshold of 300 with top as the next
    // league, so 150 is halfway.
    static MyLeagueInformation Information(const std::string& id) {
        return Group(id, "g1", Rows(0, 150)).get<MyLeagueInformation>();
    }
    // Group() reads the ladder of the fixture; a static helper needs one of its own.
    static nlohmann::json Group(const std::string& id, const std::string& groupID, nlohmann::json rows) {
        nlohmann::json group = {{"leaderboard", std::move(rows)}, {"leagueGroupID", groupID}};
        group["league"] = Ladder(id, id == "top" ? nullptr : "top", id == "top" ? 0 : 300);
        if (id != "top")
            group["nextLeague"] = Ladder("top", nullptr, 0);
        return group;
    }

    Engine::SceneObject* root = nullptr;
    int rows = 0;
};

// Two conditions cross here: a podium rank and the local player. The medal depends on the rank
// alone, the row's background on the local player first, and the crowns' background takes the
// podium colour only for somebody else. The local player at rank 2 therefore has a medal on the
// local background, with the default crowns background.
TEST_F(LeagueWidgetsTest, RowsTakeThePodiumTheLocalAndTheDefaultLooks) {
    struct Case {
        const char* name;
        std::string id;
        int rank;
        bool medal;
        bool localColours;
    };
    for (const Case& c :
         {Case{"local at rank 2", "player-1", 2, true, true}, Case{"other at rank 2", "u", 2, true, false},
          Case{"local at rank 7", "player-1", 7, false, true},
          Case{"other at rank 7", "u", 7, false, false}}) {
        SCOPED_TRACE(c.name);
        auto* view = Row(std::make_shared<UserRank>(c.id, "Bob", "avatar_1", c.rank, 10));
        EXPECT_EQ(view->podiumMedalImage->Owner().ActiveSelf(), c.medal);
        EXPECT_EQ(view->rankText->Owner().ActiveSelf(), !c.medal);
        if (c.medal) {
            // podium counts from zero, so rank 2 uses entry 1, while the number on the medal is
            // the rank itself.
            const Engine::SceneObject& medal = view->podiumMedalImage->Owner();
            EXPECT_EQ(medal.FindChild("Number")->GetComponentInChildren<Engine::Text>()->GetText(), "2");
            EXPECT_EQ(view->podiumMedalImage->color, view->podium[1].medal);
            EXPECT_TRUE(medal.Parent()->FindChild("MedalRibbon")->ActiveSelf());
        }
        const Engine::Color expected = c.localColours ? view->localUserBackgroundColor
                                       : c.medal      ? view->podium[1].background
                                                      : view->defaultBackgroundColor;
        EXPECT_EQ(view->backgroundImage->color, expected);
        EXPECT_EQ(view->crownsBackgroundImage->color, c.medal && !c.localColours
                                                          ? view->podium[1].crownsBackground
                                                          : view->defaultCrownsBackgroundColor);
        EXPECT_EQ(view->displayNameText->GetText(), c.localColours ? "Ada" : "Bob");
    }
}

TEST_F(LeagueWidgetsTest, RowsGroupTheScoreAndShowTheFirstExtraRollsAndTheXpOnlyWithProgression) {
    // Of the two roll rewards the first one counts and gives +2; a sum would show +5.
    const std::vector<std::string> earned = {"2_EXTRA_ROLL", "3_EXTRA_ROLL", "50_XP"};
    auto user = std::make_shared<UserRank>("u", "Bob", "avatar_1", 5, 1234567, earned);
    auto* view = Row(user);
    EXPECT_EQ(view->scoreText->GetText(), "1 234 567");
    EXPECT_TRUE(view->bonusRollContainer->ActiveSelf());
    EXPECT_EQ(view->bonusRollContainer->GetComponentInChildren<Engine::Text>(true)->GetText(), "+2");
    EXPECT_TRUE(view->xpContainer->ActiveSelf());

    // Configure() changes the setting, and UpdateView() then makes the existing row take it into
    // account.
    extraValues["playerProgressionEnabled"] = "false";
    Configure();
    view->UpdateView();
    EXPECT_FALSE(view->xpContainer->ActiveSelf());

    // A replaced row no longer redraws the view.
    view->SetUser(std::make_shared<UserRank>("v", "Cy", "avatar_2", 6, 40));
    user->SetScore(99);
    EXPECT_EQ(view->scoreText->GetText(), "40");
}

// Rank, avatar, name and crowns (or the league's bar) stand apart from left to right, in the global
// board's row and in the league's; the name sits over the reward badges only while one shows.
TEST_F(LeagueWidgetsTest, RowsKeepRankAvatarNameAndCrownsApart) {
    struct Case {
        const char* name;
        bool leagueRow;
        const char* league; // the league row's league: "middle" has a next league and shows the bar
        std::vector<std::string> rewards;
    };
    // World rects let elements under different parents be compared. These are the elements' boxes;
    // the width of the drawn text is not measured.
    const auto rectOf = [](const Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    };
    for (const Case& c :
         {Case{"global row", false, "", {}}, Case{"global row with badges", false, "", {"2_EXTRA_ROLL"}},
          Case{"league row with its bar", true, "middle", {}},
          Case{"league row at the top league", true, "top", {"50_XP"}}}) {
        SCOPED_TRACE(c.name);
        auto user =
            std::make_shared<UserRank>("u", "Bartholomew the Magnificent", "avatar_1", 7, 150, c.rewards);
        LeaderboardUserView* view = nullptr;
        if (c.leagueRow) {
            auto* row = Row(user);
            row->SetLeague(Information(c.league).league);
            view = row;
        } else {
            view =
                LeaderboardUserView::Create<LeaderboardUserView>(root, "GlobalRow" + std::to_string(++rows));
            view->SetUser(user);
        }
        AdvanceFrames(1);
        const Engine::UIRect rank = rectOf(view->rankText->Owner());
        const Engine::UIRect avatar = rectOf(view->avatarImage->Owner());
        const Engine::UIRect name = rectOf(view->displayNameText->Owner());
        auto* league = dynamic_cast<LeagueLeaderboardUserView*>(view);
        // The right-hand neighbour of the name varies: a league row with a next league has its
        // bar's container there, while a global row, for which the cast gives null, and a row at
        // the top league have the crowns background.
        const Engine::SceneObject& right = league != nullptr && league->containerWhenNextLeague->ActiveSelf()
                                               ? *league->containerWhenNextLeague
                                               : view->crownsBackgroundImage->Owner();
        ASSERT_TRUE(right.ActiveInHierarchy());
        const float gap = 10; // screen pixels at the phone's size
        EXPECT_LE(rank.xMax(), avatar.xMin());
        EXPECT_GE(name.xMin(), avatar.xMax() + gap);
        EXPECT_LE(name.xMax() + gap, rectOf(right).xMin());
        const Engine::UIRect body = rectOf(*view->Owner().FindChild("Body"));
        if (c.rewards.empty()) {
            EXPECT_NEAR(name.center().y, avatar.center().y, 2.0f) << "no badge: the name in the middle";
        } else {
            const Engine::SceneObject& badge =
                view->bonusRollContainer->ActiveSelf() ? *view->bonusRollContainer : *view->xpContainer;
            // y grows upwards, so the name's lower edge must reach the badge's upper edge or lie
            // above it, with 2 pixels of slack.
            EXPECT_GE(name.yMin(), rectOf(badge).yMax() - 2.0f) << "the name over its badge";
            EXPECT_GE(rectOf(badge).xMin(), avatar.xMax() + gap);
        }
        EXPECT_GE(name.yMin(), body.yMin());
    }
}

TEST_F(LeagueWidgetsTest, TheLeagueRowShowsItsCrownsAgainstTheThresholdAndHidesWithItsRow) {
    auto user = std::make_shared<UserRank>("u", "Bob", "avatar_1", 5, 150);
    auto* view = Row(user);
    view->SetLeague(Information("middle").league);
    EXPECT_TRUE(view->containerWhenNextLeague->ActiveSelf());
    EXPECT_FALSE(view->containerWhenNoNextLeague->ActiveSelf());
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(view->progressBar->GetProgress(), 0.5f);
    EXPECT_EQ(view->scoreProgressText->VisibleText().substr(0, 7), "150/300");
    // Changing the user is enough to hide the row, without a call on the view. The hidden row
    // still takes a new league, as the last check shows.
    user->SetIsHidden(true);
    EXPECT_FALSE(view->globalContainer->ActiveSelf());
    view->SetLeague(Information("top").league);
    EXPECT_TRUE(view->containerWhenNoNextLeague->ActiveSelf());
}

TEST_F(LeagueWidgetsTest, TheLegendTheProgressBarAndTheTimer) {
    auto* legend = LeagueCrownsInformation::Create(root, {0, 0}, 900);
    for (const auto& [lose, text] :
         std::vector<std::pair<int, std::string>>{{5, "+5"}, {-5, "-5"}, {0, "0"}}) {
        MyLeagueInformation information = Information("middle");
        information.league.crownsOnLose = lose;
        legend->Initialize(information);
        EXPECT_EQ(legend->lostCrowns->GetText(), text + " <sprite name=\"icon_Crown\">");
    }
    EXPECT_EQ(legend->winCrowns->GetText(), "+10 <sprite name=\"icon_Crown\">");
    EXPECT_EQ(legend->zoltoCrowns->GetText(), "+5 <sprite name=\"icon_Crown\">");

    auto* bar = LeagueProgressBar::Create(root, {0, 0}, 900);
    MyLeagueInformation information = Information("middle");
    bar->UpdateView(information, 150);
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(bar->progressBar->GetProgress(), 0.5f);
    EXPECT_EQ(bar->progressText->GetText(), "150/300");
    // The information still has a next league; only the threshold is gone. The bar then counts as
    // full and the text puts 0 in the threshold's place.
    information.league.totalCrownsForNextLeague.reset();
    bar->UpdateView(information, 42);
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(bar->progressBar->GetProgress(), 1.0f);
    EXPECT_EQ(bar->progressText->GetText(), "42/0");
    // Without a next league the bar logs an error and leaves its text alone: it stays at 42/0 and
    // does not become 7/0.
    bar->UpdateView(Information("top"), 7);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, LeagueProgressBar::NO_NEXT_LEAGUE_ERROR));
    EXPECT_EQ(bar->progressText->GetText(), "42/0");

    auto* timer = LeagueTimer::Create(root, "Timer", 30, Engine::Color::White());
    // A missing reset time and one of zero are treated alike: the timer stays hidden.
    for (const std::optional<float>& seconds : {std::optional<float>(), std::optional<float>(0.0f)}) {
        information.remainingSecondsBeforeReset = seconds;
        timer->SetMyLeagueInformation(information);
        EXPECT_FALSE(timer->IsShown());
    }
    information.remainingSecondsBeforeReset = 7200;
    timer->SetMyLeagueInformation(information);
    EXPECT_TRUE(timer->IsShown());
    AdvanceSeconds(1.5);
    EXPECT_NE(timer->description->VisibleText().find("will be reset in"), std::string::npos);
}

TEST_F(LeagueWidgetsTest, TheTimersSentenceFollowsALanguageChangeWithItsTime) {
    auto source = std::make_shared<Platform::LanguageSource>();
    // {time} ends both sentences, so what follows the fixed words is the time alone and can be
    // compared across the languages.
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "Leagues/TimerDescription,Reset in {time},Remise à zéro dans {time}\n");
    auto& languages = Platform::LocalizationService::Instance();
    languages.AddSource(source);
    auto* timer = LeagueTimer::Create(root, "Timer", 30, Engine::Color::White());
    auto information = Information("middle");
    information.remainingSecondsBeforeReset = 7200;
    timer->SetMyLeagueInformation(information);
    AdvanceSeconds(1.5);
    const std::string english = timer->description->GetText();
    ASSERT_EQ(english.rfind("Reset in ", 0), 0u) << english;
    const std::string time = english.substr(std::string("Reset in ").size());
    EXPECT_FALSE(time.empty());

    ASSERT_TRUE(languages.SetCurrentLanguage("fr"));
    // No time is advanced after the switch, so the sentence has to be rebuilt at once, with the
    // same time in it as before.
    EXPECT_EQ(timer->description->GetText(), "Remise à zéro dans " + time);
}

TEST_F(LeagueWidgetsTest, TheAllLeaguesListShowsTheLadderTopFirstAndCentresOnThePlayersLeague) {
    // The five cards come from the configured ladder and not from the information passed to the
    // popup, so Configure() has to run again before the popup is made.
    leagues["leagues"] = {Ladder("l1", "l2", 100), Ladder("l2", "l3", 200), Ladder("l3", "l4", 300),
                          Ladder("l4", "l5", 400), Ladder("l5", nullptr, 0)};
    Configure();
    auto information = Information("middle");
    information.league = Ladder("l3", "l4", 300).get<LeagueRemoteSetting>();
    auto* popup = Quorvanel::Common::UIManager::AddPopup<AllLeaguesPopup>(AllLeaguesPopup::TEMPLATE_PATH);
    popup->Initialize(information)->OpenAndWaitClose().Forget();
    Engine::SceneObject& list = *popup->ranksContainer;
    ASSERT_EQ(list.ChildCount(), 5u);
    const std::vector<std::string> order = {"League_l5", "League_l4", "League_l3", "League_l2", "League_l1"};
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        auto* card = list.GetChild(i)->GetComponent<LeagueInformationContainer>();
        EXPECT_EQ(list.GetChild(i)->Name(), order[i]);
        // The list runs from l5 down to l1. Indices 0 to 2 are the two leagues above the player
        // and the player's own, l3, whose chests are closed; l2 and l1 lie behind.
        EXPECT_EQ(card->chestWithPopup->IsTopShown(), i < 3) << "the leagues passed show open chests";
        EXPECT_EQ(card->rankIndicator->ActiveSelf(), i == 2);
        EXPECT_EQ(card->description->Owner().ActiveSelf(), i == 2);
    }
    EXPECT_EQ(popup->currentLeagueCartridge.Get(),
              list.GetChild(2)->GetComponent<LeagueInformationContainer>());

    // The position is 1 at the top of the list, where it starts, and 0 at the bottom. The third of
    // five cards is centred near 0.5, and the reading halfway must lie strictly between start and
    // end, which shows that the list glides there and does not jump.
    AdvanceFrames(2);
    const float start = popup->scrollRect->VerticalNormalizedPosition();
    AdvanceSeconds(0.5);
    const float midway = popup->scrollRect->VerticalNormalizedPosition();
    AdvanceSeconds(0.7);
    const float end = popup->scrollRect->VerticalNormalizedPosition();
    EXPECT_FLOAT_EQ(start, 1.0f);
    EXPECT_NEAR(end, 0.5f, 0.05f) << "the middle card centred";
    EXPECT_LT(midway, start);
    EXPECT_GT(midway, end);
}

} // namespace
} // namespace ZoltoTest
