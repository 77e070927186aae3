/*
 * Checks how a match is scored, saved, read back and judged fit to resume. The first tests build
 * PlayerState and GameSave values by hand and compare totals, defaults and JSON text. Later ones
 * start from one richly filled GameSave: its text is held against two fixed strings, then
 * PlayableSave brings its two sides level so that FindFault accepts it, and each damage case
 * breaks a fresh copy. The helpers return new values, so tests share no changing state, but an
 * edit to FullSave must be carried into both fixed strings and can upset the damage cases.
 */
#include "engine/core/Exceptions.h"
#include "game/match/GameMode.h"
#include "game/match/GameSave.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

// Leaves the roll and lock lists empty, which is enough where just the score or the box is read.
// The later overload takes the box as an int; an int does not convert implicitly to an enum, so
// the argument's type picks the right one.
SavedCombination Box(DiceCombinationType type, int score) {
    return {type, CombinaisonScore{score, false, {}, {}}};
}

TEST(PlayerStateTest, ScoreAddsBoxesAndBonus) {
    PlayerState state;
    state.savedCombinations = {Box(DiceCombinationType::Ones, 5), Box(DiceCombinationType::Zolto, 0),
                               Box(DiceCombinationType::FullHouse, 25)};
    // A box scored 0 adds nothing: 5 + 0 + 25 makes 30, and the bonus of 135 brings it to 165.
    state.bonusScore = 135;
    EXPECT_EQ(state.score(), 165);
}

TEST(PlayerStateTest, ScoresOfADamagedSaveNeverWrapAround) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    PlayerState state;
    // The true sum is beyond an int, so the total stops at the largest int.
    state.savedCombinations = {Box(DiceCombinationType::Ones, most), Box(DiceCombinationType::Twos, most)};
    EXPECT_EQ(state.score(), most); // not -2
    // One below the smallest int would wrap round to a huge positive total; the score stays at the
    // lower end instead.
    state.savedCombinations = {Box(DiceCombinationType::Ones, least), Box(DiceCombinationType::Twos, -1)};
    EXPECT_EQ(state.score(), least);
    // The limit applies to the finished total and not to each step. The exact sum is least - 1 +
    // most = -2, whereas holding the boxes at least before adding the bonus would give -1.
    state.bonusScore = most;
    EXPECT_EQ(state.score(), -2);
}

TEST(PlayerStateTest, FiveOfAKindBonusNeedsAScoredZoltoBox) {
    PlayerState state;
    // Before any roll the yes/no query answers false and the lock query gives an empty list, but
    // there is no last roll to return, so that call throws. Callers have to know that a roll
    // exists first.
    EXPECT_FALSE(state.AreCurrentDicesAZoltaze());
    EXPECT_TRUE(state.LastLockedDiceIndexes().empty());
    EXPECT_THROW(state.LastRollDiceValues(), Engine::InvalidOperationException);

    // The bonus needs two things at once: a last roll of five equal dice and a Zolto box that
    // holds points.
    state.rollsToDiceValues = {{4, 4, 4, 4, 4}};
    state.savedCombinations = {Box(DiceCombinationType::Zolto, 50)};
    EXPECT_TRUE(state.HasZoltoBonus());
    // A Zolto box given up for 0 is filled but does not count as saved here, so the same five
    // fours earn no bonus.
    state.savedCombinations = {Box(DiceCombinationType::Zolto, 0)};
    EXPECT_FALSE(state.HasAlreadySavedZoltaze());
    EXPECT_FALSE(state.HasZoltoBonus());
    state.savedCombinations = {Box(DiceCombinationType::Zolto, 50)};
    // Just the latest roll is looked at: the five fours are still in the list, but the roll after
    // them has a 3.
    state.rollsToDiceValues.push_back({4, 4, 4, 4, 3});
    EXPECT_FALSE(state.HasZoltoBonus());
}

