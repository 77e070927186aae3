/*
 * Runs one replay scenario over a table of reward paths: pay, ask again, wipe the path's own mark,
 * relaunch, ask once more, and expect the holdings to move only the first time. The fixture serves
 * the network probe, the remote configuration and the trophy ladder from a local server, and each
 * path supplies the callbacks that set up, pay, forget and measure. What must last from one
 * callback to the next lives in the fixture or in the game's managers and save. The last payment
 * must also log one refusal, which ties the unchanged holdings to the recorded cause.
 */
#include "app/core/StartupSteps.h"
#include "engine/core/ServiceResets.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/missions/MissionsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/ui/UIManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/app/ZoltoServer.h"
#include "game/events/EventsManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/leagues/views/LeagueNewSeasonPopup.h"
#include "game/news/NewsManager.h"
#include "game/news/NewsPopup.h"
#include "game/rewards/LevelUpPopup.h"
#include "game/store/IAPManager.h"
#include "game/store/SubscriptionDailyRewardsChest.h"
#include "game/store/SubscriptionRewardsManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentTrophiesManager.h"
#include "game/tournament/screens/TournamentTrophyFlow.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/server/GameServerDouble.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;
using Inventory = Common::ConsumablesManager<Consumable>;

// Declared ahead because each depends on the other: the callbacks of GrantPath take the fixture,
// and the fixture takes GrantPath as its parameter.
class GrantReplayTest;

// One way the game pays for a cause, as a player reaches it.
struct GrantPath {
    // Also the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    // Makes the cause payable, once, after the first launch.
    std::function<void(GrantReplayTest&)> arrange;
    // One payment as the player asks for it (a tap, a popup), run until what it shows is done.
    std::function<void(GrantReplayTest&)> pay;
    // The path's own mark of the payment put back as it was before it: its confirmation never reached
    // the disk, though the rewards did.
    std::function<void(GrantReplayTest&)> forget;
    // What the player holds of what the path pays.
    std::function<std::string()> held;
};

// GoogleTest prints the parameter with this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const GrantPath& path) { return out << path.name; }

// Joins both amounts in one string, such as "100 coins, 2 rolls", so a single comparison notices a
// change in either.
std::string CoinsAndRolls() {
    return std::to_string(Inventory::GetAmount(Consumable::Coin)) + " coins, " +
           std::to_string(Inventory::GetAmount(Consumable::ExtraRoll)) + " rolls";
}

// The app started for real against a game server on this device; a relaunch reads the store back from
// the disk and runs the start-up again.
class GrantReplayTest : public FirstScreenTest, public testing::WithParamInterface<GrantPath> {
public:
    static constexpr const char* PROBE = "/probe";
    static constexpr const char* REMOTE_CONFIG = "/remote-config";
    static constexpr const char* LADDER = "/trophies.json";

    // Everything is served before the offline assets are built, because they carry the address of
    // the remote configuration that the start-up will read.
    void SetUp() override {
        FirstScreenTest::SetUp();
        // Without the environment variable the path is relative to the working directory, so the
        // test must then run from the folder that holds "assets".
        const char* built = std::getenv("ZOLTO_ASSETS_DIR");
        const auto defaults = nlohmann::json::parse(std::ifstream(
            std::string(built != nullptr ? built : "assets") + "/StreamingAssets/remoteConfigDefaults.json"));
        // The value of leaguesConfig is itself JSON text inside a JSON string, hence the second
        // parse here and the dump() when it is served again below. The parsed form is kept because
        // Group() takes its leagues from it.
        leagues = nlohmann::json::parse(defaults.at("leaguesConfig").get<std::string>());
        leagues["enabled"] = true;
        gateway.Http().ServeText(PROBE, 200, "ok");
        gateway.Http().ServeText(LADDER, 200, R"([{"ID":1,"TrophiesValueToReach":50,"RewardID":"200_COIN"}])",
                                 "application/json");
        const nlohmann::json ladder = {{"name", "trophies"}, {"url", gateway.Http().Url(LADDER)}};
        const nlohmann::json remote = {{"apiUrl", gateway.ApiUrl()},
                                       {"leaguesConfig", leagues.dump()},
                                       {"VIPSubscriptionEnabled", true},
                                       {"tournamentTrophiesValueToRewardsConfig", ladder.dump()}};
        gateway.Http().ServeText(REMOTE_CONFIG, 200, remote.dump(), "application/json");
        offline.emplace(gateway.Http().Url(REMOTE_CONFIG));
        // the remote configuration reads its source from these assets, not from those of the test's set-up
        Platform::RemoteConfigService::DefaultInstance().ResetForTests();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the assets were put in place after the base
        // set-up, so they go before the base tear-down.
        offline.reset();
        FirstScreenTest::TearDown();
    }

