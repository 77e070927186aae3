/*
 * Plays a match on the real game screen and checks what its views show at each moment, finding
 * every widget by its path in the UI tree. SetUp opens the screen, takes the two sides from its
 * controller and gives each a queue of dice faces. The tests then tap for the local player, call
 * the opponent's controller directly, and let frames or seconds pass before reading labels, states
 * and alphas. Much of what is checked is order: what shows right after a tap, what waits for an
 * animation, and what is gone once it ends. The XP tests reuse the same opened screen and add
 * level thresholds to it.
 */
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/sounds/SoundsManager.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/SoundsList.h"
#include "game/collection/UsersLoader.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/CombinationDescriptionPopup.h"
#include "game/matchengine/CombinationScore.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/DieView.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/GameScreenAnimationParametersSO.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/LeaderIndicator.h"
#include "game/matchengine/OpponentDiceZone.h"
#include "game/matchengine/PlayerContainer.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/matchengine/RollButton.h"
#include "game/matchengine/TopBar.h"
#include "game/matchengine/UpperSectionBonusIndicator.h"
#include "game/matchengine/UpperSectionBonusRoad.h"
#include "game/matchengine/ValidateButton.h"
#include "game/matchengine/VersusAnimation.h"
#include "game/matchengine/XpBonusEndRewardAnimation.h"
#include "game/matchflow/MatchFlow.h"
#include "game/matchflow/XpBonusTopBarFlight.h"
#include "platform/ads/AdMediationService.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/game/matchengine/MatchFixture.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Box = DiceCombinationType;

// The game screen of a Normal match, opened as the app opens it; the opponent has no bot (the test
// plays its turns) and both sides roll queued faces.
class GameScreenViewsTest : public MatchFixture {
protected:
    // Order matters here: the configuration, the screen size and the templates must be in place
    // before SetScreen builds the game screen from its template path. A fatal failure in SetUp
    // keeps the test body from running, so the tests use match, me and them without checking them.
    void SetUp() override {
        MatchFixture::SetUp();
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::Initialize());
        // Set before any UI object is made, so the positions compared by the tests come from one
        // known portrait size.
        Engine::Screen::SetSize(1080, 1920);
        Engine::UIFactory::CreateEventSystem();
        Quorvanel::Common::UITemplates::RegisterDefaults();
        GameScreen::RegisterTemplates();
        MatchFlow::Install();
        Quorvanel::Common::UIManager::Initialize();
        GameScreen* screen =
            RunToCompletion(Quorvanel::Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH));
        match = screen->Controller();
        // The screen is handed back before its controller has finished initializing. The two sides
        // are read from the controller only after this wait.
        ASSERT_TRUE(RunUntil(
            [&] {
                return match->GetInitializationState() == Quorvanel::Common::InitializationState::Initialized;
            },
            10));
        me = match->player;
        them = match->opponent;
        them->SetBot(nullptr);
        // Each side gets a queue of its own, so faces meant for one can't be used up by the other.
        // TapRoll relies on the type installed here.
        for (PlayerController* side : {me, them}) {
            auto roller = std::make_shared<QueuedDiceRoll>();
            side->SetDiceRoller(roller);
        }
        // Every test starts on the local player's turn with a button that takes a tap. Tests that
        // tap at once depend on this.
        ASSERT_TRUE(RunUntil([&] { return me->IsMyTurn() && IdleRollButton(); }, 10));
    }
    // Looked up afresh at each call, so no pointer to the button is kept between steps.
    RollButton& Button() {
        return *Driver::Get("UIManager/GameScreen/RollButton").GetComponent<RollButton>();
    }
    // Idle is judged by whether the current state may be left, not by a list of states. It
    // therefore holds for the regular, ad and extra roll alike, and a test that cares which one is
    // on offer compares CurrentState as well.
    bool IdleRollButton() { return RollButton::CanExitState(Button().CurrentState()); }

    // A tap on the roll button with the given faces queued; true once the dice rest.
    bool TapRoll(std::vector<int> faces) {
        // The faces go in before the click, because the click starts the roll that takes them. The
        // cast is unchecked and holds because SetUp gave this side a QueuedDiceRoll.
        static_cast<QueuedDiceRoll&>(*me->DiceRoller()).rolls.push_back(std::move(faces));
        // A click that doesn't land fails at once instead of after the five seconds of waiting
        // below.
        if (!Driver::Click("UIManager/GameScreen/RollButton"))
            return false;
        // HasRolled keeps a turn's first roll from passing in the moment before anything moves.
        // The button may still be on its way back to idle at this point, so callers that read its
        // state also wait for IdleRollButton.
        return RunUntil([&] { return me->HasRolled() && !me->IsRolling() && !me->IsAnyRolling(); }, 5);
    }
    // The opponent's turn, played directly, and its save animation let run.
    void OpponentTurn(std::vector<int> faces, Box box) {
        // The dice come first because the box is scored from them: 6, 6, 6, 5, 5 put into
        // FullHouse gives the opponent 25.
        Roll(*them, std::move(faces));
        Fill(*them, box);
    }
    // A row's object is named after its English label, spaces and punctuation included, as in
    // "RowSm. straight". The names stay the same when the language changes.
    static std::string Row(const char* name) {
        return std::string("UIManager/GameScreen/Scorecard/Row") + name;
    }
    // Reads the score on offer, not a saved one, which is found under Saved/Score.
    static std::string Offer(const char* row) {
        return Driver::TextOf(Row(row) + "/PlayerCell/Select/Score");
    }
    // True while the cell offers a score. A box that is still unfilled but has nothing to offer
    // shows its Empty part instead and counts as not open.
    static bool Open(const char* row) { return Driver::IsActive(Row(row) + "/PlayerCell/Select"); }
    static bool Blinks(const char* row) {
        return Driver::Get(Row(row) + "/PlayerCell").GetComponent<CombinationScore>()->IsBlinking();
    }

    // Borrowed pointers, set by SetUp and not deleted by the fixture.
    GameController* match = nullptr;
    PlayerController* me = nullptr;
    PlayerController* them = nullptr;
};

