/*
 * Checks the events manager against the gateway double: sending points, joining, the joined
 * history, the shop and the settling of ended editions. Points are added to a pending total for
 * their edition and leave it when a post succeeds. Tests set the gateway's answer first, then call
 * the manager, and await the result or pump HTTP before they look at the wallet, the save and the
 * gateway's counters. AddPoints is not awaited, so its posts are carried through by
 * PumpHttpUntilIdle.
 */
#include "framework/saves/SaveManager.h"
#include "game/events/PendingEventPoints.h"
#include "tests/game/events/EventsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using Quorvanel::Common::SaveManager;
using Quorvanel::Zolto::Consumable;
using Quorvanel::Zolto::EventPreviousSeenProgressionSave;
using Quorvanel::Zolto::PendingEventPoints;
using Quorvanel::Zolto::PlayerEventReward;

// A running "summer" edition of 2026 on 1 June, online.
class EventsManagerTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        GoOnline();
        // The summer fee of 50 is the config's own; the join test has the server answer with a
        // different one.
        Load({Event("summer", "01-06", 10, 50), Event("winter", "20-12", 20)});
    }

    // The checker is updated after the override, so the new state is known before the next call to
    // the manager. The last line confirms it, since an offline test that was really online would
    // prove nothing.
    void SetConnected(bool connected) {
        Platform::NetworkReachability::SetOverrideForTests(connected);
        Await(Quorvanel::Common::NetworkChecker::UpdateIsConnectedState());
        ASSERT_EQ(Quorvanel::Common::NetworkChecker::IsConnected(), connected);
    }

    // Reads the save itself instead of asking the manager, so the tests see what was really
    // stored.
    std::vector<std::string> Joined() {
        std::vector<std::string> ids;
        SaveManager::TryGetArray(EventsManager::JOINED_SAVE_KEY, ids);
        return ids;
    }
};

TEST_F(EventsManagerTest, PointsAddedOfflineReachTheServerOnceWithTheNextPost) {
    SetConnected(false);
    EventsManager::AddPoints(4);
    EventsManager::AddPoints(1);
    PumpHttpUntilIdle();
    EXPECT_EQ(gateway.BatchCount(), 0u);
    // 4 + 1 wait under the edition's id while no request goes out.
    EXPECT_EQ(PendingEventPoints::Total("summer_2026"), 5);

    SetConnected(true);
    // The waiting 5 and the new 2 travel together as a single post of 7, after which the pending
    // total is back at 0.
    EventsManager::AddPoints(2);
    PumpHttpUntilIdle();
    EXPECT_EQ(PointPosts(), std::vector<std::size_t>{7});
    EXPECT_EQ(gateway.ReceivedEventPoints(), 7);
    EXPECT_EQ(PendingEventPoints::Total("summer_2026"), 0);
    Await(EventsManager::RefreshLastEventInfos());
    EXPECT_EQ(gateway.ReceivedEventPoints(), 7); // nothing sent twice

    // From here the server refuses posts.
    gateway.SetStatusFor("POST", "/zolto/v2/events", 500);
    EventsManager::AddPoints(3);
    PumpHttpUntilIdle();
    EXPECT_EQ(PendingEventPoints::Total("summer_2026"), 3); // a refused post keeps the points
}

// Nothing is pumped between the calls, so the first post of 5 is still under way when 3 and 2
// arrive. They wait and go out together as a second post of 5. Listeners hear every call by
// itself: 5, 3 and 2.
TEST_F(EventsManagerTest, PointsAddedDuringAPostGoWithTheNextOne) {
    std::vector<int> raised;
    auto subscription = EventsManager::PointsAdded().Subscribe([&](int points) { raised.push_back(points); });
    EventsManager::AddPoints(5);
    EXPECT_TRUE(PendingEventPoints::IsPosting("summer_2026"));
    EventsManager::AddPoints(3);
    EventsManager::AddPoints(2);
    PumpHttpUntilIdle();
    EXPECT_EQ(PointPosts(), (std::vector<std::size_t>{5, 5}));
    EXPECT_EQ(gateway.ReceivedEventPoints(), 10);
    EXPECT_EQ(PendingEventPoints::Total("summer_2026"), 0);
    EXPECT_EQ(raised, (std::vector<int>{5, 3, 2}));
}

// The 4 points are gathered offline for "summer_2026". On 21 December "winter_2026" is running,
// and the server must receive 1 and not 5, because points of one edition may not be credited to
// another. On 1 July no edition runs and the call ends in a warning.
TEST_F(EventsManagerTest, PointsWithoutARunningEditionAreRefusedAndAChangedEditionDropsTheTotal) {
    SetConnected(false);
    EventsManager::AddPoints(4);
    PumpHttpUntilIdle();
    now = Utc(2026, 12, 21);
    SetConnected(true);
    EventsManager::AddPoints(1);
    PumpHttpUntilIdle();
    EXPECT_EQ(gateway.ReceivedEventPoints(), 1);
    now = Utc(2026, 7, 1);
    EventsManager::AddPoints(1);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "No event is currently running"));
}

