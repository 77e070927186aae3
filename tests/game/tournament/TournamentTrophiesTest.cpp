/*
 * Runs the monthly trophies against the fixture's in-memory save and virtual clock. Remote values
 * give each round type its worth and a parsed ladder gives the thresholds; the manager then loads
 * or creates month controllers, whose trophy counts turn into a value, a reached index and a
 * reward. The settings and the manager are shared static state, so a test that needs a ladder
 * parses it before it calls Initialize, and saved text is written before Initialize reads it.
 */
#include "tests/game/tournament/TournamentTestFixture.h"

#include <gmock/gmock.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::Range;
using Engine::LogLevel;

class TournamentTrophiesTest : public TournamentTestFixture {
protected:
    // The worth of each round type has to be in place before a ladder is parsed, because parsing
    // fails when those values can't be read.
    void SetUp() override {
        TournamentTestFixture::SetUp();
        UseRemoteValues(
            {{"tournamentTrophyEnabled", "true"},
             {"tournamentTrophyValueSettings", R"({"Final":60,"Semi":30,"Quarter":20,"Qualification":10})"}});
    }
    // Parses into the shared settings instance, so each call replaces the ladder of the one
    // before, even when it throws.
    static void ParseThresholds(const std::string& content) {
        TournamentTrophiesSettings::Instance().ParseConfigThenRegisterKey(
            {"trophies", "https://cdn.example/trophies.json", content});
    }
    // Out of order on purpose: sorted and without the zero threshold it becomes 50, 120, 200 at
    // indexes 0, 1 and 2. The entry at 120 carries a reward id that can't be read.
    static constexpr const char* LADDER =
        R"([{"ID":3,"TrophiesValueToReach":200,"RewardID":"5_EXTRA_ROLL"},{"ID":1,"TrophiesValueToReach":50,"RewardID":"200_COIN"},)"
        R"({"ID":9,"TrophiesValueToReach":0,"RewardID":"1_COIN"},{"ID":2,"TrophiesValueToReach":120,"RewardID":"broken"}])";
};

TEST_F(TournamentTrophiesTest, LadderKeepsPositiveThresholdsInOrderWithTheirRanges) {
    ParseThresholds(LADDER);
    const auto& settings = TournamentTrophiesSettings::Instance();
    ASSERT_EQ(settings.GetIndexesCount(), 3);
    Range range;
    // Indexes count from 0 and a range runs from the threshold before to the index's own, so index
    // 1 covers 50 to 120. Index 3 is past the end and answers false.
    ASSERT_TRUE(settings.TryGetTrophiesValueRangeForIndex(1, range));
    EXPECT_EQ(range, Range(50, 120));
    EXPECT_FALSE(settings.TryGetTrophiesValueRangeForIndex(3, range));
    EXPECT_EQ(settings.GetRewardForIndex(1), Common::Reward("COIN", 100))
        << "an unreadable reward falls back to 100 coins";
    EXPECT_TRUE(
        Logged(LogLevel::Exception,
               "Missing/Invalid reward in configuration for index 1. Falling back to default reward."));
    // One Final at 60 and two Quarters at 20 each make 100.
    EXPECT_EQ(settings.GetTrophiesValue({{TournamentRoundType::Final, 1}, {TournamentRoundType::Quarter, 2}}),
              100);
    // With its only threshold at 0 no usable entry is left, so parsing throws. The count of 0
    // after it shows that the earlier ladder is dropped, not kept as a fallback.
    EXPECT_THROW(ParseThresholds(R"([{"ID":1,"TrophiesValueToReach":0,"RewardID":"1_COIN"}])"),
                 Engine::InvalidOperationException);
    EXPECT_EQ(settings.GetIndexesCount(), 0);
}