TEST(PlayerStateTest, DefaultAndReset) {
    User user{"u1", "Ann", "avatar", "skin"};
    // Default sets the three remaining-roll counters to -1, unlike a plain PlayerState, whose
    // counters start at 0 as the text of an empty GameSave shows further down.
    auto state = PlayerState::Default(user);
    EXPECT_EQ(state.user.displayName, "Ann");
    EXPECT_EQ(state.remainingBonusRollsPerTurn, -1);
    EXPECT_EQ(state.remainingFreeRolls, -1);
    EXPECT_EQ(state.remainingAdsRolls, -1);

    state.savedCombinations = {Box(DiceCombinationType::Sixes, 30)};
    state.hasUpperSectionBonus = true;
    state.isWinner = true;
    state.isMyTurn = true;
    state.bonusScore = 35;
    state.currentRoll = 2;
    state.usedAdsRolls = 4;
    state.rollsToDiceValues = {{1, 2, 3, 4, 5}};
    // The arguments fill the remaining bonus, free and ad rolls in that order. FullSave calls
    // Reset(1, 3, 2) with three different numbers, and its saved text shows where each one lands.
    state.Reset(1, 1, 13);
    EXPECT_TRUE(state.savedCombinations.empty());
    EXPECT_TRUE(state.rollsToDiceValues.empty());
    EXPECT_EQ(state.bonusScore, 0);
    EXPECT_EQ(state.currentRoll, 0);
    EXPECT_EQ(state.usedAdsRolls, 0);
    EXPECT_EQ(state.remainingAdsRolls, 13);
    EXPECT_FALSE(state.isMyTurn);
    // Reset keeps these two flags and the user. Code that reuses a state cannot count on them
    // being false afterwards.
    EXPECT_TRUE(state.hasUpperSectionBonus);
    EXPECT_TRUE(state.isWinner);
    EXPECT_EQ(state.user.id, "u1");
}

TEST(PlayerStateTest, JsonWritesFieldsInOrderAndNoDerivedValues) {
    // The last argument marks the user as local. The flag has no key in the expected text, so it
    // is lost on the way through JSON.
    PlayerState state = PlayerState::Default(User{"id", std::nullopt, "a", "d", true});
    state.savedCombinations = {
        SavedCombination{DiceCombinationType::Chance, CombinaisonScore{22, true, {{1, 2, 3, 4, 6}}, {{}}}}};
    state.rollsToDiceValues = {{1, 2, 3, 4, 6}};
    // One roll with no locked die is a list holding one empty list, written [[]]. That differs
    // from [], which means no roll at all.
    state.lockedDiceIndexes = {{}};
    // ordered_json keeps keys in the order they are written, so the comparison below also pins the
    // field order; plain nlohmann::json would sort them.
    const nlohmann::ordered_json json = state;
    EXPECT_EQ(
        json.dump(),
        R"({"user":{"id":"id","displayName":null,"avatarID":"a","diceSkinID":"d"},"currentRoll":0,)"
        R"("savedCombinations":[{"key":13,"value":{"score":22,"hasZoltoBonus":true,"rollsToDiceValues":[[1,2,3,4,6]],"rollsToLockedDiceIndexes":[[]]}}],)"
        R"("bonusScore":0,"hasUpperSectionBonus":false,"isMyTurn":false,"isWinner":false,"remainingBonusRollsPerTurn":-1,)"
        R"("remainingFreeRolls":-1,"remainingAdsRolls":-1,"usedExtraRolls":0,"usedFreeRolls":0,"usedAdsRolls":0,)"
        R"("rollsToDiceValues":[[1,2,3,4,6]],"lockedDiceIndexes":[[]],"doubleLeaderboardScore":false})");
    // The total is worked out again from the boxes: one box of 22 and a bonus of 0. It is not a
    // stored field.
    const auto back = json.get<PlayerState>();
    EXPECT_EQ(back.score(), 22);
    // True before saving and false now, because the reader has nothing to set it from.
    EXPECT_FALSE(back.user.IsLocalUser);
    EXPECT_FALSE(back.user.displayName.has_value());
    EXPECT_EQ(back.savedCombinations.at(0).key, DiceCombinationType::Chance);
    EXPECT_TRUE(back.savedCombinations.at(0).value.hasZoltoBonus);
}

