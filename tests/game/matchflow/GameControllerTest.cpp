/*
 * Drives a match controller through starting, saving, resuming and ending matches, with test code
 * deciding each roll and filling the boxes. The shared fixture builds a controller with one or two
 * sides, starts it and then detaches the opponent's bot so that nothing moves by itself. Stored
 * records link the two halves of the resume tests: one is written by a first match or built by
 * hand, then picked up when a later match initializes for the same mode. State such as the stored
 * save, the league data and the match flow steps is reached through static calls, so it has to be
 * in place before a match is started.
 */
#include "game/matchengine/GameController.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/Button.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/bots/DifficultySO.h"
#include "game/leagues/DoubleCrownsPeriodExpiredPopup.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/matchengine/ZoltoAnimation.h"
#include "game/matchflow/LeagueMatchSteps.h"
#include "game/matchflow/MatchFlow.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/game/matchengine/MatchFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::SaveManager;
using Box = DiceCombinationType;

// Holds the sides as members so that helpers and test bodies act on the same match. A test calls
// MakeMatch, sets up subscriptions or options, then calls Start, because initialization already
// raises events and reads any stored record.
class GameControllerTest : public MatchFixture {
protected:
    void SetUp() override {
        // The base set-up comes first; the configuration and UI pieces and the match flow are then
        // put in place before any controller exists.
        MatchFixture::SetUp();
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::Initialize());
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Quorvanel::Common::UIManager::Initialize();
        MatchFlow::Install();
    }

    // A match controller over a local side and, when asked, an opponent without a bot (the test
    // plays both), as a game screen carries them.
    GameController& MakeMatch(bool withOpponent) {
        Engine::SceneObject* object = Engine::SceneObject::Create("GameController");
        // The object stays inactive until the sides are assigned, so activating it at the end
        // never meets a controller with its player still unset.
        object->SetActive(false);
        auto* controller = object->AddComponent<GameController>();
        player = MakeSide(true);
        controller->player = player;
        if (withOpponent) {
            opponent = MakeSide(false);
            controller->opponent = opponent;
        }
        object->SetActive(true);
        return *controller;
    }

    // Initialization may give the opponent a bot, so it is removed afterwards and the rolls come
    // from the test alone. Tests that inspect the chosen bot or its script call InitializeAsync
    // directly, since this helper would take the bot away.
    void Start(GameController& controller, GameMode mode) {
        RunToCompletion(controller.InitializeAsync(mode));
        if (opponent != nullptr)
            opponent->SetBot(nullptr);
    }

    // Returns the raw stored text, so an empty result means that no match is kept for the mode.
    // Comparing this text also shows whether a record was moved elsewhere unchanged.
    std::string Stored(GameMode mode) { return SaveManager::GetString(UserDatas::GameSaveKey(mode)); }

    // Leagues on, the player in a league whose opponents play at the difficulty.
    void JoinLeagueWithOpponents(BotDifficulty difficulty) {
        using Quorvanel::Common::RemoteConfigManager;
        std::map<std::string, std::string> values;
        // String values are taken as they are, because dump() would wrap them in quotes and the
        // parse of leaguesConfig below would then yield a string instead of an object. Other
        // kinds, such as numbers or booleans, are dumped to text.
        for (const auto& [key, value] : RemoteConfigManager::DefaultValues())
            values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        auto leagues = nlohmann::json::parse(values.at("leaguesConfig"));
        leagues["enabled"] = true;
        values["leaguesConfig"] = leagues.dump();
        // The complete map goes back, not just the changed entry, so the other settings keep their
        // default values.
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(values));
        MyLeagueInformation information;
        information.leagueGroupID = "group";
        information.league.id = "bottom";
        information.league.opponentDifficulty = difficulty;
        LeaguesManager::SetPreviousLeagueInformation(information);
        // the step the leagues' manifest adds to the flow
        MatchFlow::Instance().OpponentChoiceSteps().Add("LeagueOpponent",
                                                        &LeagueMatchSteps::ChooseLeagueOpponent);
    }

    // A Normal match saved in the middle of the first turn: each side has rolled once.
    static GameSave MidTurnSave(std::vector<int> playerRoll, std::vector<int> opponentRoll) {
        GameSave save;
        save.id = GameSave::NewGameID();
        save.difficulty = 3;
        save.startTime = std::chrono::system_clock::now();
        save.xpMultiplier = "x1";
        auto midTurn = [](User user, std::vector<int> roll) {
            PlayerState state = PlayerState::Default(std::move(user));
            state.Reset(1, 1, 1);
            state.isMyTurn = true;
            state.currentRoll = 1;
            // The roll counter and the two lists have to agree: one roll made, one set of five
            // faces, one list of locked dice, here empty. A test that changes the counter changes
            // both lists with it.
            state.rollsToDiceValues = {std::move(roll)};
            state.lockedDiceIndexes = {{}};
            return state;
        };
        save.playerState = midTurn(User{}, std::move(playerRoll));
        save.opponentState =
            midTurn(User{std::string("bot"), std::string("Saved Bot"), std::nullopt, std::nullopt, false},
                    std::move(opponentRoll));
        return save;
    }

    std::optional<Platform::AnalyticsParameterValue> ContextValue(const std::string& name) const {
        // Walks the events from newest to oldest, so a parameter sent several times yields its
        // latest value. No match in any event gives nullopt.
        for (auto event = analytics->events.rbegin(); event != analytics->events.rend(); ++event)
            for (const auto& [key, value] : event->parameters)
                if (key == name)
                    return value;
        return std::nullopt;
    }

    // These are plain pointers to scene components and are replaced by MakeMatch. They dangle once
    // the owning objects are destroyed, and a match made without an opponent leaves the opponent
    // pointer as it was, so tests that destroy a match clear that one themselves.
    PlayerController* player = nullptr;
    PlayerController* opponent = nullptr;
};