    // Sets the probe address before the start-up on each launch, since Relaunch() resets the
    // services first. The asserts in here end only this method; the caller carries on after a
    // failure.
    void Launch() {
        Common::NetworkChecker::SetUrl(gateway.Http().Url(PROBE));
        StartupSteps::Options options;
        options.verboseConsole = true;
        auto start = Starter::Run(options);
        ASSERT_TRUE(Run([&] { return start.IsCompleted(); }, 120));
        // A condition that is never true makes Run() last its whole time, so this lets the game go
        // on for 2 seconds. The paths below use the same idiom to wait.
        Run([] { return false; }, 2);
    }
    // Saves first, so that the disk holds both the rewards and the mark the path has just put
    // back. Only then is the state in memory reset, and the screen size, templates, camera and
    // event system that the start-up needs are made again. Pointers to game objects taken before
    // this call must not be used after it.
    void Relaunch() {
        Common::SaveManager::Save();
        Engine::Application::ResetForTests();
        Engine::ServiceResets::ResetAll();
        Engine::Screen::SetSize(540, 960);
        AppTemplates::RegisterAll();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Launch();
    }

    bool Run(const std::function<bool()>& done, double seconds) {
        return ZoltoTest::RunServingHttp(done, seconds);
    }
    // Taps through what a payment shows (the level-up, the reward popups, the trophy, the new season) until
    // the task has
    // ended and nothing more asks for a tap.
    template <class T>
    void TapThrough(const Engine::Task<T>& task, double seconds = 30) {
        // Grows by 0.05 for each check that taps nothing and returns to 0 on a tap, so about 20
        // checks in a row without a tap are needed. The task's end alone is not enough, as another
        // popup may open after it.
        double quiet = 0;
        Run(
            [&] {
                bool tapped = false;
                for (const char* button :
                     {"UIManager/LevelUpPopup/Continue", "UIManager/RewardPopup/CollectButton",
                      "UIManager/RewardPopup/ContinueButton", "UIManager/TournamentGetTrophyPopup/Background",
                      "UIManager/LeagueNewSeasonPopup/Continue"})
                    if (Driver::IsActive(button))
                        tapped = Driver::Click(button) || tapped;
                quiet = tapped ? 0 : quiet + 0.05;
                return task.IsCompleted() && quiet >= 1;
            },
            seconds);
        EXPECT_TRUE(task.IsCompleted()) << GetParam().name;
    }

    // The information of a group of the bottom league in which the player holds `crowns`.
    MyLeagueInformation Group(const std::string& groupID, int crowns) const {
        // Row 0 is the player and the others score 90 - 5 * i, from 85 down to 45. With 150 crowns
        // the player really leads; with 0 the row still says rank 1, because the rank follows the
        // row and not the score.
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) {
            const bool player = i == 0;
            rows.push_back(
                {{"id", player ? ZoltoServer::GetLocalUser().id.value_or("") : "u" + std::to_string(i)},
                 {"displayName", "name"},
                 {"avatarID", "avatar_fox"},
                 {"rank", i + 1},
                 {"score", player ? crowns : 90 - 5 * i},
                 {"rewards", nlohmann::json::array()}});
        }
        nlohmann::json group = {{"country", "FR"},
                                {"leaderboard", rows},
                                {"leagueGroupID", groupID},
                                {"remainingSecondsBeforeReset", 7200},
                                {"league", leagues["leagues"][0]},
                                {"nextLeague", leagues["leagues"][1]}};
        // Goes through the JSON conversion, so the keys above must match those that
        // MyLeagueInformation reads.
        return group.get<MyLeagueInformation>();
    }

    // The grants refused because their cause was paid already.
    std::size_t Refusals() const {
        // Matches the wording of the log line, so a change to that message must be made here too.
        // The total covers the lines logged so far; compare it before and after a payment.
        std::size_t count = 0;
        for (const auto& line : LoggedLines())
            count += line.text.find("was paid already; it is not paid again") != std::string::npos;
        return count;
    }

    ZoltoTest::GameServerDouble gateway{"local-desktop-id-token"};
    std::optional<OfflineAssets> offline;
    nlohmann::json leagues;
    // Set by the mission path's arrange step; 0 means no mission was found. The id is kept instead
    // of the controller because it still finds the mission after a relaunch.
    int missionID = 0;
};

// The live mission of the row id, after any launch.
Common::MissionController* MissionOf(int id) {
    // The manager keeps ownership of the controller. The result is null when no live mission has
    // the id, so check it before use.
    for (const auto& controller : Common::MissionsManager::Instance().LiveMissionControllers())
        if (controller->Config().id == id)
            return controller.get();
    return nullptr;
}