TEST(PlayerStateTest, NullListsReadAsEmpty) {
    // A null list is read as an empty one and a null user is accepted. The members left out of the
    // text do no harm either: the total comes to 0.
    const auto state =
        nlohmann::json::parse(
            R"({"savedCombinations":null,"rollsToDiceValues":null,"lockedDiceIndexes":null,"user":null})")
            .get<PlayerState>();
    EXPECT_TRUE(state.savedCombinations.empty());
    EXPECT_TRUE(state.rollsToDiceValues.empty());
    EXPECT_EQ(state.score(), 0);
}

TEST(GameSaveTest, SoloMatchWritesNullOpponentAndScenario) {
    GameSave save;
    save.id = GameSave::NewGameID();
    save.difficulty = 3;
    save.playerState = PlayerState::Default(User{"me", "Me", "a", "d"});
    save.ElapsedSeconds = 12.5f;
    // 1767225600 seconds after the epoch is midnight UTC on 1 January 2026. The extra 250 ms shows
    // up as .2500000, since the text carries seven decimals, or steps of 100 ns.
    save.startTime = std::chrono::system_clock::time_point{std::chrono::seconds{1767225600} +
                                                           std::chrono::milliseconds{250}};
    save.xpMultiplier = "x1";
    const nlohmann::ordered_json json = save;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    // An absent opponent and scenario still get their keys, with null as the value, so the set of
    // keys is the same for solo and versus matches.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "difficulty", "playerState", "opponentState", "scenario",
                                              "ElapsedSeconds", "startTime", "xpMultiplier"}));
    EXPECT_TRUE(json["opponentState"].is_null());
    EXPECT_TRUE(json["scenario"].is_null());
    EXPECT_EQ(json["startTime"], "2026-01-01T00:00:00.2500000Z");
    const std::string& id = save.id.value();
    // An assertion rather than an expectation, because the loop and its dash positions make sense
    // for 36 characters only: 32 hex digits and 4 dashes.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes split the id into groups of 8, 4, 4, 4 and 12. Elsewhere a lower-case hex
        // digit is required; the casts to unsigned char keep the ctype calls defined for any char
        // value.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_TRUE(dash ? id[i] == '-'
                         : std::isxdigit(static_cast<unsigned char>(id[i])) &&
                               !std::isupper(static_cast<unsigned char>(id[i])))
            << id;
    }
    EXPECT_NE(GameSave::NewGameID(), id);

    const auto back = json.get<GameSave>();
    // Equality is exact here because 250 ms is a whole number of the 100 ns steps that the text
    // can hold.
    EXPECT_EQ(back.startTime, save.startTime);
    EXPECT_FALSE(back.opponentState.has_value());
    EXPECT_EQ(back.playerState.user.displayName, "Me");
}

TEST(GameSaveTest, ReadsOpponentScenarioAndOffsetTimes) {
    // Has no playerState, ElapsedSeconds or xpMultiplier, so reading must cope with missing
    // members. The opponent too gives one field alone.
    const auto save = nlohmann::json::parse(R"({"id":"g","difficulty":5,"opponentState":{"currentRoll":2},
        "scenario":{"_turns":[{"diceValues":["1,1,1,1,1"],"combinationType":12}]},"startTime":"2026-01-01T02:00:00+02:00"})")
                          .get<GameSave>();
    ASSERT_TRUE(save.opponentState.has_value());
    EXPECT_EQ(save.opponentState->currentRoll, 2);
    ASSERT_TRUE(save.scenario.has_value());
    EXPECT_EQ(save.scenario->GetCombinationTypeToSelect(0), DiceCombinationType::Zolto);
    // 02:00 at an offset of +02:00 is 00:00 UTC, and formatting writes UTC whatever offset was
    // read.
    EXPECT_EQ(FormatIsoDateTime(*save.startTime), "2026-01-01T00:00:00.0000000Z");
    EXPECT_FALSE(save.xpMultiplier.has_value());
    EXPECT_THROW(ParseIsoDateTime("yesterday"), Engine::FormatException);
    // Well formed, yet February has no 30th day: such a date is refused and not carried over into
    // March.
    EXPECT_THROW(ParseIsoDateTime("2026-02-30T00:00:00Z"), Engine::FormatException);
}