// Pins the save delay to the first unsaved change. With the roll at time t and the lock at about t
// + 2, the record must appear between t + 5.0 and t + 5.1; a delay restarted by the lock would put
// it near t + 7.
TEST_F(GameControllerTest, SaveFollowsTheFirstChangeByFiveSecondsAndLaterChangesDoNotPushItBack) {
    GameController& match = MakeMatch(false);
    Start(match, GameMode::Solo);
    ASSERT_TRUE(player->IsMyTurn());
    AdvanceSeconds(1);
    const double first = App().UnscaledTime();
    Roll(*player, {1, 2, 3, 4, 5});
    AdvanceSeconds(2);
    player->ToggleLock(*player->GetDice(0));
    // Stops just short of the deadline to show that nothing was written early; the next wait then
    // catches the moment the record appears.
    App().RunUntil([&] { return App().UnscaledTime() >= first + 4.9; }, 10);
    EXPECT_TRUE(Stored(GameMode::Solo).empty());
    App().RunUntil([&] { return !Stored(GameMode::Solo).empty(); }, 1);
    EXPECT_GE(App().UnscaledTime(), first + 5.0);
    EXPECT_LT(App().UnscaledTime(), first + 5.1);
    EXPECT_FALSE(match.HasSaveRequest());

    GameSave saved;
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Solo, saved));
    EXPECT_EQ(saved.playerState.currentRoll, 1);
    // The lock was made two seconds after the change that set the deadline, yet it is in the
    // record: what is saved is the state at writing time, not at the time of the request.
    EXPECT_EQ(saved.playerState.lockedDiceIndexes.back(), (std::vector<int>{0}));
    EXPECT_FALSE(saved.opponentState.has_value());
    EXPECT_EQ(saved.id, match.GameID());

    // Die 0 is still locked on 1, so the new roll repeats that face in first place. No time passes
    // before Quit, which rules out the delayed save as the source of roll 2.
    Roll(*player, {1, 2, 3, 4, 6});
    App().Quit();
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Solo, saved));
    EXPECT_EQ(saved.playerState.currentRoll, 2) << "quitting saves the pending change at once";
}

TEST_F(GameControllerTest, DestroyingTheScreenSavesAPendingChangeAndNothingWithoutOne) {
    GameController& match = MakeMatch(false);
    Start(match, GameMode::Solo);
    // Six seconds outlast the five-second delay, so a save requested by the start of the match is
    // already done.
    AdvanceSeconds(6);
    // Clearing the stored text means the record read at the end can only have been written after
    // this point.
    SaveManager::SetString(UserDatas::GameSaveKey(GameMode::Solo), "");
    Roll(*player, {6, 6, 6, 6, 5});
    // The roll has had no time to reach its deadline, so the record found below comes from the
    // destruction of the controller.
    Engine::SceneObject::Destroy(&match.Owner());
    AdvanceFrames(1);
    GameSave saved;
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Solo, saved));
    EXPECT_EQ(saved.playerState.rollsToDiceValues.back(), (std::vector<int>{6, 6, 6, 6, 5}));
}

