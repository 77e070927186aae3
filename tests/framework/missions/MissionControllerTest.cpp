/*
 * Drives a single mission controller through its life: target and reward calculation, progress,
 * seen marks, claiming, unlocking by ad and expiry. Most tests build a controller through Make
 * with no saved state, change its progress, and then read the status it derives from progress,
 * flags and time. The fixture supplies the clock, the fake rewards and the captured log and
 * tracking events. Time moves in two ways: setting jump shifts what Now() returns for status
 * checks, while AdvanceSeconds also lets the scheduled expiry check run.
 */
#include "tests/framework/missions/MissionsFixture.h"

#include <gmock/gmock.h>

#include <limits>

using namespace Quorvanel::Common;
using namespace Quorvanel::Common::Testing;
using Engine::LogLevel;

namespace {

class MissionControllerTest : public MissionsFixture {
protected:
    // Passing a null state makes the controller create its own. With the default end, the period
    // follows from the duration type: a daily mission started at 04:00 ends at 04:00 the next day.
    std::shared_ptr<TestMissionController> Make(const MissionConfig& row, DateTime start,
                                                float valueMultiplier = 1, float rewardMultiplier = 1,
                                                DateTime end = DateTime()) {
        return std::make_shared<TestMissionController>(row, nullptr, start, end, valueMultiplier,
                                                       rewardMultiplier);
    }
    DateTime Today4() const { return DateTime(2026, 1, 21, 4, 0, 0); }
};

} // namespace

TEST_F(MissionControllerTest, TargetsRoundHalvesToEven) {
    struct Case {
        std::uint32_t target;
        float multiplier;
        int expected;
    };
    // The products 7.5, 2.5 and 4.5 all end in a half and go to the even neighbour: 8, 2 and 4.
    // Rounding halves up would give 3 and 5 for the last two.
    for (auto [target, multiplier, expected] :
         {Case{5, 1.5f, 8}, Case{1, 2.5f, 2}, Case{3, 1.5f, 4}, Case{10, 1, 10}}) {
        auto controller = Make(Row(1, DurationType::Day, target), Today4(), multiplier);
        EXPECT_EQ(controller->GetValueToReach(), expected) << target << " x " << multiplier;
    }
}

TEST_F(MissionControllerTest, MultipliedTargetsAndRewardsStayWithinAnInt) {
    // The product is about 3.2 billion, past the int range, so it is capped at the maximum instead
    // of wrapping to a negative target.
    EXPECT_EQ(Make(Row(1, DurationType::Event, 2147483647), Today4(), 1.5f)->GetValueToReach(), 2147483647);
    EXPECT_EQ(Make(Row(2, DurationType::Event, 2000000000, "2000000000_COIN"), Today4(), 1000, 1000)
                  ->GetReward()
                  .amount,
              2147483647);
    // a saved multiplier no mission offers still asks for at least one step
    auto state = std::make_shared<MissionProgressState>();
    state->Id = 3;
    state->ValueToReachMultiplier = std::numeric_limits<float>::quiet_NaN();
    // The id matches, so the saved multiplier takes precedence over the 1 passed here; the
    // argument alone would give a target of 5.
    TestMissionController saved(Row(3, DurationType::Day, 5), state, Today4(), DateTime(), 1, 1);
    EXPECT_EQ(saved.GetValueToReach(), 1);
}

TEST_F(MissionControllerTest, RewardAmountsMultiplyOnlyForMultipliableTypes) {
    // 25 * 1.5 = 37.5, which rounds to the even 38. The extra rolls in the next case ignore the
    // multiplier and stay at 3.
    EXPECT_EQ(Make(Row(1, DurationType::Day, 5, "25_COIN"), Today4(), 1, 1.5f)->GetReward().amount, 38);
    EXPECT_EQ(Make(Row(2, DurationType::Day, 5, "3_EXTRA_ROLL"), Today4(), 1, 1.5f)->GetReward().amount, 3);
}