TEST(GameModeTest, NamesAreTheSaveKeyPrefixes) {
    EXPECT_EQ(ToString(GameMode::Normal), "Normal");
    EXPECT_EQ(ToString(GameMode::Tournament), "Tournament");
    EXPECT_EQ(ToString(GameMode::Solo), "Solo");
}

} // namespace
} // namespace Quorvanel::Zolto

namespace Quorvanel::Zolto {
namespace {

// A match with every member set, so that each record of the saved form appears in it.
GameSave FullSave() {
    GameSave save;
    save.id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    save.difficulty = 4;
    // The quotes in the name make the saved text show escaping, and the missing dice skin shows a
    // null inside a user.
    save.playerState = PlayerState::Default(User{"me", "Ann \"A\"", "avatar_2", std::nullopt, true});
    // Has to come before the assignments below, since Reset empties the boxes and rolls and sets
    // the bonus, the current roll and the turn flag back.
    save.playerState.Reset(1, 3, 2);
    save.playerState.currentRoll = 2;
    save.playerState.savedCombinations = {SavedCombination{
        DiceCombinationType::Zolto, CombinaisonScore{50, true, {{6, 6, 6, 6, 6}}, {{0, 1}}}}};
    save.playerState.bonusScore = 100;
    save.playerState.isMyTurn = true;
    // Two rolls to match currentRoll = 2, with one lock list for each roll: none after the first,
    // dice 0 and 1 after the second. FindFault compares these members with each other.
    save.playerState.rollsToDiceValues = {{1, 2, 3, 4, 5}, {6, 6, 6, 6, 6}};
    save.playerState.lockedDiceIndexes = {{}, {0, 1}};
    save.opponentState = PlayerState::Default(User{"bot", std::nullopt, std::nullopt, "skin_1"});
    save.opponentState->isWinner = true;
    save.opponentState->doubleLeaderboardScore = true;
    // A scripted roll is one string of five comma-separated faces. The second turn scripts no
    // roll, just the box to fill.
    save.scenario = GameScenarioSO({Turn{{"1,2,3,4,5", "6,6,6,6,6"}, DiceCombinationType::Zolto},
                                    Turn{{}, DiceCombinationType::Chance}});
    // 0.1 has no exact float form. Widened to double for JSON it prints as 0.10000000149011612,
    // the number in both texts below.
    save.ElapsedSeconds = 0.1f;
    // 123456 microseconds become .1234560, which fills six of the seven decimals.
    save.startTime = std::chrono::system_clock::time_point{std::chrono::seconds{1767225600} +
                                                           std::chrono::microseconds{123456}};
    return save;
}

// FullSave as ordered_json writes it, keys in writing order. Boxes are stored by number, 12 for
// Zolto and 13 for Chance, so renumbering them would change what existing saves mean. xpMultiplier
// is null because FullSave does not assign it.
constexpr const char* kFullSaveText =
    R"({"id":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0","difficulty":4,"playerState":{"user":{"id":"me","displayName":"Ann \"A\"","avatarID":"avatar_2","diceSkinID":null},"currentRoll":2,"savedCombinations":[{"key":12,"value":{"score":50,"hasZoltoBonus":true,"rollsToDiceValues":[[6,6,6,6,6]],"rollsToLockedDiceIndexes":[[0,1]]}}],"bonusScore":100,"hasUpperSectionBonus":false,"isMyTurn":true,"isWinner":false,"remainingBonusRollsPerTurn":1,"remainingFreeRolls":3,"remainingAdsRolls":2,"usedExtraRolls":0,"usedFreeRolls":0,"usedAdsRolls":0,"rollsToDiceValues":[[1,2,3,4,5],[6,6,6,6,6]],"lockedDiceIndexes":[[],[0,1]],"doubleLeaderboardScore":false},"opponentState":{"user":{"id":"bot","displayName":null,"avatarID":null,"diceSkinID":"skin_1"},"currentRoll":0,"savedCombinations":[],"bonusScore":0,"hasUpperSectionBonus":false,"isMyTurn":false,"isWinner":true,"remainingBonusRollsPerTurn":-1,"remainingFreeRolls":-1,"remainingAdsRolls":-1,"usedExtraRolls":0,"usedFreeRolls":0,"usedAdsRolls":0,"rollsToDiceValues":[],"lockedDiceIndexes":[],"doubleLeaderboardScore":true},"scenario":{"_turns":[{"diceValues":["1,2,3,4,5","6,6,6,6,6"],"combinationType":12},{"diceValues":[],"combinationType":13}]},"ElapsedSeconds":0.10000000149011612,"startTime":"2026-01-01T00:00:00.1234560Z","xpMultiplier":null})";

