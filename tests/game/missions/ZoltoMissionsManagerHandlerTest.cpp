/*
 * Follows one event edition from missing configuration through joining to its end and checks when
 * the handler offers it for missions.
 */
#include "game/missions/ZoltoMissionsManagerHandler.h"

#include "tests/game/events/EventsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::ZoltoMissionsManagerHandler;

class ZoltoMissionsManagerHandlerTest : public EventsFixture {};

TEST_F(ZoltoMissionsManagerHandlerTest, EventMissionsAreOfferedOnlyForAJoinedRunningEdition) {
    ZoltoMissionsManagerHandler handler;
    EXPECT_FALSE(handler.GetCurrentEventDetails().has_value()); // no configs loaded
    GoOnline();
    // The text 01-06 puts the day first: the edition starts on 1 June, runs 10 days to 11 June and
    // carries the year in its id.
    Load({Event("summer", "01-06", 10)});
    EXPECT_FALSE(handler.GetCurrentEventDetails().has_value()); // not joined
    EventsManager::ForceAddJoinedEvent("summer_2026");
    const auto details = handler.GetCurrentEventDetails();
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->EventId, "summer_2026");
    EXPECT_EQ(details->StartDateTime.ToUniversalTime(), Utc(2026, 6, 1));
    EXPECT_EQ(details->EndDateTime.ToUniversalTime(), Utc(2026, 6, 11));
    now = Utc(2026, 6, 12);
    EXPECT_FALSE(handler.GetCurrentEventDetails().has_value()); // the edition ended
}

} // namespace
} // namespace ZoltoTest