TEST_F(MissionControllerTest, OwnedSkinGivesTheAlternateReward) {
    // Ownership must be in place before the reward is read, since it decides between the two
    // rewards.
    UnlockablesManager::Unlock("red_DICE_SKIN", "test");
    auto controller = Make(Row(1, DurationType::Day, 5, "red_DICE_SKIN"), Today4());
    EXPECT_EQ(controller->GetReward().Id(), "50_COIN");
}

TEST_F(MissionControllerTest, UnknownRewardFallsBackToTheDefault) {
    // The reward type is unknown, so the whole reward is replaced, amount included: 7 becomes 1.
    EXPECT_EQ(Make(Row(1, DurationType::Day, 5, "7_GEM"), Today4())->GetReward().Id(), "1_EXTRA_ROLL");
    EXPECT_TRUE(Logged(LogLevel::Warning, "No reward found for mission 1. Falling back to default."));
}

TEST_F(MissionControllerTest, DailyMissionIsWithinItsPeriodUntilTheNextStartInclusive) {
    auto controller = Make(Row(1), DateTime(2026, 1, 20, 4, 0, 0));
    // The offset is worked out from the current Now(), which puts the clock exactly on the end of
    // the period.
    jump = DateTime(2026, 1, 21, 4, 0, 0) - Now();
    EXPECT_TRUE(controller->IsWithinPeriod());
    EXPECT_EQ(controller->Status(), MissionStatus::New);
    // One millisecond past the end is enough to expire the mission.
    jump = jump + TimeSpan::FromMilliseconds(1);
    EXPECT_EQ(controller->Status(), MissionStatus::Expired);
    controller->State();
}

TEST_F(MissionControllerTest, CompletedDailyMissionNeverExpiresButEventMissionDoes) {
    auto daily = Make(Row(1, DurationType::Day, 2), Today4());
    auto event = Make(Row(2, DurationType::Event, 2), Today4(), 1, 1, Today4().AddDays(2));
    daily->SetTo(2);
    event->SetTo(2);
    // Three days is past both ends: the daily period lasts one day and the event was given two.
    // The finished daily mission remains available to claim, but the event mission does not.
    jump = TimeSpan::FromDays(3);
    EXPECT_EQ(daily->Status(), MissionStatus::Completed);
    EXPECT_EQ(event->Status(), MissionStatus::Expired);
}

TEST_F(MissionControllerTest, ProgressOnlyGoesUpToTheTargetAndRaisesOncePerChange) {
    auto controller = Make(Row(1, DurationType::Day, 5), Today4());
    int updates = 0;
    const auto controllerUpdated = controller->Updated().Subscribe([&](MissionController*) { ++updates; });
    // Neither call changes the value, so no update is raised.
    controller->IncreaseBy(0);
    controller->SetTo(0);
    EXPECT_EQ(updates, 0);
    controller->IncreaseBy(3);
    EXPECT_EQ(controller->Status(), MissionStatus::JustProgressed);
    // Lower than the current 3, so it is ignored and raises nothing.
    controller->SetTo(2);
    EXPECT_EQ(updates, 1);
    // 3 + 10 would be 13; the value stops at the target of 5. Further increases on the completed
    // mission have no effect, which leaves two updates in total.
    controller->IncreaseBy(10);
    EXPECT_EQ(controller->GetValue(), 5);
    EXPECT_EQ(controller->Status(), MissionStatus::Completed);
    controller->IncreaseByOne();
    EXPECT_EQ(updates, 2);
}

TEST_F(MissionControllerTest, SeenMarksMoveJustProgressedToInProgress) {
    auto controller = Make(Row(1, DurationType::Day, 5), Today4());
    controller->IncreaseByOne();
    controller->MarkProgressSeen();
    // Unseen progress outranks an unseen start, so marking only the progress reveals New.
    // InProgress needs both marks.
    EXPECT_EQ(controller->Status(), MissionStatus::New);
    controller->MarkStartSeen();
    EXPECT_EQ(controller->Status(), MissionStatus::InProgress);
}