TEST_F(GameControllerTest, WithoutAutoSaveTheRequestIsStampedButNothingIsStored) {
    GameController& match = MakeMatch(false);
    match.SetAutoSave(false);
    Start(match, GameMode::Normal);
    Roll(*player, {1, 1, 1, 2, 2});
    // Ten seconds is twice the save delay. The request stays pending because no write clears it,
    // unlike in the timed save test, where HasSaveRequest turns false.
    AdvanceSeconds(10);
    EXPECT_TRUE(match.HasSaveRequest());
    EXPECT_TRUE(Stored(GameMode::Normal).empty());
}

// A turn is shared: both sides are in it at once, and the next one begins when the second of them
// has filled a box, whichever order they play in.
TEST_F(GameControllerTest, TurnsWaitForBothSidesAndTheOpponentsTurnEndStartsTheNext) {
    GameController& match = MakeMatch(true);
    Start(match, GameMode::Normal);
    ASSERT_TRUE(player->IsMyTurn() && opponent->IsMyTurn());
    Roll(*player, {2, 2, 2, 3, 3});
    Fill(*player, Box::FullHouse);
    EXPECT_FALSE(player->IsMyTurn()) << "the player waits for the opponent";
    Roll(*opponent, {1, 1, 1, 1, 2});
    Fill(*opponent, Box::Ones);
    EXPECT_TRUE(player->IsMyTurn());
    EXPECT_TRUE(opponent->IsMyTurn());
    // The full house gives 25 and the four ones give 4, so the leader is the player.
    EXPECT_EQ(match.GetCurrentLeader().GetScore(), 25);
}

// Plays one full turn and one roll of the next, tears the match down, then builds a second
// controller that has to continue from the stored record alone.
TEST_F(GameControllerTest, ResumingTheNormalMatchKeepsDiceBoxesRollsAndTheStartedCounter) {
    std::optional<std::string> opponentName;
    {
        GameController& first = MakeMatch(true);
        Start(first, GameMode::Normal);
        EXPECT_EQ(UserDatas::NbNormalGamesStarted(), 1);
        EXPECT_EQ(first.LevelName(), "game-1");
        Roll(*player, {3, 3, 3, 6, 6});
        Fill(*player, Box::FullHouse);
        Roll(*opponent, {5, 5, 5, 5, 1});
        Fill(*opponent, Box::Fives);
        // This leaves the match in mid-turn, with one roll made and die 1 locked, so the record
        // has to carry more than filled boxes.
        Roll(*player, {4, 4, 1, 2, 3});
        player->ToggleLock(*player->GetDice(1));
        // The name is copied out while the opponent still exists; its owner is destroyed a few
        // lines below.
        opponentName = opponent->GetUser().displayName;
        // Quit forces the pending save at once, so the record is complete before the objects go
        // away.
        App().Quit();
        Engine::SceneObject::Destroy(&first.Owner());
        Engine::SceneObject::Destroy(&player->Owner());
        Engine::SceneObject::Destroy(&opponent->Owner());
        AdvanceFrames(1);
    }
    opponent = nullptr;
    GameController& second = MakeMatch(true);
    bool resumed = false;
    // Subscribed before Start because the event is raised during initialization; its value tells a
    // resumed match (true) from a new one (false).
    const auto secondGameStarted = second.GameStarted().Subscribe([&](bool value) { resumed = value; });
    Start(second, GameMode::Normal);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(UserDatas::NbNormalGamesStarted(), 1) << "a resumed match is not a started one";
    EXPECT_EQ(second.LevelName(), "game-1");
    EXPECT_EQ(player->GetCurrentRoll(), 1);
    EXPECT_EQ(player->GetDiceAsInts(), (std::vector<int>{4, 4, 1, 2, 3}));
    EXPECT_TRUE(player->GetDice(1)->IsLocked());
    EXPECT_EQ(player->GetDice(3)->Value(), 2) << "the dice show the saved faces";
    EXPECT_TRUE(player->HasAlreadySaved(Box::FullHouse));
    // Four fives from the first turn make 20, so the opponent's filled box survived as well.
    EXPECT_EQ(opponent->GetScore(), 20);
    // CanRoll reports the kind of roll through this out parameter; only its return value matters
    // here.
    RollType kind;
    EXPECT_TRUE(player->CanRoll(kind)) << "two regular rolls are left";
    EXPECT_EQ(opponent->GetUser().displayName, opponentName) << "the saved opponent comes back";
}