TEST_F(EventsManagerTest, JoinChargesTheServersFeeOnceAndRecordsTheEdition) {
    // 40 coins do not cover the configured fee of 50, so the join is refused before any request is
    // sent.
    EventInventory::SetAmount(Consumable::Coin, 40);
    EXPECT_FALSE(Await(EventsManager::JoinCurrentEvent()));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "User does not have enough coins to join the event"));
    EXPECT_EQ(gateway.BatchCount(), 0u);

    EventInventory::SetAmount(Consumable::Coin, 100);
    gateway.SetCurrentEvent(Edition("summer_2026"));
    // The server asks for 30 where the config says 50. The server's figure is the one charged: 100
    // - 30 leaves 70.
    gateway.SetJoinResponse({{"success", true}, {"entryFeeInCoins", 30}, {"message", ""}});
    EXPECT_TRUE(Await(EventsManager::JoinCurrentEvent()));
    EXPECT_EQ(EventInventory::GetAmount(Consumable::Coin), 70);
    EXPECT_TRUE(EventsManager::IsCurrentEventJoined());
    // Joining again succeeds, and the edition is still stored once.
    EXPECT_TRUE(Await(EventsManager::JoinCurrentEvent()));
    EXPECT_EQ(Joined(), std::vector<std::string>{"summer_2026"});

    gateway.SetJoinResponse({{"Success", false}, {"EntryFeeInCoins", 30}});
    EXPECT_FALSE(Await(EventsManager::JoinCurrentEvent()));
    EXPECT_EQ(EventInventory::GetAmount(Consumable::Coin), 40);
}

// Nothing is stored on this device at first, while the server already counts the player as joined.
// Fetching the edition is enough to write its id to the save.
TEST_F(EventsManagerTest, AJoinReportedByTheServerIsRecordedOnThisDevice) {
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 20)}, true));
    const auto result = Await(EventsManager::GetCurrentEventInformation());
    ASSERT_TRUE(result.data.has_value());
    EXPECT_EQ(result.data->UserAmount, 3);
    EXPECT_EQ(Joined(), std::vector<std::string>{"summer_2026"});
}

TEST_F(EventsManagerTest, TheJoinedTestComparesBareIdsAndIdsWithYearExactly) {
    SaveManager::SetArray(EventsManager::JOINED_SAVE_KEY,
                          std::vector<std::string>{"winter_2024", "summerfest_2025", "", "winter_2025"});
    struct Case {
        std::string id;
        bool joined;
    };
    // A bare id matches any year, so "winter" is joined, while an id with a year must match
    // exactly, so "winter_2026" is not. Parts of names do not count: "summer" is not found in
    // "summerfest_2025", nor is "fest_2025". An empty id is never joined, although the save holds
    // an empty entry.
    for (const auto& [id, joined] : std::vector<Case>{{"winter", true},
                                                      {"winter_2025", true},
                                                      {"winter_2026", false},
                                                      {"summer", false},
                                                      {"summerfest", true},
                                                      {"fest_2025", false},
                                                      {"", false}})
        EXPECT_EQ(EventsManager::HasJoinedEvent(id), joined) << id;
    // The loaded events are "summer" and "winter". Summer is missing until an edition of it is
    // added, and one from 2023 is as good as any other.
    EXPECT_FALSE(EventsManager::HasJoinedAllEventsOnce());
    EventsManager::ForceAddJoinedEvent("summer_2023");
    EXPECT_TRUE(EventsManager::HasJoinedAllEventsOnce());
    // The two winter editions become a single entry, placed by the first of them, and summer comes
    // last because it was added last.
    const auto history = EventsManager::GetJoinedEventsInOrder();
    ASSERT_EQ(history.size(), 2u); // summerfest has no config and is skipped with a warning
    EXPECT_EQ(history[0].IDWithoutYear, "winter");
    EXPECT_EQ(history[1].IDWithoutYear, "summer");
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Fail to get rewards from joined event: summerfest"));
}

TEST_F(EventsManagerTest, TheShopAllowsMaxPurchasesAndRefusesAtMaxOrWithoutPoints) {
    // Each purchase costs 10 points; the maximum is 2 for this reward, 0 for the next and 3 for
    // the one further down.
    const PlayerEventReward twice{"summer_2026", 0, {"COIN", 100}, 10, 0, 2, true};
    const PlayerEventReward never{"summer_2026", 1, {"COIN", 5}, 10, 0, 0, true};
    EventInventory::SetAmount(Consumable::EventPoint, 25);
    EXPECT_TRUE(Await(EventsManager::PurchaseReward(twice)));
    EXPECT_TRUE(Await(EventsManager::PurchaseReward(twice)));
    // Two purchases leave 25 - 20 = 5 points, too few for a third. The warning checked next shows
    // that the maximum is what gets reported here.
    EXPECT_FALSE(Await(EventsManager::PurchaseReward(twice)));
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Warning, "Player has already purchased the maximum amount of 100_COIN"));
    EXPECT_EQ(EventsManager::GetNPurchasesForReward("summer_2026", 0, "100_COIN"), 2);
    EXPECT_FALSE(Await(EventsManager::PurchaseReward(never)));
    EXPECT_EQ(EventsManager::GetNPurchasesForReward("summer_2026", 1, "5_COIN"), 0);

    // Nothing has been bought of this one yet, so only the price of 10 against 5 points can refuse
    // it. The count stays at 0, the balance stays at 5, and no grant is recorded.
    const PlayerEventReward dear{"summer_2026", 2, {"COIN", 7}, 10, 0, 3, true};
    EXPECT_FALSE(Await(EventsManager::PurchaseReward(dear))); // 5 points left
    EXPECT_EQ(EventsManager::GetNPurchasesForReward("summer_2026", 2, "7_COIN"), 0);
    EXPECT_EQ(EventInventory::GetAmount(Consumable::EventPoint), 5);
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"100_COIN event_shop_summer_2026",
                                                        "100_COIN event_shop_summer_2026"}));
}