// Follows the offers through a whole cycle: none, offered by a roll, withdrawn by a save, still
// withdrawn when the turn comes back, and offered again by the next roll.
TEST_F(GameScreenViewsTest, OpenCellsOfferTheirScoresAfterARollAndStayEmptyFromASaveUntilTheNextRoll) {
    // Read through alpha because the button fades its icons in and out.
    for (const char* icon : {"AdsIcon", "ExtraIcon", "FreeIcon"}) {
        EXPECT_FLOAT_EQ(Driver::Get(std::string("UIManager/GameScreen/RollButton/") + icon)
                            .GetComponent<Engine::CanvasGroup>()
                            ->alpha,
                        0.0f)
            << "a regular roll shows no bonus icon: " << icon;
    }
    EXPECT_FALSE(Open("Ones")) << "nothing is on offer before the first roll";
    EXPECT_TRUE(Driver::IsActive(Row("Ones") + "/PlayerCell/Empty"));
    // With 1, 1, 2, 3, 4 the Ones are worth 1 + 1 = 2, there is no six, Chance is the sum 11, and
    // 1-2-3-4 makes the small straight for 30.
    ASSERT_TRUE(TapRoll({1, 1, 2, 3, 4}));
    EXPECT_EQ(Offer("Ones"), "2");
    EXPECT_EQ(Offer("Sixes"), "0") << "a 0 is offered too";
    EXPECT_EQ(Offer("Chance"), "11");
    EXPECT_EQ(Offer("Sm. straight"), "30");

    // The saved score is read right after the click, with no frame in between. The other cells get
    // two frames to withdraw their offers.
    ASSERT_TRUE(Driver::Click(Row("Ones") + "/PlayerCell"));
    EXPECT_EQ(Driver::TextOf(Row("Ones") + "/PlayerCell/Saved/Score"), "2");
    AdvanceFrames(2);
    for (const char* row : {"Twos", "Chance", "Sm. straight"}) {
        EXPECT_FALSE(Open(row)) << row;
        EXPECT_TRUE(Driver::IsActive(Row(row) + "/PlayerCell/Empty")) << row;
    }
    EXPECT_TRUE(Blinks("Ones"));
    // The result of the click is ignored on purpose: what counts is that Twos stays unsaved.
    Driver::Click(Row("Twos") + "/PlayerCell");
    EXPECT_FALSE(me->HasAlreadySaved(Box::Twos)) << "an out-of-reach box refuses the touch";

    // A full opponent turn is needed to bring the turn back to the local player, where the cells
    // must still be empty until the dice are thrown.
    OpponentTurn({6, 6, 6, 5, 5}, Box::FullHouse);
    ASSERT_TRUE(RunUntil([&] { return me->IsMyTurn() && IdleRollButton(); }, 5));
    EXPECT_FALSE(Open("Twos")) << "still empty before the next turn's first roll";
    // Three twos make 6. Saving them moves the blinking from Ones to Twos, which shows that the
    // earlier box is told to stop.
    ASSERT_TRUE(TapRoll({2, 2, 2, 5, 6}));
    EXPECT_EQ(Offer("Twos"), "6");
    ASSERT_TRUE(Driver::Click(Row("Twos") + "/PlayerCell"));
    AdvanceFrames(2);
    EXPECT_TRUE(Blinks("Twos"));
    EXPECT_FALSE(Blinks("Ones")) << "only the box filled last blinks";
}

TEST_F(GameScreenViewsTest, AnOpponentsBoxShowsOnlyWhenItsSaveAnimationEnds) {
    Roll(*them, {3, 3, 3, 3, 1});
    EXPECT_EQ(Driver::TextOf(Row("Chance") + "/OpponentCell/Score"), "") << "its dice are not offered";
    // Called directly rather than through OpponentTurn, which lets the save animation run and
    // would skip the moments checked below.
    them->SelectAndSaveCombination(Box::Chance, -1);
    AdvanceSeconds(1.5);
    EXPECT_EQ(Driver::TextOf(Row("Chance") + "/OpponentCell/Score"), "")
        << "hidden while its roll replays and before its dice fly";
    // The first flying die marks the end of the replay. The cell must still be blank at this
    // point, since the dice are only now on their way.
    ASSERT_TRUE(RunUntil([] { return Driver::Find("UIManager/GameScreen/FlyingDie") != nullptr; }, 2.0));
    EXPECT_EQ(Driver::TextOf(Row("Chance") + "/OpponentCell/Score"), "");
    // 3 + 3 + 3 + 3 + 1 = 13. No frame runs between seeing the text and looking for a die, so the
    // score may not appear while one is still in the air.
    ASSERT_TRUE(RunUntil([&] { return Driver::TextOf(Row("Chance") + "/OpponentCell/Score") == "13"; }, 2.0));
    EXPECT_EQ(Driver::Find("UIManager/GameScreen/FlyingDie"), nullptr) << "the dice have landed in the box";
}

TEST_F(GameScreenViewsTest, TheRollButtonFollowsTheTurnAndPaysCoinsForUntakenRolls) {
    // The indicator has one element for each of the turn's three rolls, counted from 0. They go
    // out from the highest: taking the first roll hides element 2 and leaves element 1 shown.
    auto* indicator = Driver::Get("UIManager/GameScreen/RollsIndicator").GetComponent<RollsIndicator>();
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/RollButton"), "ROLL")
        << "the fallback of a missing translation";
    EXPECT_EQ(Button().CurrentState(), RollButtonState::IdleWaitingForRegularFirstRoll);
    EXPECT_TRUE(indicator->IsShown(2));

    // TapRoll isn't used because it waits for the dice to rest, and the clicked state has to be
    // read straight after the tap.
    static_cast<QueuedDiceRoll&>(*me->DiceRoller()).rolls.push_back({1, 2, 3, 4, 6});
    ASSERT_TRUE(Driver::Click("UIManager/GameScreen/RollButton"));
    EXPECT_EQ(Button().CurrentState(), RollButtonState::ClickedForRegularFirstRoll);
    EXPECT_FALSE(indicator->IsShown(2)) << "the roll being taken already counts";
    EXPECT_TRUE(indicator->IsShown(1));
    ASSERT_TRUE(RunUntil([&] { return !me->IsRolling() && IdleRollButton(); }, 5));
    EXPECT_EQ(Button().CurrentState(), RollButtonState::IdleRegular);

    // Each entry pairs an element with the time its coin clip started. coinClips is declared after
    // coins, so it is destroyed before the vector its callback writes to.
    std::vector<std::pair<int, double>> coins;
    auto coinClips = indicator->CoinClipStarted().Subscribe(
        [&](int element) { coins.emplace_back(element, Engine::Application::Instance().Time()); });
    // Saving after one roll leaves two untaken, elements 1 and 0, and each pays a coin in that
    // order. The second starts half a second after the first one's clip has run its length.
    ASSERT_TRUE(Driver::Click(Row("Chance") + "/PlayerCell"));
    EXPECT_EQ(Button().CurrentState(), RollButtonState::ScoreRegularRoll);
    AdvanceSeconds(2.5);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].first, 1);
    EXPECT_EQ(coins[1].first, 0);
    EXPECT_NEAR(coins[1].second - coins[0].second, RollsIndicator::COIN_CLIP_SECONDS + 0.5, 0.05);
    // The indicator is full again as soon as the coins are paid, although the opponent hasn't
    // played yet.
    EXPECT_TRUE(indicator->IsShown(2)) << "the next turn's three rolls";
}