// Both sides have 13 filled boxes and are out of turn, so the record is balanced and is accepted,
// unlike the 13 against 12 case further down. With no box left to play, resuming has to lead
// straight to the end of the match.
TEST_F(GameControllerTest, ASavedMatchWithEveryBoxFilledEndsOnResume) {
    GameSave save;
    save.id = GameSave::NewGameID();
    save.difficulty = 3;
    save.startTime = std::chrono::system_clock::now();
    save.xpMultiplier = "x1";
    save.playerState = PlayerState::Default(User{});
    save.opponentState =
        PlayerState::Default(User{std::string("bot"), std::string("Bot"), std::nullopt, std::nullopt, false});
    // Box values run from 1 to 13, so the cast covers every box once. Ten points per box against
    // five makes the player the winner.
    for (int box = 1; box <= 13; ++box) {
        save.playerState.savedCombinations.push_back(
            {static_cast<Box>(box), CombinaisonScore{10, false, {}, {}}});
        save.opponentState->savedCombinations.push_back(
            {static_cast<Box>(box), CombinaisonScore{5, false, {}, {}}});
    }
    UserDatas::SetGameSave(GameMode::Normal, save);
    GameController& match = MakeMatch(true);
    // A counter rather than a flag, so that an end announced twice would fail the check.
    int ended = 0;
    const auto matchGameEnded = match.GameEnded().Subscribe([&](GameController&) { ++ended; });
    Start(match, GameMode::Normal);
    AdvanceFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(match.GameIsEnded());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "We should not be here as when the game is over"));
    // The finished match must leave no record, or the next start would resume it and end again.
    EXPECT_TRUE(Stored(GameMode::Normal).empty());
    EXPECT_TRUE(player->IsWinner());
    EXPECT_FALSE(opponent->IsWinner());
}

TEST_F(GameControllerTest, ThePlayersFiveOfAKindIsCelebratedAndTheOpponentsIsNot) {
    ZoltoAnimation::RegisterTemplate();
    GameController& match = MakeMatch(true);
    Start(match, GameMode::Normal);
    int celebrations = 0;
    const auto matchZoltoAnimationCompleted =
        match.ZoltoAnimationCompleted().Subscribe([&] { ++celebrations; });
    // The opponent rolls first, while no celebration has been shown yet, so an animation found
    // here could only be its own.
    Roll(*opponent, {3, 3, 3, 3, 3});
    EXPECT_FALSE(Engine::Testing::UITestDriver::Exists(ZoltoAnimation::TEMPLATE_PATH));
    Roll(*player, {2, 2, 2, 2, 2});
    EXPECT_TRUE(Engine::Testing::UITestDriver::Exists(ZoltoAnimation::TEMPLATE_PATH));
    // Runs a tenth of a second past the animation's length, so that both the completion event and
    // the removal have happened.
    AdvanceSeconds(ZoltoAnimation::SHOW_SECONDS + 0.1);
    EXPECT_EQ(celebrations, 1);
    EXPECT_FALSE(Engine::Testing::UITestDriver::Exists(ZoltoAnimation::TEMPLATE_PATH))
        << "destroyed at its end";
}

// The 36 characters are 32 hex digits and 4 hyphens in groups of 8-4-4-4-12. Index 14 (8 + 1 + 4 +
// 1) opens the third group and holds the version; index 19 opens the fourth and holds the variant,
// which is one of 8, 9, a or b.
TEST_F(GameControllerTest, NewGameIdsAreVersionFourGuids) {
    const std::string id = GameSave::NewGameID();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
}