TEST_F(TournamentTrophiesTest, UnreadableTrophyValuesTurnTheTrophiesOff) {
    UseRemoteValues({{"tournamentTrophyValueSettings", "not json"}});
    // The ladder itself is good here; the unreadable round values alone make parsing throw and
    // leave the trophies disabled.
    EXPECT_THROW(ParseThresholds(LADDER), Engine::InvalidOperationException);
    EXPECT_EQ(TournamentTrophiesSettings::Instance().GetIndexesCount(), 0);
    EXPECT_FALSE(TournamentTrophiesManager::Enabled());
}

TEST_F(TournamentTrophiesTest, RewardsAreCollectedOneAtATimeAgainstTheSeenValue) {
    ParseThresholds(
        R"([{"ID":1,"TrophiesValueToReach":50,"RewardID":"200_COIN"},{"ID":2,"TrophiesValueToReach":120,"RewardID":"2_EXTRA_ROLL"},)"
        R"({"ID":3,"TrophiesValueToReach":200,"RewardID":"500_COIN"}])");
    TournamentTrophiesManager::Initialize();
    auto month = TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController();
    int updates = 0;
    const auto monthUpdated =
        month->Updated().Subscribe([&updates](TournamentTrophiesInMonthController&) { ++updates; });
    // None is no round that can be won, so it must neither count nor notify. The counter is
    // checked before the real trophies are registered.
    month->RegisterTrophy(TournamentRoundType::None);
    EXPECT_EQ(updates, 0);
    for (int i = 0; i < 6; ++i)
        month->RegisterTrophy(TournamentRoundType::Quarter);
    // Six Quarters at 20 each give 120, exactly the second threshold, and a threshold counts as
    // reached when it is equalled. Collecting goes by this seen value, so it has to be set before
    // the calls below.
    month->SetLastSeenTrophiesValue(120);
    std::vector<Common::Reward> granted;
    std::string id;
    // Each call hands out one reward, the lowest not yet collected: first the one at 50, then the
    // one at 120. The third call finds 200 out of reach and returns false.
    ASSERT_TRUE(month->TryCollectLastSeenIndexRewardFromPreviousSeenTrophiesValue(granted, id));
    EXPECT_EQ(id, "tourn_progression_reward_1");
    ASSERT_TRUE(month->TryCollectLastSeenIndexRewardFromPreviousSeenTrophiesValue(granted, id));
    EXPECT_EQ(id, "tourn_progression_reward_2");
    EXPECT_FALSE(month->TryCollectLastSeenIndexRewardFromPreviousSeenTrophiesValue(granted, id));
    EXPECT_THAT(rewards->granted, ::testing::ElementsAre("200_COIN tourn_progression_reward_1",
                                                         "2_EXTRA_ROLL tourn_progression_reward_2"));
    Range range;
    ASSERT_TRUE(month->TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(range));
    // With two rewards collected, the range moves on to the third step, from 120 to 200.
    EXPECT_EQ(range, Range(120, 200));
    EXPECT_EQ(month->TrophiesValue(), 120);
    EXPECT_FALSE(month->IsCompletedOrEndTimeIsReached());
    // One second into April. The value is still 120 of 200, so only the end of the month can make
    // the answer true. A second controller is then expected, though the test never asks for the
    // new month by name.
    JumpTo(Common::DateTime(2025, 4, 1, 0, 0, 1));
    EXPECT_TRUE(month->IsCompletedOrEndTimeIsReached());
    EXPECT_EQ(TournamentTrophiesManager::GetMonthControllers().size(), 2u);
}