// The same match with the keys of each object sorted by byte value, which puts the capital of
// ElapsedSeconds ahead of difficulty. Arrays keep their order, so rolls and turns are not
// shuffled.
constexpr const char* kFullSaveSortedText =
    R"({"ElapsedSeconds":0.10000000149011612,"difficulty":4,"id":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0","opponentState":{"bonusScore":0,"currentRoll":0,"doubleLeaderboardScore":true,"hasUpperSectionBonus":false,"isMyTurn":false,"isWinner":true,"lockedDiceIndexes":[],"remainingAdsRolls":-1,"remainingBonusRollsPerTurn":-1,"remainingFreeRolls":-1,"rollsToDiceValues":[],"savedCombinations":[],"usedAdsRolls":0,"usedExtraRolls":0,"usedFreeRolls":0,"user":{"avatarID":null,"diceSkinID":"skin_1","displayName":null,"id":"bot"}},"playerState":{"bonusScore":100,"currentRoll":2,"doubleLeaderboardScore":false,"hasUpperSectionBonus":false,"isMyTurn":true,"isWinner":false,"lockedDiceIndexes":[[],[0,1]],"remainingAdsRolls":2,"remainingBonusRollsPerTurn":1,"remainingFreeRolls":3,"rollsToDiceValues":[[1,2,3,4,5],[6,6,6,6,6]],"savedCombinations":[{"key":12,"value":{"hasZoltoBonus":true,"rollsToDiceValues":[[6,6,6,6,6]],"rollsToLockedDiceIndexes":[[0,1]],"score":50}}],"usedAdsRolls":0,"usedExtraRolls":0,"usedFreeRolls":0,"user":{"avatarID":"avatar_2","diceSkinID":null,"displayName":"Ann \"A\"","id":"me"}},"scenario":{"_turns":[{"combinationType":12,"diceValues":["1,2,3,4,5","6,6,6,6,6"]},{"combinationType":13,"diceValues":[]}]},"startTime":"2026-01-01T00:00:00.1234560Z","xpMultiplier":null})";

TEST(GameSaveTest, SavedTextIsPinned) {
    // The conversion has to work for both JSON types, which differ in key order but not in values.
    EXPECT_EQ(nlohmann::ordered_json(FullSave()).dump(), kFullSaveText);
    EXPECT_EQ(nlohmann::json(FullSave()).dump(), kFullSaveSortedText);
    // An empty save is written in full too. Its counters are 0 and not -1, since
    // PlayerState::Default has not been called.
    EXPECT_EQ(
        nlohmann::ordered_json(GameSave{}).dump(),
        R"({"id":null,"difficulty":0,"playerState":{"user":{"id":null,"displayName":null,"avatarID":null,"diceSkinID":null},"currentRoll":0,"savedCombinations":[],"bonusScore":0,"hasUpperSectionBonus":false,"isMyTurn":false,"isWinner":false,"remainingBonusRollsPerTurn":0,"remainingFreeRolls":0,"remainingAdsRolls":0,"usedExtraRolls":0,"usedFreeRolls":0,"usedAdsRolls":0,"rollsToDiceValues":[],"lockedDiceIndexes":[],"doubleLeaderboardScore":false},"opponentState":null,"scenario":null,"ElapsedSeconds":0.0,"startTime":null,"xpMultiplier":null})");
}