TEST_F(GameScreenViewsTest, ALanguageChosenMidMatchTranslatesTheRollButtonTheBoxNamesAndTheLocalPlayer) {
    // The shipped table is English only: a second table brings French.
    auto source = std::make_shared<Platform::LanguageSource>();
    // The code in brackets in the header is what SetCurrentLanguage takes. "3 of a kind" has no
    // line here, so its row shows what happens to a term the table lacks.
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "Roll,ROLL,LANCER\nScorecard/FullHouse,Full house,Full\nYou,You,Vous\n");
    auto& languages = Platform::LocalizationService::Instance();
    // Added after the screen was built, so the labels checked below already exist and must be
    // updated in place rather than made with the new text.
    languages.AddSource(source);
    const std::string name = "UIManager/GameScreen/PlayerHeader/Name";
    const std::string kind = "UIManager/GameScreen/RollButton/Kind";
    EXPECT_EQ(Driver::TextOf(name), "You");
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/RollButton"), "ROLL");
    EXPECT_EQ(Driver::TextOf(Row("Full house") + "/Name"), "Full house") << "made before the table came";

    // No frame runs between the change and the checks, so the labels have to follow within this
    // call.
    ASSERT_TRUE(languages.SetCurrentLanguage("fr"));
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/RollButton"), "LANCER");
    EXPECT_EQ(Driver::TextOf(Row("Full house") + "/Name"), "Full");
    EXPECT_EQ(Driver::TextOf(Row("3 of a kind") + "/Name"), "3 of a kind")
        << "the fallback of a missing term";
    EXPECT_EQ(Driver::TextOf(name), "Vous");

    // a label set again after the change takes the language of the moment, and follows the next change
    ASSERT_TRUE(TapRoll({1, 2, 3, 4, 6}));
    // The wait lets the button enter its next idle state, which sets its label again while French
    // is current.
    ASSERT_TRUE(RunUntil([&] { return IdleRollButton(); }, 5));
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/RollButton"), "LANCER");
    EXPECT_EQ(Driver::TextOf(kind), "");
    ASSERT_TRUE(languages.SetCurrentLanguage("en"));
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/RollButton"), "ROLL");
    EXPECT_EQ(Driver::TextOf(Row("Full house") + "/Name"), "Full house");
    EXPECT_EQ(Driver::TextOf(name), "You");
}

TEST_F(GameScreenViewsTest, DiceLockByTouchOnlyOnTheLocalSide) {
    ASSERT_TRUE(TapRoll({1, 2, 3, 4, 6}));
    // Dice are counted from 0, so Die2 is the third die and matches GetDice(2). The die is locked
    // within the click itself, while its view first passes through Select and settles in
    // IdleSelected.
    ASSERT_TRUE(Driver::Click("UIManager/GameScreen/PlayerDice/Die2"));
    EXPECT_TRUE(me->GetDice(2)->IsLocked());
    EXPECT_EQ(Driver::Get("UIManager/GameScreen/PlayerDice/Die2").GetComponent<DieLocker>()->CurrentState(),
              DiceButtonState::Select);
    AdvanceSeconds(0.5);
    EXPECT_EQ(Driver::Get("UIManager/GameScreen/PlayerDice/Die2").GetComponent<DieLocker>()->CurrentState(),
              DiceButtonState::IdleSelected);
    // The opponent's dice are rolled first, so the refusal comes from whose dice they are and not
    // from dice that were never thrown.
    Roll(*them, {1, 2, 3, 4, 6});
    Driver::Click("UIManager/GameScreen/OpponentDice/Die1");
    EXPECT_FALSE(them->GetDice(1)->IsLocked());
}

TEST_F(GameScreenViewsTest, ScoresCountUpAndTheLeaderWearsTheCrownThePlayerAtATie) {
    auto* myCrown = Driver::Get("UIManager/GameScreen/PlayerHeader").GetComponent<LeaderIndicator>();
    auto* theirCrown = Driver::Get("UIManager/GameScreen/OpponentHeader").GetComponent<LeaderIndicator>();
    // Four fives are worth 20, the value that the flying text and the header must end on.
    ASSERT_TRUE(TapRoll({5, 5, 5, 5, 1}));
    ASSERT_TRUE(Driver::Click(Row("Fives") + "/PlayerCell"));
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/PlayerHeader/Score"), "0")
        << "frozen while the points fly";
    auto* cell = Driver::Get(Row("Fives") + "/PlayerCell").GetComponent<CombinationScore>();
    // The flying score doesn't exist until the dice have reached the box, so the cell is polled
    // for it.
    ASSERT_TRUE(RunUntil([&] { return cell->FlyingScore() != nullptr; }, 1.0))
        << "once the dice reach the box";
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/PlayerHeader/Score"), "0");
    EXPECT_EQ(cell->FlyingScore()->GetComponent<Engine::Text>()->GetText(), "+20");
    std::set<int> shown;
    // The condition returns false on purpose, so the wait runs its full two seconds and samples
    // the label at each check. A label that jumped would leave just 0 and 20 in the set; more than
    // three values means at least two lay in between.
    RunUntil(
        [&] {
            shown.insert(std::stoi(Driver::TextOf("UIManager/GameScreen/PlayerHeader/Score")));
            return false;
        },
        2.0);
    EXPECT_EQ(cell->FlyingScore(), nullptr) << "the points reached the score";
    EXPECT_GT(shown.size(), 3u) << "counted up through values between 0 and 20";
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/PlayerHeader/Score"), "20");
    EXPECT_TRUE(myCrown->IsShowingCrown());
    // The same four fives make it 20 to 20, so the crown is decided by the rule for a tie and not
    // by the score.
    OpponentTurn({5, 5, 5, 5, 2}, Box::Fives);
    AdvanceSeconds(2.5);
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/OpponentHeader/Score"), "20");
    EXPECT_TRUE(myCrown->IsShowingCrown()) << "a tie leaves the crown to the player";
    EXPECT_FALSE(theirCrown->IsShowingCrown());

    // The duration grows with the score but not in proportion: 80 is more than twice 35, yet 1.0
    // is less than twice 0.755. A score of 0 still gives 0.2.
    EXPECT_NEAR(PlayerInfosIndicator::ScoreToDuration(35), 0.755f, 0.001f);
    EXPECT_FLOAT_EQ(PlayerInfosIndicator::ScoreToDuration(0), 0.2f);
    EXPECT_FLOAT_EQ(PlayerInfosIndicator::ScoreToDuration(80), 1.0f);
}

