/*
 * Plays short matches with chosen dice and checks what missions make of them. The fixture gets its
 * missions from the game's handler and registers a screen template that builds a GameController
 * around sides created just before. A test that plays first creates its missions, then opens the
 * match, saves dice into boxes or ends the game, and reads the missions' values. Sides and match
 * sit in shared members that the template reads and writes, so the order of those steps matters.
 */
#include "game/missions/ZoltoMissionController.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UIFactory.h"
#include "framework/missions/MissionConfig.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/missions/MissionType.h"
#include "game/missions/ZoltoMissionsManagerHandler.h"
#include "tests/game/matchengine/MatchFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Box = DiceCombinationType;

class MatchScreen : public Common::BaseScreen {};

// Missions built by the game's handler, counting a match whose screen opens through the UI root:
// the local side is the player, the other one the opponent.
class ZoltoMissionControllerTest : public ZoltoTest::MatchFixture {
protected:
    static constexpr const char* SCREEN = "MissionsMatchScreen";

    void SetUp() override {
        MatchFixture::SetUp();
        Common::UITemplates::RegisterDefaults();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Common::UIManager::Initialize();
        // The template runs when SetScreen builds the screen, not here. It reads player_ and
        // opponent_ as they are at that moment, so OpenMatch must have filled them by then.
        Engine::Resources::RegisterTemplate(SCREEN, [this](Engine::SceneObject* parent) {
            auto* screen = Common::UITemplates::BeginElement<MatchScreen>(
                SCREEN, parent, Common::UIElementAnimations::Screen());
            auto* match =
                Engine::UIFactory::CreateObject("Match", &screen->Owner())->AddComponent<GameController>();
            match->player = player_;
            match->opponent = opponent_;
            // A match without an opponent has a null side, which is skipped; the others move under
            // the match object and become part of the screen's tree.
            for (auto* side : {player_, opponent_})
                if (side != nullptr)
                    side->Owner().SetParent(&match->Owner(), false);
            match_ = match;
            return Common::UITemplates::Finish(screen);
        });
    }

    // Ids follow the number of missions made so far, 1 for the first and 2 for the next, so they
    // stay distinct within a test. The mission is already active on return, ahead of a match
    // opened afterwards.
    std::shared_ptr<Common::MissionController> Mission(const char* type, unsigned valueToReach = 100) {
        Common::MissionConfig config;
        config.id = static_cast<int>(missions_.size()) + 1;
        config.type = type;
        config.valueToReach = valueToReach;
        config.description = "mission";
        config.reward = "1_EXTRA_ROLL";
        auto mission = handler_.CreateMissionController(
            config, nullptr, Common::DateTimeNowProvider::GetNow()().AddHours(-1), Common::DateTime(), 1, 1);
        mission->Activate();
        missions_.push_back(mission);
        return mission;
    }

    // Opens a match screen with the player and, when asked, an opponent.
    void OpenMatch(bool withOpponent = true) {
        // Fresh sides go into the members before SetScreen, because the template picks them up
        // while the screen is built. A second call replaces them, so later saves through player_
        // and opponent_ go to the new match.
        player_ = MakeSide(true);
        opponent_ = withOpponent ? MakeSide(false) : nullptr;
        RunToCompletion(Common::UIManager::SetScreen<MatchScreen>(SCREEN));
    }

    // Plays one whole turn with the given faces. A failed roll leaves only this helper, since
    // ASSERT_TRUE returns from the enclosing function; the calling test carries on.
    void Save(PlayerController& side, Box box, std::vector<int> faces, int forcedScore = -1) {
        side.StartTurn();
        ASSERT_TRUE(Roll(side, std::move(faces)));
        side.SelectAndSaveCombination(box, forcedScore);
        // the save's animation ends the side's turn: its dice fly into the box first
        AdvanceSeconds(side.IsLocalPlayer() ? 1.5 : 4.0);
    }

    ZoltoMissionsManagerHandler handler_;
    std::vector<std::shared_ptr<Common::MissionController>> missions_;
    PlayerController* player_ = nullptr;
    PlayerController* opponent_ = nullptr;
    GameController* match_ = nullptr;
};

TEST_F(ZoltoMissionControllerTest, BoxMissionsCountOnlyTheirOwnBoxSavedWithPoints) {
    // The checks below address the missions by position: 0 is three of a kind, 2 the full house
    // and 3 the small straight, so the order of this table matters.
    const std::vector<std::pair<const char*, Box>> boxMissions{
        {MissionType::SaveXThreeOfAKind, Box::ThreeOfAKind},
        {MissionType::SaveXFourOfAKind, Box::FourOfAKind},
        {MissionType::SaveXFullHouse, Box::FullHouse},
        {MissionType::SaveXSmallStraight, Box::SmallStraight},
        {MissionType::SaveXLargeStraight, Box::LargeStraight},
        {MissionType::SaveXZolto, Box::Zolto}};
    std::vector<std::shared_ptr<Common::MissionController>> missions;
    for (const auto& entry : boxMissions)
        missions.push_back(Mission(entry.first));
    OpenMatch();

    // Chance and the upper boxes, even with what would fill the named boxes, advance none of them.
    Save(*player_, Box::Chance, {6, 6, 6, 6, 6});
    // 6 6 6 2 2 would also make a full house or three of a kind, but the box chosen for the save
    // decides.
    Save(*player_, Box::Sixes, {6, 6, 6, 2, 2});
    Save(*player_, Box::Ones, {1, 1, 1, 1, 5});
    for (const auto& mission : missions)
        EXPECT_EQ(mission->GetValue(), 0) << mission->Config().type;
    // A full house crossed out with 0 is no full house.
    Save(*player_, Box::FullHouse, {1, 2, 3, 4, 6});
    EXPECT_EQ(missions[2]->GetValue(), 0);
    // The opponent's boxes never count.
    Save(*opponent_, Box::ThreeOfAKind, {4, 4, 4, 1, 2});
    EXPECT_EQ(missions[0]->GetValue(), 0);

    Save(*player_, Box::ThreeOfAKind, {4, 4, 4, 1, 2});
    // The faces hold the run 1 to 4, enough for the small straight, though the same dice gave the
    // full house nothing.
    Save(*player_, Box::SmallStraight, {1, 2, 3, 4, 6});
    for (std::size_t i = 0; i < missions.size(); ++i)
        EXPECT_EQ(missions[i]->GetValue(), i == 0 || i == 3 ? 1 : 0) << missions[i]->Config().type;
}