// Covers the route from a recent league game to a scripted opponent: each box the recorded player
// filled becomes a turn of the scenario, in the recorded order.
TEST_F(GameControllerTest, ALeagueOpponentWithoutAIReplaysARecordedGameUnderADerivedName) {
    JoinLeagueWithOpponents(BotDifficulty::NoAI);
    GameState recorded{"recorded-game"};
    recorded.player1 = PlayerState::Default(
        User{std::string("real-player"), std::string("Real Name"), std::nullopt, std::nullopt, false});
    // Sixes is added first so that it becomes turn 0. It was filled after two rolls, and the
    // scenario keeps only the final one, 6,6,6,2,1, whose three sixes give the 18.
    recorded.player1.savedCombinations.push_back(
        {Box::Sixes, CombinaisonScore{18, false, {{1, 2, 3, 4, 5}, {6, 6, 6, 2, 1}}, {{}, {}}}});
    // Adds the remaining boxes, skipping Sixes so that no box occurs twice; together they give the
    // 13 turns checked below.
    for (int box = 1; box <= DICE_COMBINATION_TYPE_COUNT; ++box)
        if (static_cast<Box>(box) != Box::Sixes)
            recorded.player1.savedCombinations.push_back(
                {static_cast<Box>(box), CombinaisonScore{0, false, {{1, 1, 2, 2, 3}}, {{}}}});
    LeaguesManager::SetRecentGames({recorded});

    GameController& match = MakeMatch(true);
    // Start is avoided here because it would remove the bot whose script is examined next.
    RunToCompletion(match.InitializeAsync(GameMode::Normal));

    const auto scenario = opponent->GetScenario();
    ASSERT_NE(scenario, nullptr);
    ASSERT_EQ(scenario->Turns().size(), 13u);
    EXPECT_EQ(scenario->Turns()[0].diceValues, (std::vector<std::string>{"6,6,6,2,1"}));
    EXPECT_EQ(scenario->Turns()[0].combinationType, Box::Sixes);
    // past its script (a saved scenario cut short) the easy bot of the league's -1 plays on
    ASSERT_NE(match.easy, nullptr);
    EXPECT_EQ(opponent->scriptedBot->Finisher(), match.easy->Bot());
    const User shown = opponent->GetUser();
    // The recorded player's id is kept while the name shown is a different, non-empty one.
    EXPECT_EQ(shown.id, std::optional<std::string>("real-player"));
    ASSERT_TRUE(shown.displayName.has_value());
    EXPECT_NE(*shown.displayName, "Real Name");
    EXPECT_FALSE(shown.displayName->empty());
    EXPECT_EQ(match.Difficulty(), -1);
    // Choosing the opponent used up the recent games, so the same recording is not waiting for the
    // next match.
    EXPECT_FALSE(LeaguesManager::HasRecentGames());
}

// Same league setting as above but without recent games, so there is nothing to script. The easy
// bot and its dice roller step in, while the difficulty reported and saved remains -1.
TEST_F(GameControllerTest, ALeagueOpponentWithoutAIOrRecordedGamePlaysTheEasyBotAndKeepsMinusOne) {
    JoinLeagueWithOpponents(BotDifficulty::NoAI);
    GameController& match = MakeMatch(true);
    RunToCompletion(match.InitializeAsync(GameMode::Normal));
    ASSERT_NE(match.easy, nullptr);
    EXPECT_EQ(opponent->Bot(), match.easy->Bot());
    EXPECT_EQ(opponent->DiceRoller(), match.easy->BotDiceRoll());
    EXPECT_EQ(match.Difficulty(), -1);
    // The expected value is built as a 64-bit integer so that it has the same type as the
    // analytics parameter it is compared with.
    EXPECT_EQ(ContextValue("difficulty"), Platform::AnalyticsParameterValue(std::int64_t{-1}));
    // The roll creates a change to save; Quit then writes it without waiting for the delay.
    Roll(*player, {1, 2, 3, 4, 5});
    App().Quit();
    GameSave saved;
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Normal, saved));
    EXPECT_EQ(saved.difficulty, -1);
}