// The five boxes are chosen to stop one point short before reaching the goal: 24 + 20 + 12 + 6 =
// 62, and a single one brings 63.
TEST_F(GameScreenViewsTest, TheUpperBonusShowsItsProgressAndValidatesAt63) {
    auto* bonus = Driver::Get("UIManager/GameScreen/Scorecard/UpperBonus/Player")
                      .GetComponent<UpperSectionBonusIndicator>();
    auto* road = bonus->bonusRoad.Get();
    ASSERT_NE(road, nullptr);
    // Kept to read how far the road is filled while it plays.
    const Engine::Image* roadFill = road->fillImage.Get();
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/Scorecard/UpperBonus/Player/Label"), "0/63");
    const std::vector<std::pair<std::vector<int>, Box>> turns{{{6, 6, 6, 6, 1}, Box::Sixes},
                                                              {{5, 5, 5, 5, 1}, Box::Fives},
                                                              {{4, 4, 4, 2, 1}, Box::Fours},
                                                              {{3, 3, 2, 2, 1}, Box::Threes},
                                                              {{1, 2, 2, 3, 4}, Box::Ones}};
    // In the same order as turns, because the loop uses one index for both.
    const char* rows[] = {"Sixes", "Fives", "Fours", "Threes", "Ones"};
    for (std::size_t i = 0; i < turns.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return me->IsMyTurn() && IdleRollButton(); }, 5)) << i;
        ASSERT_TRUE(TapRoll(turns[i].first));
        ASSERT_TRUE(Driver::Click(Row(rows[i]) + "/PlayerCell"));
        // Polled rather than waited out, because the sound has to be caught while it is still
        // playing.
        if (i + 1 == turns.size()) {
            // the validation sounds as it shows
            ASSERT_TRUE(RunUntil([&] { return bonus->IsValidated(); }, 3));
            EXPECT_TRUE(Quorvanel::Common::SoundsManager::Instance().IsPlaying(
                SoundsList::Instance().SNDScore35bonus()->Settings().clip));
        }
        // One box is enough to check the road. During its run the label must still read 0/63,
        // since the 24 points are counted when they arrive at the bonus.
        if (i == 0) {
            // the box's points run down the road first, and only then reach the indicator
            ASSERT_TRUE(RunUntil([&] { return road->IsPlaying(); }, 2.0))
                << "the road fills after the flight";
            EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/Scorecard/UpperBonus/Player/Label"), "0/63");
            ASSERT_TRUE(RunUntil([&] { return roadFill->FillAmount() > 0.5f; }, 1.0));
            DrawPhoneFrame("upper_bonus_road"); // kept for a look with ZOLTO_SCREENSHOT_DIR
            const auto* fillRect = roadFill->Owner().GetComponent<Engine::RectTransform>();
            EXPECT_NEAR(fillRect->OffsetMax().y, 96.0f, 1.0f) << "from the Sixes row, just above the bonus";
        }
        // Gives the road time to finish, which the first pass then checks.
        AdvanceSeconds(1.0);
        if (i == 0) {
            EXPECT_FALSE(road->IsPlaying());
        }
        // 62 is the last total below the goal, so a threshold that is off by one would validate
        // here. The result of the wait is ignored because the check after it prints the text
        // actually found.
        if (i == 3) {
            RunUntil(
                [] {
                    return Driver::TextOf("UIManager/GameScreen/Scorecard/UpperBonus/Player/Label") ==
                           "62/63";
                },
                1.0);
            EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/Scorecard/UpperBonus/Player/Label"), "62/63");
            EXPECT_FALSE(bonus->IsValidated());
        }
        // Adding i to ThreeOfAKind gives the opponent a different box each turn, since a filled
        // box can't be used again. This relies on the boxes that follow ThreeOfAKind in the enum.
        // What they score doesn't matter here.
        OpponentTurn({1, 2, 3, 5, 5},
                     static_cast<Box>(static_cast<int>(Box::ThreeOfAKind) + static_cast<int>(i)));
    }
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/Scorecard/UpperBonus/Player/Label"), "63/63");
    EXPECT_TRUE(bonus->IsValidated());
    EXPECT_EQ(bonus->LastTrigger(), "ValidateBonus");
}

