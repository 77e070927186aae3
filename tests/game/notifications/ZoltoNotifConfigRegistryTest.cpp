/*
 * Pins the complete table of notification configs that the registry installs: order, class names,
 * ids and features. The test installs the rows, then walks them beside an expected list and builds
 * each config through its own factory. Adding, removing or moving a row therefore needs the same
 * change in the expected list.
 */
#include "game/notifications/ZoltoNotifConfigRegistry.h"

#include "game/app/LocalNotifConfigRegistry.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

class ZoltoNotifConfigRegistryTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override {
        // The registry is static and would carry its rows into the next test, so it is emptied
        // before the engine teardown.
        LocalNotifConfigRegistry::ResetForTests();
        EngineTest::TearDown();
    }
};

struct RegistryRow {
    const char* id;
    const char* feature;
};

// The registration order is the tie-break between notifications of equal selection keys, so the whole
// table is pinned: the tournament rows before the general ones, the final reward before the round reward.
TEST_F(ZoltoNotifConfigRegistryTest, TheRowsComeInTheTablesOrderWithTheirIdsAndChannels) {
    const std::vector<RegistryRow> expected{
        {"CollectionCollectRewardOnCompleted", "Collection"},
        {"CollectionElementIsWinnableFromNewTournament", "Collection"},
        {"CollectionNearToCompleteXTheme", "Collection"},
        {"CollectionOnlyXTimeRemainingToGetFromMission", "Collection"},
        {"CollectionOnlyXTimeRemainingToGetFromTournament", "Collection"},
        {"EventNearToCompleteStage", "Event"},
        {"EventNewIsAvailable", "Event"},
        {"EventStageCompletedAndNotSee", "Event"},
        {"LeagueDoubleCrownIsRestored", "League"},
        {"LeagueGotFirstLeagueUp", "League"},
        {"LeagueLegendHasBeenRenewed", "League"},
        {"LeagueNearToLeagueUp", "League"},
        {"LeagueOnlyXTimeToComplete", "League"},
        {"MissionAllHaveBeenRenewed", "Mission"},
        {"MissionCollectRewardFromCompleted", "Mission"},
        {"MissionNearToComplete", "Mission"},
        {"MissionOnlyXTimeRemainingToComplete", "Mission"},
        {"PlayerProgressionNearToUnlockMission", "PlayerProgression"},
        {"PlayerProgressionNearToUnlockTournament", "PlayerProgression"},
        {"TournamentCollectFinalRoundReward", "Tournament"},
        {"TournamentCollectRoundReward", "Tournament"},
        {"TournamentNewIsAvailable", "Tournament"},
        {"TournamentStartFirst", "Tournament"},
        {"GeneralNearToUnlockStarChest", "General"},
        {"GeneralPlayerXWaitingForYou", "General"},
        {"GeneralWeMissYouGetReward1", "General"},
        {"GeneralWeMissYouGetReward2", "General"},
        {"GeneralYouAlreadyPlayedXGame", "General"},
    };
    ZoltoNotifConfigRegistry::Install();
    const auto& rows = LocalNotifConfigRegistry::Rows();
    // Asserted and not just expected, because the loop below uses the index of a row in both lists
    // and would run past the shorter one.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The class name is the id plus "NotifConfig", so "EventNewIsAvailable" is registered as
        // "EventNewIsAvailableNotifConfig". Failures number the rows from 1.
        EXPECT_EQ(rows[i].className, std::string(expected[i].id) + "NotifConfig") << "row " << i + 1;
        // Building the config shows that the factory belongs to its row: with two factories
        // swapped the class names would still match, but the ids would not.
        const auto config = rows[i].create();
        EXPECT_EQ(config->ID(), expected[i].id) << "row " << i + 1;
        EXPECT_EQ(config->Feature(), expected[i].feature) << "row " << i + 1;
    }
}

} // namespace
} // namespace Quorvanel::Zolto
