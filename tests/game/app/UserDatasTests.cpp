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
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Tournament));
    EXPECT_EQ(saves, 1);
}

TEST_F(UserDatasTest, TheLegacyNormalMatchMovesOnTheFirstRead) {
    GameSave legacy;
    legacy.id = "old";
    SaveManager::SetString("gameSave", Common::SerializerSettings::Default().Serialize(legacy));
    EXPECT_FALSE(UserDatas::HasGameSave(GameMode::Normal));
    GameSave read;
    ASSERT_TRUE(UserDatas::TryGetGameSave(GameMode::Normal, read));
    EXPECT_EQ(read.id, "old");
    EXPECT_EQ(SaveManager::GetString("gameSave"), "");
    EXPECT_TRUE(UserDatas::HasGameSave(GameMode::Normal));
}

TEST_F(UserDatasTest, AnUnreadableMatchIsLoggedAndReportedAsNone) {
    SaveManager::SetString("TournamentGame", "not a match");
    GameSave read;
    read.id = "stale";
    EXPECT_FALSE(UserDatas::TryGetGameSave(GameMode::Tournament, read));
    EXPECT_FALSE(read.id.has_value());
    EXPECT_TRUE(UserDatas::HasGameSave(GameMode::Tournament));
    EXPECT_EQ(SaveManager::GetString("TournamentGame"), "not a match");
    EXPECT_EQ(CountLogged(Engine::LogLevel::Exception), 1u);
}

} // namespace
} // namespace Quorvanel::Zolto