TEST_F(GameScreenViewsTest, ACancelledAdRollLeavesTheDiceAndABoosterGainedThenOffersTheExtraRoll) {
    Quorvanel::Common::AdsManager::SetFailureFeedback([](bool) {});
    Quorvanel::Common::AdsManager::EnableAskForConsent();
    // Rewarded ads are on and interstitials off, so the ad roll is the one use of ads in play.
    StartAdsWithRules(R"({"enable":true,"interstitialAds":{"enable":false},"rewardedAds":{"enable":true}})");
    AdvanceSeconds(1);
    // Takes rolls until the ad roll is offered, without fixing how many that needs. The limit of 5
    // stops the loop if the offer never comes, and the assertion after it reports that. The button
    // must be idle again before its state is tested for the next round.
    for (int roll = 0; roll < 5 && Button().CurrentState() != RollButtonState::IdleAdRoll; ++roll) {
        ASSERT_TRUE(TapRoll({1, 2, 3, 4, 6})) << roll;
        ASSERT_TRUE(RunUntil([&] { return IdleRollButton(); }, 5)) << roll;
    }
    ASSERT_EQ(Button().CurrentState(), RollButtonState::IdleAdRoll);
    // Waits slightly longer than the fade, so the alphas are read at their end values.
    AdvanceSeconds(RollButton::ICON_FADE_SECONDS + 0.1f);
    // each bonus kind shows its own icon, and only it
    const auto alphaOf = [&](const char* icon) {
        return Driver::Get(std::string("UIManager/GameScreen/RollButton/") + icon)
            .GetComponent<Engine::CanvasGroup>()
            ->alpha;
    };
    EXPECT_FLOAT_EQ(alphaOf("AdsIcon"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("ExtraIcon"), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf("FreeIcon"), 0.0f);
    DrawPhoneFrame("roll_button_ad_roll"); // kept for a look with ZOLTO_SCREENSHOT_DIR
    // Copied before the ad starts, to compare die by die afterwards.
    std::vector<int> faces;
    for (int i = 0; i < 5; ++i)
        faces.push_back(me->GetDice(i)->Value());
    // Makes the ad close before its reward is given. The five sixes queued next would change four
    // of the dice, which show 1, 2, 3, 4, 6, if the roll went ahead anyway.
    Platform::AdMediationService::Instance().Scripting().closeBeforeReward = true;
    static_cast<QueuedDiceRoll&>(*me->DiceRoller()).rolls.push_back({6, 6, 6, 6, 6});
    ASSERT_TRUE(Driver::Click("UIManager/GameScreen/RollButton"));
    ASSERT_TRUE(RunUntil([&] { return IdleRollButton() && !me->IsRolling(); }, 5));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(me->GetDice(i)->Value(), faces[static_cast<std::size_t>(i)]) << "die " << i;
    EXPECT_EQ(Button().CurrentState(), RollButtonState::IdleAdRoll) << "the ad roll is still on offer";

    // Nothing is tapped here: the button has to react to the wallet by itself and put the extra
    // roll before the ad roll.
    Wallet::Add(Quorvanel::Zolto::Consumable::ExtraRoll, 1, Quorvanel::Common::SourceType::Reward, "test");
    EXPECT_TRUE(RunUntil([&] { return Button().CurrentState() == RollButtonState::IdleExtraRoll; }, 3))
        << "a booster gained while the ad roll waits turns the button to the extra roll";
    // Read as soon as the state turns, before the wait for the fade, while the particles of the
    // burst are still alive.
    EXPECT_GT(Button().bonusParticles->AliveCount(), 0) << "the turn to a bonus kind bursts";
    AdvanceSeconds(RollButton::ICON_FADE_SECONDS + 0.1f);
    EXPECT_FLOAT_EQ(alphaOf("ExtraIcon"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("AdsIcon"), 0.0f);
}

// The end-of-match XP animation on the game screen of a match played to its end by the test.
class XpAnimationTest : public GameScreenViewsTest {
protected:
    // The thresholds put the tests' XP on a known side of a level: 30 stays in level 1, while 90 +
    // 20 = 110 passes the 100 needed for level 2.
    void SetUp() override {
        GameScreenViewsTest::SetUp();
        Quorvanel::Common::PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json",
             R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":250}])"});
    }
    // The caller adds the match's XP before the animation starts.
    Engine::Task<void> Play(int gameXp, int xpBonus, int perfect, std::string multiplier,
                            std::vector<Box> won) {
        // The total grows by the plain sum of the three parts, so Play(30, 0, 20, ...) adds 50.
        // The multiplier is passed on as text and takes no part in the sum. The animation is
        // already under way when the task is returned, so callers can watch it frame by frame
        // instead of awaiting it.
        auto& progression = Quorvanel::Common::PlayerProgressionManager::Instance();
        progression.SetXp(progression.Xp() + gameXp + xpBonus + perfect);
        return GameScreenUtils::PlayXPAnimation(*me, gameXp, xpBonus, perfect, std::move(multiplier), true,
                                                std::move(won));
    }
    static CombinationScore& Cell(const char* row) {
        return *Driver::Get(Row(row) + "/PlayerCell").GetComponent<CombinationScore>();
    }
};

TEST_F(XpAnimationTest, NoXpCompletesAtOnceAndX1MovesNothing) {
    // A won box is passed on purpose, so the missing star is due to the zero XP and not to an
    // empty list.
    auto none = Play(0, 0, 0, "x1", {Box::Ones});
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_EQ(Cell("Ones").Star(), nullptr);

    auto moved = XpBonusTopBarFlight::MoveParticles("x1");
    EXPECT_TRUE(moved.IsCompleted());
    EXPECT_TRUE(XpBonusTopBarFlight::MoveDisplay("x1").IsCompleted());
    // Two frames give anything created late a chance to appear before its absence is checked.
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists("UIManager/SparkleParticles"));
    EXPECT_FALSE(Driver::IsActive("UIManager/GameScreen/TopBar/XpBonus"));
}

TEST_F(XpAnimationTest, WonBoxesShowStarsOnesAndTwosTogetherThenFlyThemIntoTheBar) {
    const auto& parameters = GameScreenAnimationParametersSO::Instance();
    auto task = Play(30, 0, 0, "x1", {Box::Ones, Box::Twos, Box::Threes});
    EXPECT_TRUE(Driver::Exists("UIManager/XpSkipButton")) << "a skippable animation";
    // The margin of 0.02 lands just after the first stars and before the third is due, so the
    // shared start of Ones and Twos can be told apart from the stagger that follows.
    AdvanceSeconds(parameters.DelayBeforeShowingStars + 0.02);
    EXPECT_NE(Cell("Ones").Star(), nullptr);
    EXPECT_NE(Cell("Twos").Star(), nullptr) << "Twos shows its star together with Ones";
    EXPECT_EQ(Cell("Threes").Star(), nullptr) << "Threes follows two staggers later";
    EXPECT_FALSE(Cell("Fours").IsShowingLostXp()) << "not yet its turn";
    // The sound depends on how many won boxes came before, so it moves up one step with each star:
    // Xp2, Xp3, then Xp4 for Threes.
    EXPECT_EQ(Cell("Ones").XpSound(), SoundsList::Instance().SNDStarsXp2()) << "the first won box";
    EXPECT_EQ(Cell("Twos").XpSound(), SoundsList::Instance().SNDStarsXp3());
    // Chance wasn't won, so it shows lost XP when its turn comes. By then Threes has had its turn
    // as well, and its sound can be read.
    ASSERT_TRUE(RunUntil([] { return Cell("Chance").IsShowingLostXp(); }, 3));
    EXPECT_EQ(Cell("Threes").XpSound(), SoundsList::Instance().SNDStarsXp4());
    EXPECT_FALSE(Cell("Threes").IsShowingLostXp());

    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 8));
    EXPECT_EQ(Cell("Ones").Star(), nullptr) << "the stars have flown into the bar";
    // Play has already added the 30, so a total of 30 also shows that the animation doesn't add it
    // a second time. It stays under 100, hence level 1.
    EXPECT_EQ(Quorvanel::Common::PlayerProgressionManager::Instance().Xp(), 30);
    EXPECT_EQ(Driver::TextOf("UIManager/GameScreen/TopBar/PlayerProgressionIndicator/Level"), "1");
    EXPECT_FALSE(Driver::Exists("UIManager/XpSkipButton")) << "the skip ends with the animation";
}