TEST_F(EventsManagerTest, OffersFollowTheStagesWithGoalsOfZeroCompleted) {
    // The first stage is complete with 150 of 100. The second has a goal of 0 and counts as
    // complete even with a score of -4. The third, with 20 of 500, is locked, so asking for
    // unlocked offers gives 2 of the 3, and the current stage is index 2.
    gateway.SetCurrentEvent(Edition("summer_2026", {Stage(100, "100_COIN", 150, 2),
                                                    Stage(0, "fox_AVATAR", -4), Stage(500, "5_COIN", 20)}));
    const auto all = Await(EventsManager::GetCurrentEventRewards(false));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Max, 2);
    EXPECT_TRUE(all[1].Unlocked);
    EXPECT_FALSE(all[2].Unlocked);
    EXPECT_EQ(Await(EventsManager::GetCurrentEventRewards(true)).size(), 2u);
    EXPECT_EQ(EventsManager::LastCurrentEventInfoResult().data->GetCurrentOrLastStageIndex(), 2);
}

// The answer is an object without a stages member. It is reported as an error, and the offers come
// back empty instead of the call throwing.
TEST_F(EventsManagerTest, AnEditionWithoutStagesIsAParseFailure) {
    gateway.SetCurrentEvent(nlohmann::json{{"EventId", "summer_2026"}});
    Await(EventsManager::RefreshLastEventInfos());
    EXPECT_TRUE(EventsManager::LastCurrentEventInfoResult().error);
    EXPECT_TRUE(Await(EventsManager::GetCurrentEventRewards(false)).empty());
}

TEST_F(EventsManagerTest, AnEndedSeenEditionIsSettledOnceAndANullAnswerCountsAsEnded) {
    // Stands for a player who last looked at "spring_2026". The record is kept while the server
    // still names that edition as current, so nothing is shown yet.
    EventsManager::SetPreviousSeenProgression(EventPreviousSeenProgressionSave{"spring_2026", 1, 40});
    gateway.SetEdition("spring_2026", Edition("spring_2026", {Stage(10, "100_COIN", 40)}));
    gateway.SetCurrentEvent(Edition("spring_2026"));
    Await(EventsManager::RefreshLastEventInfos());
    EXPECT_FALSE(Await(EventsManager::TryDisplayEndedEvent()));

    gateway.SetCurrentEvent(std::nullopt); // answers JSON null
    Await(EventsManager::RefreshLastEventInfos());
    // A null answer is valid and means that no edition runs, which is why there is neither an
    // error nor data. A parse failure would set the error.
    EXPECT_FALSE(EventsManager::LastCurrentEventInfoResult().error);
    EXPECT_FALSE(EventsManager::LastCurrentEventInfoResult().data.has_value());
    EXPECT_TRUE(Await(EventsManager::GetCurrentEventRewards(false)).empty());
    // With no current edition the seen one has ended and is settled. That clears the stored
    // progression, and so the second attempt finds nothing to show.
    EXPECT_TRUE(Await(EventsManager::TryDisplayEndedEvent()));
    EXPECT_FALSE(EventsManager::PreviousSeenProgression().has_value());
    EXPECT_FALSE(Await(EventsManager::TryDisplayEndedEvent()));
}

// The first refresh stores a good answer, and the check after it makes sure there is something to
// lose. The second answer has a number where the id should be text and cannot be read, so the
// earlier edition must stay in place.
TEST_F(EventsManagerTest, AMalformedSeenEditionKeepsTheLastOne) {
    EventsManager::SetPreviousSeenProgression(EventPreviousSeenProgressionSave{"spring_2026", 0, 0});
    gateway.SetEdition("spring_2026", Edition("spring_2026"));
    Await(EventsManager::RefreshLastEventInfos());
    ASSERT_TRUE(EventsManager::LastPreviousSeenEventInfo().has_value());
    gateway.SetEdition("spring_2026", nlohmann::json{{"EventId", 3}});
    Await(EventsManager::RefreshLastEventInfos());
    ASSERT_TRUE(EventsManager::LastPreviousSeenEventInfo().has_value());
    EXPECT_EQ(EventsManager::LastPreviousSeenEventInfo()->EventId, "spring_2026");
}

} // namespace
} // namespace ZoltoTest
