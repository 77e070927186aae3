/*
 * Checks that XP, the level table and level rewards stay consistent with each other and with the
 * save. Tests load a JSON table, change XP or write save keys directly, then compare levels, saved
 * values, log entries and thrown errors. Paying a level goes through the reward handler and the
 * analytics slot, where two recorders note the calls in order. The manager is one shared instance,
 * yet the tests count on it starting without a table.
 */
#include "framework/progression/PlayerProgressionManager.h"

#include "engine/core/Exceptions.h"
#include "framework/progression/IProgressionAnalytics.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

using namespace Quorvanel::Common;

namespace {

class CoinHandler final : public IRewardsManagerHandler {
public:
    std::vector<std::string> given;
    bool fail = false;
    RewardConfigTable GetConfig() override { return {{"COIN", {"_COIN", true, true, ""}}}; }
    Reward GiveReward(const Reward& reward, const std::string& source) override {
        if (fail)
            throw std::runtime_error("wallet unavailable");
        given.push_back(reward.Id() + " " + source);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Reward, std::string, std::string, bool) override {
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Reward&, glm::vec3) override { return true; }
};

// Puts calls of different kinds into one list, which lets a test check their order across methods.
// The context call throws through at() if xp_level is absent.
class RecordingAnalytics final : public IProgressionAnalytics {
public:
    std::vector<std::string> calls;
    void SetContextualParameters(const void*, const std::map<std::string, int>& p) override {
        calls.push_back("context xp_level=" + std::to_string(p.at("xp_level")));
    }
    void ClearContextualParameters(const void*) override { calls.push_back("clear"); }
    void TrackLevelUpEvent(int level) override { calls.push_back("levelUp " + std::to_string(level)); }
};

// Rank 2 comes before rank 1 here, so the check on the first level holds only if loading sorts the
// rows by XP. Rank 1 has no name and no rewards.
constexpr const char* kTable = R"([{"Rank":2,"Name":"Two","Xp":100,"Rewards":["50_COIN"]},{"Rank":1,"Xp":0},)"
                               R"({"Rank":3,"Xp":250,"Rewards":["10_COIN","20_COIN"]}])";

class PlayerProgressionTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        handler_ = std::make_shared<CoinHandler>();
        RewardsManager::Instance().Initialize(handler_);
        analytics_ = std::make_shared<RecordingAnalytics>();
        Quorvanel::Common::Slot<IProgressionAnalytics>::Fill(analytics_);
    }
    void TearDown() override {
        // The slot is static and outlives the fixture; emptying it keeps this recorder from being
        // called by later tests.
        Quorvanel::Common::Slot<IProgressionAnalytics>::Fill(nullptr);
        EngineTest::TearDown();
    }
    static PlayerProgressionManager& Progression() { return PlayerProgressionManager::Instance(); }
    static void Load(const std::string& table, const std::string& name = "levels") {
        Progression().ParseConfigThenRegisterKey({name, "https://cdn.example/levels.json", table});
    }

    std::shared_ptr<CoinHandler> handler_;
    std::shared_ptr<RecordingAnalytics> analytics_;
};

} // namespace

TEST_F(PlayerProgressionTest, LevelsByCumulatedXp) {
    Load(kTable);
    EXPECT_EQ(Progression().ConfigName(), "levels");
    EXPECT_EQ(Progression().Levels()[0].Rank, 1); // sorted by XP
    // A row's XP is the first value of its level: 99 is still level 1, 100 is already level 2.
    auto state = Progression().GetPlayerProgressionForXp(99);
    EXPECT_EQ(state.Current.Rank, 1);
    ASSERT_TRUE(state.Next.has_value());
    EXPECT_EQ(state.Next->Rank, 2);
    EXPECT_EQ(Progression().GetPlayerProgressionForXp(100).Current.Rank, 2);
    state = Progression().GetPlayerProgressionForXp(400);
    EXPECT_EQ(state.Current.Rank, 3);
    EXPECT_FALSE(state.Next.has_value());
    // Without a next level there is no span to measure, so progress is 0. For 175 it is (175 -
    // 100) / (250 - 100) = 0.5.
    EXPECT_EQ(Progression().GetInBetweenLevelsProgressForXP(400), 0.0F);
    EXPECT_FLOAT_EQ(Progression().GetInBetweenLevelsProgressForXP(175), 0.5F);
    // The reverse way: 100 + 0.5 * 150 = 175. Level 3 is the last, so its fraction adds nothing
    // and 250 comes back.
    EXPECT_EQ(Progression().GetXpForLevelAndInBetweenLevelsProgression(2, 0.5F), 175);
    EXPECT_EQ(Progression().GetXpForLevelAndInBetweenLevelsProgression(3, 0.5F), 250);
    EXPECT_EQ(Progression().LevelMax(), 3);
}