// Leaving the match screen while the stars show (the return after a long pause does): the animation ends
// at once for its waiter, and neither the perfect bonus nor the skip button is left over the next screen.
TEST_F(XpAnimationTest, LeavingTheScreenDuringTheStarsEndsTheAnimationWithNothingLeftOver) {
    const auto& parameters = GameScreenAnimationParametersSO::Instance();
    auto task = Play(30, 0, 20, "x1", {Box::Ones, Box::Twos, Box::Chance});
    AdvanceSeconds(parameters.DelayBeforeShowingStars + 0.02);
    // These two checks make sure the screen is left in the middle of the stars, with one shown and
    // one still due. Without them a change in timing could make the test pass for the wrong
    // reason.
    ASSERT_NE(Cell("Ones").Star(), nullptr);
    ASSERT_EQ(Cell("Chance").Star(), nullptr) << "the last star is still to come";

    // A bare screen is enough to replace the game screen, and it keeps the real home screen out of
    // the test.
    Engine::Resources::RegisterTemplate("HomeStandIn", [](Engine::SceneObject* parent) {
        return Quorvanel::Common::UITemplates::Finish(
            Quorvanel::Common::UITemplates::BeginElement<Quorvanel::Common::BaseScreen>(
                "HomeStandIn", parent, Quorvanel::Common::UIElementAnimations::Screen()));
    });
    // Not awaited, so the animation's task can be watched while the screens change.
    Quorvanel::Common::UIManager::SetScreen<Quorvanel::Common::BaseScreen>("HomeStandIn").Forget();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 3))
        << "no caller waits for stars that never come";
    // Long enough for a delayed bonus or reward to turn up if one were still pending.
    AdvanceSeconds(10);
    EXPECT_FALSE(Driver::Exists("UIManager/XpBonusPerfectAnimation"))
        << "no +20 PERFECT! over the next screen";
    EXPECT_FALSE(Driver::Exists("UIManager/XpSkipButton")) << "no Touch to Skip over the next screen";
    EXPECT_FALSE(Driver::Exists("UIManager/XpBonusEndRewardAnimation"));
}

TEST_F(XpAnimationTest, WithoutWonBoxesTheRewardsFillTheBarWithoutStars) {
    // Takes the reward texts in the order they appear. The same label is seen at many checks in a
    // row, so a text is added only when it differs from the last one; two equal rewards in
    // succession would count as one.
    std::vector<std::string> rewards;
    auto task = Play(90, 20, 0, "x2", {});
    ASSERT_TRUE(RunUntil(
        [&] {
            if (auto* reward = Driver::Find("UIManager/XpBonusEndRewardAnimation")) {
                Engine::Text* label =
                    reward->GetComponent<XpBonusEndRewardAnimation>()->multiplierLabel.Get();
                const std::string text = label != nullptr ? label->GetText() : "";
                if (rewards.empty() || rewards.back() != text)
                    rewards.push_back(text);
            }
            return task.IsCompleted();
        },
        10));
    // The 90 appear as points, while the bonus of 20 is announced by its multiplier. With a
    // perfect bonus of 0 there is no third reward.
    EXPECT_EQ(rewards, (std::vector<std::string>{"+90", "x2"}));
    for (const char* row : {"Ones", "Chance"})
        EXPECT_EQ(Cell(row).Star(), nullptr) << row;
}

TEST_F(GameScreenViewsTest, ARowsNameOpensTheBoxDescriptionNextToItAndATouchClosesIt) {
    std::vector<std::string> told;
    // The events belong to the class, not to one row, so the handlers record which box each call
    // was about. told then shows both the pairing and the order of opening and closing.
    auto shown =
        CombinationBox::OnInfoDisplayed().Subscribe([&](CombinationBox&, const DiceCombinationSO& box) {
            told.push_back("shown " + ToString(box.type));
        });
    auto hidden = CombinationBox::OnInfoHided().Subscribe([&](CombinationBox&, const DiceCombinationSO& box) {
        told.push_back("hidden " + ToString(box.type));
    });
    ASSERT_TRUE(Driver::Click(Row("Full house") + "/Name"));
    AdvanceSeconds(0.5);
    const std::string bubble = "UIManager/CombinationDescriptionPopup/TextBox";
    ASSERT_TRUE(Driver::IsActive(bubble));
    // The popup has a title of its own, "Full House", spelled differently from the row's "Full
    // house".
    EXPECT_EQ(Driver::TextOf(bubble + "/Title"), "Full House");
    EXPECT_EQ(Driver::TextOf(bubble + "/Score"), "25 points");
    // The two checks below hold the bubble between limits: its lower edge is above the icon, but
    // by less than the bubble's own height, so it still stands next to its row.
    const glm::vec2 icon =
        Driver::Get(Row("Full house") + "/Name").GetComponent<Engine::RectTransform>()->Position();
    const Engine::UIRect placed = Driver::Get(bubble).GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_GT(placed.yMin(), icon.y) << "the bubble stands above the row's icon";
    EXPECT_LT(placed.yMin() - icon.y, placed.height);

    ASSERT_TRUE(Driver::Click("UIManager/CombinationDescriptionPopup"));
    // Waits for the object to be gone rather than just hidden, since a popup left behind would
    // still be found by its path.
    ASSERT_TRUE(RunUntil([] { return !Driver::Exists("UIManager/CombinationDescriptionPopup"); }, 2));
    EXPECT_EQ(told, (std::vector<std::string>{"shown FullHouse", "hidden FullHouse"}));
}

// The description closes with the screen it was opened over, a game screen or not (the tutorial's).
TEST_F(GameScreenViewsTest, ABoxDescriptionClosesWithTheScreenItWasOpenedOver) {
    for (const char* name : {"TutorialStandIn", "NextStandIn"})
        Engine::Resources::RegisterTemplate(name, [name = std::string(name)](Engine::SceneObject* parent) {
            return Quorvanel::Common::UITemplates::Finish(
                Quorvanel::Common::UITemplates::BeginElement<Quorvanel::Common::BaseScreen>(
                    name, parent, Quorvanel::Common::UIElementAnimations::Screen()));
        });
    // Awaited, so the popup opens over a screen that is fully in place. The later change to
    // NextStandIn isn't awaited, because the closing of the popup is what is being watched.
    RunToCompletion(
        Quorvanel::Common::UIManager::SetScreen<Quorvanel::Common::BaseScreen>("TutorialStandIn"));
    auto* popup = Quorvanel::Common::UIManager::AddPopup<CombinationDescriptionPopup>(
        CombinationDescriptionPopup::TEMPLATE_PATH);
    // This task lasts until the popup closes, which happens only through the screen change below,
    // so waiting for it here would block the test.
    popup->OpenAndWaitClose().Forget();
    AdvanceSeconds(0.5);
    // Without this check the last one would also pass for a popup that never opened.
    ASSERT_TRUE(Driver::IsActive("UIManager/CombinationDescriptionPopup"));
    Quorvanel::Common::UIManager::SetScreen<Quorvanel::Common::BaseScreen>("NextStandIn").Forget();
    EXPECT_TRUE(RunUntil([] { return !Driver::Exists("UIManager/CombinationDescriptionPopup"); }, 2));
}