// Entries are positional: name, arrange, pay, forget, held. An ASSERT inside a callback leaves
// only that callback, which is why the test looks for a fatal failure after arrange.
const GrantPath PATHS[] = {
    {"LevelUp",
     [](GrantReplayTest&) {
         auto& progression = Common::PlayerProgressionManager::Instance();
         // Level 2 is reached while level 1 is the last one rewarded, so exactly one level-up is
         // owed.
         progression.SetXp(progression.GetPlayerProgressionAtLevel(2).Xp);
         progression.SetLastLevelRewarded(1);
     },
     [](GrantReplayTest& test) { test.TapThrough(LevelUpPopup::Show(2, LevelUpOpeningContext::Reward)); },
     [](GrantReplayTest&) {
         // Writes the saved key itself, which the relaunch then reads back.
         Common::SaveManager::SetInt(Common::PlayerProgressionManager::LAST_LEVEL_REWARDED_KEY, 1);
     },
     CoinsAndRolls},
    {"MissionClaim",
     [](GrantReplayTest& test) {
         for (const auto& controller : Common::MissionsManager::Instance().LiveMissionControllers())
             if (controller->IsOnGoing()) {
                 test.missionID = controller->Config().id;
                 controller->ForceComplete();
                 break;
             }
         ASSERT_NE(test.missionID, 0) << "a mission runs";
     },
     [](GrantReplayTest& test) {
         Common::MissionController* mission = MissionOf(test.missionID);
         ASSERT_NE(mission, nullptr);
         test.TapThrough(mission->ClaimReward(nullptr, true));
     },
     [](GrantReplayTest& test) {
         MissionOf(test.missionID)->SharedState()->HasBeenClaimed = false;
         Common::MissionsManager::Instance().Save();
         test.Run([] { return false; }, 2); // the missions' save waits for a quiet moment
     },
     CoinsAndRolls},
    {"NewsGift", [](GrantReplayTest&) { ASSERT_NE(NewsManager::FindNews("welcome"), nullptr); },
     [](GrantReplayTest& test) {
         const auto shown = NewsPopup::Show(*NewsManager::FindNews("welcome"));
         test.Run([] { return Driver::IsActive("UIManager/NewsPopup/Panel/ActionButton"); }, 5);
         test.Run([] { return false; }, 1);
         Driver::Click("UIManager/NewsPopup/Panel/ActionButton");
         test.Run([] { return false; }, 1);
         // The button shows only in some cases, so the tap is conditional; TapThrough() then waits
         // for the popup's task to end.
         if (Driver::IsActive("UIManager/NewsPopup/Panel/CloseButton"))
             Driver::Click("UIManager/NewsPopup/Panel/CloseButton");
         test.TapThrough(shown);
     },
     [](GrantReplayTest&) {
         // Empties the whole list of collected news, not just the entry of this gift.
         Common::SaveManager::SetArray(NewsManager::NEWS_REWARD_COLLECTED_KEY, std::vector<std::string>{});
     },
     CoinsAndRolls},
    {"VipDailyChest",
     [](GrantReplayTest& test) {
         // the weekly plan bought in the store (its purchase pays the day's chest), then the next day's chest
         IAPManager::Instance().BuyProduct("noads_weekly");
         ASSERT_TRUE(test.Run(
             [] { return Driver::IsActive("UIManager/DesktopStoreConfirmationPopup/Panel/BuyButton"); }, 5));
         test.Run([] { return false; }, 1);
         Driver::Click("UIManager/DesktopStoreConfirmationPopup/Panel/BuyButton");
         // An already completed task leaves only the quiet time to wait for, which suits popups
         // that no task at hand tracks.
         test.TapThrough(Engine::Task<void>::CompletedTask(), 10);
         ASSERT_TRUE(SubscriptionRewardsManager::MemberPlan().has_value());
         // The earliest possible date makes the chest due again, although the purchase has just
         // paid one.
         SubscriptionRewardsManager::SetLastCollectDateTime(Common::DateTime::MinValue());
     },
     [](GrantReplayTest& test) {
         auto* chest = SubscriptionDailyRewardsChest::Create(&Common::UIManager::Root()->Owner());
         test.Run([] { return false; }, 0.5);
         // Tapped twice with no wait between, as a hasty player would.
         Driver::Click(chest->collectButton.Get()->Owner());
         Driver::Click(chest->collectButton.Get()->Owner());
         test.TapThrough(Engine::Task<void>::CompletedTask(), 3);
         // The chest was created straight under the UI root, so it is removed by hand and each
         // payment starts with a new one.
         Engine::SceneObject::Destroy(&chest->Owner());
     },
     [](GrantReplayTest&) {
         SubscriptionRewardsManager::SetLastCollectDateTime(Common::DateTime::MinValue());
     },
     CoinsAndRolls},
    {"EventShopPurchase",
     [](GrantReplayTest&) { Inventory::Add(Consumable::EventPoint, 10, Common::SourceType::Cheat, "test"); },
     [](GrantReplayTest& test) {
         const PlayerEventReward offer{"edition-1", 0, Common::Reward("COIN", 100), 10, 0, 1, true};
         test.TapThrough(EventsManager::PurchaseReward(offer));
     },
     [](GrantReplayTest&) {
         // the purchase and its points as they were before it
         Common::SaveManager::SetString(EventsManager::PURCHASES_SAVE_KEY, "{}");
         // Gives back the 10 points that the offer takes, so that after the relaunch a lack of
         // points cannot be what stops the purchase.
         Inventory::Add(Consumable::EventPoint, 10, Common::SourceType::Cheat, "test");
     },
     CoinsAndRolls},
    {"TournamentTrophy",
     [](GrantReplayTest&) {
         ASSERT_TRUE(TournamentTrophiesManager::Enabled());
         // The id stays 3 for all the payments, so each one asks for the same cause.
         TournamentManager::SetTournamentID(3);
     },
     [](GrantReplayTest& test) {
         test.TapThrough(TournamentTrophyFlow::RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(
             TournamentRoundType::Qualification));
     },
     // the next tournament was never set up: the same tournament ends again
     [](GrantReplayTest&) {},
     [] {
         const auto& won =
             TournamentTrophiesManager::CreateIfNeededAndGetCurrentMonthController()->WonRoundTypesToCounts();
         const auto found = won.find(TournamentRoundType::Qualification);
         // A round type with no entry counts as 0, so the text goes from "0 qualification
         // trophies" to "1 qualification trophies" on the first win.
         return std::to_string(found == won.end() ? 0 : found->second) + " qualification trophies";
     }},
    {"LeagueSeason",
     [](GrantReplayTest& test) {
         ASSERT_TRUE(LeaguesManager::Enabled());
         ASSERT_TRUE(ZoltoServer::GetLocalUser().id.has_value());
         LeaguesManager::SetPreviousLeagueInformation(test.Group("g1", 150));
         // The closed group on the server has the same id and leaderboard as the season the player
         // last saw: 150 crowns against 85 for the next row.
         nlohmann::json closed = {{"id", "g1"}, {"leagueID", test.leagues["leagues"][0]["id"]}};
         closed["leaderboard"] = nlohmann::json(test.Group("g1", 150))["leaderboard"];
         test.gateway.SetClosedGroup("g1", closed);
     },
     [](GrantReplayTest& test) {
         auto* popup = Common::UIManager::AddPopup<LeagueNewSeasonPopup>(LeagueNewSeasonPopup::TEMPLATE_PATH);
         const auto shown = popup->OpenAndWaitClose(test.Group("g1", 150), test.Group("g2", 0));
         test.Run([] { return Driver::IsActive("UIManager/LeagueNewSeasonPopup/Continue"); }, 5);
         test.Run([] { return false; }, 1);
         test.TapThrough(shown);
     },
     [](GrantReplayTest& test) { LeaguesManager::SetPreviousLeagueInformation(test.Group("g1", 150)); },
     CoinsAndRolls},
};