TEST_F(PlayerProgressionTest, XpIsClampedToTheTableAndSavedWithTheProgression) {
    Load(kTable);
    Progression().SetXp(1000);
    EXPECT_EQ(Progression().Xp(), 250);
    EXPECT_TRUE(Progression().IsLevelMax());
    Progression().SetXp(175);
    // Level and fraction are saved as one number: level 2 plus 0.5 gives 2.5. The save is not
    // dirty afterwards, so SetXp leaves nothing waiting to be written.
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("previousLevelProgression"), 2.5F);
    EXPECT_FALSE(SaveManager::IsDirty());
    // 200 is 100/150, about 0.667 of level 2, and 199 is 0.66; the near-level-up limit falls
    // between them.
    Progression().SetXp(200);
    EXPECT_TRUE(Progression().IsNearLevelUp());
    Progression().SetXp(199);
    EXPECT_FALSE(Progression().IsNearLevelUp());
}

// With no rows there is no top to clamp to, so XP is kept as given with a warning, while a level
// cannot be worked out and throws.
TEST_F(PlayerProgressionTest, WithoutATableXpIsSavedUnclamped) {
    Progression().SetXp(1234);
    EXPECT_EQ(Progression().Xp(), 1234);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "No levels loaded"));
    EXPECT_THROW(Progression().Level(), Engine::InvalidOperationException);
}

TEST_F(PlayerProgressionTest, FirstRowIsForcedToStartAtZeroOnce) {
    const auto warnings = CountLogged(Engine::LogLevel::Warning);
    // XP 5 would lie below both rows if the first kept its 10. That row is set to 0 with a single
    // warning, even though two lookups follow.
    Load(R"([{"Rank":1,"Xp":10},{"Rank":2,"Xp":100}])");
    EXPECT_EQ(Progression().GetPlayerProgressionForXp(5).Current.Rank, 1);
    EXPECT_EQ(Progression().GetPlayerProgressionForXp(5).Current.Rank, 1);
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), warnings + 1);
    EXPECT_EQ(Progression().Levels()[0].Xp, 0);
}

TEST_F(PlayerProgressionTest, NewTableNeverMovesThePlayerBack) {
    // Pairs XP with a progress the coming table does not give it: 450 there is 4 + 50/200 = 4.25,
    // below the saved 5.5. XP is therefore raised to 600 + 0.5 * 300 = 750.
    SaveManager::SetInt("experiencePoints", 450);
    SaveManager::SetFloat("previousLevelProgression", 5.5F);
    // Levels every 100 XP up to level 4, then 200: XP 450 would be level 4.
    Load(
        R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":200},{"Rank":4,"Xp":400},{"Rank":5,"Xp":600},{"Rank":6,"Xp":900}])");
    EXPECT_EQ(Progression().Xp(), 750); // start of level 5 plus half its span
    EXPECT_EQ(Progression().Level(), 5);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Player has regressed from level 5.5"));
}

TEST_F(PlayerProgressionTest, BadTablesKeepTheOneInUse) {
    Load(kTable);
    // Empty text and an empty array fail with different exceptions, and neither may touch the rows
    // or name already in use.
    EXPECT_THROW(Load(""), Engine::ArgumentException);
    EXPECT_THROW(Load("[]"), Engine::InvalidOperationException);
    EXPECT_EQ(Progression().Levels().size(), 3U);
    EXPECT_EQ(Progression().ConfigName(), "levels");
}

TEST_F(PlayerProgressionTest, ATableShorterThanTheSavedLevelIsRefusedBeforeItIsUsed) {
    Load(R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":200},{"Rank":4,"Xp":400},)"
         R"({"Rank":5,"Xp":600},{"Rank":6,"Xp":900},{"Rank":7,"Xp":1200}])");
    // 850 is inside level 5, which spans 600 to 900. The short table ends at level 2, so the saved
    // progress has no place in it.
    Progression().SetXp(850);
    EXPECT_THROW(Load(R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":20}])", "short"),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(Progression().Levels().size(), 7U);
    EXPECT_EQ(Progression().ConfigName(), "levels");
    // the next match's XP is added to the XP the player had, on the table in use
    Progression().AddXp(30);
    EXPECT_EQ(Progression().Xp(), 880);
    EXPECT_EQ(Progression().Level(), 5);
}

TEST_F(PlayerProgressionTest, RowsOutsideTheirBoundsAreLeftOutOfTheTable) {
    // Five of the seven rows are dropped: a negative rank, a negative XP, an XP too large for an
    // int, a text rank and a fractional XP. The two good rows still load.
    Load(R"([{"Rank":1,"Xp":0},{"Rank":-1,"Xp":50},{"Rank":2,"Xp":-5},{"Rank":2,"Xp":1e20},)"
         R"({"Rank":"two","Xp":60},{"Rank":2,"Xp":2.5},{"Rank":2,"Xp":100}])");
    ASSERT_EQ(Progression().Levels().size(), 2U);
    EXPECT_EQ(Progression().Levels()[1].Xp, 100);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "\"level table/[]/Xp\""));
}

