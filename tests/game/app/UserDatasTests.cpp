/*
 * Checks how user data is stored through the save manager: which keys the properties use, when a
 * save is triggered, and how running matches are kept, moved or rejected. Each test starts on an
 * in-memory store that counts saves, so an expected count tells which calls save at once. Match
 * tests write raw text under a key where they need an old or broken save.
 */
#include "game/app/UserDatas.h"

#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quorvanel::Zolto {
namespace {

using Common::SaveManager;

class CountingSaveSystem : public Common::InMemorySaveSystem {
public:
    // The counter belongs to the fixture, because the system itself is handed over to the save
    // manager and tests hold no pointer to it.
    explicit CountingSaveSystem(int& saves) : saves_(saves) {}
    void Save() override { ++saves_; }

private:
    int& saves_;
};

class UserDatasTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<CountingSaveSystem>(saves));
    }
    void TearDown() override { EngineTest::TearDown(); }
    int saves = 0;
};

TEST_F(UserDatasTest, PropertiesReadTheirKeysWithDefaultsAndEverySetterSavesAtOnce) {
    EXPECT_FALSE(UserDatas::TutorialIsCompleted());
    EXPECT_EQ(UserDatas::NbNormalGamesStarted(), 0);
    UserDatas::SetTutorialIsCompleted(true);
    UserDatas::SetXpMultiplierIsUnlocked(true);
    UserDatas::SetTutorialCompletedOfferAlreadyOpened(true);
    UserDatas::SetEventsProgressionTutorialEnded(true);
    UserDatas::SetNbNormalGamesStarted(7);
    EXPECT_EQ(saves, 5);
    UserDatas::SetNbNormalGamesStarted(7); // unchanged, saved all the same
    EXPECT_EQ(saves, 6);
    // Read by raw key because some keys differ from the property names, such as xpMultiplierUnlock
    // and NbGamesStarted; changing one would lose values already stored.
    EXPECT_TRUE(SaveManager::GetBool("tutorialIsCompleted"));
    EXPECT_TRUE(SaveManager::GetBool("xpMultiplierUnlock"));
    EXPECT_TRUE(SaveManager::GetBool("tutorialCompletedOfferOpened"));
    EXPECT_TRUE(SaveManager::GetBool("eventsProgressionTutorialEnded"));
    EXPECT_EQ(SaveManager::GetInt("NbGamesStarted"), 7);
}

TEST_F(UserDatasTest, ARunningMatchRoundTripsUnderItsModeKeyAndClearsAtOnce) {
    GameSave save;
    save.id = "match-1";
    save.difficulty = 2;
    UserDatas::SetGameSave(GameMode::Tournament, save);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(UserDatas::HasGameSave(GameMode::Tournament));
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Solo));
    GameSave read;
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Tournament, read));
    EXPECT_EQ(read.id, "match-1");
    EXPECT_EQ(read.difficulty, 2);
    UserDatas::ClearGameSave(GameMode::Tournament);
    // Clearing takes effect in the store at once but adds no save: the count stays at the 1 from
    // SetGameSave.
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Tournament));
    EXPECT_EQ(saves, 1);
}

TEST_F(UserDatasTest, TheLegacyNormalMatchMovesOnTheFirstRead) {
    GameSave legacy;
    legacy.id = "old";
    SaveManager::SetString("gameSave", Common::SerializerSettings::Default().Serialize(legacy));
    // Asking whether a match exists does not count the one under the old key; TryGetGameSave is
    // what moves it and empties the old entry.
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Normal));
    GameSave read;
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Normal, read));
    EXPECT_EQ(read.id, "old");
    EXPECT_EQ(SaveManager::GetString("gameSave"), "");
    EXPECT_TRUE(UserDatas::HasGameSave(GameMode::Normal));
}

TEST_F(UserDatasTest, AnUnreadableOrUnplayableMatchIsKeptAsideLoggedAndReportedAsNone) {
    GameSave threeDice;
    threeDice.playerState.isMyTurn = true;
    threeDice.playerState.currentRoll = 1;
    // Serializes well but cannot be played: the one roll holds three faces where five are needed.
    threeDice.playerState.rollsToDiceValues = {{2, 2, 2}};
    const std::string unplayable = Common::SerializerSettings::Default().Serialize(threeDice);
    for (const std::string& text :
         {std::string("not a match"), std::string("[]"), std::string("5"), std::string("null"),
          std::string("true"), std::string("\"text\""), unplayable}) {
        SaveManager::SetString("TournamentGame", text);
        // Counts add up over the seven texts, so each pass compares with its own starting values.
        const int savesBefore = saves;
        const std::size_t errorsBefore = CountLogged(Engine::LogLevel::Error);
        GameSave read;
        // Preset so the check below proves that a failed read also resets the output.
        read.id = "stale";
        EXPECT_FALSE(UserDatas::TryGetGameSave(GameMode::Tournament, read)) << text;
        EXPECT_FALSE(read.id.has_value()) << text;
        EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Tournament))
            << "the next opening starts anew: " << text;
        EXPECT_EQ(SaveManager::GetString("TournamentGameRejected"), text);
        EXPECT_EQ(saves, savesBefore + 1) << "the move is on disk at once: " << text;
        EXPECT_EQ(CountLogged(Engine::LogLevel::Error), errorsBefore + 1) << text;
    }
    // The three-face entry is the first roll, counted as 0 in the message.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "roll 0 does not hold five faces"));
}

} // namespace
} // namespace Quorvanel::Zolto