TEST_F(GameScreenViewsTest, InCheatModeABoxDescriptionFillsTheBoxWithItsMaximumScore) {
    const std::string cheat = "UIManager/CombinationDescriptionPopup/TextBox/MaxScoreButton";
    EXPECT_FALSE(Driver::IsActive("UIManager/GameScreen/TopBar/DebugButton")) << "not a tester's device";
    // The same box is opened with the mode off and then on. The first pass closes its popup so the
    // second can open a new one; the second leaves it open for the click on the cheat button.
    for (const bool cheatMode : {false, true}) {
        Quorvanel::Common::CheatButton::SetCheatIsActive(cheatMode);
        ASSERT_TRUE(Driver::Click(Row("Zolto") + "/Name"));
        AdvanceSeconds(0.5);
        EXPECT_EQ(Driver::IsActive(cheat), cheatMode);
        if (!cheatMode) {
            ASSERT_TRUE(Driver::Click("UIManager/CombinationDescriptionPopup"));
            ASSERT_TRUE(RunUntil([] { return !Driver::Exists("UIManager/CombinationDescriptionPopup"); }, 2));
        }
    }
    EXPECT_EQ(Driver::TextOf(cheat), "+50");
    // No dice have been thrown in this test, so the 50 comes from the box's maximum and not from a
    // roll. The box is filled within the click, while the popup takes a moment to close.
    ASSERT_TRUE(Driver::Click(cheat));
    EXPECT_TRUE(me->HasAlreadySaved(Box::Zolto));
    EXPECT_EQ(me->GetScoreForCombinations({Box::Zolto}), 50);
    EXPECT_TRUE(RunUntil([] { return !Driver::Exists("UIManager/CombinationDescriptionPopup"); }, 2))
        << "the description closes";
}

TEST_F(XpAnimationTest, ATopBarDestroyedDuringItsShowStillLetsTheAnimationEnd) {
    auto task = Play(40, 0, 0, "x1", {});
    // Destroyed before a frame has passed since Play, so the animation loses the bar it is showing
    // its progress on and must still complete its task.
    Engine::SceneObject::Destroy(&Driver::Get("UIManager/GameScreen/TopBar"));
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 5)) << "no caller waits forever";
}

TEST_F(GameScreenViewsTest, TheDoubleCrownsIconGrowsInOnlyForAMatchStartedInsideThePeriod) {
    const std::string icon = "UIManager/GameScreen/TopBar/DoubleCrownsIcon";
    EXPECT_FALSE(Driver::IsActive(icon)) << "no period ran when this match started";
    TopBar& bar = *Driver::Get("UIManager/GameScreen/TopBar").GetComponent<TopBar>();
    const auto now = std::chrono::system_clock::now();
    // The period starts 5 minutes ago and lasts 30. A match started 10 minutes ago is therefore
    // too early, one started now is inside, and a match without a start time gets no icon.
    const auto periodStart = DoubleCrownsPeriodManager::ToDateTime(now - std::chrono::minutes(5));
    Quorvanel::Common::SaveManager::SetObject(
        DoubleCrownsPeriodManager::LAST_DOUBLE_CROWNS_PERIOD_KEY,
        DoubleCrownsPeriod{periodStart, periodStart + Quorvanel::Common::TimeSpan::FromMinutes(30)});
    bar.ShowDoubleCrownIconIfNecessary(now - std::chrono::minutes(10));
    EXPECT_FALSE(Driver::IsActive(icon)) << "started before the period";
    bar.ShowDoubleCrownIconIfNecessary(std::nullopt);
    EXPECT_FALSE(Driver::IsActive(icon));
    bar.ShowDoubleCrownIconIfNecessary(now);
    ASSERT_TRUE(Driver::IsActive(icon));
    Engine::SceneObject& shown = Driver::Get(icon);
    // The icon is active at once but starts at scale 0, so being active alone doesn't mean it can
    // be seen.
    EXPECT_EQ(shown.Transform().LocalScale().x, 0.0f);
    AdvanceSeconds(TopBar::SHOW_ICON_SECONDS / 2);
    EXPECT_GT(shown.Transform().LocalScale().x, 0.0f);
    // Together with the half before it this makes one and a half times the growth, so the scale
    // has settled at exactly 1.
    AdvanceSeconds(TopBar::SHOW_ICON_SECONDS);
    EXPECT_FLOAT_EQ(shown.Transform().LocalScale().x, 1.0f);
    DrawPhoneFrame("top_bar_double_crowns"); // kept for a look with ZOLTO_SCREENSHOT_DIR
}

TEST_F(GameScreenViewsTest, TheMultiplierGrowsInWhenAnimatedAndX1ShowsNothingAtOnce) {
    TopBar& bar = *Driver::Get("UIManager/GameScreen/TopBar").GetComponent<TopBar>();
    const std::string label = "UIManager/GameScreen/TopBar/XpBonus";
    auto none = bar.ShowXpBonusIfNecessary("x1", true);
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_FALSE(Driver::IsActive(label));
    // The text is set at once and the growth follows, so the label is already right while its
    // scale is still 0. The task lets a caller wait for the end of the growth.
    auto grow = bar.ShowXpBonusIfNecessary("x2", true);
    EXPECT_FALSE(grow.IsCompleted()) << "it completes with the grow";
    EXPECT_EQ(Driver::TextOf(label), "XP x2");
    EXPECT_EQ(Driver::Get(label).Transform().LocalScale().x, 0.0f);
    EXPECT_TRUE(RunUntil([&] { return grow.IsCompleted(); }, TopBar::SHOW_ICON_SECONDS + 0.1));
    EXPECT_FLOAT_EQ(Driver::Get(label).Transform().LocalScale().x, 1.0f);
    // Without animation the new text simply replaces x2, and the returned task is already
    // complete.
    auto still = bar.ShowXpBonusIfNecessary("x3", false);
    EXPECT_TRUE(still.IsCompleted());
    EXPECT_EQ(Driver::TextOf(label), "XP x3");
}

// Before the first throw the local dice wait in their row, faded and at full size, with faces 1 to 5; the
// throw gives them their faces, opaque. The opponent's dice keep out of sight.
TEST_F(GameScreenViewsTest, TheLocalDiceWaitFadedInTheirRowBeforeTheFirstThrow) {
    const auto look = [](const std::string& side, int die) {
        return Driver::Get("UIManager/GameScreen/" + side + "/Die" + std::to_string(die))
            .GetComponent<DieView>()
            ->CurrentLook();
    };
    // The waiting faces are counted from 1 and the dice from 0, hence die + 1. The opponent's dice
    // are hidden by a scale of 0, not by being inactive.
    for (int die = 0; die < 5; ++die) {
        const auto waiting = look("PlayerDice", die);
        EXPECT_EQ(waiting.scale, 1.0f) << die;
        EXPECT_EQ(waiting.face, die + 1);
        EXPECT_LT(waiting.faceColor.a, 0.7f) << "faded";
        EXPECT_EQ(look("OpponentDice", die).scale, 0.0f) << die;
    }
    // Die 0 waited with face 1, so a 6 shows that the throw replaced the waiting face as well as
    // the fading.
    ASSERT_TRUE(TapRoll({6, 6, 6, 2, 2}));
    const auto thrown = look("PlayerDice", 0);
    EXPECT_EQ(thrown.face, 6);
    EXPECT_EQ(thrown.faceColor.a, 1.0f);
}