TEST_F(PlayerProgressionTest, AddedXpIsSummedInSixtyFourBitsAndClampedToTheTableAndZero) {
    Load(kTable);
    Progression().SetXp(100);
    // 100 + 2147483647 does not fit in 32 bits and would wrap to -2147483549, the damaged value
    // saved further down. Summed in 64 bits it is simply above 250 and gets clamped.
    Progression().AddXp(std::numeric_limits<int>::max());
    EXPECT_EQ(Progression().Xp(), 250);
    Progression().AddXp(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Progression().Xp(), 0);
    SaveManager::SetInt("experiencePoints", -2147483549); // a save damaged before the sum was checked
    EXPECT_EQ(Progression().Xp(), 0);
    Progression().AddXp(20);
    EXPECT_EQ(Progression().Xp(), 20);
}

TEST_F(PlayerProgressionTest, LevelRewardsAreGrantedOnce) {
    Load(kTable);
    EXPECT_TRUE(Progression().GiveRewardsForLevel(1).empty());
    EXPECT_EQ(Progression().LastLevelRewarded(), 1);
    // Level 2 is skipped and not paid along the way: only level 3's two rewards arrive. The
    // recorded calls also show that the call for level 1 sent no analytics.
    const auto granted = Progression().GiveRewardsForLevel(3);
    EXPECT_EQ(granted.size(), 2U);
    EXPECT_THAT(handler_->given, ::testing::ElementsAre("10_COIN level_up", "20_COIN level_up"));
    EXPECT_THAT(analytics_->calls, ::testing::ElementsAre("context xp_level=3", "levelUp 3", "clear"));
    EXPECT_EQ(Progression().LastLevelRewarded(), 3);
    try {
        Progression().GiveRewardsForLevel(3);
        FAIL();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(),
                     "Level 3 has already been rewarded. Action: check that the level has not been rewarded "
                     "before calling this method.");
    }
    try {
        Progression().GetPlayerProgressionAtLevel(0);
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(
            error.what(),
            "Level 0 is out of bounds. Action: check that the level is valid before calling this method.");
    }
}

TEST_F(PlayerProgressionTest, LoweringTheLastRewardedLevelLetsEveryRecordedLevelAboveBePaidAgain) {
    Load(kTable);
    Progression().GiveRewardsForLevel(3);
    // the level paid and recorded, but the store kept an older last rewarded level
    SaveManager::SetInt(PlayerProgressionManager::LAST_LEVEL_REWARDED_KEY, 2);
    // Level 3 lies above the saved 2 as well as the new 1. Clearing grants only up to the saved
    // level would leave its record, and it could not be paid again.
    Progression().SetLastLevelRewarded(1);
    handler_->given.clear();
    EXPECT_EQ(Progression().GiveRewardsForLevel(3).size(), 2U);
    EXPECT_THAT(handler_->given, ::testing::ElementsAre("10_COIN level_up", "20_COIN level_up"));
    // a saved last level no table reaches is lowered at once, not level by level
    SaveManager::SetInt(PlayerProgressionManager::LAST_LEVEL_REWARDED_KEY, std::numeric_limits<int>::max());
    Progression().SetLastLevelRewarded(0);
    EXPECT_FALSE(GrantRecord::WasGranted({PlayerProgressionManager::LEVEL_UP_GRANTS, "3"}));
}

TEST_F(PlayerProgressionTest, InitializeNeedsAKey) {
    // No key has been set yet, so there is nothing to look the table up by; once the field is
    // filled, RemoteConfigKey returns it.
    EXPECT_THROW(Progression().Initialize(), Engine::NotImplementedException);
    Progression().remoteConfigKeyFromSO = "fromAsset";
    EXPECT_EQ(Progression().RemoteConfigKey(), "fromAsset");
}