TEST_F(TournamentTrophiesTest, MonthsLoadByNameAndUnreadableOnesAreWrittenBackUntouched) {
    ParseThresholds(LADDER);
    // Three kinds of key: a good one, one with the wrong separator, and one whose month 13 doesn't
    // exist. Only the first may become a controller.
    Common::SaveManager::SetString(
        TournamentTrophiesManager::SAVE_KEY,
        R"({"2025_3":{"LastSeenWonRoundTypesToCounts":{},"WonRoundTypesToCounts":{"Semi":2},"LastSeenTrophiesValue":40,)"
        R"("LastSeenIndexWithCollectedReward":-1},"2025-3":{"kept":true},"2025_13":{"WonRoundTypesToCounts":{}}})");
    TournamentTrophiesManager::Initialize();
    EXPECT_TRUE(
        Logged(LogLevel::Exception, "Fail to extract date and year from key \"2025-3\", skipping it."));
    const auto& months = TournamentTrophiesManager::GetMonthControllers();
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months[0]->Year(), 2025);
    EXPECT_EQ(months[0]->Month(), 3);
    // Two Semis at 30 each. The value comes from the won counts, not from the saved last seen
    // value of 40.
    EXPECT_EQ(months[0]->TrophiesValue(), 60);
    // Registering saves at once, without a separate call. The text written must still hold both
    // skipped entries as they were, or a month that can't be read today would be lost.
    months[0]->RegisterTrophy(TournamentRoundType::Final);
    EXPECT_EQ(
        Common::SaveManager::GetString(TournamentTrophiesManager::SAVE_KEY),
        R"({"2025_3":{"LastSeenWonRoundTypesToCounts":{},"WonRoundTypesToCounts":{"Final":1,"Semi":2},"LastSeenTrophiesValue":40,)"
        R"("LastSeenIndexWithCollectedReward":-1},"2025-3":{"kept":true},"2025_13":{"WonRoundTypesToCounts":{}}})");
}

TEST_F(TournamentTrophiesTest, AHugeDamagedTextIsKeptWholeButLoggedOnlyByItsStart) {
    const std::string damaged = "[" + std::string(1'000'000, 'x');
    Common::SaveManager::SetString(TournamentTrophiesManager::SAVE_KEY, damaged);
    TournamentTrophiesManager::Initialize();
    EXPECT_EQ(Common::SaveManager::GetString(TournamentTrophiesManager::BACKUP_SAVE_KEY), damaged);
    // The damaged text is 1,000,001 characters long, so a log line that quoted it whole would
    // break the limit. The failure message is cut to 200 characters for the same reason.
    for (const auto& line : LoggedLines())
        EXPECT_LT(line.text.size(), 4096U) << line.text.substr(0, 200);
    EXPECT_TRUE(Logged(LogLevel::Exception, "of the trophies months"));
}

TEST_F(TournamentTrophiesTest, AStoredTextThatIsNoObjectIsBackedUpOnce) {
    Common::SaveManager::SetString(TournamentTrophiesManager::SAVE_KEY, "[broken");
    TournamentTrophiesManager::Initialize();
    EXPECT_EQ(Common::SaveManager::GetString(TournamentTrophiesManager::BACKUP_SAVE_KEY), "[broken");
    // The first trophy after the backup starts a new save with one Quarter. The collected index of
    // -1 means that no reward has been taken, since 0 is already the first one.
    TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController()->RegisterTrophy(
        TournamentRoundType::Quarter);
    EXPECT_EQ(
        Common::SaveManager::GetString(TournamentTrophiesManager::SAVE_KEY),
        R"({"2025_3":{"LastSeenWonRoundTypesToCounts":{},"WonRoundTypesToCounts":{"Quarter":1},"LastSeenTrophiesValue":0,)"
        R"("LastSeenIndexWithCollectedReward":-1}})");
    // Drops the manager's state but not the saved texts, so the next Initialize meets new damage
    // while a backup already exists. The first backup must survive it.
    TournamentTrophiesManager::ResetForTests();
    Common::SaveManager::SetString(TournamentTrophiesManager::SAVE_KEY, "again");
    TournamentTrophiesManager::Initialize();
    EXPECT_EQ(Common::SaveManager::GetString(TournamentTrophiesManager::BACKUP_SAVE_KEY), "[broken");
    EXPECT_THROW(TournamentTrophiesInMonthController({}, 2025, 13), Engine::ArgumentOutOfRangeException);
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