TEST_F(GameScreenViewsTest, TheOpponentsDiceShowOnlyWhileItsLastRollIsReplayed) {
    Engine::SceneObject& zoneObject = Driver::Get("UIManager/GameScreen/OpponentDice");
    const OpponentDiceZone& zone = *zoneObject.GetComponent<OpponentDiceZone>();
    const Engine::CanvasGroup& group = *zoneObject.GetComponent<Engine::CanvasGroup>();
    EXPECT_FALSE(zone.IsShown());
    EXPECT_EQ(group.alpha, 0.0f);
    // Rolling alone must not reveal the zone; it is the save that starts the replay.
    Roll(*them, {2, 2, 3, 3, 3});
    EXPECT_EQ(group.alpha, 0.0f) << "the opponent's rolls play out of sight";
    them->SelectAndSaveCombination(Box::FullHouse, -1);
    // A few frames are enough for the zone to appear. The four seconds further down cover the rest
    // of the replay, the flight to the box and the fade.
    AdvanceFrames(3);
    EXPECT_TRUE(zone.IsShown()) << "the last roll is replayed in sight";
    EXPECT_EQ(group.alpha, 1.0f);
    AdvanceSeconds(0.5);
    DrawPhoneFrame("opponent_dice_replay"); // kept for a look with ZOLTO_SCREENSHOT_DIR
    AdvanceSeconds(4);
    EXPECT_FALSE(zone.IsShown());
    EXPECT_EQ(group.alpha, 0.0f) << "faded out once the box shows";
}

TEST_F(GameScreenViewsTest, BothSidesShowTheirAvatarsInPlaceOfTheirInitials) {
    for (const auto& [header, side] : {std::pair{"PlayerHeader", me}, std::pair{"OpponentHeader", them}}) {
        const std::string path = std::string("UIManager/GameScreen/") + header;
        const auto* avatar = Driver::Get(path + "/Avatar").GetComponent<Engine::Image>();
        // Checked first because two null sprites would compare equal and let the next check pass
        // with no avatar at all.
        ASSERT_NE(avatar->sprite, nullptr) << header;
        EXPECT_EQ(avatar->sprite, UsersLoader::Instance().GetAvatar(side->GetUser().avatarID.value_or("")))
            << header;
        EXPECT_FALSE(Driver::IsActive(path + "/Initial")) << header;
    }
    DrawPhoneFrame("game_screen_avatars"); // kept for a look with ZOLTO_SCREENSHOT_DIR
}

TEST_F(GameScreenViewsTest, TheVersusIntroShowsBothAvatars) {
    VersusAnimation::RegisterTemplate();
    // Placed under the UI root, so its parts are found by paths that start with "UIManager/", like
    // those of the screens.
    Engine::SceneObject* object = Engine::Resources::Instantiate(
        VersusAnimation::TEMPLATE_PATH, &Quorvanel::Common::UIManager::Root()->Owner());
    object->GetComponent<VersusAnimation>()->Init(me->GetUser(), them->GetUser());
    AdvanceSeconds(0.5);
    for (const char* side : {"PlayerSide/PlayerAvatar", "OpponentSide/OpponentAvatar"}) {
        const auto* avatar =
            Driver::Get("UIManager/" + std::string(VersusAnimation::TEMPLATE_PATH) + "/" + side)
                .GetComponent<Engine::Image>();
        EXPECT_NE(avatar->sprite, nullptr) << side;
    }
    EXPECT_EQ(Driver::TextOf("UIManager/" + std::string(VersusAnimation::TEMPLATE_PATH) +
                             "/OpponentSide/OpponentName"),
              them->GetUser().displayName.value_or(""));
    DrawPhoneFrame("versus_intro"); // kept for a look with ZOLTO_SCREENSHOT_DIR
}

TEST_F(GameScreenViewsTest, APlayerContainerFollowsItsSideUntilItIsTakenOff) {
    Engine::SceneObject* object =
        Engine::UIFactory::CreateObject("Container", &Quorvanel::Common::UIManager::Root()->Owner());
    auto* container = object->AddComponent<PlayerContainer>();
    // The placeholder text makes it visible whether the container has written to its labels. The
    // container holds weak references; the texts belong to the object they are added to.
    container->nameText = Engine::WeakRef<Engine::Text>(
        Engine::UIFactory::AddText(object, "Name", "editor look", 30, Engine::Color::White()));
    container->scoreLabel = Engine::WeakRef<Engine::Text>(
        Engine::UIFactory::AddText(object, "Score", "-", 30, Engine::Color::White()));
    container->SetPlayerController(nullptr);
    EXPECT_EQ(container->nameText->GetText(), "editor look") << "no side: the built look stays";
    EXPECT_FALSE(container->EventsHooked());

    // Taking on a side shows its present name and score at once, without waiting for an event.
    container->SetPlayerController(them);
    EXPECT_TRUE(container->EventsHooked());
    EXPECT_EQ(container->nameText->GetText(), them->GetUser().displayName.value_or(""));
    EXPECT_EQ(container->scoreLabel->GetText(), "0");
    ASSERT_TRUE(RunUntil([&] { return me->IsMyTurn() && IdleRollButton(); }, 5));
    ASSERT_TRUE(TapRoll({1, 2, 3, 4, 6}));
    // The local player scores 1 + 2 + 3 + 4 + 6 = 16 while the container follows the opponent. Its
    // label must show the opponent's 25, so the two scores can't be confused.
    ASSERT_TRUE(Driver::Click(Row("Chance") + "/PlayerCell"));
    OpponentTurn({6, 6, 6, 5, 5}, Box::FullHouse);
    AdvanceSeconds(2.5);
    EXPECT_EQ(container->scoreLabel->GetText(), "25") << "the opponent's score is followed";

    // No point is scored between the two calls, so the 16 has to be read from the new side when it
    // is set.
    container->SetPlayerController(me);
    EXPECT_EQ(container->scoreLabel->GetText(), "16") << "a new side replaces the old one";
    container->RemoveListeners();
    EXPECT_FALSE(container->EventsHooked());
}

} // namespace
} // namespace ZoltoTest