TEST_F(MissionControllerTest, StateOfAnotherMissionIsReplacedByAFreshOne) {
    auto state = std::make_shared<MissionProgressState>();
    state->Id = 9;
    state->SetValue(4);
    // The saved state belongs to mission 9, so its value of 4 is discarded along with it. The
    // multiplier of 0.5 is below the minimum and is raised to 1. Each correction logs its own
    // warning.
    TestMissionController controller(Row(1), state, Today4(), DateTime(), 0.5f, 1);
    EXPECT_TRUE(Logged(LogLevel::Warning, "MissionProgressState id (9) does not match the config id (1)"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "valueToReachMultiplier is less than 1"));
    EXPECT_EQ(controller.State().Id, 1);
    EXPECT_EQ(controller.GetValue(), 0);
    EXPECT_EQ(controller.State().ValueToReachMultiplier, 1);
}

TEST_F(MissionControllerTest, MatchingStateIsAdoptedUnchanged) {
    auto state = std::make_shared<MissionProgressState>();
    state->Id = 1;
    state->StartDateTime = Today4();
    state->SetValue(2);
    TestMissionController controller(Row(1), state, DateTime(), DateTime(), 1, 1);
    // The addresses are compared because the controller must work on the caller's object itself;
    // with a copy, later progress would not reach the saved state.
    EXPECT_EQ(&controller.State(), state.get());
    EXPECT_EQ(CountLogged(LogLevel::Warning), 0);
}

TEST_F(MissionControllerTest, ClaimOfAnUnfinishedMissionDoesNothing) {
    auto controller = Make(Row(1), Today4());
    // The claim finishes quietly instead of failing: nothing is granted and the claimed flag stays
    // off.
    RunToCompletion(controller->ClaimReward(nullptr, true));
    EXPECT_TRUE(rewards->given.empty());
    EXPECT_FALSE(controller->State().HasBeenClaimed);
}

TEST_F(MissionControllerTest, ClaimGrantsOnceAndStaysClaimedWhenTheDisplayFails) {
    auto controller = Make(Row(4, DurationType::Day, 1, "25_COIN"), Today4());
    controller->ForceComplete();
    bool claimedWhenRaised = false;
    // Records the flag at the moment of notification, so the claim must be stored before listeners
    // are told about it.
    const auto controllerUpdated2 = controller->Updated().Subscribe(
        [&](MissionController* c) { claimedWhenRaised = c->State().HasBeenClaimed; });
    // Only the display fails. The reward has been given by then, so the mission has to stay
    // claimed or the second claim below would grant it again.
    rewards->failDisplay = true;
    RunToCompletion(controller->ClaimReward(nullptr, true));
    EXPECT_THAT(rewards->given, ::testing::ElementsAre("25_COIN mission_4"));
    EXPECT_TRUE(claimedWhenRaised);
    EXPECT_EQ(controller->Status(), MissionStatus::Claimed);
    EXPECT_TRUE(Logged(LogLevel::Exception, "Fail to display the reward of mission_4"));
    RunToCompletion(controller->ClaimReward(nullptr, true));
    EXPECT_EQ(rewards->given.size(), 1u);
}

TEST_F(MissionControllerTest, ClaimPopupShowsWhatWasGrantedNotWhatWasAsked) {
    auto controller = Make(Row(5, DurationType::Day, 1, "1_DICE_SKIN"), Today4());
    controller->ForceComplete();
    // Makes the grant hand out something other than what was requested. The request is still
    // recorded as the skin, while the popup must use the result of the grant.
    rewards->turnInto = [](const Reward&) { return Reward("COIN", 50); };
    RunToCompletion(controller->ClaimReward(nullptr, true));
    EXPECT_THAT(rewards->given, ::testing::ElementsAre("1_DICE_SKIN mission_5"));
    EXPECT_THAT(rewards->displayed, ::testing::ElementsAre("50_COIN"));
}