TEST(GameSaveTest, ReadingAndWritingAgainKeepsTheText) {
    // Reads the fixed text instead of a fresh dump, so a mistake made alike by writer and reader
    // still shows. The long decimal survives because reading it into a float gives 0.1f again.
    EXPECT_EQ(nlohmann::ordered_json(nlohmann::ordered_json::parse(kFullSaveText).get<GameSave>()).dump(),
              kFullSaveText);
    EXPECT_EQ(nlohmann::json(nlohmann::json::parse(kFullSaveSortedText).get<GameSave>()).dump(),
              kFullSaveSortedText);
}

// Each case damages one member of a playable match the way a damaged store or cloud copy can.
struct DamagedSave {
    // Printed when a case fails; the loop has no other way to tell which one it was.
    const char* name;
    // Receives a fresh PlayableSave, so it may rely on an opponent, a scenario and two player
    // rolls being there.
    std::function<void(GameSave&)> damage;
    // Part of the expected message, searched for within it, so a case may give just the telling
    // words.
    const char* fault;
};

// A box as a side fills it: its score and the one roll it was taken from.
SavedCombination Box(int box, int score = 5) {
    // The score is not worked out from the roll: each box gets the same dice and, by default, 5
    // points, which FindFault accepts in all 13 boxes. The single lock list matches the single
    // roll.
    return SavedCombination{static_cast<DiceCombinationType>(box),
                            CombinaisonScore{score, false, {{1, 2, 3, 4, 5}}, {{}}}};
}

// FullSave with both sides in step: each in the turn of its second box.
GameSave PlayableSave() {
    GameSave save = FullSave();
    // The player holds one box and is in its turn, so the opponent needs one box and the turn as
    // well. It has not thrown yet and its remaining-roll counters are still -1 from Default;
    // FindFault accepts both.
    save.opponentState->savedCombinations = {Box(1)};
    save.opponentState->isMyTurn = true;
    return save;
}

// Sides holding `boxes` boxes each, in their turn or not, the first roll of the turn thrown.
PlayerState SideWith(int boxes, bool inTurn) {
    PlayerState side = PlayerState::Default(User{});
    side.Reset(1, 1, 1);
    // Numbering the boxes from 1 keeps them distinct, as a repeated box is a fault. Above 13 the
    // box would be off the scorecard.
    for (int box = 1; box <= boxes; ++box)
        side.savedCombinations.push_back(Box(box));
    side.isMyTurn = inTurn;
    if (inTurn) {
        // The roll number, the rolls and the lock lists have to agree, so all three are set
        // together. Out of turn they stay as Reset left them: 0 and empty.
        side.currentRoll = 1;
        side.rollsToDiceValues = {{6, 5, 4, 3, 2}};
        side.lockedDiceIndexes = {{}};
    }
    return side;
}

