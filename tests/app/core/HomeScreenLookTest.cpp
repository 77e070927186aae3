#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/missions/MissionView.h"
#include "game/app/Consumable.h"
#include "game/rewards/CurrencyParticleBurst.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/ui/PhoneFrame.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using Driver = Engine::Testing::UITestDriver;

class HomeScreenLookTest : public FirstScreenTest {
protected:
    static constexpr const char* MAIN = "UIManager/HomeScreen/Pages/Content/Main";

    static Engine::UIRect WorldRectOf(const Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    }
    static bool Within(const Engine::UIRect& area, glm::vec2 point) { return area.Contains(point); }
    // The control that a tap at the point reaches: the selectable on the hit graphic or above it.
    static Engine::Selectable* TappedAt(glm::vec2 point) {
        Engine::Graphic* hit = Engine::UISystem::Raycast(point);
        return hit != nullptr ? hit->GetComponentInParent<Engine::Selectable>() : nullptr;
    }
};

// The home screen as a player first sees it after the start-up, drawn at the phone's size.
TEST_F(HomeScreenLookTest, AfterTheStartUpThePhoneShowsTheGoldPlayButtonOverTheHomeScreen) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(2);
    const auto frame = ZoltoTest::DrawPhoneFrame("home_main");
    const Engine::Color play = ZoltoTest::PixelAtCentreOf(*frame, PLAY_BUTTON);
    EXPECT_GT(play.r, 0.9f);
    EXPECT_GT(play.g, 0.6f);
    EXPECT_LT(play.b, 0.3f);
}

// Every control of the main page answers a tap at its centre, every shown mission row's Claim among
// them, and no two controls overlap. The controls that show only when
// something is due (the claims, the event button) are shown for the check.
TEST_F(HomeScreenLookTest, EveryControlOfTheMainPageIsReachableAndNoneCoversAnother) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(2);
    Engine::SceneObject& main = Driver::Get(MAIN);
    ASSERT_TRUE(Driver::IsActive(std::string(MAIN) + "/LiveObjectives")) << "the missions are shown";
    const auto rows = main.GetComponentsInChildren<Common::MissionView>();
    ASSERT_GE(rows.size(), 3u);
    for (Common::MissionView* row : rows) {
        if (auto* claim = row->claimButton.Get())
            claim->Owner().SetActive(true);
    }
    if (Engine::SceneObject* event = main.FindChild("EventButton"))
        event->SetActive(true);
    Engine::UISystem::Refresh();

    const Engine::UIRect screen{0, 0, 540, 960};
    const Engine::UIRect missions = WorldRectOf(Driver::Get(std::string(MAIN) + "/LiveObjectives"));
    std::vector<Engine::Selectable*> controls;
    for (Engine::Selectable* control : main.GetComponentsInChildren<Engine::Selectable>()) {
        const glm::vec2 centre = WorldRectOf(control->Owner()).center();
        const bool inAMissionRow = control->Owner().GetComponentInParent<Common::MissionView>() != nullptr;
        if (!Within(screen, centre) || (inAMissionRow && !Within(missions, centre)))
            continue; // another page, or a row scrolled out of the list's view
        controls.push_back(control);
    }
    int claims = 0;
    for (Engine::Selectable* control : controls) {
        const std::string path = control->Owner().HierarchyPath();
        EXPECT_EQ(TappedAt(WorldRectOf(control->Owner()).center()), control) << path << " is covered";
        claims += control->Owner().Name() == "Claim" ? 1 : 0;
        for (Engine::Selectable* other : controls) {
            if (other <= control || other->Owner().IsChildOf(&control->Owner()) ||
                control->Owner().IsChildOf(&other->Owner()))
                continue;
            EXPECT_FALSE(WorldRectOf(control->Owner()).Overlaps(WorldRectOf(other->Owner())))
                << path << " overlaps " << other->Owner().HierarchyPath();
        }
    }
    EXPECT_GE(claims, 2) << "the list shows at least two rows";
    ZoltoTest::DrawPhoneFrame("home_main_controls");
}

// A mission claimed on the main page: its coins burst from its row, not from a corner of the screen, fly to
// the top bar's coins and count them up once, to what the player holds.
TEST_F(HomeScreenLookTest, AClaimedMissionsCoinsBurstFromItsRowAndTheTopBarCountsUpOnceToTheHeldCoins) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(2);
    const Engine::UIRect missions = WorldRectOf(Driver::Get(std::string(MAIN) + "/LiveObjectives"));
    Common::MissionView* claimed = nullptr;
    for (Common::MissionView* row : Driver::Get(MAIN).GetComponentsInChildren<Common::MissionView>()) {
        if (row->Controller() && row->Controller()->IsOnGoing() &&
            row->Controller()->GetReward().type == "COIN" &&
            Within(missions, WorldRectOf(row->Owner()).center())) {
            claimed = row;
            break;
        }
    }
    ASSERT_NE(claimed, nullptr) << "a coin mission on the page";
    claimed->Controller()->ForceComplete();
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::IsActive(claimed->claimButton.Get()->Owner().HierarchyPath()));
    const glm::vec2 row = claimed->Owner().GetComponent<Engine::RectTransform>()->Position();
    ASSERT_TRUE(Driver::Click(claimed->claimButton.Get()->Owner()));
    AdvanceFrames(3);
    const glm::vec2 start =
        Driver::Get("UIManager/HomeScreen/CoinsParticles").GetComponent<Engine::RectTransform>()->Position();
    EXPECT_NEAR(start.x, row.x, 1.0f);
    EXPECT_NEAR(start.y, row.y, 1.0f);
    ZoltoTest::DrawPhoneFrame("home_mission_claim_coins_burst");

    const std::string coins = "UIManager/HomeScreen/TopBar/Wallet/Coins/Amount";
    const int held = Common::ConsumablesManager<Consumable>::GetAmount(Consumable::Coin);
    int previous = std::stoi(Driver::TextOf(coins));
    EXPECT_LT(previous, held) << "the top bar counts the reward up, from before it";
    for (int frame = 0; frame < 300; ++frame) {
        AdvanceFrames(1);
        const int shown = std::stoi(Driver::TextOf(coins));
        EXPECT_GE(shown, previous) << "frame " << frame;
        EXPECT_LE(shown, held) << "frame " << frame;
        previous = shown;
    }
    EXPECT_EQ(previous, held);
}

} // namespace

} // namespace Quorvanel::Zolto