// Runs each unusable record through the same path: it must be moved unchanged to the rejected key,
// and a playable new match must start in its place.
TEST_F(GameControllerTest, ASavedMatchThatCannotBePlayedOnIsSetAsideAndANewMatchStarts) {
    // The opponent's bot knows three rolls: resumed at the fourth it threw, and the same record was
    // saved again and resumed at every Play.
    GameSave fourthRoll = MidTurnSave({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    // The counter, the rolls and the lock lists are all raised to four, so the record agrees with
    // itself and the roll number alone makes it unusable.
    fourthRoll.opponentState->currentRoll = 4;
    fourthRoll.opponentState->rollsToDiceValues.assign(4, {1, 2, 3, 4, 5});
    fourthRoll.opponentState->lockedDiceIndexes.assign(4, {});
    // 13 boxes against 12, neither in its turn: a turn started for the full side.
    GameSave unbalanced = MidTurnSave({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    // Both sides are first filled alike and taken out of their turn; the opponent then loses its
    // last box, leaving 13 against 12.
    for (auto* side : {&unbalanced.playerState, &*unbalanced.opponentState}) {
        side->isMyTurn = false;
        side->currentRoll = 0;
        for (int box = 1; box <= 13; ++box)
            side->savedCombinations.push_back({static_cast<Box>(box), CombinaisonScore{5, false, {}, {}}});
    }
    unbalanced.opponentState->savedCombinations.pop_back();
    // A versus match without its opponent: the opponent restarted a box behind.
    GameSave noOpponent = MidTurnSave({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    noOpponent.opponentState.reset();
    const std::vector<std::pair<const char*, GameSave>> cases = {
        {"a player's roll of three dice", MidTurnSave({2, 2, 2}, {1, 2, 3, 4, 5})},
        {"an opponent's die of 9", MidTurnSave({1, 2, 3, 4, 5}, {6, 6, 9, 6, 6})},
        {"an opponent at its fourth roll", fourthRoll},
        {"13 boxes against 12", unbalanced},
        {"no opponent state", noOpponent},
    };
    for (const auto& [name, record] : cases) {
        SCOPED_TRACE(name);
        UserDatas::SetGameSave(GameMode::Normal, record);
        // The cases share one fixture, so the counter grows from case to case and is compared with
        // its value just before the start.
        const int startedBefore = UserDatas::NbNormalGamesStarted();
        // Taken before the match starts, since the new match takes over the normal key and the
        // original text would be lost for the comparison.
        const std::string bad = Stored(GameMode::Normal);
        GameController& match = MakeMatch(true);
        // An optional keeps an event that never came (nullopt) apart from one that reported a new
        // match (false).
        std::optional<bool> resumed;
        const auto started = match.GameStarted().Subscribe([&](bool value) { resumed = value; });
        Start(match, GameMode::Normal);
        EXPECT_EQ(resumed, std::optional<bool>(false)) << "a new match";
        EXPECT_EQ(UserDatas::NbNormalGamesStarted(), startedBefore + 1);
        EXPECT_EQ(SaveManager::GetString(UserDatas::RejectedGameSaveKey(GameMode::Normal)), bad);
        EXPECT_TRUE(player->IsMyTurn() && opponent->IsMyTurn());
        // Plays a whole turn to show that the new match works: four threes give 12, and the
        // opponent's box then opens the next turn.
        EXPECT_TRUE(Roll(*player, {3, 3, 3, 3, 1}));
        Fill(*player, Box::Threes);
        Roll(*opponent, {4, 4, 1, 2, 6});
        Fill(*opponent, Box::Fours);
        EXPECT_EQ(player->GetScore(), 12) << "boxes fill again";
        EXPECT_TRUE(player->IsMyTurn()) << "the opponent moves and the next turn begins";
        // Destroying a controller can write its pending change to the normal key. The frame below
        // lets that happen before the next case stores its own record there.
        Engine::SceneObject::Destroy(&match.Owner());
        Engine::SceneObject::Destroy(&player->Owner());
        Engine::SceneObject::Destroy(&opponent->Owner());
        AdvanceFrames(1);
        opponent = nullptr;
    }
}

TEST_F(GameControllerTest, ATurnStartsOnlyForASideWithAnOpenBoxAndTheOtherEndsTheMatch) {
    GameController& match = MakeMatch(true);
    Start(match, GameMode::Normal);
    // Fills boxes 1 up to the given number, so 13 leaves none open and 12 leaves just the last
    // one, which the opponent fills with Chance below.
    auto sideWith = [](int boxes) {
        PlayerState side = PlayerState::Default(User{});
        side.Reset(1, 1, 1);
        for (int box = 1; box <= boxes; ++box)
            side.savedCombinations.push_back({static_cast<Box>(box), CombinaisonScore{5, false, {}, {}}});
        return side;
    };
    // Replaces the state of both sides after the start, since a stored record this uneven would be
    // rejected on loading.
    RunToCompletion(player->Initialize(sideWith(13)));
    RunToCompletion(opponent->Initialize(sideWith(12)));

    match.NextTurn();

    EXPECT_FALSE(player->IsMyTurn()) << "no box is left to fill";
    ASSERT_TRUE(opponent->IsMyTurn());
    Roll(*opponent, {6, 6, 6, 1, 1});
    Fill(*opponent, Box::Chance);
    // The opponent's last box completes the match even though the player took no part in this
    // turn.
    EXPECT_TRUE(match.GameIsEnded());
}

TEST_F(GameControllerTest, AViewThatFailsOnResumeStopsNeitherTheOtherSideNorTheMatch) {
    UserDatas::SetGameSave(GameMode::Normal, MidTurnSave({1, 1, 2, 2, 3}, {6, 5, 4, 3, 2}));
    GameController& match = MakeMatch(true);
    // The handler has to be attached before Start, because restoring a saved roll raises this
    // event during initialization. Its exception must end up in the log instead of leaving
    // InitializeAsync.
    const auto failingView = player->OnRollsCompleted().Subscribe(
        [](IPlayerController&) { throw Engine::InvalidOperationException("a view fails"); });
    bool resumed = false;
    const auto started = match.GameStarted().Subscribe([&](bool value) { resumed = value; });
    Start(match, GameMode::Normal);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "a view fails"));
    EXPECT_EQ(opponent->GetDiceAsInts(), (std::vector<int>{6, 5, 4, 3, 2})) << "the opponent resumed";
    EXPECT_EQ(player->GetDiceAsInts(), (std::vector<int>{1, 1, 2, 2, 3}));
    Fill(*player, Box::Twos);
    // The two twos in 1,1,2,2,3 give 4, so the side whose view failed is still fully playable.
    EXPECT_EQ(player->GetScore(), 4) << "the player's box can be filled";
}

// Adds one probe to each of the three step lists. Each probe notes what it can see of the match at
// that point, which fixes both the order of the phases and what is ready in each.
TEST_F(GameControllerTest, ANewMatchRunsThePreMatchStepsInOrderWithTheStepsAFeatureAdds) {
    auto& flow = MatchFlow::Instance();
    // the flow brings no step of its own: the features' manifests add them
    EXPECT_TRUE(flow.BeforeSetUpSteps().Names().empty());
    EXPECT_TRUE(flow.OpponentChoiceSteps().Names().empty());
    EXPECT_TRUE(flow.AfterSidesStartedSteps().Names().empty());
    std::vector<std::string> ran;
    // At this point the controller has no game id yet, so a step placed here cannot rely on one.
    flow.BeforeSetUpSteps().Add("Probe", [&](MatchStart& start) -> Engine::Task<void> {
        ran.push_back(std::string("before set-up, game id ") + (start.controller->GameID() ? "set" : "none"));
        co_return;
    });
    flow.OpponentChoiceSteps().Add("Probe", [&](MatchStart& start) -> Engine::Task<void> {
        ran.push_back(std::string("opponent ") + (start.opponentUser != nullptr ? "to choose" : "none"));
        // The step writes through the pointer, which is set because this match has an opponent
        // side; the name must then show up on that side.
        start.opponentUser->displayName = "Chosen";
        co_return;
    });
    flow.AfterSidesStartedSteps().Add("Probe", [&](MatchStart& start) -> Engine::Task<void> {
        // The bonus is noted before it is changed, which proves that the step receives x1 and that
        // the match takes over x3 afterwards.
        ran.push_back("after sides started, bonus " + start.xpBonus);
        start.xpBonus = "x3";
        co_return;
    });
    GameController& match = MakeMatch(true);
    Start(match, GameMode::Normal);
    // Comparing the whole list also catches a step that ran twice or not at all.
    EXPECT_EQ(ran, (std::vector<std::string>{"before set-up, game id none", "opponent to choose",
                                             "after sides started, bonus x1"}));
    EXPECT_EQ(opponent->GetUser().displayName, std::optional<std::string>("Chosen"));
    EXPECT_EQ(match.XpBonus(), "x3") << "the last step's answer is the match's bonus";
}

} // namespace
} // namespace ZoltoTest