TEST(GameSaveTest, SidesPlayInStepAndNoSideWithAFullCardIsInItsTurn) {
    struct Case {
        int playerBoxes;
        bool playerInTurn;
        // Empty for a solo match, in which case opponentInTurn is not used.
        std::optional<int> opponentBoxes;
        bool opponentInTurn;
        bool playable;
    };
    // Both sides in their turn, or both out of it, need equal box counts. When one side alone is
    // in its turn, the other must be exactly one box ahead: 5 against 4 in turn is fine, 6 against
    // 4 is not. A side with 13 boxes may not be in its turn.
    const std::vector<Case> cases = {
        {0, false, 0, false, true},   // before the first turn
        {4, true, 4, true, true},     // both in the fifth turn
        {5, false, 4, true, true},    // the player has filled its fifth box
        {4, true, 5, false, true},    // the opponent has
        {7, false, 7, false, true},   // between two turns
        {13, false, 12, true, true},  // the opponent's last turn
        {13, false, 13, false, true}, // over: the resume ends it
        {5, true, std::nullopt, false, true},
        {13, false, 12, false, false}, // nobody can end the match
        {12, false, 13, false, false},
        {5, false, 4, false, false},
        {6, false, 4, true, false},
        {4, true, 4, false, false},
        {4, true, 6, false, false},
        {13, true, 13, false, false}, // in a turn with no open box
        {13, true, std::nullopt, false, false},
    };
    for (const auto& test : cases) {
        // Everything but the sides keeps its default. The playable cases therefore also show that
        // a null id, a null start time and a missing scenario are no faults.
        GameSave save;
        save.playerState = SideWith(test.playerBoxes, test.playerInTurn);
        if (test.opponentBoxes)
            save.opponentState = SideWith(*test.opponentBoxes, test.opponentInTurn);
        // Compares two booleans, so the message adds what FindFault said; -1 stands for no
        // opponent.
        EXPECT_EQ(save.FindFault() == std::nullopt, test.playable)
            << test.playerBoxes << (test.playerInTurn ? " in turn" : "") << " against "
            << test.opponentBoxes.value_or(-1) << (test.opponentInTurn ? " in turn" : "") << ": "
            << save.FindFault().value_or("playable");
    }
}

TEST(GameSaveTest, AMatchWithAnOpponentNeedsItsState) {
    GameSave solo;
    solo.playerState = SideWith(3, true);
    EXPECT_EQ(solo.FindFaultFor(false), std::nullopt);
    // FindFault accepts a missing opponent as a solo match, so the caller has to say that one is
    // expected for this fault to appear.
    EXPECT_EQ(solo.FindFaultFor(true),
              std::optional<std::string>("the match has an opponent but the record holds no opponent state"));
    GameSave versus = PlayableSave();
    EXPECT_EQ(versus.FindFaultFor(true), std::nullopt);
    EXPECT_EQ(versus.FindFaultFor(false), std::nullopt) << "a screen without an opponent ignores it";
}