TEST_F(MissionControllerTest, AdStartsOnlyUpcomingMissions) {
    int ads = 0;
    bool watched = false;
    // Captures by reference, so changing watched later changes the answer of the next ad without
    // installing a new function.
    MissionRewardedAds::SetShowFunction([&](const std::string& placement) -> Engine::Task<bool> {
        EXPECT_EQ(placement, "unlock_upcoming_mission");
        ++ads;
        return Engine::Task<bool>::FromResult(watched);
    });
    auto live = Make(Row(1), Today4());
    RunToCompletion(live->UnlockWithAd());
    // A mission that has already started never asks for an ad.
    EXPECT_EQ(ads, 0);

    auto upcoming = Make(Row(2), Today4().AddDays(1));
    EXPECT_EQ(upcoming->Status(), MissionStatus::Upcoming);
    RunToCompletion(upcoming->UnlockWithAd());
    // The ad was shown but not watched to the end, so the mission stays locked and can be tried
    // again.
    EXPECT_EQ(upcoming->Status(), MissionStatus::Upcoming);
    watched = true;
    RunToCompletion(upcoming->UnlockWithAd());
    // Counts both attempts, while activation and the purchase event below happen once, for the
    // watched ad.
    EXPECT_EQ(ads, 2);
    EXPECT_EQ(upcoming->Status(), MissionStatus::New);
    EXPECT_EQ(upcoming->activations, 1);
    EXPECT_EQ(CountEvents("mission_purchased"), 1);
}

TEST_F(MissionControllerTest, ExpiryCheckDeactivatesOneSecondAfterTheEnd) {
    auto controller = Make(Row(1), Today4());
    int updates = 0;
    const auto controllerUpdated3 = controller->Updated().Subscribe([&](MissionController*) { ++updates; });
    // The mission ends at 04:00 the next day, and 18 hours bring the clock to that moment.
    // Deactivation waits one more second: 0.9 is too early, and a total of 1.1 is past it.
    App().AdvanceSeconds(18 * 3600, 60.0);
    EXPECT_EQ(controller->deactivations, 0);
    AdvanceSeconds(0.9);
    EXPECT_EQ(controller->deactivations, 0);
    AdvanceSeconds(0.2);
    EXPECT_EQ(controller->deactivations, 1);
    EXPECT_EQ(updates, 1);
}

TEST_F(MissionControllerTest, ExpireEndsTheMissionFiveSecondsFromNow) {
    auto controller = Make(Row(1, DurationType::Week), Today4());
    controller->Expire();
    AdvanceSeconds(5.5);
    // The new end lies 5 seconds ahead, so at 5.5 the status is already Expired. The deactivation
    // check comes one second after the end, at 6, and is reached only by the next advance to 6.5.
    EXPECT_EQ(controller->Status(), MissionStatus::Expired);
    EXPECT_EQ(controller->deactivations, 0);
    AdvanceSeconds(1);
    EXPECT_EQ(controller->deactivations, 1);
}

TEST_F(MissionControllerTest, TrackingParametersDescribeTheMission) {
    auto controller = Make(Row(3, DurationType::Week, 4), Today4());
    controller->IncreaseByOne();
    const auto parameters = controller->GetTrackingParameters();
    // Each value is read with its exact stored type, since std::get throws on a mismatch: the id
    // is sent as text, the target as a 64-bit integer. The ratio is 1 / 4.
    EXPECT_EQ(std::get<std::string>(parameters.at("mission_id")), "3");
    EXPECT_EQ(std::get<std::string>(parameters.at("duration_type")), "Week");
    EXPECT_EQ(std::get<std::int64_t>(parameters.at("mission_value_to_reach")), 4);
    EXPECT_FLOAT_EQ(std::get<float>(parameters.at("completion_ratio")), 0.25f);
}