TEST_F(ZoltoMissionControllerTest, PointsAddBoxesAndBonusesAndTheBestTotalIsKept) {
    // Two targets of 1000 stay out of reach and show the plain sums, while the 100 lies below the
    // 107 points to come and shows the cap.
    auto cumulate = Mission(MissionType::CumulateXPoints, 1000);
    auto capped = Mission(MissionType::CumulateXPoints, 100);
    auto reach = Mission(MissionType::ReachXPointsInAGame, 1000);
    OpenMatch();
    Save(*player_, Box::Sixes, {6, 6, 6, 6, 1}); // 24
    Save(*player_, Box::Fives, {5, 5, 5, 5, 1}); // 20
    Save(*player_, Box::Fours, {4, 4, 4, 4, 1}); // 16
    EXPECT_EQ(reach->GetValue(), 60);
    Save(*player_, Box::Threes, {3, 3, 3, 3, 1}); // 12, and the upper bonus of 35 at 72
    EXPECT_EQ(player_->GetScore(), 72 + 35);
    EXPECT_EQ(cumulate->GetValue(), 72 + 35);
    EXPECT_EQ(capped->GetValue(), 100) << "never beyond the value to reach";
    EXPECT_EQ(reach->GetValue(), 107);
    Save(*opponent_, Box::Chance, {6, 6, 6, 6, 6});
    EXPECT_EQ(cumulate->GetValue(), 107);

    // A later, lower match never takes the best total down.
    OpenMatch();
    Save(*player_, Box::Ones, {1, 1, 2, 3, 4});
    // The two ones bring 2 points. That is below the best total of 107, which stays, while the
    // running sum grows to 107 + 2 = 109.
    EXPECT_EQ(reach->GetValue(), 107);
    EXPECT_EQ(cumulate->GetValue(), 109);
}

TEST_F(ZoltoMissionControllerTest, AnEndedMatchCountsAsFinishedAndAsAWinOnlyAgainstAnOpponent) {
    auto finish = Mission(MissionType::FinishXGames, 5);
    auto win = Mission(MissionType::WinXGames, 5);
    OpenMatch(false);
    match_->OnGameEnd();
    AdvanceFrames(2);
    EXPECT_EQ(finish->GetValue(), 1);
    EXPECT_EQ(win->GetValue(), 0) << "a match without an opponent is never won";

    // A tie makes both sides winners: it counts as a win.
    OpenMatch();
    match_->OnGameEnd();
    AdvanceFrames(2);
    EXPECT_EQ(finish->GetValue(), 2);
    EXPECT_EQ(win->GetValue(), 1);

    OpenMatch();
    // The dice add up to 29 for the opponent against 0 for the player.
    Save(*opponent_, Box::Chance, {6, 6, 6, 6, 5});
    match_->OnGameEnd();
    AdvanceFrames(2);
    EXPECT_EQ(finish->GetValue(), 3);
    EXPECT_EQ(win->GetValue(), 1) << "a lost match";
}

TEST_F(ZoltoMissionControllerTest, AMissionNoLongerOngoingFollowsNoMatch) {
    auto done = Mission(MissionType::SaveXThreeOfAKind, 1);
    // Completing, stopping and starting again checks that a second activation does not set a
    // finished mission following matches again.
    done->ForceComplete();
    done->Deactivate();
    done->Activate();
    auto other = Mission(MissionType::CumulateXPoints, 1000);
    other->Deactivate();
    OpenMatch();
    Save(*player_, Box::ThreeOfAKind, {4, 4, 4, 1, 2});
    EXPECT_EQ(done->GetValue(), 1);
    EXPECT_EQ(other->GetValue(), 0) << "deactivated before the screen opened";
}

TEST_F(ZoltoMissionControllerTest, TheHandlerAnswersTheGamesRules) {
    Common::MissionConfig config;
    // Missions measured in points need a step of 100 before a notification, a mission that counts
    // wins a step of 1.
    for (const char* type : {MissionType::CumulateXPoints, MissionType::ReachXPointsInAGame}) {
        config.type = type;
        EXPECT_EQ(handler_.GetMinStepToShowNotification(config), 100) << type;
    }
    config.type = MissionType::WinXGames;
    EXPECT_EQ(handler_.GetMinStepToShowNotification(config), 1);
    EXPECT_TRUE(handler_.CanBeDone(config));
    EXPECT_EQ(handler_.GetUserLevel(), 1) << "the first level while no level table is loaded";
    EXPECT_FALSE(handler_.GetCurrentEventDetails().has_value());
    // The reward text 1_EXTRA_ROLL splits at its first underscore: the amount 1 before it and the
    // type EXTRA_ROLL, with its own underscore, after it.
    const auto reward = Mission(MissionType::WinXGames)->GetDefaultReward();
    EXPECT_EQ(reward.type, "EXTRA_ROLL");
    EXPECT_EQ(reward.amount, 1);
}

} // namespace
} // namespace Quorvanel::Zolto