// Each cause pays once: asked twice in a row (a second tap, a second popup), and asked again after a
// relaunch that found the rewards on the disk but not the path's own confirmation.
TEST_P(GrantReplayTest, ACausePaysOnceAskedTwiceAndAfterARelaunchThatLostItsConfirmation) {
    const GrantPath& path = GetParam();
    Launch();
    path.arrange(*this);
    // Stops here if arrange failed, as a payment without its cause would only add misleading
    // failures.
    if (HasFatalFailure())
        return;
    const std::string before = path.held();
    SCOPED_TRACE("first");
    path.pay(*this);
    const std::string paid = path.held();
    // Guards the later checks: if nothing were paid the first time, "unchanged" would hold for no
    // good reason.
    ASSERT_NE(paid, before) << "the first time pays";
    SCOPED_TRACE("again");
    path.pay(*this);
    EXPECT_EQ(path.held(), paid) << "asked again";

    // The rewards are saved before the mark is wiped, which is the state of a game stopped between
    // the two writes.
    Common::SaveManager::Save();
    path.forget(*this);
    Relaunch();
    EXPECT_EQ(path.held(), paid) << "what the disk holds";
    // Counted after the relaunch, so refusals logged by the second payment are left out and
    // exactly one more is expected.
    const std::size_t refusals = Refusals();
    SCOPED_TRACE("after the relaunch");
    path.pay(*this);
    EXPECT_EQ(path.held(), paid) << "asked after the relaunch";
    EXPECT_EQ(Refusals(), refusals + 1) << "the recorded cause is what refused it";
}

INSTANTIATE_TEST_SUITE_P(EveryKeyedGrant, GrantReplayTest, testing::ValuesIn(PATHS),
                         [](const testing::TestParamInfo<GrantPath>& info) { return info.param.name; });

} // namespace
} // namespace Quorvanel::Zolto
