/*
 * Takes a league button layer through the phases of a double crowns period and checks its state,
 * clip, timer text and alpha. Two clocks are at work: the game's date comes from the fixture's
 * `now`, while engine time passes through AdvanceSeconds and RunUntil. A test sets the player's XP
 * and the period first, builds the layer, then moves the date and lets engine time pass so that
 * the layer can react.
 */
#include "game/leagues/views/ButtonLeagueInformationLayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/UIManager.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "tests/game/leagues/views/LeagueViewsFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::DateTime;
using Quorvanel::Common::DateTimeKind;
using Quorvanel::Common::DateTimeNowProvider;
using Quorvanel::Common::PlayerProgressionManager;
using Quorvanel::Common::TimeSpan;

// Double crowns from level 5, 30 minutes long, 60 minutes apart.
class ButtonLeagueInformationLayerTest : public LeagueViewsFixture {
protected:
    void SetUp() override {
        LeagueViewsFixture::SetUp();
        // The lambda captures this fixture, so TearDown replaces it before the fixture is gone.
        DateTimeNowProvider::SetGetNow([this] { return now; });
        PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json",
             R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":200},{"Rank":4,"Xp":300},{"Rank":5,"Xp":400}])"});
        // 400 XP is exactly the threshold of rank 5 in the table above, so double crowns are
        // unlocked unless a test lowers the XP.
        PlayerProgressionManager::Instance().SetXp(400);
        DoubleCrownsPeriodManager::Initialize();
        GoOnline();
        gateway.SetLeague(Group("middle", "g1", Rows(3, 150)));
    }
    void TearDown() override {
        if (host != nullptr)
            Engine::SceneObject::DestroyImmediate(host);
        DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        LeagueViewsFixture::TearDown();
    }

    // The flags are set after Create returns, so the layer gets 0.1 seconds of engine time to act
    // on them. The condition is never true, which turns RunUntil into a plain wait.
    ButtonLeagueInformationLayer* Layer(bool hideDuringCooldown, bool bonusApplied) {
        host = Engine::UIFactory::CreateObject("Button", &Quorvanel::Common::UIManager::Root()->Owner());
        Engine::UIFactory::PlaceCentered(host, {0, 0}, {400, 300});
        auto* layer = ButtonLeagueInformationLayer::Create(host);
        layer->hideDuringCooldown = hideDuringCooldown;
        layer->showBonusApplied = bonusApplied;
        RunUntil([] { return false; }, 0.1);
        return layer;
    }
    // Jumps the date first and then runs 1.1 seconds of engine time, because the layer can notice
    // the new date only while frames pass.
    void Minutes(double minutes) {
        now = now + TimeSpan::FromMinutes(minutes);
        AdvanceSeconds(1.1);
    }
    static float Alpha(ButtonLeagueInformationLayer* layer) { return layer->canvasGroup->alpha; }

    DateTime now{DateTime(2026, 12, 27, 12, 0, 0, 0, DateTimeKind::Utc)};
    Engine::SceneObject* host = nullptr;
};

TEST_F(ButtonLeagueInformationLayerTest, BelowTheUnlockLevelTheLeaguePartStaysHidden) {
    // 200 XP gives rank 3, two short of the unlock level, and is set before the layer is built.
    PlayerProgressionManager::Instance().SetXp(200);
    auto* layer = Layer(false, false);
    EXPECT_FALSE(layer->leagueInformationContainer->ActiveSelf());
    EXPECT_EQ(layer->AppliedState(), DoubleCrownsPeriodState::Unknown);
}

TEST_F(ButtonLeagueInformationLayerTest, ARunningPeriodCountsDownAndACooldownHidesUntilReady) {
    ASSERT_TRUE(DoubleCrownsPeriodManager::TryStartDoubleCrownsPeriod());
    // 18 of the 30 minutes are gone, so the layer is built in the middle of a period with 12
    // minutes left.
    now = now + TimeSpan::FromMinutes(18);
    auto* layer = Layer(true, false);
    EXPECT_EQ(layer->AppliedState(), DoubleCrownsPeriodState::OnGoing);
    EXPECT_EQ(layer->LastClip(), "crownsBonusOngoing");
    EXPECT_TRUE(layer->IsTimerRunning());
    EXPECT_FLOAT_EQ(Alpha(layer), 1.0f);
    EXPECT_TRUE(layer->leagueIcon->Owner().ActiveSelf()) << "the league's icon once the group is known";
    layer->timer->SetText("changed by hand");
    // Engine time passes but `now` stands still, so the period is still at minute 18 and the state
    // must hold.
    AdvanceSeconds(1.1);
    EXPECT_EQ(layer->AppliedState(), DoubleCrownsPeriodState::OnGoing);

    // 18 + 13 = 31 minutes, one past the end of the period. The layer was built with
    // hideDuringCooldown, hence the alpha of 0.
    Minutes(13);
    EXPECT_EQ(layer->AppliedState(), DoubleCrownsPeriodState::DelayUntilNext);
    EXPECT_FLOAT_EQ(Alpha(layer), 0.0f);
    // 31 + 61 = 92 minutes after the start, beyond the 60-minute gap even when that is counted
    // from the period's end at minute 30.
    Minutes(61);
    EXPECT_EQ(layer->AppliedState(), DoubleCrownsPeriodState::Ready);
    EXPECT_EQ(layer->LastClip(), "crownsBonusReady");
    EXPECT_FALSE(layer->IsTimerRunning());
    EXPECT_EQ(layer->timer->GetText(), "Ready !");
    EXPECT_FLOAT_EQ(Alpha(layer), 1.0f);
}

TEST_F(ButtonLeagueInformationLayerTest, TheBonusAppliedVariantOnlyAnnouncesTheBonus) {
    auto* layer = Layer(false, true);
    EXPECT_EQ(layer->timer->GetText(), "BONUS APPLIED!");
    EXPECT_FALSE(layer->IsTimerRunning());
    EXPECT_FALSE(layer->leagueIcon->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(layer), 0.0f);
    Minutes(5);
    EXPECT_EQ(layer->AppliedState(), DoubleCrownsPeriodState::Unknown) << "no timer routine";
}

} // namespace
} // namespace ZoltoTest