TEST(GameSaveTest, AMatchThatCannotBePlayedOnNamesItsFirstFault) {
    // If the undamaged save had a fault, the cases below could report that one instead of their
    // own damage.
    ASSERT_EQ(PlayableSave().FindFault(), std::nullopt);
    // Messages count rolls and turns from 0. They name a box that is on the scorecard, as in "box
    // Zolto", and give the bare number of one that is not, as in "box 14".
    const std::vector<DamagedSave> cases = {
        {"a roll of three dice",
         [](GameSave& s) {
             s.playerState.rollsToDiceValues[1] = {2, 2, 2};
         },
         "the player roll 1 does not hold five faces"},
        {"a die of 9",
         [](GameSave& s) {
             // Faces run from 1 to 6, and the opponent's rolls are checked like the player's.
             s.opponentState->rollsToDiceValues = {{1, 2, 9, 4, 5}};
         },
         "the opponent roll 0 does not hold five faces"},
        {"a face 0 in a filled box",
         [](GameSave& s) {
             // The rolls kept inside a filled box are checked as well as those of the current
             // turn; 0 is just below the lowest face.
             s.playerState.savedCombinations[0].value.rollsToDiceValues = {{0, 6, 6, 6, 6}};
         },
         "the player box Zolto roll 0 does not hold five faces"},
        {"a lock past the fifth die",
         [](GameSave& s) {
             // Dice are indexed 0 to 4, so 5 is the first index past the end.
             s.playerState.lockedDiceIndexes = {{}, {5}};
         },
         "the player locks of roll 1 are not dice indexes"},
        {"a box off the scorecard",
         [](GameSave& s) {
             // The enum can hold 14 after the cast, as it could after reading a bad number from
             // JSON. Valid boxes are 1 to 13.
             s.playerState.savedCombinations.push_back({static_cast<DiceCombinationType>(14), {}});
         },
         "the player holds the box 14"},
        {"a box filled twice",
         [](GameSave& s) { s.playerState.savedCombinations.push_back(s.playerState.savedCombinations[0]); },
         "the player fills the box Zolto twice"},
        {"a box score no box gives",
         [](GameSave& s) { s.playerState.savedCombinations[0].value.score = 2147483647; },
         "the player scores 2147483647 in the box Zolto"},
        {"a negative box score", [](GameSave& s) { s.playerState.savedCombinations[0].value.score = -1; },
         "the player scores -1"},
        {"a bonus beyond every extra five of a kind", [](GameSave& s) { s.opponentState->bonusScore = 1236; },
         "the opponent has a bonus score of 1236"},
        {"a negative counter", [](GameSave& s) { s.playerState.usedAdsRolls = -3; },
         "the player has a negative roll counter"},
        {"more rolls in the turn than thrown", [](GameSave& s) { s.playerState.currentRoll = 3; },
         "the player is at roll 3 of its turn with 2 rolls thrown"},
        {"a scripted die of 7",
         [](GameSave& s) {
             // SetTurns replaces the whole script, so the damaged turn is turn 0. The 7 parses as
             // a number and fails as a face, whereas the words in the next case fail at parsing
             // and get another message.
             s.scenario->SetTurns({Turn{{"1,2,3,4,7"}, DiceCombinationType::Chance}});
         },
         "the scenario's turn 0 roll 0 does not hold five faces"},
        {"a scripted roll of words",
         [](GameSave& s) {
             s.scenario->SetTurns({Turn{{"one,two"}, DiceCombinationType::Chance}});
         },
         "the scenario's turn 0 roll 0 is not a list of numbers"},
        {"a scripted box off the scorecard",
         [](GameSave& s) {
             // None has the value 0, below the first box. The empty roll list is not the fault:
             // FullSave has such a turn.
             s.scenario->SetTurns({Turn{{}, DiceCombinationType::None}});
         },
         "the scenario's turn 0 fills the box 0"},
        {"a negative duration", [](GameSave& s) { s.ElapsedSeconds = -1; },
         "the match has lasted -1 seconds"},
        {"an opponent at roll 4 of its turn",
         [](GameSave& s) {
             s.scenario.reset();
             s.opponentState->currentRoll = 4;
             // Four rolls and four lock lists agree with currentRoll = 4, which leaves the limit
             // of three rolls as the thing that is broken.
             s.opponentState->rollsToDiceValues.assign(4, {1, 2, 3, 4, 5});
             s.opponentState->lockedDiceIndexes.assign(4, {});
         },
         "the opponent is at roll 4 of its turn, beyond the 3 it may throw"},
        {"a player with every box in its turn",
         [](GameSave& s) {
             // Without this the Zolto box from FullSave would be there twice and be reported as
             // such. The sides are also out of step here, 13 boxes to 1, yet the full card is the
             // fault named.
             s.playerState.savedCombinations.clear();
             for (int box = 1; box <= 13; ++box)
                 s.playerState.savedCombinations.push_back(Box(box));
         },
         "the player is in its turn with every box filled"},
        {"13 boxes against 12 with neither in its turn",
         [](GameSave& s) {
             // One box ahead is allowed only while the side behind is in its turn. Here it is not,
             // so nobody could fill the last box.
             s.playerState = SideWith(13, false);
             s.opponentState = SideWith(12, false);
         },
         "the player holds 13 boxes and the opponent 12: the sides are not in step"},
    };
    for (const auto& damaged : cases) {
        GameSave save = PlayableSave();
        damaged.damage(save);
        const auto fault = save.FindFault();
        // Stops the whole test, because the next line reads the message through the optional.
        ASSERT_TRUE(fault.has_value()) << damaged.name;
        EXPECT_NE(fault->find(damaged.fault), std::string::npos) << damaged.name << ": " << *fault;
    }
}

TEST(GameSaveTest, JsonThatIsNoObjectIsNoMatch) {
    // A null in place of the whole match throws, although a null user or list inside a state is
    // accepted.
    for (const char* text : {"[]", "5", "null", "true", "\"text\""})
        EXPECT_THROW(nlohmann::json::parse(text).get<GameSave>(), nlohmann::json::exception) << text;
}

} // namespace
} // namespace Quorvanel::Zolto
